/*
 * Builds the system restore page for V20 backups. It offers radio options to restore from a backup
 * directory or from a restore point picked in a table, plus a factory reset option, a red tips
 * line, a loading indicator and Restore Now. The radio toggles reach onItemChecked, which keeps
 * one option checked and sets m_status. restore then reads m_status to ask for confirmation, or to
 * pick a directory, before emitting a request for the module to carry out. The module reports back
 * through doSuccess, showFailure, showError and onCancelSuccess, which swap the loading indicator
 * back for the button. V20ImageList and V20PageParts build the table holder and the loading
 * widget.
 */
#include "sysrestorewidgetv20.h"

#include "basetabletreeview.h"
#include "radioitem.h"
#include "recoverytool.h"
#include "settingsgroup.h"
#include "treeviewmodel.h"
#include "utils.h"
#include "v20imagelist.h"
#include "v20pageparts.h"
#include "vfilechooseredit.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "warningquestion.h"
#include "widgetfont.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Vekta::Widget::VFileChooserEdit;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VTipLabel;

namespace {

// Cancels a prepared V20 restore through the privileged helper; pkexec's
// exit code.
[[maybe_unused]] int doCancelRestore()
{
    return RecoveryTool::run(QStringLiteral("cancel_restore"), QStringLiteral("doCancelRestore"));
}

} // namespace

SysRestoreWidgetV20::SysRestoreWidgetV20(QWidget *parent)
    : QWidget(parent)
{
    // ErrorType is registered so its values can travel through queued signal connections.
    qRegisterMetaType<ErrorType>();
    setAccessibleName(QStringLiteral("yraRestoreV20_SysRestoreWidgetV20"));
    // The order matters: initUI creates every widget, initLayout places them and initConnect wires
    // them. initLoadingWidget runs last because its setChecked on the backup file radio goes
    // through the toggled connection to onItemChecked, which sets m_status to 3.
    initUI();
    initLayout();
    initConnect();
    // Hidden until startBusy replaces the Restore Now button with it.
    m_loadingWidget->hide();
    m_directoryChooser->setFileMode(QFileDialog::Directory);
    initLoadingWidget();
}

void SysRestoreWidgetV20::initUI()
{
    m_keepCheckBox = new QCheckBox(tr("Keep personal files and apps"), this);
    // Hidden until initFactoryItem places it inside the factory item.
    m_keepCheckBox->hide();

    m_directoryChooser = new VFileChooserEdit(this);
    m_directoryChooser->setPlaceholderText(tr("Backup directory"));
    m_directoryChooser->setAccessibleName(QStringLiteral("SystemRestore_BackupDirectory"));
    m_directoryChooser->lineEdit()->setAccessibleName(QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"));

    m_tipsLabel = new VTipLabel(QString(), this);

    m_restoreButton = new QPushButton(tr("Restore Now"), this);
    m_restoreButton->setAccessibleName(QStringLiteral("SystemRestore_RestoreNow"));
    m_restoreButton->setMinimumSize(240, 36);
    m_restoreButton->setFocusPolicy(Qt::NoFocus);

    m_optionGroup = new SettingsGroup(this, 1);

    m_factoryItem = new RadioItem(this);
    // The factory item stays hidden and outside the group until initFactoryItem adds it.
    m_factoryItem->hide();

    m_backupFileItem = new RadioItem(this);
    m_backupFileItem->setContentWidget(V20ImageList::makeHolder(this, m_directoryChooser));
    m_backupFileItem->setText(tr("Restore from backup file"));
    m_backupFileItem->setAccessibleName(QStringLiteral("SystemRestore_manualRestoreGrp"));
    m_backupFileItem->setRadioAccessibleName(QStringLiteral("SystemRestore_RestoreFromBackupFileRadioButton"));
    m_optionGroup->appendItem(m_backupFileItem);

    m_pointModel = new TreeViewModel(this);
    m_pointView = new BaseTableTreeView(this);
    m_pointView->setModel(m_pointModel);
    m_listHolder = V20ImageList::makeHolder(this, m_pointView);
    // The restore point table is capped at 130 pixels high.
    m_listHolder->setMaximumHeight(130);
    // An empty placeholder that onItemChecked puts in the restore point item in place of the table
    // when the backup file option is chosen.
    m_emptyHolder = new QWidget(this);

    m_restorePointItem = new RadioItem(this);
    m_restorePointItem->setContentWidget(m_listHolder);
    m_restorePointItem->setText(tr("Restore from a restore point"));
    m_restorePointItem->setAccessibleName(QStringLiteral("SystemRestore_coverRestoreGrp"));
    m_restorePointItem->setRadioAccessibleName(QStringLiteral("SystemRestore_RestoreFromARestorePointRadioButton"));
    m_optionGroup->appendItem(m_restorePointItem);

    m_loadingWidget = new QWidget(this);
}

void SysRestoreWidgetV20::initLayout()
{
    auto *title = new VLabel(tr("System Restore"), this);
    title->setAccessibleName(QStringLiteral("yraRestoreV20_SystemRestoreLabel"));
    title->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T3);
    WidgetFont::setWeight(title, QFont::DemiBold);

    auto *method = new VLabel(tr("Please choose the restore method"), this);
    method->setAccessibleName(QStringLiteral("yraRestoreV20_PleaseChooseTheRestoreMethod"));
    method->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    WidgetFont::apply(method, 14, QFont::DemiBold, VFontSizeManager::T6);
    QPalette palette = method->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    method->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(62, 20, 62, 0);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(method);
    layout->addSpacing(15);
    layout->addWidget(m_optionGroup);
    layout->addWidget(m_tipsLabel);
    layout->addStretch();
    layout->addWidget(m_loadingWidget, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(m_restoreButton, 0, Qt::AlignHCenter);
}

void SysRestoreWidgetV20::initConnect()
{
    connect(m_pointModel, &TreeViewModel::itemsIsReady, this, &SysRestoreWidgetV20::adjustColumnWidth);
    // Only code 1 from the directory dialog hides the tips; any other code leaves the current
    // message in place.
    connect(m_directoryChooser, &VFileChooserEdit::dialogClosed, this, [this](int code) {
        if (code == 1)
            m_tipsLabel->hide();
    });
    // Every text change checks the disk again; Restore Now is enabled only while the directory
    // holds a .zem file.
    connect(m_directoryChooser, &VFileChooserEdit::textChanged, this,
            [this](const QString &text) { m_restoreButton->setEnabled(hasZemFile(text)); });
    // Queued, so restore runs after the click has finished being handled.
    connect(m_restoreButton, &QPushButton::clicked, this, &SysRestoreWidgetV20::restore, Qt::QueuedConnection);
    // All three radios, including the factory one, share onItemChecked, which tells them apart
    // through sender().
    for (RadioItem *item : {m_factoryItem, m_backupFileItem, m_restorePointItem})
        connect(item->radioButton(), &QRadioButton::toggled, this, &SysRestoreWidgetV20::onItemChecked);
    connect(m_pointView, &QAbstractItemView::clicked, this, &SysRestoreWidgetV20::onPointClicked);
}

void SysRestoreWidgetV20::initLoadingWidget()
{
    V20PageParts::makeRedTips(m_tipsLabel);
    m_backupFileItem->radioButton()->setChecked(true);
    V20PageParts::fillLoadingWidget(m_loadingWidget, QStringLiteral("SystemRestore_loadingWidget"),
                                    QStringLiteral("SystemRestore_VWaterProgress"),
                                    tr("Applying changes to your system..."),
                                    QStringLiteral("SystemRestore_ApplyingChangesToYourSystem"), 5);
}

// Clears the option group and appends the factory item alone. The keep files box is checked by
// default, and the item's tip text covers the case where no initial backup exists.
void SysRestoreWidgetV20::initFactoryItem()
{
    m_factoryItem->setText(tr("Reset to factory settings"));
    m_factoryItem->setTipText(
        tr("The initial backup file does not exist, so your system cannot be reset to factory settings."));
    auto *content = new QWidget(this);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(28, 0, 0, 0);
    // Checked by default, so restore asks the keep files question and requestSystemRestore gets
    // false unless the user unchecks it.
    m_keepCheckBox->setChecked(true);
    m_keepCheckBox->setMinimumSize(24, 24);
    m_keepCheckBox->setFocusPolicy(Qt::NoFocus);
    m_keepCheckBox->show();
    contentLayout->addWidget(m_keepCheckBox);
    m_factoryItem->setContentWidget(content);
    m_optionGroup->clear();
    m_optionGroup->appendItem(m_factoryItem);
    m_factoryItem->show();
}

void SysRestoreWidgetV20::setOptionsEnabled(bool enabled)
{
    m_restoreButton->setEnabled(enabled);
    m_factoryItem->setEnabled(enabled);
    m_backupFileItem->setEnabled(enabled);
    m_restorePointItem->setEnabled(enabled);
}

void SysRestoreWidgetV20::setLockTips(const QString &tips)
{
    m_tipsLabel->setText(tips);
}

void SysRestoreWidgetV20::setTipsVisible(bool visible)
{
    m_tipsLabel->setVisible(visible);
}

void SysRestoreWidgetV20::resetChooser()
{
    m_directoryChooser->setFileMode(QFileDialog::Directory);
    m_directoryChooser->setText(QString());
}

void SysRestoreWidgetV20::doSuccess()
{
    WarningQuestion question{tr("Cancel", "button"),
                             tr("Reboot and Restore"),
                             {QStringLiteral("SysRestoreWidget_doSuccessDialog"),
                              QStringLiteral("SysRestoreWidget_doSuccessDialogCancel"),
                              QStringLiteral("SysRestoreWidget_doSuccessDialogRebootAndRestore")}};
    question.message = tr("System restore is ready. Do you want to reboot and restore your system now?");
    if (question.ask(this)) {
        qDebug() << "void SysRestoreWidgetV20::doSuccess()"
                 << ", SysRestoreWidgetV20::doSuccess reboot now";
        // Reboots at once and skips cancelRestore; only a declined dialog emits it.
        Utils::reboot(true, false);
        return;
    }
    Q_EMIT cancelRestore();
}

// Brings back the idle look after a cancel: no tips, no loading indicator, Restore Now shown.
void SysRestoreWidgetV20::onCancelSuccess()
{
    m_tipsLabel->clear();
    m_tipsLabel->hide();
    m_loadingWidget->hide();
    m_restoreButton->show();
}

void SysRestoreWidgetV20::refreshRestorePoints()
{
    // Does nothing unless the restore point option is checked.
    if (!m_restorePointItem->isChecked())
        return;
    m_listHolder->setContentsMargins(0, 0, 0, 10);
    m_listHolder->show();
    // Restore Now stays disabled until onPointClicked sees a row whose directory is not empty.
    m_restoreButton->setEnabled(false);
    m_status = 4;
    loadRestorePoints();
}

// Like showError, this ends the busy look; here the module's own text is shown instead of a mapped
// error.
void SysRestoreWidgetV20::showFailure(const QString &text)
{
    m_loadingWidget->hide();
    m_restoreButton->show();
    m_tipsLabel->setText(text);
    m_tipsLabel->show();
}

void SysRestoreWidgetV20::showError(int retCode)
{
    m_loadingWidget->hide();
    m_restoreButton->show();
    // Codes other than V20InvalidPath and V20InvalidBackupFile hide the tips line.
    onManualRestoreErrorChanged(static_cast<ErrorType>(retCode));
}

void SysRestoreWidgetV20::onSystemRestoreItemVisibelChanged(bool value)
{
    m_factoryItem->setItemVisible(value);
    // When the factory item is hidden and it is the only item in the group, nothing is left to
    // restore, so the button is turned off.
    if (!value && m_optionGroup->itemCount() == 1)
        m_restoreButton->setEnabled(false);
}

void SysRestoreWidgetV20::onRestoreButtonVisibleChanged(bool value)
{
    m_restoreButton->setVisible(value);
    m_loadingWidget->setVisible(!value);
}

void SysRestoreWidgetV20::onManualRestoreErrorChanged(ErrorType errorType)
{
    m_tipsLabel->show();
    if (errorType == V20InvalidPath) {
        m_tipsLabel->setText(tr("Invalid path"));
    } else if (errorType == V20InvalidBackupFile) {
        // m_status 5 is the factory reset case, so a bad backup there gets the message about the
        // initial backup instead of the generic one.
        m_tipsLabel->setText(m_status == 5 ? tr("The initial backup file is broken, so your system cannot be "
                                                "reset to factory settings.")
                                           : tr("Backup file is invalid"));
    } else {
        m_tipsLabel->hide();
    }
}

void SysRestoreWidgetV20::onItemChecked()
{
    m_tipsLabel->hide();
    // Both radios are unchecked with their signals blocked, so this slot is not re-entered through
    // the toggled connection.
    for (RadioItem *item : {m_backupFileItem, m_restorePointItem}) {
        const QSignalBlocker blocker(item->radioButton());
        item->setChecked(false);
    }
    // Disabled until the chosen option proves usable: a .zem directory for a backup file, or a
    // clicked row for a restore point.
    m_restoreButton->setEnabled(false);

    if (sender() == m_backupFileItem->radioButton()) {
        const QSignalBlocker blocker(m_backupFileItem->radioButton());
        m_backupFileItem->setChecked(true);
        m_status = 3;
        setPointContent(m_emptyHolder);
        m_emptyHolder->show();
        // Checks the directory already typed, so switching back to this option can enable the
        // button at once.
        m_restoreButton->setEnabled(hasZemFile(m_directoryChooser->text()));
        return;
    }
    const QSignalBlocker blocker(m_restorePointItem->radioButton());
    m_restorePointItem->setChecked(true);
    setPointContent(m_listHolder);
    m_listHolder->setContentsMargins(0, 0, 0, 10);
    m_listHolder->show();
    m_status = 4;
    // Status 4 picks the table's checked row in restore; the button stays off until a row is
    // clicked.
    loadRestorePoints();
}

void SysRestoreWidgetV20::restore()
{
    m_tipsLabel->hide();
    // Status 5 is the factory reset: a confirmation dialog whose text depends on the keep files
    // box, then requestSystemRestore.
    if (m_status == 5) {
        const bool keep = m_keepCheckBox->isChecked();
        WarningQuestion question{tr("Cancel", "button"),
                                 tr("Confirm and Reset"),
                                 {QStringLiteral("SysRestoreWidget_restoreDialog"),
                                  QStringLiteral("SysRestoreWidget_restoreDialogCancel"),
                                  QStringLiteral("SysRestoreWidget_restoreDialogConfirmAndReset")}};
        if (keep) {
            question.title = tr("Keep Personal Files");
            question.message = tr("It will reset data on your system disk but keep your personal data. You need "
                                  "to create an account with the same username as the current user so that you "
                                  "can access your personal data later. Please confirm before proceeding.");
            question.keepFilesSize = true;
        } else {
            question.title = tr("Reset to Factory Settings");
            question.message = tr(
                "It will permanently clear data of all users on this device, please confirm before proceeding");
            question.fixedSize = QSize(450, 240);
        }
        if (!question.ask(this))
            return;
        startBusy();
        // The argument is the opposite of the box: keeping files sends false, and a full reset
        // sends true.
        Q_EMIT requestSystemRestore(!keep);
        return;
    }

    QString directory;
    // Status 3 uses the typed directory and 4 the checked restore point; any other status returns
    // without a message.
    if (m_status == 3)
        directory = m_directoryChooser->text();
    else if (m_status == 4)
        directory = pointDirectory(V20ImageList::checkedRow(m_pointModel));
    else
        return;
    // An empty directory shows "Backup file is invalid", because the status here is never 5.
    if (directory.isEmpty()) {
        onManualRestoreErrorChanged(V20InvalidBackupFile);
        return;
    }
    // Busy first: the module may hand the page back before the emit returns.
    startBusy();
    Q_EMIT requestManualRestore(directory);
}

void SysRestoreWidgetV20::showEvent(QShowEvent *event)
{
    // Each time the page is shown, the radios are set back to taking no focus.
    for (RadioItem *item : {m_factoryItem, m_backupFileItem, m_restorePointItem})
        item->radioButton()->setFocusPolicy(Qt::NoFocus);
    QWidget::showEvent(event);
}

void SysRestoreWidgetV20::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so the columns are fitted to the new width.
    QWidget::resizeEvent(event);
    adjustColumnWidth();
}

void SysRestoreWidgetV20::adjustColumnWidth()
{
    // Does nothing until both the restore point item and the table exist.
    if (m_restorePointItem && m_pointView)
        V20ImageList::fitColumns(m_pointView, m_pointModel, m_restorePointItem);
}

void SysRestoreWidgetV20::loadRestorePoints()
{
    V20ImageList::load(m_pointModel);
}

void SysRestoreWidgetV20::onPointClicked(const QModelIndex &index)
{
    m_tipsLabel->hide();
    V20ImageList::checkRow(m_pointModel, index.row());
    // An invalid index gives a row of -1; the button is enabled only for a valid row whose
    // directory is not empty.
    m_restoreButton->setEnabled(index.isValid() && !pointDirectory(index.row()).isEmpty());
}

QString SysRestoreWidgetV20::pointDirectory(int row) const
{
    return V20ImageList::directory(m_pointModel, row);
}

void SysRestoreWidgetV20::setPointContent(QWidget *content)
{
    V20ImageList::setContent(m_restorePointItem, content, this);
}

void SysRestoreWidgetV20::startBusy()
{
    m_loadingWidget->show();
    m_restoreButton->hide();
}

// For example, an existing directory holding a.zem returns true, and so does b.tar.zem, because
// suffix takes the text after the last dot. a.ZEM returns false, since the comparison is
// case-sensitive. Files in subdirectories are never looked at, because QDir::Files lists only the
// directory's own entries.
bool SysRestoreWidgetV20::hasZemFile(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QDir directory(dir);
    if (!directory.exists())
        return false;
    const QFileInfoList files = directory.entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        if (file.suffix() == QLatin1String("zem"))
            return true;
    }
    return false;
}
