/*
 * Shows a window that lists backups of one kind in a table, chosen in a combo box, with a delete
 * widget in each row's action column. The setters only store the three lists. They reach the table
 * when onBackupTypeComboxIndexChanged runs, on a combo change or from showDialog, so setting a
 * list while the window is open changes nothing on screen until one of those runs. Deletion
 * results come back through removeBackupInfo and setDeleteWidgetStatus, and both clear
 * DeleteWidget::s_deleteRunning. Table columns, filling and row lookup come from BackupFileTable.
 */
#include "backupfilemanagerdialog.h"

#include "backupfiledelegate.h"
#include "basetableview.h"
#include "deletewidget.h"
#include "utils.h"
#include "vbackgroundgroup.h"
#include "vcombobox.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vtitlebar.h"
#include "widgetfont.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VBackgroundGroup;
using Vekta::Widget::VComboBox;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// Fixed window size, used only when the primary screen is at least SmallestScreen in both width
// and height; smaller screens get a maximized window instead.
const QSize DialogSize(780, 560);
const QSize SmallestScreen(860, 640);

} // namespace

BackupFileManagerDialog::BackupFileManagerDialog(QWidget *parent)
    : VMainWindow(parent)
{
    setAccessibleName(QStringLiteral("BackupFileManagerDialog"));
    // Read once at construction; it decides whether the System Clone entry exists in the combo.
    m_isCommunityEdition = Utils::isCommunityEdition();
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &BackupFileManagerDialog::onThemeChange);
    initUI();
    onThemeChange();
}

// The table and its model have no parent of their own: the model goes here,
// the table with the layout that holds it.
BackupFileManagerDialog::~BackupFileManagerDialog()
{
    delete m_model;
}

void BackupFileManagerDialog::initUI()
{
    titlebar()->setMenuVisible(false);
    titlebar()->setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));

    // Created without a parent; setCentralWidget at the end of initUI hands it to the window.
    auto *mainWidget = new VBackgroundGroup(nullptr, nullptr);
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    mainWidget->setAccessibleName(QStringLiteral("BackupFileMgrDlg_mainWidget"));
    auto *contentWidget = new QWidget;
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setAccessibleName(QStringLiteral("BackupFileMgrDlg_contentWidget"));
    auto *mainLayout = new QHBoxLayout(mainWidget);
    mainLayout->addWidget(contentWidget);

    auto *title = new VLabel(tr("Backup files"));
    title->setAccessibleName(QStringLiteral("BackupFileMgrDlg_BackupFiles"));
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T4);
    WidgetFont::setWeight(title, QFont::DemiBold);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette titlePalette = title->palette();
    // Sets this label's BrightText role to black.
    titlePalette.setBrush(QPalette::BrightText, QBrush(Qt::black));
    title->setPalette(titlePalette);

    m_backupTypeCombox = new VComboBox;
    m_backupTypeCombox->addItem(tr("System backup"));
    m_backupTypeCombox->addItem(tr("Data backup"));
    // Without this third entry index 2 cannot be chosen, so the clone list is never shown in the
    // community edition.
    if (!m_isCommunityEdition)
        m_backupTypeCombox->addItem(tr("System Clone"));
    m_backupTypeCombox->setAccessibleName(QStringLiteral("BackupFileMgrDlg_TypeCombox"));
    m_backupTypeCombox->setAccessibleDescription(QStringLiteral("BackupFileMgrDlg_TypeComboxDes"));
    m_backupTypeCombox->setMinimumWidth(115);
    // Connected after the items are added, so filling the combo does not refill the table; the
    // first fill comes from showDialog.
    connect(m_backupTypeCombox, &VComboBox::currentIndexChanged, this,
            &BackupFileManagerDialog::onBackupTypeComboxIndexChanged);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 0, Qt::AlignLeft);
    titleRow->addWidget(m_backupTypeCombox, 0, Qt::AlignRight);

    m_tableView = new BaseTableView(nullptr);
    m_tableView->setAccessibleName(QStringLiteral("BackupFileMgrDlg_tableView"));
    m_model = new QStandardItemModel;
    // initTableView uses both m_tableView and m_model, so both must exist by this point.
    initTableView();

    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setSpacing(10);
    contentLayout->setContentsMargins(10, 16, 10, 50);
    contentLayout->addLayout(titleRow);
    contentLayout->addWidget(m_tableView);
    contentLayout->addStretch();

    setCentralWidget(mainWidget);
}

void BackupFileManagerDialog::initTableView()
{
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new BackupFileDelegate(this));
    // Nine titles, one per cell that each row gets; the last title is empty.
    initTable({tr("No."), tr("Name"), tr("Time"), tr("Backup File"), tr("User"), tr("State"), tr("Note"),
               tr("Action"), QString()});
    m_tableView->setFixedHeight(304);
}

void BackupFileManagerDialog::setSystemBackupInfoList(const QList<BackupInfo> &list)
{
    m_systemBackupInfoList = list;
}

void BackupFileManagerDialog::setDataBackupInfoList(const QList<BackupInfo> &list)
{
    m_dataBackupInfoList = list;
}

void BackupFileManagerDialog::setGhostBackupInfoList(const QList<BackupInfo> &list)
{
    m_ghostBackupInfoList = list;
}

void BackupFileManagerDialog::onBackupTypeComboxIndexChanged(int index)
{
    // Checked on every change, so whether system backups appear follows the current user's admin
    // status at that moment.
    const bool isAdmin = Utils::isAdminUser(Utils::getCurrentUserName());
    switch (index) {
    case 0:
        if (isAdmin) {
            updateTableView(m_systemBackupInfoList);
        } else {
            // Only an administrator sees the system backups.
            QList<BackupInfo> none;
            // A named empty list is needed because updateTableView takes a non-const reference.
            updateTableView(none);
        }
        break;
    case 1:
        updateTableView(m_dataBackupInfoList);
        break;
    case 2:
        // fillTable sorts the list it is given in place, so a member list stays sorted after being
        // shown.
        updateTableView(m_ghostBackupInfoList);
        break;
    // Any other index, such as -1 from an empty combo, leaves the table as it is.
    default:
        break;
    }
}

void BackupFileManagerDialog::onThemeChange()
{
}

void BackupFileManagerDialog::updateTableView(QList<BackupInfo> &list)
{
    fillTable(list);
}

QWidget *BackupFileManagerDialog::createActionWidget(const BackupInfo &info)
{
    auto *deleteWidget = new DeleteWidget;
    deleteWidget->setBackupInfo(info);
    connect(deleteWidget, &DeleteWidget::deleteBackupInfo, this, &BackupFileManagerDialog::notifyDeleteBackupInfo);
    return deleteWidget;
}

void BackupFileManagerDialog::removeBackupInfo(const QString &operateID)
{
    // Drops every table row whose key column holds operateID; nothing happens if the backup is not
    // on show.
    removeRows(operateID);
    // The deletion has ended even when its row is no longer on show.
    DeleteWidget::s_deleteRunning = false;

    // The deleted backup leaves the list that holds it, whichever kind is on
    // show now.
    removeRecords(m_systemBackupInfoList, operateID);
    removeRecords(m_dataBackupInfoList, operateID);
    removeRecords(m_ghostBackupInfoList, operateID);
}

void BackupFileManagerDialog::setDeleteWidgetStatus(bool deleteVisible, bool spinnerVisible,
                                                    const QString &operateId)
{
    // Several rows may carry the same operateId, and each one found gets the same update.
    const QList<int> rows = rowsOf(operateId);
    for (int row : rows) {
        qInfo().noquote().nospace() << Q_FUNC_INFO << " currentRow = " << row << ", operateId = " << operateId;
        // Rows whose action cell holds no DeleteWidget are skipped.
        auto *deleteWidget = qobject_cast<DeleteWidget *>(actionWidget(row));
        if (!deleteWidget)
            continue;
        // The spinner is stopped before the visibility flags are applied.
        deleteWidget->stopSpinner();
        deleteWidget->setSpinnerVisible(spinnerVisible);
        deleteWidget->setDeleteBtnVisible(deleteVisible);
    }
    // The deletion has ended even when its row is no longer on show (the
    // user chose another kind meanwhile): the other rows must not stay inert.
    DeleteWidget::s_deleteRunning = false;
}

void BackupFileManagerDialog::showErrorDialog(const QString &message)
{
    // Modal and on the stack: exec() blocks until the user closes the dialog.
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.setAccessibleName(QStringLiteral("BackupFileManagerDialog_ErrorDialog"));
    // First placed at the window's centre point, then moveToCenter is applied.
    dialog.move(geometry().center());
    dialog.moveToCenter();
    dialog.exec();
}

void BackupFileManagerDialog::showDialog()
{
    // Refills the table from the current combo index every time the window is shown, so lists set
    // since the last showing appear.
    onBackupTypeComboxIndexChanged(m_backupTypeCombox->currentIndex());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a 1920x1080 screen the window becomes 780x560 and moves to ((1920-780)/2, (1080-560)/2) =
    // (570, 260). On 800x600 the width test fails and the window is maximized.
    if (screen.width() >= SmallestScreen.width() && screen.height() >= SmallestScreen.height()) {
        setFixedSize(DialogSize);
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        show();
    } else {
        showMaximized();
    }
}
