/*
 * Draws a round progress gauge whose water level follows a value clamped to 0–100. A ticker built
 * with FrameInterval calls back to advance the wave phase and repaint. start() and stop() only
 * drive that ticker, so the level changes only through setValue(), which also informs
 * accessibility and emits valueChanged.
 */
#include "vwaterprogress.h"

#include "vaccessiblefactory.h"
#include "vanimationticker.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Vekta {
namespace Widget {

namespace {
constexpr int FrameInterval = 40;
constexpr qreal PhaseStep = 0.12;
} // namespace

VWaterProgress::VWaterProgress(QWidget *parent)
    : QWidget(parent)
    , m_ticker(new VAnimationTicker(this, FrameInterval, [this] {
        // The phase wraps at 2π so it never grows: after about 53 steps, 6.36 becomes about 0.08.
        m_phase = std::fmod(m_phase + PhaseStep, 2 * M_PI);
        update();
    }))
{
    VAccessibleFactory::install();
}

void VWaterProgress::setValue(int value)
{
    // Out-of-range input is clamped: 150 becomes 100 and -5 becomes 0. An unchanged value returns
    // early, with no repaint and no signal.
    value = qBound(0, value, 100);
    if (value == m_value)
        return;
    m_value = value;
    update();
    // The accessibility event is built only while an accessibility client is active.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT valueChanged(value);
}

int VWaterProgress::value() const
{
    return m_value;
}

void VWaterProgress::setTextVisible(bool visible)
{
    m_textVisible = visible;
    update();
}

bool VWaterProgress::isTextVisible() const
{
    return m_textVisible;
}

void VWaterProgress::start()
{
    m_ticker->start();
}

void VWaterProgress::stop()
{
    m_ticker->stop();
}

bool VWaterProgress::isPlaying() const
{
    return m_ticker->isPlaying();
}

QSize VWaterProgress::sizeHint() const
{
    return QSize(98, 98);
}

void VWaterProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    // A circle inset by 1 px in the largest centred square. For a 120x98 widget, side is 98 and
    // the circle is at (12, 1) with size 96.
    const QRectF circle((width() - side) / 2 + 1, (height() - side) / 2 + 1, side - 2, side - 2);
    const QColor accent = palette().color(QPalette::Highlight);

    QPainterPath clip;
    clip.addEllipse(circle);
    QColor back = accent;
    back.setAlpha(28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawPath(clip);

    // Water surface: a sine wave around the level, flat at 0 and 100.
    const qreal level = circle.bottom() - circle.height() * m_value / 100.0;
    // About 3.3 px for side 98; zero at 0 and 100, so an empty or full gauge has a flat surface.
    const qreal amplitude = (m_value > 0 && m_value < 100) ? side / 30.0 : 0.0;
    QPainterPath water;
    water.moveTo(circle.left(), circle.bottom());
    // One point per pixel across the circle. t runs from 0 to 2π, so the factor 1.5 shows one and
    // a half waves, shifted by the phase.
    for (qreal x = circle.left(); x <= circle.right() + 1; x += 1.0) {
        const qreal t = (x - circle.left()) / circle.width() * 2 * M_PI;
        water.lineTo(x, level + amplitude * std::sin(t * 1.5 + m_phase));
    }
    water.lineTo(circle.right(), circle.bottom());
    water.closeSubpath();
    // Clipping to the circle cuts off the parts of the water shape outside it.
    painter.setClipPath(clip);
    painter.setBrush(accent);
    painter.drawPath(water);
    painter.setClipping(false);

    if (m_textVisible) {
        QFont font = this->font();
        // Roughly side/4.5 pixels with a floor of 8: side 98 gives 21 px.
        font.setPixelSize(qMax(8, int(side / 4.5)));
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        // Readable both over the water and over the empty part.
        painter.setPen(m_value >= 55 ? palette().color(QPalette::HighlightedText)
                                     : palette().color(QPalette::WindowText));
        painter.drawText(circle, Qt::AlignCenter, QStringLiteral("%1%").arg(m_value));
    }
}

} // namespace Widget
} // namespace Vekta
