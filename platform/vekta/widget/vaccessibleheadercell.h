#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QHeaderView;
class QTreeView;

namespace Vekta {
namespace Widget {

/**
 * The header of one column of a tree view (VAccessibleItemView): named by
 * the model's header data, pressed as a pointer clicks the section (which
 * sorts, where the view sorts by its header).
 */
class VAccessibleHeaderCell : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    VAccessibleHeaderCell(QTreeView *view, int section);

    QTreeView *view() const;
    int section() const;

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text textType) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QHeaderView *header() const;
    QString headerText(int role) const;

    QPointer<QTreeView> m_view;
    int m_section;
};

} // namespace Widget
} // namespace Vekta
