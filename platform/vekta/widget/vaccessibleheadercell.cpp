/*
 * Stands for one section of a tree view's horizontal header, holding the view through a QPointer
 * so that a deleted view, or a section past the header's count, makes the cell invalid. Its texts
 * come from the model's horizontal header data with fallbacks, and its rectangle from the header's
 * viewport in global coordinates. Its one action clicks the middle of that rectangle on the
 * header's viewport.
 */
#include "vaccessibleheadercell.h"

#include "vaccessiblewidget.h"

#include <QHeaderView>
#include <QTreeView>
#include <QWindow>

namespace Vekta {
namespace Widget {

VAccessibleHeaderCell::VAccessibleHeaderCell(QTreeView *view, int section)
    : m_view(view)
    , m_section(section)
{
}

QTreeView *VAccessibleHeaderCell::view() const
{
    return m_view;
}

int VAccessibleHeaderCell::section() const
{
    return m_section;
}

QHeaderView *VAccessibleHeaderCell::header() const
{
    return m_view->header();
}

bool VAccessibleHeaderCell::isValid() const
{
    return m_view && m_section >= 0 && m_section < header()->count();
}

QWindow *VAccessibleHeaderCell::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *VAccessibleHeaderCell::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
}

QString VAccessibleHeaderCell::headerText(int role) const
{
    const QAbstractItemModel *model = m_view->model();
    return model ? model->headerData(m_section, Qt::Horizontal, role).toString() : QString();
}

QString VAccessibleHeaderCell::text(QAccessible::Text textType) const
{
    if (!isValid())
        return QString();
    QString text;
    switch (textType) {
    case QAccessible::Name:
        text = headerText(Qt::AccessibleTextRole);
        // An empty accessible-text entry falls back to the display text; the description likewise
        // falls back to the tool tip.
        return text.isEmpty() ? headerText(Qt::DisplayRole) : text;
    case QAccessible::Description:
        text = headerText(Qt::AccessibleDescriptionRole);
        return text.isEmpty() ? headerText(Qt::ToolTipRole) : text;
    default:
        return QString();
    }
}

QRect VAccessibleHeaderCell::rect() const
{
    if (!isValid())
        return QRect();
    const QHeaderView *view = header();
    const QPoint topLeft = view->viewport()->mapToGlobal(QPoint(view->sectionViewportPosition(m_section), 0));
    return QRect(topLeft, QSize(view->sectionSize(m_section), view->height()));
}

QAccessible::State VAccessibleHeaderCell::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.disabled = !header()->isEnabled();
    state.invisible = header()->isHidden() || header()->isSectionHidden(m_section);
    return state;
}

void *VAccessibleHeaderCell::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList VAccessibleHeaderCell::actionNames() const
{
    // Pressing is offered only while the header is enabled and takes clicks on its sections.
    if (!isValid() || !header()->isEnabled() || !header()->sectionsClickable())
        return {};
    return {pressAction()};
}

void VAccessibleHeaderCell::doAction(const QString &actionName)
{
    if (actionName != pressAction() || !actionNames().contains(actionName))
        return;
    // The global rectangle is moved back into viewport coordinates for clickAt: with the viewport
    // at (100, 50) and the section at (180, 50) sized 60 by 24, the click lands at (110, 12).
    const QRectF area = QRectF(rect()).translated(-QPointF(header()->viewport()->mapToGlobal(QPoint(0, 0))));
    VAccessibleWidget::clickAt(header()->viewport(), area.center());
}

} // namespace Widget
} // namespace Vekta
