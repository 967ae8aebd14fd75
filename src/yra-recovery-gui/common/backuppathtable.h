#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>

class BaseTableView;
class QStandardItemModel;
class QWidget;

/**
 * The table of paths to back up on the data backup pages of both windows:
 * a row per path with a fresh identifier in its hidden first column, the
 * path, and an "Action" cell for the row's delete widget, which the page
 * makes and connects itself.
 *
 *   BackupPathTable::init(m_tableView, m_model, {tr("ID."), tr("Directory"), tr("Action")});
 *   QString opID;
 *   const QModelIndex cell = BackupPathTable::appendRow(m_model, path, &opID);
 *   m_tableView->setIndexWidget(cell, deleteWidget);
 *
 * Which paths may be listed (UserHome::sortChoice), the warnings and the
 * delete widgets stay the pages' own.
 */
namespace BackupPathTable {

enum Column { IdColumn = 0, PathColumn = 1, ActionColumn = 2 };

/// The header items of @p titles, vertically centred; the columns 20, 610
/// and 30 pixels wide and fixed; the identifier column hidden; no edits,
/// sorting or focus; rows inset by 10.
void init(BaseTableView *view, QStandardItemModel *model, const QStringList &titles);
/// The listed paths in row order.
QStringList paths(const QStandardItemModel *model);
/// Appends the row of @p path under a fresh identifier, given back in
/// @p opID; the row's action cell carries the accessible text
/// opID + "_deleteWidget". Returns that cell.
QModelIndex appendRow(QStandardItemModel *model, const QString &path, QString *opID);
/// Removes every row of identifier @p opID.
void removeRows(QStandardItemModel *model, const QString &opID);
/// The files and directories the user picks, from the home directory on, in
/// the file chooser named @p accessibleName; none when it is cancelled.
QStringList choosePaths(QWidget *parent, const QString &accessibleName);

} // namespace BackupPathTable
