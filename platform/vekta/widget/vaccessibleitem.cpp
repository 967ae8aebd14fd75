/*
 * Represents one model index of an item view to assistive technology, keeping the view in a
 * QPointer and the index as a QPersistentModelIndex, so the item follows its row as rows move and
 * turns invalid when the row goes or the view changes model. Role and table position come from the
 * parent VAccessibleItemView, found through the view's own interface. State and actions read the
 * view, its selection model and the index's flags and check data. Its one possible child is the
 * widget the view shows on the index.
 */
#include "vaccessibleitem.h"

#include "vaccessibleitemview.h"
#include "vaccessiblewidget.h"

#include <QAbstractItemView>
#include <QTreeView>
#include <QWindow>

namespace Vekta {
namespace Widget {

VAccessibleItem::VAccessibleItem(QAbstractItemView *view, const QModelIndex &index)
    : m_view(view)
    , m_index(index)
{
}

QAbstractItemView *VAccessibleItem::view() const
{
    return m_view;
}

const QPersistentModelIndex &VAccessibleItem::index() const
{
    return m_index;
}

bool VAccessibleItem::isValid() const
{
    return m_view && m_index.isValid() && m_index.model() == m_view->model();
}

QWindow *VAccessibleItem::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *VAccessibleItem::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
}

VAccessibleItemView *VAccessibleItem::itemView() const
{
    // The cast gives null when the view's interface is not a VAccessibleItemView; role and table
    // position then use their fallbacks.
    return dynamic_cast<VAccessibleItemView *>(parent());
}

QWidget *VAccessibleItem::shownWidget() const
{
    return isValid() ? m_view->indexWidget(m_index) : nullptr;
}

int VAccessibleItem::childCount() const
{
    return shownWidget() ? 1 : 0;
}

QAccessibleInterface *VAccessibleItem::child(int index) const
{
    QWidget *widget = shownWidget();
    return widget && index == 0 ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

int VAccessibleItem::indexOfChild(const QAccessibleInterface *child) const
{
    QWidget *widget = shownWidget();
    return widget && child && child->object() == widget ? 0 : -1;
}

QAccessibleInterface *VAccessibleItem::childAt(int x, int y) const
{
    QWidget *widget = shownWidget();
    if (!widget || !widget->isVisible())
        return nullptr;
    // childAt receives screen coordinates, so the widget's area is mapped to global ones before
    // the test.
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return area.contains(x, y) ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QAccessible::Role VAccessibleItem::role() const
{
    const VAccessibleItemView *items = itemView();
    return items ? items->itemRole() : QAccessible::ListItem;
}

QString VAccessibleItem::text(QAccessible::Text textType) const
{
    if (!isValid())
        return QString();
    switch (textType) {
    case QAccessible::Name:
        return firstText(Qt::AccessibleTextRole, Qt::DisplayRole);
    case QAccessible::Description:
        return firstText(Qt::AccessibleDescriptionRole, Qt::ToolTipRole);
    default:
        return QString();
    }
}

QString VAccessibleItem::firstText(int role, int fallbackRole) const
{
    const QString text = m_index.data(role).toString();
    // The fallback role is read only when the first role gives an empty string.
    return text.isEmpty() ? m_index.data(fallbackRole).toString() : text;
}

QRect VAccessibleItem::rect() const
{
    if (!isValid())
        return QRect();
    const QRect local = m_view->visualRect(m_index);
    // visualRect is relative to the viewport, so its corner is mapped from there to the screen.
    return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State VAccessibleItem::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.disabled = !enabled();
    state.focusable = true;
    state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
    state.selectable = m_view->selectionMode() != QAbstractItemView::NoSelection;
    state.selected = isSelected();
    // An item scrolled out of the viewport's rectangle is marked invisible even though it still
    // exists.
    state.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(m_index));
    if (checkable()) {
        const auto check = Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt());
        state.checkable = true;
        state.checked = check == Qt::Checked;
        state.checkStateMixed = check == Qt::PartiallyChecked;
    }
    // Expansion is reported only for trees that let items expand, so a table built on a QTreeView
    // shows none.
    if (auto *tree = qobject_cast<QTreeView *>(m_view); tree && tree->itemsExpandable()) {
        state.expandable = m_index.model()->hasChildren(m_index);
        state.expanded = tree->isExpanded(m_index);
    }
    return state;
}

void *VAccessibleItem::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    // Only items of a tree or table act as table cells; a list item offers no cell interface.
    if (type == QAccessible::TableCellInterface && role() != QAccessible::ListItem)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QStringList VAccessibleItem::actionNames() const
{
    if (!isValid() || !enabled())
        return {};
    // Press and focus are offered for every enabled item; toggle only for one with check data and
    // the user-checkable flag.
    QStringList names{pressAction(), setFocusAction()};
    if (checkable())
        names << toggleAction();
    return names;
}

void VAccessibleItem::doAction(const QString &actionName)
{
    if (!isValid() || !enabled())
        return;
    if (actionName == pressAction()) {
        press();
    } else if (actionName == setFocusAction()) {
        m_view->setFocus(Qt::OtherFocusReason);
        // Focus goes to the view first and the index then becomes current, so the item ends up
        // both current and focused.
        m_view->setCurrentIndex(m_index);
    } else if (actionName == toggleAction() && checkable()) {
        toggle();
    }
}

bool VAccessibleItem::enabled() const
{
    return m_view->isEnabled() && (m_index.flags() & Qt::ItemIsEnabled);
}

bool VAccessibleItem::checkable() const
{
    return (m_index.flags() & Qt::ItemIsUserCheckable) && m_index.data(Qt::CheckStateRole).isValid();
}

void VAccessibleItem::press()
{
    // Scrolling first brings the item into the viewport, so the click point computed next lies on
    // visible pixels.
    m_view->scrollTo(m_index);
    if (QWidget *widget = shownWidget()) {
        // A shown widget gets the click itself, so a widget that handles its own presses responds.
        VAccessibleWidget::clickAt(widget, QRectF(widget->rect()).center());
        return;
    }
    VAccessibleWidget::clickAt(m_view->viewport(), QRectF(m_view->visualRect(m_index)).center());
}

void VAccessibleItem::toggle()
{
    const bool checked = Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt()) == Qt::Checked;
    // Anything but checked, partially checked included, becomes checked; checked becomes
    // unchecked.
    m_view->model()->setData(m_index, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
}

bool VAccessibleItem::isSelected() const
{
    return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
}

QList<QAccessibleInterface *> VAccessibleItem::columnHeaderCells() const
{
    const VAccessibleItemView *items = itemView();
    QAccessibleInterface *header = items && isValid() ? items->headerCell(m_index.column()) : nullptr;
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

int VAccessibleItem::columnIndex() const
{
    const VAccessibleItemView *items = itemView();
    // Row and column numbers follow the view's flattened child numbering, not model rows; an item
    // the view does not list gives -1.
    return items && isValid() ? items->columnOf(m_index.column()) : -1;
}

int VAccessibleItem::rowIndex() const
{
    const VAccessibleItemView *items = itemView();
    return items && isValid() ? items->rowOf(m_index) : -1;
}

} // namespace Widget
} // namespace Vekta
