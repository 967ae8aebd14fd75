#include "vblureffectwidget.h"

#include "vstyle.h"

#include <QPainter>

namespace Vekta {
namespace Widget {

VBlurEffectWidget::VBlurEffectWidget(QWidget *parent)
    : QWidget(parent)
{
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
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Window);
    if (m_blendMode == TranslucentBlend)
        fill.setAlpha(230);
    painter.setPen(QPen(VStyle::frameBorderColor(palette()), 1));
    painter.setBrush(fill);
    const qreal radius = VStyle::frameRadius(this);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace Widget
} // namespace Vekta
