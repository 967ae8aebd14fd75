#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace Vekta {
namespace Widget {

/**
 * An item delegate that paints a background shape behind each item and
 * gives every item the same size.
 *
 * The low byte of the background type is the shape: RoundedBackground is a
 * rounded rectangle (the style's frame radius) in the item-background colour
 * while the item is hovered or selected. Higher bits are accepted and have
 * no effect, so 258 paints like RoundedBackground. An item that carries an
 * index widget (a card) is that widget's to paint: the delegate paints
 * nothing under it.
 */
class VStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Typed, so that values with higher bits (258) are valid values of it.
    enum BackgroundType : int { NoBackground = 0, RoundedBackground = 2 };
    Q_ENUM(BackgroundType)

    explicit VStyledItemDelegate(QObject *parent = nullptr);

    void setBackgroundType(BackgroundType type);
    BackgroundType backgroundType() const;

    /// An invalid size keeps QStyledItemDelegate's own size hints.
    void setItemSize(const QSize &size);
    QSize itemSize() const;
    /// Inset of the item background within the item.
    void setItemSpacing(int spacing);
    int itemSpacing() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    BackgroundType m_backgroundType = NoBackground;
    QSize m_itemSize;
    int m_itemSpacing = 0;
};

} // namespace Widget
} // namespace Vekta
