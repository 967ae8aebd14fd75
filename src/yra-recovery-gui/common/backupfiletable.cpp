#include "backupfiletable.h"

#include "basetableview.h"
#include "operatetype.h"

#include <QDateTime>
#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>

namespace {

QStandardItem *cell(const QString &text)
{
    return new QStandardItem(text);
}

// A clone image records its time in milliseconds, every other backup in
// seconds.
QString startTimeText(const BackupInfo &info)
{
    const QDateTime time = info.operateType == SystemCloneType
                               ? QDateTime::fromMSecsSinceEpoch(qint64(info.startTime))
                               : QDateTime::fromSecsSinceEpoch(qint64(info.startTime));
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

void BackupFileTable::removeRecords(QList<BackupInfo> &list, const QString &operateID)
{
    list.removeIf([&operateID](const BackupInfo &info) { return info.operateID == operateID; });
}

void BackupFileTable::initTable(const QStringList &titles)
{
    for (int column = 0; column < titles.size(); ++column) {
        auto *item = new QStandardItem(titles.at(column));
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        m_model->setHorizontalHeaderItem(column, item);
    }

    m_tableView->setColumnWidth(NumberColumn, 20);
    m_tableView->setColumnWidth(KeyColumn, 5);
    m_tableView->setColumnWidth(TimeColumn, 150);
    m_tableView->setColumnWidth(BackupFileColumn, 180);
    m_tableView->setColumnWidth(UserColumn, 130);
    m_tableView->setColumnWidth(NoteColumn, 160);
    m_tableView->setColumnWidth(ActionColumn, 30);
    for (int column : {NameColumn, StateColumn, KeyColumn})
        m_tableView->setColumnHidden(column, true);
    for (int section = NumberColumn; section <= ActionColumn; ++section)
        m_tableView->header()->setSectionResizeMode(section, QHeaderView::Fixed);

    m_tableView->setSortingEnabled(false);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->m_leftMargin = 10;
}

void BackupFileTable::fillTable(QList<BackupInfo> &list)
{
    m_model->removeRows(0, m_model->rowCount());
    std::stable_sort(list.begin(), list.end());

    // All rows go in with one insertion and get their action widgets after:
    // a view that is shown lays out every row widget again on each
    // insertion, which would make a long list take quadratic time.
    m_model->insertRows(0, int(list.size()));
    int row = 0;
    for (auto it = list.crbegin(); it != list.crend(); ++it, ++row)
        setRowCells(row, *it);
    // The row widgets are made while the view is hidden, and hidden
    // themselves: the view then shows only those of the rows in sight
    // instead of showing every one and hiding most of them again.
    const bool shown = m_tableView->isVisible();
    if (shown)
        m_tableView->hide();
    row = 0;
    for (auto it = list.crbegin(); it != list.crend(); ++it, ++row) {
        QWidget *action = createActionWidget(*it);
        m_tableView->setIndexWidget(m_model->index(row, ActionColumn), action);
        action->hide();
    }
    if (shown)
        m_tableView->show();
}

void BackupFileTable::setRowCells(int row, const BackupInfo &info)
{
    auto *numberItem = cell(QString::number(row + 1));
    numberItem->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    auto *actionItem = new QStandardItem;
    actionItem->setData(QString(info.operateID + QStringLiteral("_deleteWidget")), Qt::AccessibleTextRole);

    const QList<QStandardItem *> cells{numberItem, cell(info.operateID), cell(startTimeText(info)),
                                       cell(info.SystemVersion), cell(info.username),
                                       cell(QString::number(info.status)), cell(info.remark), actionItem,
                                       cell(info.operateID)};
    for (int column = 0; column < cells.size(); ++column)
        m_model->setItem(row, column, cells.at(column));
}

QList<int> BackupFileTable::rowsOf(const QString &operateID) const
{
    QList<int> rows;
    const QList<QStandardItem *> items = m_model->findItems(operateID, Qt::MatchExactly, KeyColumn);
    for (QStandardItem *item : items)
        rows.append(item->row());
    return rows;
}

void BackupFileTable::removeRows(const QString &operateID)
{
    // Bottom row first, so that the rows still to go keep their places.
    QList<int> rows = rowsOf(operateID);
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_model->removeRow(row);
}

QWidget *BackupFileTable::actionWidget(int row) const
{
    return m_tableView->indexWidget(m_model->index(row, ActionColumn));
}
