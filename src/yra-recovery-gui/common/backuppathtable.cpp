/*
 * Builds and reads the path table of the data backup pages through free functions that hold no
 * state and work only on the view and model they are given. init() sets up the headers, widths and
 * view behaviour once. appendRow() adds a row under a new QUuid string and returns its action
 * cell, where the page places its own widget. removeRows() drops rows by that string, and paths()
 * reads the path column back. choosePaths() runs a file chooser and does not touch the table.
 */
#include "backuppathtable.h"

#include "basetableview.h"
#include "vfiledialog.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QUuid>

namespace BackupPathTable {

void init(BaseTableView *view, QStandardItemModel *model, const QStringList &titles)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->setFocusPolicy(Qt::NoFocus);
    view->m_leftMargin = 10;
    for (int column = 0; column < titles.size(); ++column) {
        auto *item = new QStandardItem(titles.at(column));
        item->setTextAlignment(Qt::AlignVCenter);
        model->setHorizontalHeaderItem(column, item);
    }
    // Indexed by the column value: IdColumn 0 gets 20, PathColumn 1 gets 610 and ActionColumn 2
    // gets 30, so the enum must stay 0, 1, 2.
    const int widths[] = {20, 610, 30};
    for (int column = IdColumn; column <= ActionColumn; ++column) {
        view->setColumnWidth(column, widths[column]);
        view->header()->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    view->setColumnHidden(IdColumn, true);
}

QStringList paths(const QStandardItemModel *model)
{
    QStringList listed;
    // Expects an item in PathColumn on every row, as appendRow() gives each row.
    for (int row = 0; row < model->rowCount(); ++row)
        listed.append(model->item(row, PathColumn)->text());
    return listed;
}

QModelIndex appendRow(QStandardItemModel *model, const QString &path, QString *opID)
{
    *opID = QUuid::createUuid().toString();
    auto *actionItem = new QStandardItem;
    actionItem->setData(QString(*opID + QStringLiteral("_deleteWidget")), Qt::AccessibleTextRole);
    // The items go in Column order: identifier, path, action cell.
    model->appendRow({new QStandardItem(*opID), new QStandardItem(path), actionItem});
    return model->indexFromItem(actionItem);
}

void removeRows(QStandardItemModel *model, const QString &opID)
{
    // Walks from the last row up, so a removal never shifts a row still to be checked. With
    // matches at rows 1 and 2, row 2 goes first and row 1 stays where it was.
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        if (model->item(row, IdColumn)->text() == opID)
            model->removeRow(row);
    }
}

QStringList choosePaths(QWidget *parent, const QString &accessibleName)
{
    Vekta::Widget::VFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAllowMixedSelection(true);
    dialog.setAccessibleName(accessibleName);
    // A cancelled chooser yields an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

} // namespace BackupPathTable
