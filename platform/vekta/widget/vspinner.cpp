/*
 * Draws a busy ring whose arc angle is advanced by a VAnimationTicker callback. start() and stop()
 * only run or halt the ticker and repaint. paintEvent draws the ring at the current m_angle
 * whether or not it is playing.
 */
#include "vspinner.h"

#include "vaccessiblefactory.h"
#include "vanimationticker.h"

#include <QPainter>

namespace Vekta {
namespace Widget {

namespace {
constexpr int FrameInterval = 33; // ms, about 30 frames a second
constexpr int DegreesPerFrame = 12;
} // namespace

VSpinner::VSpinner(QWidget *parent)
    : QWidget(parent)
    , m_ticker(new VAnimationTicker(this, FrameInterval, [this] {
        // Twelve degrees a frame makes a full turn in 30 frames; 12 divides 360, so the angle
        // cycles through the same 30 values.
        m_angle = (m_angle + DegreesPerFrame) % 360;
        update();
    }))
{
    VAccessibleFactory::install();
    setAttribute(Qt::WA_TranslucentBackground);
}

void VSpinner::start()
{
    m_ticker->start();
    update();
}

void VSpinner::stop()
{
    m_ticker->stop();
    update();
}

bool VSpinner::isPlaying() const
{
    return m_ticker->isPlaying();
}

QSize VSpinner::sizeHint() const
{
    return QSize(24, 24);
}

void VSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const qreal pen = qMax(2.0, side / 9.0);
    // The circle is inset by half the pen so the stroke stays inside the widget. At 24x24 the pen
    // is about 2.67, and the circle starts at about 1.33.
    const QRectF circle((width() - side) / 2 + pen / 2, (height() - side) / 2 + pen / 2,
                        side - pen, side - pen);

    QColor track = palette().color(QPalette::Highlight);
    track.setAlpha(40);
    painter.setPen(QPen(track, pen));
    painter.drawEllipse(circle);

    // Qt angles run counter-clockwise in 1/16 degrees; turn clockwise.
    painter.setPen(QPen(palette().color(QPalette::Highlight), pen, Qt::SolidLine, Qt::RoundCap));
    // At angle 0 the arc starts at twelve o'clock and sweeps 100 degrees clockwise; at 30 it
    // starts 30 degrees further round.
    painter.drawArc(circle, (90 - m_angle) * 16, -100 * 16);
}

} // namespace Widget
} // namespace Vekta
