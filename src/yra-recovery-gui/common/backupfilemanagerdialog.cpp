#include "backupfilemanagerdialog.h"

#include "backupfiledelegate.h"
#include "basetableview.h"
#include "deletewidget.h"
#include "operatetype.h"
#include "utils.h"
#include "vbackgroundgroup.h"
#include "vcombobox.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vtitlebar.h"
#include "widgetfont.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VBackgroundGroup;
using Vekta::Widget::VComboBox;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

enum Column {
    NumberColumn = 0,
    NameColumn = 1,
    TimeColumn = 2,
    BackupFileColumn = 3,
    UserColumn = 4,
    StateColumn = 5,
    NoteColumn = 6,
    ActionColumn = 7,
    KeyColumn = 8,
    ColumnCount = 9,
};

const QSize DialogSize(780, 560);
const QSize SmallestScreen(860, 640);

QStandardItem *cell(const QString &text)
{
    return new QStandardItem(text);
}

// Clone images record their start in milliseconds, all others in seconds.
QString startTimeText(const BackupInfo &info)
{
    const QDateTime start = info.operateType == SystemCloneType
        ? QDateTime::fromMSecsSinceEpoch(qint64(info.startTime))
        : QDateTime::fromSecsSinceEpoch(qint64(info.startTime));
    return start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void removeRecords(QList<BackupInfo> &list, const QString &operateID)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&operateID](const BackupInfo &info) { return info.operateID == operateID; }),
               list.end());
}

} // namespace

BackupFileManagerDialog::BackupFileManagerDialog(QWidget *parent)
    : VMainWindow(parent)
{
    setAccessibleName(QStringLiteral("BackupFileManagerDialog"));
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
    titlePalette.setBrush(QPalette::BrightText, QBrush(Qt::black));
    title->setPalette(titlePalette);

    m_backupTypeCombox = new VComboBox;
    m_backupTypeCombox->addItem(tr("System backup"));
    m_backupTypeCombox->addItem(tr("Data backup"));
    if (!m_isCommunityEdition)
        m_backupTypeCombox->addItem(tr("System Clone"));
    m_backupTypeCombox->setAccessibleName(QStringLiteral("BackupFileMgrDlg_TypeCombox"));
    m_backupTypeCombox->setAccessibleDescription(QStringLiteral("BackupFileMgrDlg_TypeComboxDes"));
    m_backupTypeCombox->setMinimumWidth(115);
    connect(m_backupTypeCombox, &VComboBox::currentIndexChanged, this,
            &BackupFileManagerDialog::onBackupTypeComboxIndexChanged);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 0, Qt::AlignLeft);
    titleRow->addWidget(m_backupTypeCombox, 0, Qt::AlignRight);

    m_tableView = new BaseTableView(nullptr);
    m_tableView->setAccessibleName(QStringLiteral("BackupFileMgrDlg_tableView"));
    m_model = new QStandardItemModel;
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

    const QStringList titles{tr("No."), tr("Name"), tr("Time"), tr("Backup File"), tr("User"),
                             tr("State"), tr("Note"), tr("Action"), QString()};
    for (int column = 0; column < titles.size(); ++column) {
        auto *item = new QStandardItem(titles.at(column));
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        m_model->setHorizontalHeaderItem(column, item);
    }

    QHeaderView *header = m_tableView->header();
    for (int column = NumberColumn; column <= ActionColumn; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    const QList<QPair<int, int>> widths{{NumberColumn, 20}, {TimeColumn, 150}, {BackupFileColumn, 180},
                                        {UserColumn, 130},  {NoteColumn, 160}, {ActionColumn, 30},
                                        {KeyColumn, 5}};
    for (const auto &width : widths)
        m_tableView->setColumnWidth(width.first, width.second);
    for (int column : {NameColumn, StateColumn, KeyColumn})
        m_tableView->setColumnHidden(column, true);

    m_tableView->setFixedHeight(304);
    m_tableView->setSortingEnabled(false);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->m_leftMargin = 10;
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
    const bool isAdmin = Utils::isAdminUser(Utils::getCurrentUserName());
    switch (index) {
    case 0:
        if (isAdmin) {
            updateTableView(m_systemBackupInfoList);
        } else {
            // Only an administrator sees the system backups.
            QList<BackupInfo> none;
            updateTableView(none);
        }
        break;
    case 1:
        updateTableView(m_dataBackupInfoList);
        break;
    case 2:
        updateTableView(m_ghostBackupInfoList);
        break;
    default:
        break;
    }
}

void BackupFileManagerDialog::onThemeChange()
{
}

void BackupFileManagerDialog::updateTableView(QList<BackupInfo> &list)
{
    m_model->removeRows(0, m_model->rowCount());
    std::stable_sort(list.begin(), list.end());
    int number = 1;
    for (auto info = list.crbegin(); info != list.crend(); ++info)
        appendRow(*info, number++);
}

void BackupFileManagerDialog::appendRow(const BackupInfo &info, int number)
{
    auto *numberItem = cell(QStringLiteral("%1").arg(number));
    numberItem->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    auto *actionItem = cell(QString());
    actionItem->setData(QString(info.operateID + QStringLiteral("_deleteWidget")), Qt::AccessibleTextRole);
    const int row = m_model->rowCount();
    m_model->insertRow(row, {numberItem, cell(info.operateID), cell(startTimeText(info)), cell(info.SystemVersion),
                             cell(info.username), cell(QStringLiteral("%1").arg(info.status)), cell(info.remark),
                             actionItem, cell(info.operateID)});

    auto *deleteWidget = new DeleteWidget;
    deleteWidget->setBackupInfo(info);
    m_tableView->setIndexWidget(m_model->index(row, ActionColumn), deleteWidget);
    connect(deleteWidget, &DeleteWidget::deleteBackupInfo, this, &BackupFileManagerDialog::notifyDeleteBackupInfo);
}

void BackupFileManagerDialog::removeBackupInfo(const QString &operateID)
{
    const QList<QStandardItem *> items = m_model->findItems(operateID, Qt::MatchExactly, KeyColumn);
    // Bottom row first, so that the rows still to go keep their places.
    QList<int> rows;
    for (QStandardItem *item : items)
        rows.append(item->row());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_model->removeRow(row);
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
    const QList<QStandardItem *> items = m_model->findItems(operateId, Qt::MatchExactly, KeyColumn);
    for (QStandardItem *item : items) {
        const int row = item->row();
        qInfo().noquote().nospace() << Q_FUNC_INFO << " currentRow = " << row << ", operateId = " << operateId;
        auto *deleteWidget = qobject_cast<DeleteWidget *>(m_tableView->indexWidget(m_model->index(row, ActionColumn)));
        if (!deleteWidget)
            continue;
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
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.setAccessibleName(QStringLiteral("BackupFileManagerDialog_ErrorDialog"));
    dialog.move(geometry().center());
    dialog.moveToCenter();
    dialog.exec();
}

void BackupFileManagerDialog::showDialog()
{
    onBackupTypeComboxIndexChanged(m_backupTypeCombox->currentIndex());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.width() >= SmallestScreen.width() && screen.height() >= SmallestScreen.height()) {
        setFixedSize(DialogSize);
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        show();
    } else {
        showMaximized();
    }
}
