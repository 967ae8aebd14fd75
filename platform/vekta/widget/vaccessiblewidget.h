#pragma once

#include <QAccessibleWidget>

class QAbstractItemView;

namespace Vekta {
namespace Widget {

/**
 * Qt's accessible widget, except that a widget an item view shows on one of
 * its items (a card on a list, a row's buttons in a table) has that item as
 * its parent, as the item has it as its child: assistive technology finds
 * the same tree walking up as walking down.
 */
class VAccessibleWidget : public QAccessibleWidget
{
public:
    explicit VAccessibleWidget(QWidget *widget, QAccessible::Role role = QAccessible::Client);

    QAccessibleInterface *parent() const override;

    /// The item view that shows @p widget on an item, or null.
    static QAbstractItemView *viewShowing(const QWidget *widget);

    /// Clicks @p target at @p local with the left button, as a pointer
    /// would: a press and a release that the widget may take or leave to
    /// its parents (a card leaves the press to the list view under it).
    static void clickAt(QWidget *target, const QPointF &local);
};

} // namespace Widget
} // namespace Vekta
