#pragma once

#include "baseitemdelegate.h"

/**
 * The delegate of the tables that list backup records (the backup-file
 * manager's and the restore page's): the program's table delegate with
 * editing switched off, since no cell of a backup record may be changed.
 */
class BackupFileDelegate : public BaseItemDelegate
{
    Q_OBJECT

public:
    explicit BackupFileDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
