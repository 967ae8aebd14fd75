/*
 * Draws each VButtonBox segment: centred text, a highlight panel when checked, a faint tint of the
 * text colour on hover or press, and a highlight outline while focused. Its size comes from the
 * text width plus fixed padding.
 */
#include "vbuttonboxbutton.h"

#include "vaccessiblefactory.h"
#include "vstyle.h"

#include <QPainter>

namespace Vekta {
namespace Widget {

VButtonBoxButton::VButtonBoxButton(const QString &text, QWidget *parent)
    : QToolButton(parent)
{
    VAccessibleFactory::install();
    setText(text);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAttribute(Qt::WA_Hover);
    // Tab focus only, so clicking a segment does not take focus from another widget.
    setFocusPolicy(Qt::TabFocus);
}

QSize VButtonBoxButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Text 40 pixels wide with a 16-pixel font height gives 72 by 30.
    return QSize(metrics.horizontalAdvance(text()) + 32, metrics.height() + 14);
}

QSize VButtonBoxButton::minimumSizeHint() const
{
    // Equal to sizeHint(), so a layout never squeezes a segment below its text.
    return sizeHint();
}

void VButtonBoxButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    // The inner radius is the frame radius less the 2-pixel inset, but never under 2.
    const qreal radius = qMax(2, VStyle::frameRadius(this) - 2);
    QColor textColor = pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText);
    if (isChecked()) {
        VStyle::drawRoundedPanel(&painter, area,
                                 pal.brush(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::Highlight),
                                 QColor(), radius);
        textColor = pal.color(QPalette::HighlightedText);
    } else if (isEnabled() && (underMouse() || isDown())) {
        QColor hover = textColor;
        hover.setAlpha(isDown() ? 36 : 18);
        VStyle::drawRoundedPanel(&painter, area, hover, QColor(), radius);
    }
    if (hasFocus())
        VStyle::drawRoundedPanel(&painter, area, Qt::NoBrush, pal.color(QPalette::Highlight), radius);
    painter.setPen(textColor);
    // TextShowMnemonic draws the shortcut underline in place of the ampersand.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

} // namespace Widget
} // namespace Vekta
