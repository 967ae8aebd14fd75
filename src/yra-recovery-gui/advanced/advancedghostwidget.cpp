/*
 * Builds the clone page's widgets and lets it report what the user picks. selectPathBtnClicked()
 * checks the chosen directory's file system and, when it is supported, turns the page busy and
 * emits checkSpaceSignal; Create emits startMakeBtnSignal with location(). The location label is
 * both the display and the store of the path: setLocation() writes it, cut to the label's width,
 * and location() reads it back, from the tooltip when the text was cut. showTips() ends a busy
 * state and sets Create's enabled state from that stored location, so the module's answers decide
 * when Create can be pressed.
 */
#include "advancedghostwidget.h"

#include "device.h"
#include "utils.h"
#include "vfontsizemanager.h"
#include "vspinner.h"
#include "vsuggestbutton.h"
#include "vtiplabel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VSuggestButton;
using Vekta::Widget::VTipLabel;

namespace {

// The character elidedText() puts where it cuts text; setLocation() and location() test for it to
// know whether the whole path lives in the tooltip.
const QChar Ellipsis(0x2026);
const QString RedTipsStyle = QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");

// Changes only the BrightText role of a copy of the widget's palette and sets the copy back, so
// every other role keeps its value.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::BrightText, colour);
    widget->setPalette(palette);
}

} // namespace

AdvancedGhostWidget::AdvancedGhostWidget(QWidget *parent)
    : QWidget(parent)
    , m_guiHelper(VGuiApplicationHelper::instance())
{
    setAccessibleName(QStringLiteral("yraAdvanced_AdvancedGhostWidget"));
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &AdvancedGhostWidget::onThemeChange);
    // initUI() must come first: it creates the buttons that initConnect() connects.
    initUI();
    initConnect();
}

void AdvancedGhostWidget::initUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 10, 0, 10);

    m_titleLabel = new QLabel(tr("System Clone"));
    m_titleLabel->setAccessibleName(QStringLiteral("yraAdvancedSystemCloneTitle"));
    m_titleLabel->setAlignment(Qt::AlignHCenter);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    QFont titleFont = m_titleLabel->font();
    titleFont.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(titleFont);
    setTextColour(m_titleLabel, QColor(QStringLiteral("#001a2e")));

    m_subTitleLabel = new VTipLabel(tr("Select a directory to save the .yimg image file"));
    m_subTitleLabel->setAccessibleName(QStringLiteral("yraAdvancedGhost_GhostSubTitle"));
    setTextColour(m_subTitleLabel, Qt::black);
    VFontSizeManager::instance()->bind(m_subTitleLabel, VFontSizeManager::T8);
    QFont subTitleFont = m_subTitleLabel->font();
    subTitleFont.setWeight(QFont::Light);
    m_subTitleLabel->setFont(subTitleFont);

    auto *imageLabel = new QLabel;
    imageLabel->setAccessibleName(QStringLiteral("yraAdvancedGhost_FileManegerLabel"));
    imageLabel->setPixmap(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/machine-backup.svg"), QSize(144, 144)));

    m_locationLabel = new QLabel;
    m_locationLabel->setAccessibleName(QStringLiteral("yraAdvancedGhost_StorageLocation"));
    // This fixed width is what setLocation() cuts the location text to.
    m_locationLabel->setFixedWidth(310);
    m_locationLabel->setAlignment(Qt::AlignCenter);
    // Hidden until setLocation() gets a non-empty path.
    m_locationLabel->hide();

    m_selectPathBtn = new QPushButton(tr("Select a directory"));
    m_selectPathBtn->setAccessibleName(QStringLiteral("yraAdvancedGhost_SelectADirectory"));
    m_selectPathBtn->setStyleSheet(
        QStringLiteral("QPushButton {color: #0081FF;border: none;background-color: transparent;}"));

    m_spinner = new VSpinner;
    m_spinner->setAccessibleName(QStringLiteral("yraAdvancedGhost_VSpinner"));
    m_spinner->hide();
    m_spinner->setFixedSize(16, 16);
    m_spinner->setFocusPolicy(Qt::NoFocus);

    m_tipsLabel = new QLabel;
    m_tipsLabel->hide();
    m_tipsLabel->setAccessibleName(QStringLiteral("yraAdvancedGhost_ErrorInfoLabel"));

    auto *tipsWidget = new QWidget;
    tipsWidget->setAccessibleName(QStringLiteral("yraAdvancedGhost_calculateTipWidget"));
    tipsWidget->setFixedHeight(36);
    auto *tipsLayout = new QHBoxLayout(tipsWidget);
    tipsLayout->setSpacing(10);
    tipsLayout->setContentsMargins(0, 0, 0, 0);
    tipsLayout->addStretch();
    tipsLayout->addWidget(m_spinner);
    tipsLayout->addWidget(m_tipsLabel);
    tipsLayout->addStretch();

    m_cancelBtn = new QPushButton(tr("Cancel", "button"));
    m_cancelBtn->setAccessibleName(QStringLiteral("yraAdvancedGhost_Cancel"));
    m_cancelBtn->setFixedSize(140, 36);

    m_createBtn = new VSuggestButton(tr("Create"));
    m_createBtn->setAccessibleName(QStringLiteral("yraAdvancedGhost_Create"));
    m_createBtn->setFixedSize(140, 36);
    // Create starts disabled; showTips() later enables it only while a location is shown.
    m_createBtn->setEnabled(false);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setSpacing(10);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelBtn);
    buttonLayout->addWidget(m_createBtn);
    buttonLayout->addStretch();

    m_mainLayout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    m_mainLayout->addWidget(m_subTitleLabel, 0, Qt::AlignHCenter);
    m_mainLayout->addSpacing(90);
    m_mainLayout->addWidget(imageLabel, 0, Qt::AlignHCenter);
    m_mainLayout->addSpacing(3);
    m_mainLayout->addWidget(m_locationLabel, 0, Qt::AlignHCenter);
    m_mainLayout->addSpacing(10);
    m_mainLayout->addWidget(m_selectPathBtn, 0, Qt::AlignHCenter);
    m_mainLayout->addStretch();
    m_mainLayout->addStretch();
    m_mainLayout->addStretch();
    m_mainLayout->addWidget(tipsWidget, 0, Qt::AlignHCenter);
    m_mainLayout->addLayout(buttonLayout);
}

void AdvancedGhostWidget::initConnect()
{
    // Queued: the button finishes its click before a dialog or a daemon
    // call runs.
    connect(m_selectPathBtn, &QPushButton::clicked, this, &AdvancedGhostWidget::selectPathBtnClicked,
            Qt::QueuedConnection);
    connect(m_createBtn, &QPushButton::clicked, this, &AdvancedGhostWidget::startMakeBtnClicked,
            Qt::QueuedConnection);
    // Not queued: Cancel only forwards the signal to the module.
    connect(m_cancelBtn, &QPushButton::clicked, this, &AdvancedGhostWidget::cancelBtnSignal);
}

void AdvancedGhostWidget::onThemeChange()
{
}

QString AdvancedGhostWidget::locationPrefix() const
{
    return tr("Storage location:") + QLatin1Char(' ');
}

void AdvancedGhostWidget::setLocation(const QString &path)
{
    const QString fullText = locationPrefix() + path;
    // An empty path leaves the label empty rather than showing the bare prefix, so location()
    // reads it as no location. A path too long for the 310-wide label shows with its middle cut
    // out, and the whole path goes into the tooltip.
    const QString shown = path.isEmpty()
        ? QString()
        : m_locationLabel->fontMetrics().elidedText(fullText, Qt::ElideMiddle, m_locationLabel->width());
    m_locationLabel->setText(shown);
    // The tooltip is filled only when the text was cut. A path that itself holds the ellipsis
    // character also gets one, and location() still returns that path.
    m_locationLabel->setToolTip(shown.contains(Ellipsis) ? path : QString());
    m_selectPathBtn->setText(path.isEmpty() ? tr("Select a directory") : tr("Reselect a directory"));
    m_locationLabel->setVisible(!path.isEmpty());
}

QString AdvancedGhostWidget::location() const
{
    const QString text = m_locationLabel->text();
    if (text.isEmpty())
        return QString();
    // A cut text no longer holds the whole path, so the tooltip that setLocation() filled is
    // returned instead.
    if (text.contains(Ellipsis))
        return m_locationLabel->toolTip();
    // Only the label's own prefix goes: the path may hold the same words.
    const QString prefix = locationPrefix();
    // For example, "Storage location: /data/img" gives "/data/img".
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

void AdvancedGhostWidget::setTips(const QString &text, bool plain)
{
    m_tipsLabel->setText(text);
    // Each call replaces the style, so a plain tip shown after a red one loses the red.
    m_tipsLabel->setStyleSheet(plain ? QString() : RedTipsStyle);
    m_tipsLabel->setVisible(!text.isEmpty());
}

void AdvancedGhostWidget::setBusy(bool busy)
{
    if (busy) {
        m_spinner->start();
        m_spinner->show();
    } else {
        m_spinner->hide();
        m_spinner->stop();
    }
    // Leaving the busy state enables Create even when no location is shown; callers that need
    // Create tied to the location go through showTips().
    setButtonsEnabled(!busy);
}

void AdvancedGhostWidget::setButtonsEnabled(bool enabled)
{
    m_selectPathBtn->setEnabled(enabled);
    m_createBtn->setEnabled(enabled);
}

void AdvancedGhostWidget::showTips(const QString &text, bool plain)
{
    setTips(text, plain);
    setBusy(false);
    // Must follow setBusy(false), which has just enabled Create unconditionally.
    m_createBtn->setEnabled(!location().isEmpty());
}

void AdvancedGhostWidget::selectPathBtnClicked()
{
    const QString dir = QFileDialog::getExistingDirectory(parentWidget(), QString(), QString(),
                                                          QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    // A cancelled dialog clears the tip and any busy state but keeps the location shown before,
    // and Create follows that location.
    if (dir.isEmpty()) {
        showTips(QString(), false);
        return;
    }

    QString fsType, devicePath;
    Utils::getFsTypeAndDevicePathByDir(dir, fsType, devicePath);
    // An unsupported file system also clears any earlier location, so showTips() leaves Create
    // disabled.
    if (!Device::isSupportedFsType(fsType)) {
        setLocation(QString());
        showTips(tr("The file system of the selected directory is unsupported. Please select one on a disk in "
                    "ext4, btrfs, xfs format."),
                 false);
        return;
    }
    // The directory is not stored here. The page stays busy until the module answers through
    // showTips(), and the location comes only from the daemon's space report.
    setTips(tr("Calculating space..."), true);
    setBusy(true);
    Q_EMIT checkSpaceSignal(dir);
}

void AdvancedGhostWidget::startMakeBtnClicked()
{
    // Sends the whole path even when the label cut it, or an empty string when none is shown.
    Q_EMIT startMakeBtnSignal(location());
}
