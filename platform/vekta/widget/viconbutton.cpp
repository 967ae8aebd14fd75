/*
 * A push button that shows only an icon: either a given QIcon or a style standard pixmap that it
 * fetches again from its own style whenever the style or palette changes.
 */
#include "viconbutton.h"

#include <QEvent>

namespace Vekta {
namespace Widget {

VIconButton::VIconButton(QWidget *parent)
    : QPushButton(parent)
{
}

VIconButton::VIconButton(QStyle::StandardPixmap iconType, QWidget *parent)
    : QPushButton(parent)
{
    setIcon(iconType);
}

void VIconButton::setIcon(const QIcon &icon)
{
    // Clearing the flag stops a later style change from replacing a custom icon.
    m_hasStandardIcon = false;
    QPushButton::setIcon(icon);
}

void VIconButton::setIcon(QStyle::StandardPixmap iconType)
{
    m_hasStandardIcon = true;
    m_standardIcon = iconType;
    renewStandardIcon();
}

void VIconButton::renewStandardIcon()
{
    if (m_hasStandardIcon)
        QPushButton::setIcon(style()->standardIcon(m_standardIcon, nullptr, this));
}

QSize VIconButton::sizeHint() const
{
    // Square, the icon with a small margin around it.
    const int side = qMax(iconSize().width(), iconSize().height()) + 14;
    return QSize(side, side);
}

void VIconButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        renewStandardIcon();
    QPushButton::changeEvent(event);
}

} // namespace Widget
} // namespace Vekta
