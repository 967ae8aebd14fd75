#pragma once

#include <QAccessible>
#include <QApplication>
#include <QWidget>

/// The interface below @p root named @p name, searched depth first as
/// assistive technology walks the tree; null when there is none.
inline QAccessibleInterface *findAccessible(QAccessibleInterface *root, const QString &name)
{
    for (int i = 0; root && i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        if (child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *found = findAccessible(child, name))
            return found;
    }
    return nullptr;
}

inline QAccessibleInterface *findAccessible(QWidget *root, const QString &name)
{
    return findAccessible(QAccessible::queryAccessibleInterface(root), name);
}

/// What @p iface reads out through its text interface; a null text
/// without one.
inline QString accessibleText(QAccessibleInterface *iface)
{
    QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QString();
}

/// Presses @p iface through its press action; false when it has none.
inline bool pressAccessible(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

/// Whether assistive technology told of @p iface finds it in the tree below
/// @p root: each parent, up to @p root, lists the node below it.
inline bool isInTree(QAccessibleInterface *iface, QAccessibleInterface *root)
{
    QAccessibleInterface *node = iface;
    while (node && node != root) {
        QAccessibleInterface *parent = node->parent();
        const int index = parent ? parent->indexOfChild(node) : -1;
        if (index < 0 || parent->child(index) != node)
            return false;
        node = parent;
    }
    return node && node == root;
}

/// The node that the focus event names for the widget that has the focus:
/// QWidget::setFocus() raises QAccessible::Focus for that widget, which
/// assistive technology hears where the platform has a bridge to it (the
/// offscreen platform of the tests has none, so nothing is raised there).
inline QAccessibleInterface *focusEventNode()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    QAccessibleEvent event(focus, QAccessible::Focus);
    return event.accessibleInterface();
}

/// Why assistive technology would miss the edit named @p name below
/// @p page: it must find the node by that name, read @p text from it
/// through both its value and its text interface, and, when @p focusTarget
/// takes the focus, be told of that very node, which the tree lists. Empty
/// when nothing is amiss.
inline QString namedFieldMiss(QWidget *page, const QString &name, const QString &text, QWidget *focusTarget)
{
    QAccessibleInterface *field = findAccessible(page, name);
    if (!field)
        return QStringLiteral("no node is named %1").arg(name);
    if (field->text(QAccessible::Value) != text || accessibleText(field) != text)
        return QStringLiteral("%1 reads \"%2\" and \"%3\"")
            .arg(name, field->text(QAccessible::Value), accessibleText(field));
    focusTarget->setFocus(Qt::TabFocusReason);
    if (focusEventNode() != field)
        return QStringLiteral("the focus lands elsewhere than on %1").arg(name);
    if (!isInTree(field, QAccessible::queryAccessibleInterface(page)))
        return QStringLiteral("%1 is not listed by its parents").arg(name);
    return QString();
}
