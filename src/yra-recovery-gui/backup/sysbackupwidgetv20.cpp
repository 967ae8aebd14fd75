/*
 * Runs the V20 system backup page. The user picks a backup type (system or full) and a saving
 * method: a new directory through the chooser, or, for the system type only, an earlier backup
 * from the tree view. Back Up then emits the chosen path for the module to set as the backup
 * directory. m_backupType and m_savingMethod are kept by the two button-group slots, and in
 * backup() they decide which path is used and which signal goes out. While the request runs, the
 * button gives way to a loading widget until the module calls resetBackupState, showBackupError,
 * showBackupFailure or onBackupButtonVisibleChanged. doSuccess then asks whether to reboot now.
 */
#include "sysbackupwidgetv20.h"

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

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Vekta::Widget::VFileChooserEdit;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VTipLabel;

namespace {

// Cancels a prepared V20 backup through the privileged helper; pkexec's
// exit code.
int doCancelBackup()
{
    // The helper's exit code is returned. onCancelBackup ignores it.
    return RecoveryTool::run(QStringLiteral("cancel_backup"), QStringLiteral("doCancelBackup"));
}

// A radio choice with its label text and accessible names for the item and its radio button.
RadioItem *makeChoice(QWidget *parent, const QString &text, const QString &name, const QString &radioName)
{
    auto *item = new RadioItem(parent);
    item->setText(text);
    item->setAccessibleName(name);
    item->setRadioAccessibleName(radioName);
    return item;
}

// A section heading indented by 10 px, in the T5 font size and demi-bold.
VLabel *makeHeading(QWidget *parent, const QString &text, const QString &name)
{
    auto *label = new VLabel(text, parent);
    label->setAccessibleName(name);
    label->setContentsMargins(10, 0, 0, 0);
    VFontSizeManager::instance()->bind(label, VFontSizeManager::T5);
    WidgetFont::setWeight(label, QFont::DemiBold);
    return label;
}

} // namespace

SysBackupWidgetV20::SysBackupWidgetV20(QWidget *parent)
    : QWidget(parent)
{
    // Registers ErrorType so it can be carried by queued signal connections.
    qRegisterMetaType<ErrorType>();
    setAccessibleName(QStringLiteral("yraBackupV20_SysBackupWidgetV20"));
    initUI();
    initLayout();
    initConnect();
    // m_loadingWidget is created in initLayout, so it exists here. It is hidden before
    // initLoadingWidget fills it.
    m_loadingWidget->hide();
    initLoadingWidget();
}

void SysBackupWidgetV20::initUI()
{
    m_backupBtn = new QPushButton(tr("Back Up"), this);
    m_backupBtn->setAccessibleName(QStringLiteral("SystemBackup_BackUp"));
    m_backupBtn->setMinimumSize(240, 36);
    // Disabled until the chooser holds text or a backup row is clicked.
    m_backupBtn->setEnabled(false);

    m_backupTypeWidget = new QWidget(this);
    m_backupTypeWidget->setAccessibleName(QStringLiteral("SystemBackup_backupTypeWidget"));
    m_systemBackupItem = makeChoice(m_backupTypeWidget, tr("System Backup"),
                                    QStringLiteral("yraBackupV20_SystemBackup_SystemBackupItem"),
                                    QStringLiteral("SystemBackup_SystemBackupRadioButton"));
    m_systemBackupItem->setRadioToolTip(tr("The data in the boot partition (/boot), root partition (/) and "
                                           "directories /opt and /var will be backed up."));
    m_fullBackupItem = makeChoice(m_backupTypeWidget, tr("Full Backup"), QStringLiteral("SystemBackup_FullBackupItem"),
                                  QStringLiteral("SystemBackup_FullBackupRadioButton"));
    m_fullBackupItem->setRadioToolTip(tr("Data in all partitions will be backed up."));
    m_backupTypeGroup = new QButtonGroup(this);
    m_backupTypeGroup->setExclusive(true);
    m_backupTypeGroup->addButton(m_systemBackupItem->radioButton());
    m_backupTypeGroup->addButton(m_fullBackupItem->radioButton());
    // The group slots are connected only in initConnect, so this first check runs none of them.
    m_systemBackupItem->setChecked(true);

    m_directoryChooser = new VFileChooserEdit(this);
    m_directoryChooser->setFileMode(QFileDialog::Directory);
    m_directoryChooser->setPlaceholderText(tr("Select a path to save backup files"));
    m_directoryChooser->setAccessibleName(QStringLiteral("SystemBackup_SelectAPathToSaveBackupFiles"));
    m_directoryChooser->lineEdit()->setAccessibleName(QStringLiteral("SystemBackup_directoryChooseWidgetlineEdit"));
    // The chooser is wrapped in a holder, centred vertically, which serves as the new backup
    // item's content.
    QWidget *chooserWidget = V20ImageList::makeHolder(this, m_directoryChooser, Qt::AlignVCenter);

    m_newBackupItem = makeChoice(this, tr("New Backup"), QStringLiteral("SystemBackup_NewBackupAddBackupItemGrp"),
                                 QStringLiteral("SystemBackup_NewBackupRadioButton"));
    m_newBackupItem->setContentWidget(chooserWidget);

    m_model = new TreeViewModel(this);
    m_treeView = new BaseTableTreeView(this);
    m_treeView->setAccessibleName(QStringLiteral("SystemBackup_SystemIncrementalBackupTreeView"));
    m_treeView->setModel(m_model);
    // The tree is shown inside its holder, and the holder is limited to 120 px in height below.
    m_treeViewWidget = V20ImageList::makeHolder(this, m_treeView);
    m_treeViewWidget->setMaximumHeight(120);
    // An empty placeholder that takes the tree's place as the incremental item's content whenever
    // the tree must not show.
    m_emptyContentWidget = new QWidget(this);

    m_incrementalBackupItem = makeChoice(this, tr("System Incremental Backup"),
                                         QStringLiteral("SystemBackup_NewBackupCoverBackupItemGrp"),
                                         QStringLiteral("SystemBackup_SystemIncrementalBackupRadioButton"));
    // The tree starts as the incremental content but hidden, because New Backup is the checked
    // method.
    setIncrementalContent(m_treeViewWidget);
    m_treeViewWidget->hide();

    m_savingMethodGroup = new QButtonGroup(this);
    m_savingMethodGroup->setExclusive(true);
    m_savingMethodGroup->addButton(m_newBackupItem->radioButton());
    m_savingMethodGroup->addButton(m_incrementalBackupItem->radioButton());
    m_newBackupItem->setChecked(true);

    auto *settingsGroup = new SettingsGroup(this, 1);
    settingsGroup->setAccessibleName(QStringLiteral("SystemBackup_settingsGrp"));
    settingsGroup->appendItem(m_newBackupItem);
    settingsGroup->appendItem(m_incrementalBackupItem);
    m_settingsGroup = settingsGroup;

    m_tipsLabel = new VTipLabel(QString(), this);
}

void SysBackupWidgetV20::initLayout()
{
    auto *title = new VLabel(tr("System backup"), this);
    title->setAccessibleName(QStringLiteral("yraBackupV20_SystemBackupLabel"));
    title->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T3);
    WidgetFont::setWeight(title, QFont::DemiBold);

    auto *typeLayout = new QHBoxLayout(m_backupTypeWidget);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(m_systemBackupItem);
    typeLayout->addSpacing(140);
    typeLayout->addWidget(m_fullBackupItem);

    // Created here rather than in initUI. The constructor relies on it existing before it hides
    // and fills it.
    m_loadingWidget = new QWidget(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(52, 20, 52, 0);
    layout->setSpacing(5);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(makeHeading(this, tr("Backup Type"), QStringLiteral("SystemBackup_BackupType")));
    layout->addWidget(m_backupTypeWidget, 0, Qt::AlignLeft);
    layout->addSpacing(20);
    layout->addWidget(makeHeading(this, tr("Saving Method"), QStringLiteral("SystemBackup_SavingMethod")), 0,
                      Qt::AlignLeft);
    layout->addWidget(m_settingsGroup);
    layout->addWidget(m_tipsLabel);
    layout->addStretch();
    // Sits between two stretches and takes the button's place while a request runs.
    layout->addWidget(m_loadingWidget, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(m_backupBtn, 0, Qt::AlignHCenter);
}

void SysBackupWidgetV20::initConnect()
{
    connect(m_model, &TreeViewModel::itemsIsReady, this, &SysBackupWidgetV20::updateColumnWidth);
    connect(m_directoryChooser, &VFileChooserEdit::dialogClosed, this, &SysBackupWidgetV20::onChoose);
    // Queued, so backup() runs only after the click has been fully handled.
    connect(m_backupBtn, &QPushButton::clicked, this, &SysBackupWidgetV20::backup, Qt::QueuedConnection);
    // Typing or choosing a directory enables Back Up as soon as the text is non-empty.
    connect(m_directoryChooser->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString &text) { m_backupBtn->setEnabled(!text.isEmpty()); });
    connect(m_backupTypeGroup, &QButtonGroup::buttonToggled, this,
            &SysBackupWidgetV20::onBackupTypeButtonGroupToggled);
    connect(m_savingMethodGroup, &QButtonGroup::buttonToggled, this, &SysBackupWidgetV20::onSavingMethodToggled);
    connect(m_treeView, &QAbstractItemView::clicked, this, &SysBackupWidgetV20::onRowClicked);
}

void SysBackupWidgetV20::initLoadingWidget()
{
    // The tips line gets its red look here.
    V20PageParts::makeRedTips(m_tipsLabel);
    V20PageParts::fillLoadingWidget(m_loadingWidget, QStringLiteral("SystemBackup_loadingWidget"),
                                    QStringLiteral("SystemBackup_VWaterProgress"),
                                    tr("Applying changes to your system..."),
                                    QStringLiteral("SystemBackup_ApplyingChangesToYourSystem"));
}

void SysBackupWidgetV20::setTips(const QString &text)
{
    m_tipsLabel->setText(text);
}

void SysBackupWidgetV20::setTipsVisible(bool visible)
{
    m_tipsLabel->setVisible(visible);
}

void SysBackupWidgetV20::setControlsEnabled(bool enabled)
{
    m_backupBtn->setEnabled(enabled);
    m_systemBackupItem->setEnabled(enabled);
    m_fullBackupItem->setEnabled(enabled);
    m_newBackupItem->setEnabled(enabled);
    m_incrementalBackupItem->setEnabled(enabled);
}

void SysBackupWidgetV20::doSuccess()
{
    // Cancel and "Reboot and Backup" are the dialog's two buttons. A yes asks the module to
    // reboot; anything else asks it to cancel the prepared backup.
    WarningQuestion question{tr("Cancel", "button"),
                             tr("Reboot and Backup"),
                             {QStringLiteral("SysBackupWidget_doSuccessVDialog"),
                              QStringLiteral("doSuccessVDialog_Cancel"),
                              QStringLiteral("doSuccessVDialog_RebootAndBackup")}};
    question.message = tr("System backup is ready. Do you want to reboot and backup your system now?");
    if (question.ask(this))
        Q_EMIT requestReboot();
    else
        Q_EMIT cancelBackup();
}

void SysBackupWidgetV20::onCancelBackup()
{
    WarningQuestion question{tr("Cancel", "button"),
                             tr("Reboot and Backup"),
                             {QStringLiteral("SysBackupWidget_CancelBackupVDialog"),
                              QStringLiteral("CancelBackupVDialog_Cancel"),
                              QStringLiteral("CancelBackupVDialog_RebootAndBackup")}};
    question.message = tr("System backup is ready. Do you want to reboot and backup your system now?");
    if (question.ask(this)) {
        qDebug() << "SysBackupWidgetV20::onCancelBackup reboot now";
        // Reboots directly instead of emitting requestReboot. The helper's cancel is skipped on
        // this path.
        Utils::reboot(true, false);
        return;
    }
    doCancelBackup();
}

void SysBackupWidgetV20::resetBackupState()
{
    m_tipsLabel->clear();
    m_tipsLabel->hide();
    m_loadingWidget->hide();
    m_backupBtn->show();
}

void SysBackupWidgetV20::showBackupError(int retCode)
{
    m_loadingWidget->hide();
    m_backupBtn->show();
    // The code is cast to ErrorType. Any code outside the six handled cases only hides the tips.
    onManualBackupErrorTypeChanged(static_cast<ErrorType>(retCode));
}

void SysBackupWidgetV20::showBackupFailure(const QString &text)
{
    m_loadingWidget->hide();
    m_backupBtn->show();
    m_tipsLabel->setText(text);
    m_tipsLabel->show();
}

void SysBackupWidgetV20::onBackupButtonVisibleChanged(bool value)
{
    m_backupBtn->setVisible(value);
    m_loadingWidget->setVisible(!value);
}

void SysBackupWidgetV20::onManualBackupErrorTypeChanged(ErrorType type)
{
    QString text;
    switch (type) {
    case V20InsufficientSpace:
        text = tr("Insufficient disk space");
        break;
    case V20FsNotSupported:
        text = tr("The file system is not supported for backup. Please select one in ext4, btrfs, xfs, reiserfs "
                  "format.");
        break;
    case V20InvalidPath:
        text = tr("Invalid path");
        break;
    case V20DestinationInSourceDisk:
        text = tr("The storage location cannot be in source disk, please reselect");
        break;
    case V20ReadOnlyDevice:
        text = tr("Cannot back up data to the read-only device");
        break;
    case V20UnusableDirectory:
        text = tr("This directory cannot be used to store backup files, please select a different directory.");
        break;
    default:
        // The old text is left in the hidden label.
        m_tipsLabel->hide();
        return;
    }
    m_tipsLabel->setText(text);
    m_tipsLabel->show();
}

void SysBackupWidgetV20::onChoose(int code)
{
    // Closing the dialog with code 1 hides the previous tip. The button state is refreshed for
    // every code.
    if (code == 1)
        m_tipsLabel->hide();
    updateBackupButtonFromChooser();
}

void SysBackupWidgetV20::backup()
{
    m_tipsLabel->hide();
    QString path;
    // Method 0 takes the chooser's text. Method 1 takes the directory of the checked row with '#'
    // appended, e.g. "/mnt/b/sys1" becomes "/mnt/b/sys1#". Any other value does nothing.
    if (m_savingMethod == 0) {
        path = m_directoryChooser->text();
    } else if (m_savingMethod == 1) {
        // The backup with the check mark is the one the user chose; the
        // daemon removes it at the reboot.
        const int row = V20ImageList::checkedRow(m_model);
        if (row < 0)
            return;
        path = V20ImageList::directory(m_model, row) + QLatin1Char('#');
    } else {
        return;
    }
    // An empty path leaves the button in place and sends nothing.
    if (path.isEmpty())
        return;

    // Moves focus to the page before the focused button is hidden.
    setFocus();
    m_backupBtn->hide();
    m_loadingWidget->show();
    // Type 1 (system) sets the system backup directory; any other type, including 0 (full), sets
    // the manual one.
    if (m_backupType == 1)
        Q_EMIT requestSetSystemBackupDirectory(path);
    else
        Q_EMIT requestSetManualBackupDirectory(path);
}

void SysBackupWidgetV20::onBackupTypeButtonGroupToggled(QAbstractButton *button, bool checked)
{
    m_tipsLabel->hide();
    // The tips are hidden on uncheck too; only the newly checked button leads to action.
    if (!checked)
        return;
    if (button == m_systemBackupItem->radioButton()) {
        m_backupType = 1;
        // If New Backup was not checked yet, this synchronously runs onSavingMethodToggled. That
        // slot sets m_savingMethod to 0 and the empty content, and the next line swaps the hidden
        // tree back in.
        m_newBackupItem->radioButton()->setChecked(true);
        setIncrementalContent(m_treeViewWidget);
        m_treeViewWidget->hide();
        m_incrementalBackupItem->show();
    } else if (button == m_fullBackupItem->radioButton()) {
        m_backupType = 0;
        // An earlier backup is a choice of the system backup only; the
        // full backup goes to a new directory.
        m_newBackupItem->radioButton()->setChecked(true);
        setIncrementalContent(m_emptyContentWidget);
        m_emptyContentWidget->show();
        m_incrementalBackupItem->hide();
    }
}

void SysBackupWidgetV20::onSavingMethodToggled(QAbstractButton *button, bool checked)
{
    // The unchecked button's toggle is ignored, so each switch is handled once.
    if (!checked)
        return;
    m_tipsLabel->hide();
    // Disabled first. New Backup then restores it from the chooser text, while an earlier backup
    // needs a row click.
    m_backupBtn->setEnabled(false);
    if (button == m_newBackupItem->radioButton()) {
        m_savingMethod = 0;
        setIncrementalContent(m_emptyContentWidget);
        m_emptyContentWidget->show();
        updateBackupButtonFromChooser();
    } else if (button == m_incrementalBackupItem->radioButton()) {
        m_savingMethod = 1;
        setIncrementalContent(m_treeViewWidget);
        m_treeViewWidget->show();
        // Refills the list each time the incremental method is checked. itemsIsReady then refits
        // the columns.
        loadBackupFileList();
    }
}

void SysBackupWidgetV20::onRowClicked(const QModelIndex &index)
{
    m_tipsLabel->hide();
    // Marks the clicked row as the chosen backup, which backup() later reads through checkedRow.
    V20ImageList::checkRow(m_model, index.row());
    // Back Up is enabled only for a valid row with a non-empty directory.
    m_backupBtn->setEnabled(index.isValid() && !V20ImageList::directory(m_model, index.row()).isEmpty());
}

void SysBackupWidgetV20::loadBackupFileList()
{
    V20ImageList::load(m_model);
}

void SysBackupWidgetV20::updateColumnWidth()
{
    // Guards against a missing tree view, since resize events can also reach this.
    if (m_treeView)
        V20ImageList::fitColumns(m_treeView, m_model, m_incrementalBackupItem);
}

void SysBackupWidgetV20::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Refits the tree's columns to the new width after the base class has handled the resize.
    updateColumnWidth();
}

void SysBackupWidgetV20::setIncrementalContent(QWidget *content)
{
    // V20ImageList::setContent swaps the content widget shown under the incremental choice.
    V20ImageList::setContent(m_incrementalBackupItem, content, this);
}

void SysBackupWidgetV20::updateBackupButtonFromChooser()
{
    m_backupBtn->setEnabled(!m_directoryChooser->text().isEmpty());
}
