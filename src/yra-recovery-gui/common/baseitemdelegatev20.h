#pragma once

#include "baseitemdelegate.h"

/**
 * The cells of the table family without check box: the program's table
 * cells, read-only, where a cell without text stays blank and a text gets
 * its tool tip as soon as it is wider than its cell.
 */
class BaseItemDelegateV20 : public BaseItemDelegate
{
    Q_OBJECT

public:
    explicit BaseItemDelegateV20(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
