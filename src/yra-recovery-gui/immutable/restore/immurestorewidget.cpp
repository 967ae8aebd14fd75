/*
 * Shows the restore page's table of backups under three tabs and passes each row's requests on to
 * the module. The module hands in the three lists through the set...InfoList setters. The table
 * changes only when setData runs, either from the module or from a tab press in
 * onBackupFileBtnChange, which picks the list for that tab. createActionWidget gives each row an
 * ImmuActionWidget whose three request signals are re-emitted unchanged as this widget's own. When
 * a deletion ends, setDeleteWidgetStatus puts the row's buttons back or removeBackupInfo drops the
 * backup from the table and every list, and both clear ImmuActionWidget::s_deleteRunning.
 */
#include "immurestorewidget.h"

#include "basetableview.h"
#include "immuactionwidget.h"
#include "immubackupfiledelegate.h"
#include "operatetype.h"
#include "utils.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vlabel.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Widget::VButtonBox;
using Vekta::Widget::VButtonBoxButton;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// These are the ids initUI gives the three tab buttons and the cases onBackupFileBtnChange
// switches on, so the two must stay in step; any other id falls to the default case and leaves the
// table as it is.
enum Tab { SystemBackupTab = 0, DataBackupTab = 1, SystemCloneTab = 2 };

} // namespace

ImmuRestoreWidget::ImmuRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("ImmuRestoreWidget"));
    // The order matters: initUI creates m_tableView and m_model, which initTableView then sizes
    // and initLayout places; run earlier, either of them would work on null pointers.
    initUI();
    initTableView();
    initLayout();
}

ImmuRestoreWidget::~ImmuRestoreWidget() = default;

// Only stores the list; the table changes when setData is next called with it.
void ImmuRestoreWidget::setSystemBackupInfoList(const QList<BackupInfo> &list)
{
    m_systemBackupList = list;
}

void ImmuRestoreWidget::setDataBackupInfoList(const QList<BackupInfo> &list)
{
    m_dataBackupList = list;
}

void ImmuRestoreWidget::setGhostBackupInfoList(const QList<BackupInfo> &list)
{
    m_ghostBackupList = list;
}

void ImmuRestoreWidget::setData(QList<BackupInfo> &list)
{
    fillTable(list);
    // Copied only after fillTable has run, so it holds the list as fillTable left it;
    // shownBackupInfoList returns this copy.
    m_shownList = list;
    // Walked as the rows are made, newest first: of two records with one
    // identifier, the older one stays.
    m_backupInfoMap.clear();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        m_backupInfoMap.insert(it->operateID, *it);
}

QWidget *ImmuRestoreWidget::createActionWidget(const BackupInfo &info)
{
    auto *action = new ImmuActionWidget;
    action->setBackupInfo(info);
    // Clone images get no Restore button, only Delete, and setDeleteWidgetStatus keeps it hidden
    // on those rows too.
    if (info.operateType == SystemCloneType)
        action->setRestoreBtnVisible(false);
    connect(action, &ImmuActionWidget::immuSystemRestoreClicked, this,
            &ImmuRestoreWidget::notifyImmuSystemRestoreClicked);
    connect(action, &ImmuActionWidget::immuDataRestoreClicked, this,
            &ImmuRestoreWidget::notifyImmuDataRestoreClicked);
    connect(action, &ImmuActionWidget::deleteBackupInfo, this, &ImmuRestoreWidget::notifyDeleteBackupInfo);
    return action;
}

void ImmuRestoreWidget::selectSystemBackupTab()
{
    m_systemBackupButton->setChecked(true);
}

void ImmuRestoreWidget::setDeleteWidgetStatus(bool deleteVisible, bool spinnerVisible, const QString &operateId)
{
    // rowsOf gives a list, so every row carrying operateId is reset, and the loop does nothing
    // when no row carries it.
    const QList<int> rows = rowsOf(operateId);
    for (int row : rows) {
        qInfo().noquote().nospace() << Q_FUNC_INFO << " currentRow = " << row << ", operateId = " << operateId;
        auto *action = qobject_cast<ImmuActionWidget *>(actionWidget(row));
        if (!action)
            continue;
        // For example, deleteVisible true with spinnerVisible false hides the spinner and shows
        // Delete again, and on rows other than clone rows Restore too.
        action->stopSpinner();
        action->setSpinnerVisible(spinnerVisible);
        action->setDeleteBtnVisible(deleteVisible);
        if (action->getOperateType() != SystemCloneType)
            action->setRestoreBtnVisible(deleteVisible);
    }
    // The deletion has ended even when its row is no longer on show (the
    // user changed tabs meanwhile): the other rows must not stay inert.
    ImmuActionWidget::s_deleteRunning = false;
}

void ImmuRestoreWidget::removeBackupInfo(const QString &operateID)
{
    m_backupInfoMap.remove(operateID);
    removeRows(operateID);
    ImmuActionWidget::s_deleteRunning = false;

    // The deleted backup leaves the list that holds it, whichever tab is on
    // show now.
    removeRecords(m_systemBackupList, operateID);
    // A list that does not hold the identifier is left unchanged, so clearing it from all four
    // lists is harmless.
    removeRecords(m_dataBackupList, operateID);
    removeRecords(m_ghostBackupList, operateID);
    removeRecords(m_shownList, operateID);
}

void ImmuRestoreWidget::showErrorDialog(const QString &message)
{
    // exec runs a modal loop, so the caller resumes only after the user closes the dialog; the
    // dialog is on the stack and is destroyed on return.
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.setAccessibleName(QStringLiteral("ImmuRestoreWidget_ErrorDialog"));
    dialog.move(geometry().center());
    dialog.moveToCenter();
    dialog.exec();
}

void ImmuRestoreWidget::showBackupPage()
{
    Q_EMIT notifyShowBackupPage();
}

void ImmuRestoreWidget::onBackupFileBtnChange(QAbstractButton *button)
{
    const int id = m_tabBox->id(button);
    // Asked anew on every press: only administrators see system backups.
    const bool admin = Utils::isAdminUser(Utils::getCurrentUserName());
    switch (id) {
    case SystemBackupTab: {
        QList<BackupInfo> none;
        // Non-administrators get an empty table on this tab. The empty list is a named local
        // because setData takes a non-const reference, and both branches are lvalues, so the
        // conditional binds to it.
        setData(admin ? m_systemBackupList : none);
        break;
    }
    case DataBackupTab:
        setData(m_dataBackupList);
        break;
    case SystemCloneTab:
        setData(m_ghostBackupList);
        break;
    default:
        break;
    }
}

void ImmuRestoreWidget::initUI()
{
    m_title = new VLabel(tr("Backup files"), this);
    m_title->setAccessibleName(QStringLiteral("BackupFileMgrDlg_BackupFiles"));
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    QFont titleFont = m_title->font();
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette titlePalette = m_title->palette();
    titlePalette.setBrush(QPalette::BrightText, QBrush(Qt::black));
    m_title->setPalette(titlePalette);

    m_newBackupButton = new QPushButton(tr("Create Backup"), this);
    m_newBackupButton->setAccessibleName(QStringLiteral("yra_ImmuRestoreWidget_newBackupButton"));
    m_newBackupButton->setFixedSize(98, 34);

    m_tabBox = new VButtonBox(this);
    m_systemBackupButton = new VButtonBoxButton(tr("System Backup"));
    m_systemBackupButton->setAccessibleName(QStringLiteral("yra-recovery-gui-SystemBackup"));
    m_dataBackupButton = new VButtonBoxButton(tr("Data Backup"));
    m_dataBackupButton->setAccessibleName(QStringLiteral("yra-recovery-gui-DataBackup"));
    m_systemCloneButton = new VButtonBoxButton(tr("System Clone"));
    m_systemCloneButton->setAccessibleName(QStringLiteral("yra-recovery-gui-SystemClone"));
    m_tabBox->setAccessibleName(QStringLiteral("yra-recovery-gui-FBRA-Box"));
    m_tabBox->setButtonList({m_systemBackupButton, m_dataBackupButton, m_systemCloneButton}, true);
    m_tabBox->setId(m_systemBackupButton, SystemBackupTab);
    m_tabBox->setId(m_dataBackupButton, DataBackupTab);
    m_tabBox->setId(m_systemCloneButton, SystemCloneTab);

    m_tableView = new BaseTableView(this);
    m_tableView->setAccessibleName(QStringLiteral("BackupFileMgrDlg_tableView"));
    m_model = new QStandardItemModel(this);
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new ImmuBackupFileDelegate(this));

    connect(m_newBackupButton, &QPushButton::clicked, this, &ImmuRestoreWidget::showBackupPage);
    connect(m_tabBox, &VButtonBox::buttonPressed, this, &ImmuRestoreWidget::onBackupFileBtnChange);

    // Marks System Backup as the tab shown first; the rows come only from a later setData.
    m_systemBackupButton->setChecked(true);
}

void ImmuRestoreWidget::initTableView()
{
    initTable({tr("No."), tr("Name"), tr("Time"), tr("Backup File"), tr("User"), tr("State"), tr("Note"),
               tr("Action"), QString()});
    // The table stays 420 pixels high whatever the row count, and the stretch added in initLayout
    // takes the rest of the page's height.
    m_tableView->setFixedHeight(420);
    // Every row has the delegate's height: the view then finds a row's
    // place without walking the rows above it.
    m_tableView->setUniformRowHeights(true);
}

void ImmuRestoreWidget::initLayout()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 8, 10, 70);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 0, Qt::AlignLeft);
    titleRow->addWidget(m_newBackupButton, 0, Qt::AlignRight);
    m_layout->addLayout(titleRow);
    m_layout->addWidget(m_tabBox, 0, Qt::AlignLeft);
    m_layout->addWidget(m_tableView);
    m_layout->addStretch();
}
