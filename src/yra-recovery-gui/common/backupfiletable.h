#pragma once

#include "backupinfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class BaseTableView;
class QStandardItemModel;
class QWidget;

/**
 * The nine-column table of backup records that the classic window's
 * backup-file manager and the restore page of the running window both show:
 * one row per record, newest on top and numbered from 1, the record's
 * operateID in the hidden last column, by which its rows are found, and the
 * row's action widget in the "Action" column.
 *
 * A page derives from it beside its widget class, makes m_tableView and
 * m_model, sets the model and its delegate, and calls initTable() with the
 * column titles translated in its own context. Its rebuild calls fillTable(),
 * which asks createActionWidget() for each row's widget; the widget is
 * hidden until the view shows it in sight.
 */
class BackupFileTable
{
public:
    /// The table's columns; Name, State and Key are hidden.
    enum Column { NumberColumn, NameColumn, TimeColumn, BackupFileColumn, UserColumn, StateColumn,
                  NoteColumn, ActionColumn, KeyColumn, ColumnCount };

    /// Removes from @p list every record of backup @p operateID, keeping
    /// the order of the others.
    static void removeRecords(QList<BackupInfo> &list, const QString &operateID);

protected:
    BackupFileTable() = default;
    virtual ~BackupFileTable() = default;

    /// The header items of @p titles, vertically centred; the column widths;
    /// Name, State and Key hidden; the columns up to Action of fixed width;
    /// no sorting, no focus, rows inset by 10.
    void initTable(const QStringList &titles);
    /// Empties the table and lists @p list, which it sorts by start time in
    /// place, oldest first, from its end: the newest backup is row 0.
    void fillTable(QList<BackupInfo> &list);
    /// The rows of backup @p operateID, top first.
    QList<int> rowsOf(const QString &operateID) const;
    /// Removes the rows of backup @p operateID; the others keep their numbers.
    void removeRows(const QString &operateID);
    /// The action widget of @p row, if it has one.
    QWidget *actionWidget(int row) const;

    /// The action widget of a new row of @p info, without a parent.
    virtual QWidget *createActionWidget(const BackupInfo &info) = 0;

    BaseTableView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;

private:
    void setRowCells(int row, const BackupInfo &info);
};
