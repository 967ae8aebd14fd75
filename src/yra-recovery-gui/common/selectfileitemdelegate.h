#pragma once

#include "baseitemdelegate.h"

/**
 * The cells of the data-selection tree: in the first column a check box,
 * the file's icon and its name, moved by the item's level (Qt::UserRole +
 * 10); in the others the text alone. Cells are never edited; a click on a
 * check box toggles the model's state.
 *
 * setAllItemsChecked(true) draws every box checked without touching the
 * model.
 */
class SelectFileItemDelegate : public BaseItemDelegate
{
    Q_OBJECT

public:
    /// The model role that holds an item's level in the tree.
    static constexpr int LevelRole = Qt::UserRole + 10;

    explicit SelectFileItemDelegate(QObject *parent = nullptr);

    void setAllItemsChecked(bool checked);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QColor penColor(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    bool m_allItemsChecked = false;
};
