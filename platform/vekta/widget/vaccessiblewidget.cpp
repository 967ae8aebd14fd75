/*
 * Makes a widget that sits on an item view's item report that item as its accessible parent, found
 * through the view's VAccessibleItemView interface, and falls back to Qt's parent otherwise. It
 * also sends synthetic left clicks.
 */
#include "vaccessiblewidget.h"

#include "vaccessibleitemview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace Vekta {
namespace Widget {

VAccessibleWidget::VAccessibleWidget(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QAccessibleInterface *VAccessibleWidget::parent() const
{
    if (QAbstractItemView *view = viewShowing(widget())) {
        // The cast yields null when the view's interface is not a VAccessibleItemView; then, or
        // when no item shows the widget, Qt's usual parent is used.
        auto *items = dynamic_cast<VAccessibleItemView *>(QAccessible::queryAccessibleInterface(view));
        if (QAccessibleInterface *item = items ? items->itemShowing(widget()) : nullptr)
            return item;
    }
    return QAccessibleWidget::parent();
}

QAbstractItemView *VAccessibleWidget::viewShowing(const QWidget *widget)
{
    const QWidget *viewport = widget->parentWidget();
    auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    // Only a direct child of the view's viewport counts; a deeper descendant, or a child of the
    // view itself, yields null.
    return view && view->viewport() == viewport ? view : nullptr;
}

void VAccessibleWidget::clickAt(QWidget *target, const QPointF &local)
{
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The release carries no held buttons, as after a real release; press and release go to the
    // same target at the same local point.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace Widget
} // namespace Vekta
