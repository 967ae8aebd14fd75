/*
 * Builds and drives the V20 reset-to-factory-settings page. initUI() checks once for *.zem files
 * under the recovery backup directory; when there are none, it disables the options and writes the
 * reason on the red tips line. "Start Restore" runs startRestore() through a queued connection.
 * After the confirmation dialog, that slot swaps the button for the loading widget and emits
 * initializeRestoreV20Clicked() with the inverse of the keep option. The module's answer comes
 * back through doSuccess(), showError(), showFailure() or onCancelSuccess(); each of these except
 * doSuccess() shows the button again and re-enables the keep option.
 */
#include "initializerestorezem.h"

#include "radioitem.h"
#include "sysroot.h"
#include "utils.h"
#include "v20pageparts.h"
#include "vfontsizemanager.h"
#include "vtiplabel.h"
#include "warningquestion.h"
#include "widgetfont.h"

#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VTipLabel;

namespace {

// Both WindowText and BrightText get @p color, so the text takes it whichever of the two roles the
// widget draws with.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::BrightText, color);
    widget->setPalette(palette);
}

void bindFont(QWidget *widget, QFont::Weight weight, VFontSizeManager::SizeType sizeType)
{
    VFontSizeManager::instance()->bind(widget, sizeType);
    WidgetFont::setWeight(widget, weight);
}

} // namespace

InitializeRestoreZem::InitializeRestoreZem(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("InitializeRestoreWidget"));
    initUI();
    initLayout();
}

// A missing directory and an existing one with no *.zem entry both give false; at least one
// matching entry gives true.
bool InitializeRestoreZem::hasInitialImage()
{
    const QDir dir(SysRoot::path(QStringLiteral("/recovery/backup")));
    return dir.exists() && !dir.entryList({QStringLiteral("*.zem")}).isEmpty();
}

void InitializeRestoreZem::initUI()
{
    // The answer is taken only here, in initUI(), and decides at the end of initUI() whether the
    // options start disabled. An image that appears later is not noticed by this page.
    m_hasInitialImage = hasInitialImage();

    m_titleLabel = new QLabel(tr("Reset to factory settings"), this);
    m_titleLabel->setAccessibleName(QStringLiteral("yraV20ResetToFactorySettings"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    bindFont(m_titleLabel, QFont::DemiBold, VFontSizeManager::T3);
    setTextColor(m_titleLabel, QColor(0x00, 0x1a, 0x2e));

    m_imageLabel = new QLabel(this);
    m_imageLabel->setAccessibleName(QStringLiteral("yraV20ResetToFactorySettings_restoreLabel"));
    m_imageLabel->setPixmap(
        Utils::hidpiPixmap(QStringLiteral(":/resources/icons/initialize_restore_v20.svg"), QSize(134, 134)));

    m_keepItem = new RadioItem(this);
    m_keepItem->setAccessibleName(QStringLiteral("yraV20ResetToFactorySettings_savaUserDataItem"));
    m_keepItem->setText(tr("Keep personal files and apps"));
    m_keepItem->setRadioAccessibleName(QStringLiteral("yraV20ResetToFactorySettings_savaUserDataItemRadioButton"));
    m_keepItem->setChecked(true);
    // A lone radio button could never be unchecked again: dropping the
    // personal files would not be on offer.
    m_keepItem->radioButton()->setAutoExclusive(false);
    setTextColor(m_keepItem, Qt::black);
    bindFont(m_keepItem, QFont::Medium, VFontSizeManager::T6);

    m_descriptionLabel = new VTipLabel(tr("Select keep personal files will keep your personal data while reset your "
                                          "system to factory settings."),
                                       this);
    m_descriptionLabel->setAccessibleName(QStringLiteral("ResetToFactorySettings_DescriptionLabel"));
    setTextColor(m_descriptionLabel, Qt::black);
    bindFont(m_descriptionLabel, QFont::Light, VFontSizeManager::T8);

    // The tips line starts empty. The missing image, the daemon's errors, showFailure() and
    // setLockTips() all write to this one label.
    m_tipsLabel = new VTipLabel(QString(), this);
    m_tipsLabel->setAccessibleName(QStringLiteral("ResetToFactorySettings_TipsLabel"));
    V20PageParts::makeRedTips(m_tipsLabel);

    m_loadingWidget = V20PageParts::makeLoadingWidget(
        this, QStringLiteral("ResetToFactorySettings_loadingWidget"), QStringLiteral("ResetToFactorySettings_VWaterProgress"),
        tr("Applying changes to your system..."), QStringLiteral("ResetToFactorySettings_ApplyingTipsLabel"));

    m_startButton = new QPushButton(tr("Start Restore"), this);
    m_startButton->setAccessibleName(QStringLiteral("ResetToFactorySettings_StartRestore"));
    m_startButton->setFixedSize(200, 36);

    // Without an initial image, the keep option, the button and the description are disabled
    // together, so startRestore() cannot be reached from the button.
    if (!m_hasInitialImage) {
        m_tipsLabel->setText(tr("The initial backup file does not exist, so your system cannot be reset to "
                                "factory settings."));
        m_tipsLabel->show();
        setOptionsEnabled(false);
    }
    // Queued, so startRestore() and its modal confirmation run from the event loop after the
    // button's clicked emission has returned.
    connect(m_startButton, &QPushButton::clicked, this, &InitializeRestoreZem::startRestore, Qt::QueuedConnection);
}

void InitializeRestoreZem::initLayout()
{
    // Each gap between groups is a stretch with the same factor. The gap above the tips line holds
    // two stretches and so takes twice the spare height of any other gap.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 10, 0, 10);
    m_layout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    m_layout->addSpacing(50);
    m_layout->addStretch();
    m_layout->addWidget(m_imageLabel, 0, Qt::AlignCenter);
    m_layout->addSpacing(16);
    m_layout->addStretch();
    m_layout->addWidget(m_keepItem, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_descriptionLabel, 0, Qt::AlignHCenter);
    m_layout->addStretch();
    m_layout->addStretch();
    m_layout->addWidget(m_tipsLabel);
    m_layout->addStretch();
    m_layout->addWidget(m_loadingWidget, 0, Qt::AlignCenter);
    m_layout->addStretch();
    m_layout->addWidget(m_startButton, 0, Qt::AlignHCenter);
}

// The title, the image and the tips line are left as they are, so the reason for disabling stays
// readable.
void InitializeRestoreZem::setOptionsEnabled(bool enabled)
{
    m_keepItem->setEnabled(enabled);
    m_startButton->setEnabled(enabled);
    m_descriptionLabel->setEnabled(enabled);
}

// Only the text changes; whether the line is shown is up to setTipsVisible().
void InitializeRestoreZem::setLockTips(const QString &tips)
{
    m_tipsLabel->setText(tips);
}

void InitializeRestoreZem::setTipsVisible(bool visible)
{
    m_tipsLabel->setVisible(visible);
}

// Keeping the files gives the longer message about recreating the same username and sets
// keepFilesSize. Dropping them gives the shorter warning in a fixed 450 x 240 dialog.
// startRestore() goes on only when ask() returns true.
bool InitializeRestoreZem::confirmReset(bool keep)
{
    WarningQuestion question{tr("Cancel", "button"),
                             tr("Confirm and Reset"),
                             {QStringLiteral("InitializeRestoreZem_WarningDialog"),
                              QStringLiteral("InitializeRestoreZem_Cancel"),
                              QStringLiteral("InitializeRestoreZem_ConfirmAndReset")}};
    if (keep) {
        question.title = tr("Keep Personal Files");
        question.message = tr("It will reset data on your system disk but keep your personal data. You need to "
                              "create an account with the same username as the current user so that you can "
                              "access your personal data later. Please confirm before proceeding.");
        question.keepFilesSize = true;
    } else {
        question.title = tr("Reset to Factory Settings");
        question.message =
            tr("It will permanently clear data of all users on this device, please confirm before proceeding");
        question.fixedSize = QSize(450, 240);
    }
    return question.ask(this);
}

// The old tips are hidden and cleared before the dialog opens, so a previous error is gone even
// when the user then declines. A declined confirmation returns without any other change.
void InitializeRestoreZem::startRestore()
{
    m_tipsLabel->hide();
    m_tipsLabel->clear();
    const bool keep = m_keepItem->isChecked();
    if (!confirmReset(keep))
        return;
    // showError() shows the broken-image text only when this value is 5, so before any confirmed
    // start a retCode of 5 hides the tips.
    m_status = 5;
    m_loadingWidget->show();
    m_startButton->hide();
    m_keepItem->setEnabled(false);
    // The flag is the inverse of the keep option: with keep checked the signal carries false, and
    // with it unchecked it carries true.
    Q_EMIT initializeRestoreV20Clicked(!keep);
}

// Only a true answer from ask() reboots. Any other answer emits cancelInitRestore() and leaves the
// loading widget and the hidden button as they are, for the module's reply to change.
void InitializeRestoreZem::doSuccess()
{
    WarningQuestion question{tr("Cancel", "button"),
                             tr("Reboot and Restore"),
                             {QStringLiteral("InitializeRestoreZem_doSuccessDialog"),
                              QStringLiteral("InitializeRestoreZem_doSuccessDialogCancel"),
                              QStringLiteral("InitializeRestoreZem_doSuccessDialogRebootAndRestore")}};
    question.message = tr("System restore is ready. Do you want to reboot and restore your system now?");
    if (question.ask(this)) {
        qDebug() << "InitializeRestoreZem::doSuccess reboot now";
        Utils::reboot(true, false);
        return;
    }
    Q_EMIT cancelInitRestore();
}

// Unlike showError(), the caller's text is always shown; nothing here depends on m_status.
void InitializeRestoreZem::showFailure(const QString &text)
{
    m_loadingWidget->hide();
    m_startButton->show();
    m_keepItem->setEnabled(true);
    m_tipsLabel->setText(text);
    m_tipsLabel->show();
}

// retCode 3 shows the invalid-path text. retCode 5 shows the broken-image text only once
// startRestore() has set m_status to 5. Any other code hides the line again right after the show()
// above, so the page returns silently to "Start Restore". Example: showError(7) leaves no message.
void InitializeRestoreZem::showError(int retCode)
{
    m_startButton->show();
    m_loadingWidget->hide();
    m_tipsLabel->show();
    m_keepItem->setEnabled(true);
    if (retCode == 3)
        m_tipsLabel->setText(tr("Invalid path"));
    else if (retCode == 5 && m_status == 5)
        m_tipsLabel->setText(
            tr("The initial backup file is broken, so your system cannot be reset to factory settings."));
    else
        m_tipsLabel->hide();
}

// Like showFailure() without a message: the tips line is hidden but its old text is kept.
void InitializeRestoreZem::onCancelSuccess()
{
    m_tipsLabel->hide();
    m_loadingWidget->hide();
    m_startButton->show();
    m_keepItem->setEnabled(true);
}
