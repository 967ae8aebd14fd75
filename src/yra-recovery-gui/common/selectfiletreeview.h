#pragma once

#include "basetableview.h"

class SelectFileItemDelegate;

/**
 * The expandable tree in which the user ticks files and folders for a data
 * backup: the program's table with tree behaviour, rows alternating by
 * their parent's row, and a delegate that draws check box, icon and name.
 * What a check means and how it spreads is the model's business.
 */
class SelectFileTreeView : public BaseTableView
{
    Q_OBJECT

public:
    explicit SelectFileTreeView(QWidget *parent = nullptr);

    /// Draws every check box checked, whatever the model holds.
    void setAllItemsChecked(bool checked);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor rowColor(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    SelectFileItemDelegate *m_itemDelegate;
};
