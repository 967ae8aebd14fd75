/*
 * Paints VBlurEffectWidget as one rounded panel in the window colour, with the style's frame
 * border and radius, at alpha 230 of 255 in translucent mode.
 */
#include "vblureffectwidget.h"

#include "vstyle.h"

#include <QPainter>

namespace Vekta {
namespace Widget {

VBlurEffectWidget::VBlurEffectWidget(QWidget *parent)
    : QWidget(parent)
{
    // Without this attribute, the corners outside the rounded panel would not be transparent in a
    // composited window.
    setAttribute(Qt::WA_TranslucentBackground);
}

void VBlurEffectWidget::setBlendMode(BlendMode mode)
{
    m_blendMode = mode;
    update();
}

VBlurEffectWidget::BlendMode VBlurEffectWidget::blendMode() const
{
    return m_blendMode;
}

void VBlurEffectWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = palette().color(QPalette::Window);
    // 230 of 255 is about 90 % opacity; NoBlend keeps the palette colour's own alpha.
    if (m_blendMode == TranslucentBlend)
        fill.setAlpha(230);
    VStyle::drawRoundedPanel(&painter, QRectF(rect()), fill, VStyle::frameBorderColor(palette()),
                             VStyle::frameRadius(this));
}

} // namespace Widget
} // namespace Vekta
