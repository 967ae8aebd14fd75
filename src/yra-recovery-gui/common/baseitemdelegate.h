#pragma once

#include <QItemDelegate>

/**
 * Paints the cells of the program's tables: text cut with an ellipsis in a
 * colour that follows selection, hover and an optional colour type of the
 * model (Qt::UserRole + 2, a VPalette colour type number), a check box at
 * the right of a cell with a check state, and an icon in the first column.
 *
 * Rows are at least 36 pixels high; a text that does not fit its column
 * shows whole in a tool tip. Row backgrounds are the view's.
 */
class BaseItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    /// The model role that holds a cell's text colour type.
    static constexpr int TextColorTypeRole = Qt::UserRole + 2;

    explicit BaseItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    /// Prepares @p option for @p index: text, icon, alignment, elision.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const;

protected:
    /// How much wider than a text its cell must be for the text to need no
    /// tool tip.
    int m_toolTipSlack = 15;
    /// Whether a cell without text is left empty: no check box, no icon.
    bool m_emptyCellsBlank = false;

private:
    QColor textColor(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool defaultHelpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                          const QModelIndex &index);
};
