/*
 * Builds the system-clone page and runs its directory check. The chooser's dialogClosed reaches
 * onFileDialogClosed, which either rejects a directory on an unsupported file system or puts the
 * page into a waiting state and emits checkSpaceSignal with the directory. While it waits, the
 * chooser and Start Backup are disabled and the card's tip spinner runs. The setters below show
 * the answer, and both setTipsAndEnableChooser and setSpaceInfo stop that spinner. Start Backup is
 * queued to startBtnClicked, which emits start with the chooser's text.
 */
#include "immughostwidget.h"

#include "device.h"
#include "ghostitemframe.h"
#include "tipswidget.h"
#include "utils.h"
#include "vfilechooseredit.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "widgetfont.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Widget::VFileChooserEdit;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// One GiB, 2^30 bytes; used only to print the total in GB when no usage is known.
constexpr quint64 BytesPerGiB = 1073741824;

// Applied to the tip under the card whenever setTips() is called with normalStyle false.
const QString RedTipStyleSheet =
    QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");

} // namespace

ImmuGhostWidget::ImmuGhostWidget(QWidget *parent)
    : QWidget(parent)
    , m_successPixmap(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/success.svg"), QSize(16, 16)))
    , m_warningPixmap(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/warning.svg"), QSize(16, 16)))
{
    // initLayout() places the widgets that initUI() creates, so initUI() has to run first.
    initUI();
    initLayout();
}

void ImmuGhostWidget::initUI()
{
    m_titleLabel = new VLabel(tr("System Clone"), this);
    m_titleLabel->setAccessibleName(QStringLiteral("yraBackup_SystemCloneSettingsLabel"));
    m_titleLabel->setAlignment(Qt::AlignLeft);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    WidgetFont::setWeight(m_titleLabel, QFont::Bold);

    m_descLabel = new VLabel(tr("One click clone the system and data, and can be installed to other device"), this);
    m_descLabel->setAccessibleName(QStringLiteral("yraBackup_SystemCloneSettingsDesLabel"));
    m_descLabel->setAlignment(Qt::AlignLeft);
    VFontSizeManager::instance()->bind(m_descLabel, VFontSizeManager::T5);
    WidgetFont::setWeight(m_descLabel, QFont::Normal);

    m_storageLabel = new VLabel(tr("Storage location:"), this);

    m_dirChooser = new VFileChooserEdit;
    m_dirChooser->setAccessibleName(QStringLiteral("SystemClone_SelectADirectory"));
    m_dirChooser->setPlaceholderText(tr("Select a Directory"));
    m_dirChooser->setFileMode(QFileDialog::Directory);
    m_dirChooser->lineEdit()->setAccessibleName(QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"));
    m_dirChooser->lineEdit()->setMinimumWidth(640);
    // Read-only, so a directory can only come from the dialog.
    m_dirChooser->lineEdit()->setReadOnly(true);
    connect(m_dirChooser, &VFileChooserEdit::dialogClosed, this, &ImmuGhostWidget::onFileDialogClosed);

    const QString cardIcon = QStringLiteral(":/resources/icons/v25/data_disk.svg");
    // The card gets no title or description, and its icon comes from setIcon(). initUI() is called
    // before initLayout().
    m_storageCard = new GhostItemFrame(QString(), QString(), cardIcon, this);
    m_storageCard->setIcon(cardIcon, QSize(96, 96));
    m_storageCard->setFixedSize(788, 198);
    m_storageCard->initUI();
    m_storageCard->initLayout();
    m_storageCard->setTipsText(tr("Select a directory to save the .yimg image file"));
    m_storageCard->setSpaceText(tr("Available: %1GB/%2GB").arg(0).arg(0));

    m_tipsLabel = new VLabel;
    m_tipsLabel->setAccessibleName(QStringLiteral("yraImmuGhostWidget_tipsLabel"));
    m_tipsLabel->hide();

    m_startButton = new QPushButton(tr("Start Backup"));
    // Disabled until setStartButtonEnabled(true) is called; nothing else on this page turns it on.
    m_startButton->setEnabled(false);
    m_startButton->setFixedWidth(170);
    // Queued: the start is handled once the click itself has finished.
    connect(m_startButton, &QPushButton::clicked, this, &ImmuGhostWidget::startBtnClicked, Qt::QueuedConnection);
}

void ImmuGhostWidget::initLayout()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(12, 10, 0, 10);
    mainLayout->setAlignment(Qt::AlignHCenter);
    mainLayout->addWidget(m_titleLabel, 0, Qt::AlignLeft);
    mainLayout->addWidget(m_descLabel, 0, Qt::AlignLeft);
    mainLayout->addSpacing(50);

    auto *storageRow = new QHBoxLayout;
    storageRow->addWidget(m_storageLabel, 0, Qt::AlignLeft);
    storageRow->addSpacing(10);
    storageRow->addStretch();
    storageRow->addWidget(m_dirChooser, 0, Qt::AlignRight);
    storageRow->addSpacing(12);
    mainLayout->addLayout(storageRow);

    mainLayout->addSpacing(30);
    mainLayout->addWidget(m_storageCard, 0, Qt::AlignLeft);
    mainLayout->addSpacing(250);

    auto *tipHolder = new QWidget;
    tipHolder->setAccessibleName(QStringLiteral("yraImmuGhostWidget_calculateTipWidget"));
    tipHolder->setFixedHeight(36);
    auto *tipRow = new QHBoxLayout(tipHolder);
    tipRow->setSpacing(10);
    tipRow->setContentsMargins(0, 0, 0, 0);
    tipRow->addStretch();
    tipRow->addWidget(m_tipsLabel);
    tipRow->addStretch();
    mainLayout->addWidget(tipHolder, 0, Qt::AlignHCenter);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    buttonRow->addStretch();
    buttonRow->addWidget(m_startButton);
    buttonRow->addSpacing(12);
    mainLayout->addLayout(buttonRow);
}

void ImmuGhostWidget::setSpaceInfo(quint64 usedBytes, quint64 totalBytes)
{
    if (!m_storageCard)
        return;
    // Any answer ends the calculation, so the card's spinner is stopped first.
    m_storageCard->setTipsSpinnerRunning(false);
    if (usedBytes != 0 && totalBytes != 0) {
        // A used size above the total gives 0 free instead of wrapping around in unsigned
        // arithmetic.
        const quint64 freeBytes = usedBytes < totalBytes ? totalBytes - usedBytes : 0;
        m_storageCard->setUsagePercent(Utils::usagePercent(usedBytes, totalBytes));
        m_storageCard->setSpaceText(
            tr("Available: %1/%2").arg(Utils::formatBytes(freeBytes), Utils::formatBytes(totalBytes)));
        return;
    }
    // This fallback runs when either size is 0. Used 0 of a total of 2147483648 gives a full bar
    // and "Available: 0GB/2.0GB"; both 0 give an empty bar and "Available: 0GB/0.0GB".
    m_storageCard->setUsagePercent(totalBytes != 0 ? 100 : 0);
    m_storageCard->setSpaceText(tr("Available: %1GB/%2GB")
                                    .arg(0)
                                    .arg(QString::asprintf("%.1f", double(totalBytes) / BytesPerGiB)));
}

void ImmuGhostWidget::resetDirChooser()
{
    m_dirChooser->lineEdit()->setText(QString());
    m_dirChooser->setPlaceholderText(tr("Select a Directory"));
}

void ImmuGhostWidget::setTips(const QString &text, bool normalStyle)
{
    m_tipsLabel->setText(text);
    // An empty style sheet restores the label's default look.
    m_tipsLabel->setStyleSheet(normalStyle ? QString() : RedTipStyleSheet);
    // An empty text hides the label, so setTips(QString(), ...) clears the tip.
    m_tipsLabel->setVisible(!text.isEmpty());
}

void ImmuGhostWidget::setTipsAndEnableChooser(const QString &text, bool normalStyle)
{
    setTips(text, normalStyle);
    m_dirChooser->setEnabled(true);
    if (m_storageCard)
        m_storageCard->setTipsSpinnerRunning(false);
}

void ImmuGhostWidget::setCardTipsText(const QString &text)
{
    if (m_storageCard)
        m_storageCard->setTipsText(text);
}

void ImmuGhostWidget::setCardTipsStatus(int status)
{
    if (m_storageCard)
        m_storageCard->setTipsStatus(status);
}

void ImmuGhostWidget::setCardTipsIcon(int kind)
{
    if (!m_storageCard)
        return;
    switch (kind) {
    case SuccessIcon:
        m_storageCard->setTipsPixmap(m_successPixmap);
        break;
    case WarningIcon:
        m_storageCard->setTipsPixmap(m_warningPixmap);
        break;
    case NoIcon:
        m_storageCard->setTipsPixmap(QPixmap());
        break;
    default:
        break;
    }
}

void ImmuGhostWidget::setStartButtonEnabled(bool enabled)
{
    m_startButton->setEnabled(enabled);
}

QString ImmuGhostWidget::selectedDir() const
{
    return m_dirChooser->lineEdit()->text();
}

void ImmuGhostWidget::onFileDialogClosed(int code)
{
    if (code != QDialog::Accepted)
        return;
    // Any earlier tip is hidden before the new directory is judged.
    m_tipsLabel->hide();
    const QString dir = selectedDir();
    if (dir.isEmpty()) {
        // No directory: the tip is hidden and the chooser is usable again, while Start Backup
        // keeps its state.
        setTipsAndEnableChooser(QString(), false);
        return;
    }

    QString fsType, devicePath;
    Utils::getFsTypeAndDevicePathByDir(dir, fsType, devicePath);
    // The chooser stays enabled so that another directory can be picked, and start is turned off
    // because this one cannot be used.
    if (!Device::isSupportedFsType(fsType)) {
        setTipsAndEnableChooser(tr("The file system of the selected directory is unsupported. Please select "
                                   "one on a disk in ext4, btrfs, xfs format."),
                                false);
        m_startButton->setEnabled(false);
        return;
    }

    setTips(QString(), true);
    // Enter the waiting state. The card shows zero space and a spinning "Calculating space..."
    // line with no icon, and the chooser is locked, so no second dialog can open before the answer
    // comes.
    setSpaceInfo(0, 0);
    setCardTipsText(tr("Calculating space..."));
    setCardTipsStatus(TipsWidget::Spinning);
    m_storageCard->setTipsSpinnerRunning(true);
    setCardTipsIcon(NoIcon);
    m_dirChooser->setEnabled(false);
    Q_EMIT checkSpaceSignal(dir);
    // Start Backup stays off after the request; only setStartButtonEnabled() turns it back on.
    m_startButton->setEnabled(false);
}

void ImmuGhostWidget::startBtnClicked()
{
    // Sends whatever the chooser shows at the moment the queued click is handled.
    Q_EMIT start(selectedDir());
}
