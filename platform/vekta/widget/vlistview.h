#pragma once

#include "vstyleditemdelegate.h"

#include <QListView>

namespace Vekta {
namespace Widget {

/**
 * A QListView whose items all have one size and a background shape drawn
 * by its VStyledItemDelegate. Items keep their size also in list mode,
 * where QListView would stretch them to the width of the view, so that a
 * card set on an item as its index widget gets exactly the item size.
 *
 * The list has no background of its own: the widget below shows between the
 * items. A program that wants one turns on the view's auto-fill background,
 * which paints the view's palette Base.
 */
class VListView : public QListView
{
    Q_OBJECT

public:
    explicit VListView(QWidget *parent = nullptr);

    void setItemSize(QSize size);
    QSize itemSize() const;
    /// Inset of the item background within the item.
    void setItemSpacing(int spacing);
    int itemSpacing() const;
    void setBackgroundType(VStyledItemDelegate::BackgroundType type);
    VStyledItemDelegate::BackgroundType backgroundType() const;

    /// Public here: callers shape the list's viewport from outside.
    using QListView::setViewportMargins;

    QRect visualRect(const QModelIndex &index) const override;

private:
    VStyledItemDelegate *m_delegate;
};

} // namespace Widget
} // namespace Vekta
