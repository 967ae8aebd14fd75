/*
 * Turns off in-place editing for a BaseItemDelegate by creating no editor and moving no data
 * between an editor and the model.
 */
#include "backupfiledelegate.h"

BackupFileDelegate::BackupFileDelegate(QObject *parent)
    : BaseItemDelegate(parent)
{
}

QWidget *BackupFileDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // With no editor returned, the view never opens one, so the two data hooks below have nothing
    // to act on.
    return nullptr;
}

void BackupFileDelegate::setEditorData(QWidget *, const QModelIndex &) const
{
}

void BackupFileDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}
