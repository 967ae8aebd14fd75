#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;

namespace Vekta {
namespace Widget {

class VAccessibleItemView;

/**
 * One item of a list view or one cell of a tree view (VAccessibleItemView):
 * its texts from the model's accessible-text and display roles (name) and
 * accessible-description and tool-tip roles (description), its check state
 * and expansion, and as its only child the widget the view shows on it, if
 * any. Pressing it clicks its middle as a pointer would, on that widget
 * where there is one, so the view's current item moves and the widget sees
 * the click; the focus action makes it the current item; a checkable item
 * can be toggled.
 */
class VAccessibleItem : public QAccessibleInterface,
                        public QAccessibleActionInterface,
                        public QAccessibleTableCellInterface
{
public:
    VAccessibleItem(QAbstractItemView *view, const QModelIndex &index);

    QAbstractItemView *view() const;
    const QPersistentModelIndex &index() const;

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text textType) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    VAccessibleItemView *itemView() const;
    QWidget *shownWidget() const;
    bool enabled() const;
    bool checkable() const;
    QString firstText(int role, int fallbackRole) const;
    void press();
    void toggle();

    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_index;
};

} // namespace Widget
} // namespace Vekta
