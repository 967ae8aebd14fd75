#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>

class QWidget;

namespace Vekta {
namespace Widget {

/**
 * The clock of an animated widget: calls back at a fixed interval while it
 * is started and its widget is visible, and not at all otherwise, so a
 * hidden spinner costs nothing.
 */
class VAnimationTicker : public QObject
{
public:
    VAnimationTicker(QWidget *widget, int intervalMs, std::function<void()> onTick);

    void start();
    void stop();
    bool isPlaying() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void updateTimer();

    QWidget *m_widget;
    int m_interval;
    std::function<void()> m_onTick;
    QBasicTimer m_timer;
    bool m_playing = false;
};

} // namespace Widget
} // namespace Vekta
