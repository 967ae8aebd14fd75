/*
 * Builds rsync command lines and turns rsync's progress output into progressChanged(), success()
 * and error(). The setters fill options, paths and the exclude and file lists before the build
 * methods assemble m_arguments, and the build writes the list files beside the destination. While
 * rsync runs, parseProgressPart() reads real percentages, and tick() moves a simulated progress on
 * each second when rsync gives none. tick() also checks that the check path still exists.
 * m_stateMutex guards the progress state shared by the reader, the timer and doResult(), and is
 * released before every signal so that a slot calling back into a setter does not block.
 */
#include "rsynctask.h"

#include "process.h"
#include "taskprogress.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The tick counters of the slow simulated progress of a system clone,
// shared by every task of the program.
TaskProgress::TickCounter everySixthTick;
// These counters are file-level, so two clone tasks running at once draw on the same counts.
TaskProgress::TickCounter everyTenthTick;

// rsync reads an operand that begins with "-" as an option and one with a
// colon before its first "/" as a remote host: only absolute paths pass.
bool isLocalAbsolutePath(const QString &path)
{
    // Any path starting with "/" can be neither an option nor a remote host.
    return path.startsWith(QLatin1Char('/'));
}

// Writes the list to @p path, one entry a line, refusing a symbolic link
// there, also one planted between the check and the open.
bool writeList(const QString &path, const QSet<QString> &entries)
{
    // This check alone leaves a window before the open; O_NOFOLLOW closes it by failing on a link
    // that appears in between.
    if (QFileInfo(path).isSymLink()) {
        qCritical() << "refused to write through the symbolic link" << path;
        return false;
    }
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        qCritical() << "cannot open" << path << ":" << qt_error_string(errno);
        return false;
    }
    QFile file;
    // On this failure QFile has not taken the descriptor, so it is closed by hand.
    if (!file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QByteArray content;
    // A QSet has no defined order, so the lines come out in no particular order.
    for (const QString &entry : entries)
        content += entry.toUtf8() + '\n';
    return file.write(content) == content.size();
}

} // namespace

RsyncTask::RsyncTask()
    : RsyncTask(false)
{
    // Only this constructor sets an interval. The bool constructor leaves the interval at 0, so
    // readStandardOutput() never starts the timer and no simulated progress is sent.
    m_timer.setInterval(1000);
    // A direct connection runs tick() on the thread the timer belongs to.
    connect(&m_timer, &QTimer::timeout, this, &RsyncTask::tick, Qt::DirectConnection);
}

RsyncTask::RsyncTask(bool)
{
    m_program = QStringLiteral("rsync");
    // Reset on the task's own thread as it starts, so a task run again after doResult() ticks
    // again.
    connect(this, &QThread::started, this, [this] { m_ended = false; }, Qt::DirectConnection);
}

RsyncTask::~RsyncTask()
{
    m_timer.stop();
}

void RsyncTask::setOptions(const QStringList &options)
{
    m_options = options;
}

void RsyncTask::setLinkDest(const QString &linkDest)
{
    m_linkDest = linkDest;
}

void RsyncTask::setSrc(const QString &src)
{
    m_src = src;
}

void RsyncTask::setDest(const QString &dest)
{
    m_dest = dest;
}

void RsyncTask::setCheckPath(const QString &checkPath)
{
    QMutexLocker locker(&m_stateMutex);
    m_checkPath = checkPath;
}

void RsyncTask::setDryRun(bool dryRun)
{
    m_dryRun = dryRun;
}

void RsyncTask::setOpType(int opType)
{
    QMutexLocker locker(&m_stateMutex);
    m_opType = opType;
}

void RsyncTask::setExcludeList(const QStringList &list)
{
    // Entries accumulate across calls and duplicates collapse. Nothing ever removes an entry.
    for (const QString &entry : list)
        m_excludeSet.insert(entry);
}

void RsyncTask::setFileFromList(const QStringList &list)
{
    for (const QString &entry : list)
        m_fileFromSet.insert(entry);
}

bool RsyncTask::startCommandLine()
{
    // Cleared first, so a failed build leaves no arguments from an earlier run.
    m_arguments.clear();
    if (m_options.isEmpty() || m_src.isEmpty() || m_dest.isEmpty())
        return false;
    if (!hasValidOperands())
        return false;
    m_arguments = m_options;
    if (m_dryRun)
        m_arguments.append(QStringLiteral("--dry-run"));
    return true;
}

bool RsyncTask::hasValidOperands() const
{
    if (isLocalAbsolutePath(m_src) && isLocalAbsolutePath(m_dest))
        return true;
    qCritical() << "rsync source and destination must be absolute paths, src =" << m_src << ", dest =" << m_dest;
    return false;
}

bool RsyncTask::buildArgumentsForBackup()
{
    if (!startCommandLine())
        return false;

    // The lists and the log live in the parent of the destination. cdUp() fails when that parent
    // does not exist.
    QDir parent(m_dest);
    if (!parent.cdUp()) {
        qCritical() << "exclude.list directory error";
        return false;
    }
    const QString p = parent.absolutePath();
    // exclude.list is written even when the set is empty, because --exclude-from below always
    // names it.
    if (!writeList(p + QStringLiteral("/exclude.list"), m_excludeSet)) {
        qCritical() << "create exclude.list failed";
        return false;
    }
    if (!m_fileFromSet.isEmpty() && !writeList(p + QStringLiteral("/fileFrom.list"), m_fileFromSet)) {
        qCritical() << "create fileFrom.list failed";
        return false;
    }

    m_arguments.append(QStringLiteral("--log-file=") + p + QStringLiteral("/rsync.log"));
    if (!m_fileFromSet.isEmpty())
        m_arguments << QStringLiteral("--files-from") << p + QStringLiteral("/fileFrom.list");
    m_arguments.append(QStringLiteral("--exclude-from=") + p + QStringLiteral("/exclude.list"));
    if (!m_linkDest.isEmpty())
        m_arguments.append(QStringLiteral("--link-dest=") + m_linkDest);
    // The order is: options, --dry-run, log, file list, exclude list, link-dest, then the source
    // and destination operands last.
    m_arguments << m_src << m_dest;
    return true;
}

bool RsyncTask::buildArgumentsForRestore(const QString &directory)
{
    if (!startCommandLine())
        return false;

    QDir parent(directory);
    if (!parent.cdUp())
        return false;
    const QString q = parent.absolutePath();
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss"));
    m_arguments.append(QStringLiteral("--log-file=") + q + QStringLiteral("/rsync_") + date + QStringLiteral(".log"));
    // A restore reads the exclude.list and fileFrom.list already beside the backup and writes
    // neither. The log name carries the time, so each restore keeps its own log.
    m_arguments.append(QStringLiteral("--exclude-from=") + q + QStringLiteral("/exclude.list"));
    if (!m_fileFromSet.isEmpty())
        m_arguments << QStringLiteral("--files-from") << q + QStringLiteral("/fileFrom.list");
    m_arguments << m_src << m_dest;
    return true;
}

void RsyncTask::readStandardOutput()
{
    // The tick starts with the first output, not with the process.
    if (!m_timer.isActive() && m_timer.interval() > 0)
        m_timer.start();
    {
        QMutexLocker locker(&m_stateMutex);
        if (!m_startTime.isValid())
            m_startTime = QTime::currentTime();
        // Only failure lines from the current batch of output are kept.
        m_errMsg.clear();
    }
    while (canReadOutputLine()) {
        const QStringList parts = QString::fromUtf8(readOutputLine())
                                      .remove(QLatin1Char('\n'))
                                      .split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        for (const QString &part : parts)
            parseProgressPart(part);
    }
}

void RsyncTask::parseProgressPart(const QString &part)
{
    QMutexLocker locker(&m_stateMutex);
    if ((part.contains(QLatin1String("rsync:")) && part.contains(QLatin1String("failed")))
        || part.contains(QLatin1String("rsync error:")))
        m_errMsg += part + QLatin1Char('\n');

    // bytes, percentage, speed, time, transfer number, check counter
    const QStringList fields = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Example: "1,234,567 45% 10.00MB/s 0:01:23 (xfr#12, to-chk=100/2000)" gives six fields,
    // 1234567 bytes and 45 percent.
    if (fields.size() == 6) {
        const quint64 bytes = QString(fields.at(0)).remove(QLatin1Char(',')).toULongLong();
        const bool toCheck = fields.at(5).startsWith(QLatin1String("to-chk"));
        const bool incremental = fields.at(1).endsWith(QLatin1Char('%'))
                                 && fields.at(5).startsWith(QLatin1String("ir-chk"));
        // The ir-chk form of the counter is accepted only when the second field really is a
        // percentage.
        if (bytes != 0 && (toCheck || incremental)) {
            m_rsyncPercent = QString(fields.at(1)).replace(QLatin1Char('%'), QLatin1Char(' ')).trimmed().toInt();
            if (m_rsyncPercent > 0) {
                // A real percentage ends the simulation.
                m_simulate = false;
                // Progress only rises and stays below 100 here; 100 is sent by doResult() alone.
                if (m_rsyncPercent < 100 && m_rsyncPercent > m_progress) {
                    m_progress = m_rsyncPercent;
                    const int progress = m_progress;
                    const int remain = m_remainSecond;
                    locker.unlock();
                    sendProgress(progress, remain);
                    locker.relock();
                }
            }
        }
    }

    // "Number of files:" belongs to the closing statistics. For any operation type but 0 the
    // progress jumps to 99.
    if (part.contains(QLatin1String("Number of files:"))) {
        if (m_opType != 0) {
            m_progress = 99;
            m_remainSecond = 0;
            locker.unlock();
            // The locker stays unlocked until it is destroyed at the end of the method.
            sendProgress(99, 0);
        } else if (m_rsyncPercent <= 49) {
            // At 49 percent or less, the timer carries the progress on.
            m_simulate = true;
        }
    }
}

void RsyncTask::tick()
{
    // Read without the lock. doResult() sets it before stopping the timer, so any tick still
    // queued does nothing.
    if (m_ended)
        return;
    QMutexLocker locker(&m_stateMutex);
    // The simulation advances up to 79, so it can reach 80.
    if (m_simulate && m_progress <= 79) {
        // For a clone, progress goes to 1 at once and then crawls: from 1 to 5 only when
        // everySixthTick.step(6) allows, and from 5 to 15 only when everyTenthTick.step(10)
        // allows. From 15 on it stops.
        if (m_opType == 10) {
            if (m_progress <= 0)
                ++m_progress;
            else if (m_progress <= 4 && everySixthTick.step(6))
                ++m_progress;
            else if (m_progress >= 5 && m_progress <= 14 && everyTenthTick.step(10))
                ++m_progress;
        } else {
            // Other operations gain one point a second.
            ++m_progress;
        }
    } else if (m_progress > 99) {
        m_timer.stop();
    }

    if (m_startTime.isValid())
        m_remainSecond = TaskProgress::remainSecond(m_progress, m_startTime, m_remainSecond);

    // An unset check path asks for no check; a set one that vanished
    // stops the copy.
    if (m_progress >= m_rsyncPercent && !m_checkPath.isEmpty()
        && (m_checkPath.startsWith(QLatin1String("/media/")) || m_opType == 10)
        && !QFileInfo(m_checkPath).isDir()) {
        // doResult() reports this text when rsync prints no error of its own.
        m_errMsg = QStringLiteral("path not exit, progress: %1").arg(m_progress);
        qCritical() << m_errMsg;
        locker.unlock();
        killProcess();
        return;
    }
    const int progress = m_progress;
    const int remain = m_remainSecond;
    locker.unlock();
    sendProgress(progress, remain);
}

void RsyncTask::sendProgress(int progress, int remainSecond)
{
    Q_EMIT progressChanged(QJsonObject{{QStringLiteral("progress"), progress},
                                       {QStringLiteral("remainSecond"), remainSecond}});
}

void RsyncTask::stopTimer()
{
    // The timer belongs to the owner's thread and is stopped there.
    QMetaObject::invokeMethod(&m_timer, &QTimer::stop, Qt::QueuedConnection);
}

void RsyncTask::doResult()
{
    m_ended = true;
    stopTimer();
    QString err = standardErrorText();
    int code = m_process->exitCode();
    QMutexLocker locker(&m_stateMutex);
    // rsync's codes 23 and 24 mean a partial transfer. They count as success only while the check
    // path is still an existing directory.
    if ((code == 23 || code == 24) && m_program == QLatin1String("rsync")) {
        qWarning() << "rsync file has vanished , ignore errCode = " << code << ", err = " << err;
        // An empty check path is no directory (QDir would take it for the
        // working directory).
        if (!m_checkPath.isEmpty() && QFileInfo(m_checkPath).isDir())
            code = 0;
        else
            m_errMsg = QStringLiteral("path not exit: %1").arg(m_checkPath);
    }

    if (code == 0 && m_process->exitStatus() == QProcess::NormalExit) {
        m_progress = 100;
        m_remainSecond = 0;
        locker.unlock();
        sendProgress(100, 0);
        Q_EMIT success(QJsonObject());
        return;
    }

    qCritical() << "AsyncTask::run, errCode = " << code << ", err: " << err;
    qCritical() << QStringLiteral("exec %1 failed, arguments:%2").arg(m_program, m_arguments.join(QLatin1Char(' ')));
    // The standard error text takes precedence, and the collected failure lines are only the
    // fallback.
    if (err.isEmpty())
        err = m_errMsg;
    locker.unlock();
    Q_EMIT error(QJsonObject{{QStringLiteral("progress"), 0},
                             {QStringLiteral("remainSecond"), 0},
                             {QStringLiteral("errMsg"), err},
                             {QStringLiteral("errCode"), code}});
}

void RsyncTask::updateGrub()
{
    {
        QMutexLocker locker(&m_stateMutex);
        // This runs only for operation type 0. Setting the type to -1 makes a repeat call return
        // at once, and a later "Number of files:" line then jumps to 99.
        if (m_opType != 0)
            return;
        m_opType = -1;
    }
    qInfo() << "updateGrub task begin ...";
    QString out, err;
    if (Process::spawnCmd(QStringLiteral("update-grub"), {}, out, err)) {
        qInfo() << "updateGrub task end ...";
        {
            QMutexLocker locker(&m_stateMutex);
            m_progress = 100;
            m_remainSecond = 0;
        }
        // Success sends 100 but emits no success().
        sendProgress(100, 0);
        return;
    }
    qWarning() << "updateGrub task failed, errMsg = " << err << ", out = " << out;
    Q_EMIT error(QJsonObject{{QStringLiteral("progress"), 0},
                             {QStringLiteral("remainSecond"), 0},
                             {QStringLiteral("errMsg"), QString(QStringLiteral("update grub failed: ") + err)}});
}

int RsyncTask::parseCheckProgress(const QString &text)
{
    const QStringList halves = text.split(QLatin1Char('='));
    if (halves.size() != 2)
        return -1;
    const QStringList counts = halves.at(1).split(QLatin1Char('/'));
    if (counts.size() != 2)
        return -1;
    const int remaining = counts.at(0).trimmed().toInt();
    const int total = QString(counts.at(1)).remove(QLatin1Char(')')).trimmed().toInt();
    // Example: "to-chk=100/2000)" gives remaining 100 and total 2000, so (2000−100)·100/2000 = 95.
    // A total of 0 gives 0, and any other shape of text gives −1.
    return total == 0 ? 0 : (total - remaining) * 100 / total;
}
