/*
 * Makes a one-pixel-wide separator that stretches vertically and paints itself in the style's
 * frame-border colour unless auto-fill is on.
 */
#include "vverticalline.h"

#include "vstyle.h"

#include <QPainter>

namespace Vekta {
namespace Widget {

VVerticalLine::VVerticalLine(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void VVerticalLine::paintEvent(QPaintEvent *event)
{
    // With auto-fill on, Qt has already filled the background role, so nothing is drawn over it.
    if (!autoFillBackground()) {
        QPainter painter(this);
        painter.fillRect(rect(), VStyle::frameBorderColor(palette()));
    }
    QFrame::paintEvent(event);
}

} // namespace Widget
} // namespace Vekta
