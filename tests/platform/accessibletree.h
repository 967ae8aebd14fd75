#pragma once

#include <QAccessible>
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
