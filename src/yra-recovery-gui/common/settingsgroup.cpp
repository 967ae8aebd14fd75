/*
 * Builds a frame whose rows sit in a vertical or a horizontal box layout. That layout is set
 * straight on the frame, or handed to a VBackgroundGroup when the background style is 1. Every
 * constructor creates the vertical layout; the bool one also creates the horizontal layout and
 * parents the one not in use to the group. m_isVertical picks the working layout through
 * activeLayout(). m_backgroundStyle decides whether an inserted SettingsItem is told to paint its
 * own background.
 */
#include "settingsgroup.h"

#include "settingsitem.h"
#include "vbackgroundgroup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Widget::VBackgroundGroup;

namespace {

const int RowSpacing = 10;
const int SharedBackgroundStyle = 1;

} // namespace

SettingsGroup::SettingsGroup(QWidget *parent, int backgroundStyle)
    : QFrame(parent)
    , m_vLayout(new QVBoxLayout)
{
    initVertical(backgroundStyle);
}

// This delegates with style 0, so each row added later paints its own background.
SettingsGroup::SettingsGroup(const QString &title, QWidget *parent)
    : SettingsGroup(parent, 0)
{
    setAccessibleName(title);
}

SettingsGroup::SettingsGroup(bool vertical, QWidget *parent, int backgroundStyle)
    : QFrame(parent)
    , m_vLayout(new QVBoxLayout)
    , m_hLayout(new QHBoxLayout)
    , m_isVertical(vertical)
{
    if (vertical) {
        initVertical(backgroundStyle);
        // The unused row layout belongs to the group like the rest.
        m_hLayout->setParent(this);
        return;
    }
    // The vertical layout goes unused here and is parented to the group, so it is deleted with the
    // group.
    m_vLayout->setParent(this);
    m_hLayout->setSpacing(RowSpacing);
    m_hLayout->setContentsMargins(0, 0, 0, 0);
    installRows(m_hLayout, backgroundStyle);
}

void SettingsGroup::initVertical(int backgroundStyle)
{
    m_vLayout->setSpacing(RowSpacing);
    m_vLayout->setContentsMargins(0, 0, 0, 0);
    installRows(m_vLayout, backgroundStyle);
}

void SettingsGroup::installRows(QBoxLayout *rows, int backgroundStyle)
{
    m_backgroundStyle = backgroundStyle;
    // Every style other than 1, including unknown values, sets the rows straight on the frame.
    if (backgroundStyle != SharedBackgroundStyle) {
        setLayout(rows);
        return;
    }
    // With style 1 the rows layout goes to a VBackgroundGroup, which the frame shows through a
    // margin-free outer layout; item spacing 1 sets the gap between rows there.
    m_backgroundGroup = new VBackgroundGroup(rows);
    m_backgroundGroup->setBackgroundRole(QPalette::Window);
    m_backgroundGroup->setItemSpacing(1);
    m_backgroundGroup->setUseWidgetBackground(false);
    auto *outer = new QVBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_backgroundGroup);
    setLayout(outer);
}

QBoxLayout *SettingsGroup::activeLayout() const
{
    // The static_cast gives both branches of the conditional one pointer type.
    return m_isVertical ? static_cast<QBoxLayout *>(m_vLayout) : m_hLayout;
}

void SettingsGroup::insertItem(int index, SettingsItem *item)
{
    // Only style 0 gives the row its own background. Style 1 rows rely on the shared one, and any
    // other style leaves the row without a background.
    if (m_backgroundStyle == 0)
        item->addBackground();
    activeLayout()->insertWidget(index, item);
}

void SettingsGroup::appendItem(SettingsItem *item)
{
    // Appending is inserting at the current count; in a horizontal group it goes to the row
    // layout.
    insertItem(activeLayout()->count(), item);
}

void SettingsGroup::appendItem(SettingsItem *item, bool noBackground)
{
    // A horizontal group silently drops the item.
    if (!m_isVertical)
        return;
    if (m_backgroundStyle == 0 && !noBackground)
        item->addBackground();
    m_vLayout->insertWidget(m_vLayout->count(), item);
}

void SettingsGroup::appendWidget(QWidget *widget)
{
    if (m_isVertical)
        m_vLayout->addWidget(widget);
}

void SettingsGroup::removeItem(SettingsItem *item)
{
    // The widget is neither deleted nor reparented, so it stays a child of the group's frame.
    activeLayout()->removeWidget(item);
}

void SettingsGroup::moveItem(SettingsItem *item, int index)
{
    // An item not in the stack has indexOf -1, so moving it to -1 does nothing, while any other
    // index inserts it.
    if (!m_isVertical || m_vLayout->indexOf(item) == index)
        return;
    m_vLayout->removeWidget(item);
    m_vLayout->insertWidget(index, item);
}

void SettingsGroup::setSpacing(int spacing)
{
    if (!m_isVertical)
        return;
    m_vLayout->setSpacing(spacing);
    // The shared background's item spacing follows the layout's, so the gaps painted there match
    // the gaps between rows.
    if (m_backgroundGroup)
        m_backgroundGroup->setItemSpacing(spacing);
}

int SettingsGroup::itemCount() const
{
    return activeLayout()->count();
}

SettingsItem *SettingsGroup::getItem(int index)
{
    if (index < 0 || !m_isVertical || index >= itemCount())
        return nullptr;
    // In range, itemAt is never null, but widget() is null for a spacer, and qobject_cast then
    // gives null.
    return qobject_cast<SettingsItem *>(m_vLayout->itemAt(index)->widget());
}

void SettingsGroup::clear()
{
    if (!m_isVertical)
        return;
    // The count is read once and takeAt(0) removes the front entry each time, so the loop empties
    // the stack from front to back.
    const int count = m_vLayout->count();
    for (int i = 0; i < count; ++i) {
        QLayoutItem *entry = m_vLayout->takeAt(0);
        if (QWidget *widget = entry->widget()) {
            // Unparenting takes the row off the frame at once, since a reparented widget is
            // hidden, while its deletion waits for the event loop.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete entry;
    }
}
