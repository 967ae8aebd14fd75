/*
 * Follows the upgrade manager's journal through journalctl and turns known log texts into a
 * progress percentage, while a one-second timer creeps progress forward between them. The
 * version-number text lifts progress to 5 and unlocks the later milestones. Each later milestone
 * jumps progress to its value only while progress is still below it. Timer ticks move progress
 * only within a stage and stop just below the next milestone, so log lines, not the timer, carry
 * progress across stages. doResult does nothing.
 */
#include "ostreetask.h"

#include "taskprogress.h"

#include <algorithm>

namespace {

// The milestones after the first, in order: below its value, a part that
// holds one of its texts lifts the progress to the value.
struct Milestone
{
    int value;
    const char *text;
    const char *otherText;
};

// Order matters: readMilestone tries these in sequence and takes the first one that is still ahead
// of progress and matches.
const Milestone Milestones[] = {
    {10, "[copyRepoData]", nullptr},
    {15, "submitted version to the repo, version:", nullptr},
    {70, "no need for auto cleanup", "need for cleanup repo"},
    {80, "start update grub", nullptr},
    {94, "ending commit a new version", nullptr},
};

// One counter for each stage of the timer's slow progress, shared by the
// whole program.
TaskProgress::TickCounter stageCounters[7];

// The progress after one tick at @p progress.
int nextProgress(int progress)
{
    if (progress <= 3)
        return progress + (stageCounters[0].step(2) ? 1 : 0);
    if (progress >= 5 && progress <= 8)
        return progress + (stageCounters[1].step(3) ? 1 : 0);
    if (progress >= 10 && progress <= 13)
        return progress + (stageCounters[2].step(2) ? 1 : 0);
    if (progress >= 15 && progress <= 68)
        return progress + (stageCounters[3].step(2) ? 1 : 0);
    if (progress >= 70 && progress <= 78)
        return progress + (stageCounters[4].step(2) ? 1 : 0);
    if (progress >= 80 && progress <= 93)
        return progress + (stageCounters[5].step(4) ? 1 : 0);
    // The last stage stops at 99, so the timer never reports 100.
    if (progress >= 94)
        return std::min(progress + (stageCounters[6].step(5) ? 1 : 0), 99);
    return progress; // 4, 9, 14, 69, 79: waiting for the next milestone
}

} // namespace

OSTreeTask::OSTreeTask() = default;

OSTreeTask::~OSTreeTask()
{
    m_timer.stop();
}

void OSTreeTask::init()
{
    m_program = QStringLiteral("journalctl");
    m_progress = 0;
    m_remainSecond = 0;
    connect(&m_timer, &QTimer::timeout, this, &OSTreeTask::onTimeOut);
}

bool OSTreeTask::buildArgumentsForBackup()
{
    // The 30 most recent earlier lines of the manager's journal are replayed before following, so
    // they pass through readMilestone too.
    m_arguments = {QStringLiteral("--lines"), QStringLiteral("30"), QStringLiteral("-f"),
                   QStringLiteral("/usr/sbin/corvel-upgrade-manager")};
    return true;
}

bool OSTreeTask::buildArgumentsForRestore(const QString &)
{
    return true;
}

void OSTreeTask::startProgressTimer()
{
    m_timer.setInterval(1000);
    if (!m_timer.isActive())
        m_timer.start();
    m_startTime = QTime::currentTime();
    m_progress = 0;
    m_remainSecond = 0;
    m_versionSeen = false;
}

void OSTreeTask::stopProgressTimer()
{
    if (m_timer.isActive())
        m_timer.stop();
}

void OSTreeTask::onTimeOut()
{
    m_progress = nextProgress(m_progress);
    // While progress stays at 0 nothing is sent; the first report comes after the tick that lifts
    // it to 1.
    if (m_progress <= 0)
        return;
    m_remainSecond = TaskProgress::remainSecond(m_progress, m_startTime, m_remainSecond);
    sendProgress(m_progress, m_remainSecond);
}

void OSTreeTask::readStandardOutput()
{
    while (canReadOutputLine()) {
        // A line can hold several parts separated by carriage returns, and each part is checked on
        // its own; empty parts are dropped.
        const QStringList parts = QString::fromUtf8(readOutputLine()).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        for (const QString &part : parts)
            readMilestone(part);
    }
}

void OSTreeTask::readMilestone(const QString &part)
{
    // This applies only before the version has been seen. Example: progress 3 becomes 5 and
    // unlocks the milestone table.
    if (m_progress <= 4 && part.contains(QLatin1String("the version number of this submission is:"))) {
        m_progress = 5;
        m_versionSeen = true;
        sendProgress(m_progress, m_remainSecond);
        return;
    }
    if (!m_versionSeen)
        return;
    for (const Milestone &milestone : Milestones) {
        // Milestones already reached are skipped. At progress 12, "[copyRepoData]" (10) is passed
        // over, and "submitted version to the repo, version:" lifts progress to 15. A later text
        // can skip stages: at 5, "start update grub" gives 80.
        if (m_progress > milestone.value - 1)
            continue;
        if (part.contains(QLatin1String(milestone.text))
            || (milestone.otherText && part.contains(QLatin1String(milestone.otherText)))) {
            m_progress = milestone.value;
            // The remaining time is not recomputed here; the value from the last tick is sent with
            // the jump.
            sendProgress(m_progress, m_remainSecond);
            return;
        }
    }
}

void OSTreeTask::sendProgress(int progress, int remainSecond)
{
    Q_EMIT progressChanged(QJsonObject{{QStringLiteral("progress"), progress},
                                       {QStringLiteral("remainSecond"), remainSecond}});
}

void OSTreeTask::doResult()
{
}
