/*
 * Builds VButtonBox from an exclusive QButtonGroup, which tracks checking and ids, and a
 * horizontal layout, which holds the visual order. The group's pressed and clicked signals are
 * forwarded as the box's own, and the box paints itself as one faint rounded panel under its
 * buttons.
 */
#include "vbuttonbox.h"

#include "vaccessiblefactory.h"
#include "vbuttonboxbutton.h"
#include "vstyle.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

namespace Vekta {
namespace Widget {

VButtonBox::VButtonBox(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QHBoxLayout(this))
{
    VAccessibleFactory::install();
    // Zero spacing makes the segments touch, inside a 2-pixel margin around the panel.
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::buttonPressed, this, &VButtonBox::buttonPressed);
    connect(m_group, &QButtonGroup::buttonClicked, this, &VButtonBox::buttonClicked);
}

void VButtonBox::setButtonList(const QList<VButtonBoxButton *> &list, bool checkable)
{
    // Old buttons are removed from the group and deleted, which also takes them out of the layout,
    // so only the new list stays laid out.
    for (QAbstractButton *old : m_group->buttons()) {
        m_group->removeButton(old);
        delete old;
    }
    for (VButtonBoxButton *button : list) {
        // Checkable is set on every button, overriding the constructor's default; with false no
        // button is ever checked and checkedId() stays -1.
        button->setCheckable(checkable);
        m_group->addButton(button);
        m_layout->addWidget(button);
    }
}

QList<QAbstractButton *> VButtonBox::buttonList() const
{
    // The group does not promise any order; the layout keeps the given one.
    QList<QAbstractButton *> buttons;
    for (int i = 0; i < m_layout->count(); ++i) {
        // Layout items that are not buttons are skipped.
        if (auto *button = qobject_cast<QAbstractButton *>(m_layout->itemAt(i)->widget()))
            buttons.append(button);
    }
    return buttons;
}

void VButtonBox::setId(QAbstractButton *button, int id)
{
    m_group->setId(button, id);
}

int VButtonBox::id(QAbstractButton *button) const
{
    return m_group->id(button);
}

QAbstractButton *VButtonBox::button(int id) const
{
    return m_group->button(id);
}

QAbstractButton *VButtonBox::checkedButton() const
{
    return m_group->checkedButton();
}

int VButtonBox::checkedId() const
{
    // With no checked button, -1 is returned without asking the group for an id.
    return m_group->checkedButton() ? m_group->checkedId() : -1;
}

void VButtonBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = palette().color(QPalette::WindowText);
    // WindowText at alpha 14 of 255 gives a faint tint that follows both light and dark palettes.
    fill.setAlpha(14);
    VStyle::drawRoundedPanel(&painter, QRectF(rect()), fill, VStyle::frameBorderColor(palette()),
                             VStyle::frameRadius(this));
}

} // namespace Widget
} // namespace Vekta
