/*
 * Paints a frame's background as a rounded panel, in either a toolkit colour type or its own
 * palette's Window brush, unless Qt's auto-fill is on. It then lets QFrame draw its lines over it.
 */
#include "vframe.h"

#include "vaccessiblefactory.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QPainter>

namespace Vekta {
namespace Widget {

using Gui::VPalette;

VFrame::VFrame(QWidget *parent)
    : QFrame(parent)
{
    VAccessibleFactory::install();
    // This Qt role is used only when auto-fill is on; the colour-type overload below does not
    // change it.
    QWidget::setBackgroundRole(QPalette::Base);
}

void VFrame::setBackgroundRole(VPalette::ColorType type)
{
    if (m_colorType == type)
        return;
    m_colorType = type;
    update();
}

VPalette::ColorType VFrame::backgroundColorType() const
{
    return m_colorType;
}

bool VFrame::event(QEvent *event)
{
    return QFrame::event(event);
}

void VFrame::paintEvent(QPaintEvent *event)
{
    if (!autoFillBackground()) {
        QBrush fill;
        // A disabled frame takes the Disabled group of the toolkit palette, and an enabled one the
        // Active group.
        if (m_colorType != VPalette::NoType)
            fill = VPaletteHelper::instance()->palette(this).brush(
                isEnabled() ? QPalette::Active : QPalette::Disabled, m_colorType);
        else if (testAttribute(Qt::WA_SetPalette))
            fill = palette().brush(QPalette::Window);
        if (fill.style() != Qt::NoBrush) {
            QPainter painter(this);
            VStyle::drawRoundedPanel(&painter, QRectF(rect()), fill, QColor(), VStyle::frameRadius(this));
        }
    }
    QFrame::paintEvent(event);
}

} // namespace Widget
} // namespace Vekta
