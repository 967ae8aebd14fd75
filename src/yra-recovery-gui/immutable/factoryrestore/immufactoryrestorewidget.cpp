/*
 * Builds the reset page: a title, a 160-pixel icon with its description, a red tip line and "Start
 * Restore", on a page fixed at 600 pixels high. The button only emits immuFactoryRestoreClicked().
 * The module then calls confirmReset() for the warning dialog, and uses the setters to show a tip
 * or the button again. A hidden, pre-checked "Keep personal files" item chooses the dialog's
 * wording.
 */
#include "immufactoryrestorewidget.h"

#include "radioitem.h"
#include "utils.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vpalettehelper.h"
#include "vtiplabel.h"
#include "warningquestion.h"
#include "widgetfont.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VTipLabel;

namespace {

// Gives @p widget a palette whose BrightText role is @p color in all groups.
void setBrightText(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::BrightText, QBrush(color));
    widget->setPalette(palette);
}

void setWeight(QWidget *widget, QFont::Weight weight, VFontSizeManager::SizeType sizeType)
{
    VFontSizeManager::instance()->bind(widget, sizeType);
    WidgetFont::setWeight(widget, weight);
}

} // namespace

ImmuFactoryRestoreWidget::ImmuFactoryRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("ImmuFactoryRestoreWidget"));
    initUI();
    initLayout();
    setFixedHeight(600);
}

void ImmuFactoryRestoreWidget::startRestore()
{
    Q_EMIT immuFactoryRestoreClicked();
}

void ImmuFactoryRestoreWidget::setStartButtonVisible(bool visible)
{
    m_startButton->setVisible(visible);
}

void ImmuFactoryRestoreWidget::setTipsText(const QString &text)
{
    m_tipsLabel->setText(text);
}

void ImmuFactoryRestoreWidget::setTipsVisible(bool visible)
{
    m_tipsLabel->setVisible(visible);
}

QSize ImmuFactoryRestoreWidget::keepFilesDialogSize(int pointSize, int fontHeight, int messageLength)
{
    return WarningQuestion::keepFilesDialogSize(pointSize, fontHeight, messageLength);
}

int ImmuFactoryRestoreWidget::confirmReset()
{
    // Read before the dialog opens. initUI() leaves the item checked, hidden and with its radio
    // disabled, so the keep-files wording is shown unless other code unchecks it.
    const bool keepUserData = m_saveUserDataItem->isChecked();
    // Clears any earlier tip, so a new attempt starts without the last message.
    m_tipsLabel->hide();
    m_tipsLabel->setText(QString());

    VDialog dialog(this);
    dialog.setAccessibleName(QStringLiteral("ImmuFactoryRestoreWidget_WarningDialog"));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    if (keepUserData) {
        const QString message =
            tr("It will reset data on your system disk but keep your personal data. You need to create an account "
               "with the same username as the current user so that you can access your personal data later. Please "
               "confirm before proceeding.");
        dialog.setTitle(tr("Keep Personal Files"));
        const QFont font = dialog.font();
        // The keep-files dialog is sized from the font's point size, its line height and the
        // message length. The other dialog uses a fixed 450 x 240.
        dialog.setFixedSize(
            keepFilesDialogSize(font.pointSize(), QFontMetrics(font).height(), int(message.size())));
        dialog.setMessage(message);
    } else {
        dialog.setFixedSize(450, 240);
        dialog.setTitle(tr("Reset to Factory Settings"));
        dialog.setMessage(tr("It will permanently clear data of all users on this device, please confirm before "
                             "proceeding"));
    }
    // Cancel is added first, so it is button 0, which getButton(0) relies on. The confirm button's
    // index is kept from its addButton call.
    dialog.addButton(tr("Cancel", "button"));
    dialog.moveToCenter();
    const int confirm = dialog.addButton(tr("Confirm and Reset"), true, VDialog::WarningButton);
    dialog.getButton(0)->setAccessibleName(QStringLiteral("ImmuFactoryRestoreWidget_Cancel"));
    dialog.getButton(confirm)->setAccessibleName(QStringLiteral("ImmuFactoryRestoreWidget_ConfirmAndReset"));

    // Any result other than the confirm button's index, as Cancel gives, returns -1 and changes
    // nothing on the page.
    if (dialog.exec() != confirm)
        return -1;
    // Once confirmed, the button hides and the item is disabled. The module's
    // setStartButtonVisible(true) brings the button back after a failure.
    m_startButton->hide();
    m_saveUserDataItem->setEnabled(false);
    return 0;
}

void ImmuFactoryRestoreWidget::initUI()
{
    m_title = new QLabel(tr("Reset to factory settings"), this);
    m_title->setAccessibleName(QStringLiteral("yraImmuResetToFactorySettings"));
    m_title->setAlignment(Qt::AlignLeft);
    setWeight(m_title, QFont::Bold, VFontSizeManager::T3);
    setBrightText(m_title, QColor(0x00, 0x1a, 0x2e));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setAccessibleName(QStringLiteral("yraImmuResetToFactorySettings_restoreLabel"));
    m_iconLabel->setPixmap(
        Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/initialize_restore_v25.png"), QSize(160, 160)));

    // Fixed and never shown: only its checked state matters (the wording of
    // the confirmation).
    m_saveUserDataItem = new RadioItem(this);
    m_saveUserDataItem->setAccessibleName(QStringLiteral("yraImmuResetToFactorySettings_savaUserDataItem"));
    m_saveUserDataItem->setChecked(true);
    m_saveUserDataItem->setText(tr("Keep personal files and apps"));
    m_saveUserDataItem->setRadioAccessibleName(
        QStringLiteral("yraImmuResetToFactorySettings_savaUserDataItemRadioButton"));
    setBrightText(m_saveUserDataItem, Qt::black);
    setWeight(m_saveUserDataItem, QFont::Medium, VFontSizeManager::T5);
    m_saveUserDataItem->radioButton()->setEnabled(false);
    m_saveUserDataItem->hide();

    m_descriptionLabel = new VTipLabel(tr("Restore your system to the initial installation state"), this);
    m_descriptionLabel->setAccessibleName(QStringLiteral("ResetToFactorySettings_DescriptionLabel"));
    setBrightText(m_descriptionLabel, Qt::black);
    setWeight(m_descriptionLabel, QFont::Light, VFontSizeManager::T7);

    m_tipsLabel = new VTipLabel(QString(), this);
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setAccessibleName(QStringLiteral("ResetToFactorySettings_TipsLabel"));
    VPalette tipsPalette = VPaletteHelper::instance()->palette(m_tipsLabel);
    // Tips are drawn in red by setting VPalette's TipText role through the palette helper.
    tipsPalette.setBrush(VPalette::TipText, QBrush(Qt::red));
    VPaletteHelper::instance()->setPalette(m_tipsLabel, tipsPalette);
    // Hidden until the module sets a tip and shows it.
    m_tipsLabel->hide();

    m_startButton = new QPushButton(tr("Start Restore"), this);
    m_startButton->setFixedSize(170, 36);
    m_startButton->setAccessibleName(QStringLiteral("ResetToFactorySettings_StartRestore"));
    connect(m_startButton, &QPushButton::clicked, this, &ImmuFactoryRestoreWidget::startRestore);
}

void ImmuFactoryRestoreWidget::initLayout()
{
    auto *titleRow = new QHBoxLayout;
    titleRow->addSpacing(12);
    titleRow->addWidget(m_title);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_startButton);
    buttonRow->addSpacing(12);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 8, 0, 28);
    m_layout->addLayout(titleRow);
    m_layout->addSpacing(60);
    // Four equal stretches share the spare height: one above the icon, one between the description
    // and the tip, and two between the tip and the button row. For example, 200 spare pixels give
    // 50, 50 and 100, so the button sits well below the tip.
    m_layout->addStretch();
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    m_layout->addSpacing(5);
    m_layout->addWidget(m_descriptionLabel, 0, Qt::AlignHCenter);
    m_layout->addStretch();
    m_layout->addWidget(m_tipsLabel);
    m_layout->addStretch();
    m_layout->addStretch();
    m_layout->addLayout(buttonRow);
}
