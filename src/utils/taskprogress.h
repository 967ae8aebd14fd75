#pragma once

#include <QTime>

#include <atomic>

/**
 * Pieces of the simulated progress that several worker tasks share.
 */
namespace TaskProgress {

/// Counts ticks and gives one step on every n-th of them, then starts
/// again. Counters shared by all tasks of a kind live as long as the
/// program and are never reset.
class TickCounter
{
public:
    bool step(int n)
    {
        if (++m_count < n)
            return false;
        m_count = 0;
        return true;
    }

private:
    std::atomic_int m_count{0};
};

/// The seconds left at the rate seen since @p start: (100 − progress) ÷
/// (progress × 1000 ÷ elapsed milliseconds), cut to an int; @p previous
/// while that rate is not above 0 (no progress yet, or a clock that passed
/// midnight).
inline int remainSecond(int progress, const QTime &start, int previous)
{
    const int elapsed = start.msecsTo(QTime::currentTime());
    if (elapsed == 0) // a rate beyond measure: nothing left
        return progress > 0 ? 0 : previous;
    const double rate = progress * 1000.0 / double(elapsed);
    return rate > 0 ? int((100 - progress) / rate) : previous;
}

} // namespace TaskProgress
