/*
 * Gives the restore table's cells no editor: createEditor returns null and the data hand-offs do
 * nothing, so no cell can be edited.
 */
#include "immubackupfiledelegate.h"

ImmuBackupFileDelegate::ImmuBackupFileDelegate(QObject *parent)
    : BaseItemDelegate(parent)
{
}

QWidget *ImmuBackupFileDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}

void ImmuBackupFileDelegate::setEditorData(QWidget *, const QModelIndex &) const
{
}

void ImmuBackupFileDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}
