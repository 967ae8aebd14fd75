#pragma once

#include <QFrame>

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class SettingsItem;

namespace Vekta {
namespace Widget {
class VBackgroundGroup;
} // namespace Widget
} // namespace Vekta

/**
 * Stacks option rows vertically (or, in one form, in a horizontal row).
 * With background style 1 the rows lie on one shared rounded background;
 * with style 0 each row paints its own.
 *
 * Most operations work on the vertical stack only; on a horizontal group
 * they change nothing.
 */
class SettingsGroup : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsGroup(QWidget *parent = nullptr, int backgroundStyle = 0);
    /// A vertical group without shared background, named @p title for
    /// assistive tools.
    explicit SettingsGroup(const QString &title, QWidget *parent = nullptr);
    SettingsGroup(bool vertical, QWidget *parent, int backgroundStyle = 0);

    void insertItem(int index, SettingsItem *item);
    void appendItem(SettingsItem *item);
    /// Like appendItem(item), without a row background when @p noBackground;
    /// only a vertical group takes the row.
    void appendItem(SettingsItem *item, bool noBackground);
    /// Vertical group only: a plain widget, without background.
    void appendWidget(QWidget *widget);
    /// Takes @p item out of the layout; it stays a child of the group.
    void removeItem(SettingsItem *item);
    /// Vertical group only.
    void moveItem(SettingsItem *item, int index);
    /// Vertical group only.
    void setSpacing(int spacing);

    int itemCount() const;
    /// Null for an index out of range, on a horizontal group, or when the
    /// row there is no SettingsItem.
    SettingsItem *getItem(int index);
    /// Vertical group only: empties the stack; the rows are deleted on the
    /// next pass of the event loop.
    void clear();

private:
    void initVertical(int backgroundStyle);
    void installRows(QBoxLayout *rows, int backgroundStyle);
    QBoxLayout *activeLayout() const;

    int m_backgroundStyle = 0;
    QVBoxLayout *m_vLayout;
    QHBoxLayout *m_hLayout = nullptr;
    bool m_isVertical = true;
    Vekta::Widget::VBackgroundGroup *m_backgroundGroup = nullptr;
};
