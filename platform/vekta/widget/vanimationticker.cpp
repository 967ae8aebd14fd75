/*
 * Runs a QBasicTimer only while start() is in effect and the widget is visible. Visibility is
 * re-checked on every start() and stop() call and on each Show or Hide event of the widget, seen
 * through an event filter.
 */
#include "vanimationticker.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace Vekta {
namespace Widget {

VAnimationTicker::VAnimationTicker(QWidget *widget, int intervalMs, std::function<void()> onTick)
    : QObject(widget)
    , m_widget(widget)
    , m_interval(intervalMs)
    , m_onTick(std::move(onTick))
{
    // The ticker is the widget's child, so it is deleted with the widget; the filter lets Show and
    // Hide events restart or stop the timer.
    widget->installEventFilter(this);
}

void VAnimationTicker::start()
{
    m_playing = true;
    updateTimer();
}

void VAnimationTicker::stop()
{
    m_playing = false;
    updateTimer();
}

bool VAnimationTicker::isPlaying() const
{
    return m_playing;
}

void VAnimationTicker::updateTimer()
{
    // Starting an active QBasicTimer again replaces it, so repeated start() calls keep a single
    // timer.
    if (m_playing && m_widget->isVisible())
        m_timer.start(m_interval, this);
    else
        m_timer.stop();
}

bool VAnimationTicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateTimer();
    return QObject::eventFilter(watched, event);
}

void VAnimationTicker::timerEvent(QTimerEvent *event)
{
    // Timer events from other timers on this object go to the base class.
    if (event->timerId() == m_timer.timerId())
        m_onTick();
    else
        QObject::timerEvent(event);
}

} // namespace Widget
} // namespace Vekta
