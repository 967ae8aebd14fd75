/*
 * Runs mksquashfs or unsquashfs through the AsyncTask base. makeSquashfs() and extractSquashfs()
 * check their operands, create the target's parent directory and hand the command line to
 * startProgram(). startProgram() resets the per-run state, starts the one-second timer and then
 * the task. On the owner's thread readResultSlot() turns newly collected output into a percentage,
 * or kills the program once the watched directory has gone. On the task's thread doResult() stops
 * further ticks and reports success or error; m_ended and m_sourceGone carry that state between
 * the two threads.
 */
#include "squashfstask.h"

#include "utils.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The directory that will hold @p path: the text up to its last "/".
QString parentOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.left(slash);
}

// Whether the parent is a directory afterwards; mkpath's own result is not used, so a parent that
// already existed counts as success.
bool makeParent(const QString &path)
{
    const QString parent = parentOf(path);
    QDir().mkpath(parent);
    return QFileInfo(parent).isDir();
}

} // namespace

SquashfsTask::SquashfsTask()
    : m_timer(new QTimer)
{
    // The timer has no parent and is deleted by the destructor; its ticks run readResultSlot() on
    // the thread that constructed the task.
    connect(m_timer, &QTimer::timeout, this, &SquashfsTask::readResultSlot);
}

SquashfsTask::~SquashfsTask()
{
    if (m_timer->isActive()) {
        disconnect(m_timer, &QTimer::timeout, this, &SquashfsTask::readResultSlot);
        m_timer->stop();
    }
    delete m_timer;
}

bool SquashfsTask::buildArgumentsForBackup()
{
    return true;
}

bool SquashfsTask::buildArgumentsForRestore(const QString &)
{
    return true;
}

void SquashfsTask::setSrcPath(const QString &path)
{
    m_srcPath = path;
}

bool SquashfsTask::makeSquashfs(const QString &source, const QString &image)
{
    if (!QFileInfo::exists(source)) {
        qInfo() << "SquashfsTask makeSquashfs, not exists";
        return false;
    }
    if (!makeParent(image)) {
        qInfo() << "SquashfsTask makeSquashfs, not exists destFile";
        return false;
    }
    // With 8 processors counted this passes "-processors 7".
    return startProgram(QStringLiteral("mksquashfs"),
                        {source, image, QStringLiteral("-processors"), QString::number(processorCount()),
                         QStringLiteral("-no-sparse"), QStringLiteral("-noappend")});
}

bool SquashfsTask::extractSquashfs(const QString &image, const QString &destination)
{
    // Only a regular file is taken as the image; just the destination's parent is created here,
    // the destination itself is left to unsquashfs.
    if (!QFileInfo(image).isFile()) {
        qInfo() << "SquashfsTask extractSquashfs, not exists srcFile = " << image;
        return false;
    }
    if (!makeParent(destination)) {
        qInfo() << "SquashfsTask extractSquashfs, not exists destDir = " << destination;
        return false;
    }
    return startProgram(QStringLiteral("unsquashfs"),
                        {QStringLiteral("-p"), QString::number(processorCount()), QStringLiteral("-d"),
                         destination, image});
}

int SquashfsTask::processorCount()
{
    // The machine's processors are counted once per process: lscpu costs
    // as much as unpacking a small image.
    static const int count = Utils::getCpuCount();
    return count > 1 ? count - 1 : count;
}

bool SquashfsTask::startProgram(const QString &program, const QStringList &arguments)
{
    if (isRunning()) {
        qWarning() << "SquashfsTask" << program << "refused: the task is still running";
        return false;
    }
    // Reset before start() so that the first tick of the new run sees no kill or end flag from the
    // previous one; progress starts at 1, not 0.
    m_progress = 1;
    m_sourceGone = false;
    m_ended = false;
    m_program = program;
    m_arguments = arguments;
    m_timer->start(1000);
    start();
    return true;
}

int SquashfsTask::parseProgress(const QString &text, int current)
{
    // Example: "[====  ] 12/24  50%" is cut to "] 12/24  50%", then " 50%", then " 50", giving 50;
    // text without "%" after the last blank gives 0.
    const int bracket = text.indexOf(QLatin1Char(']'));
    if (bracket < 0)
        return current;
    QString part = text;
    part.remove(QLatin1Char('\t'));
    part.remove(QLatin1Char('\n'));
    if (bracket <= part.size())
        part = part.mid(bracket);
    const int blank = part.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        part = part.mid(blank);
    const int percent = part.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        part = part.left(percent);
    return part.trimmed().toInt();
}

void SquashfsTask::readResultSlot()
{
    // Ticks before a process exists, or after doResult() has begun, report nothing.
    if (!hasProcess() || m_ended)
        return;
    // m_sourceGone lets failureText() name the vanished directory as the cause of the kill.
    if (!m_srcPath.isEmpty() && !QFileInfo(m_srcPath).isDir()) {
        qCritical() << QStringLiteral("src path not exit: %1").arg(m_srcPath);
        m_sourceGone = true;
        killProcess();
        return;
    }
    // takeOutput() consumes what arrived since the last tick, so each tick parses only new output;
    // a reading without "]" keeps the previous percentage.
    m_progress = parseProgress(QString::fromUtf8(takeOutput()), m_progress);
    Q_EMIT progressChanged(QJsonObject{{QStringLiteral("progress"), m_progress.load()}});
}

// Empty: the tick reads the program's output itself through takeOutput().
void SquashfsTask::readStandardOutput()
{
}

void SquashfsTask::readAllStandardError()
{
}

QString SquashfsTask::failureText()
{
    if (m_sourceGone)
        return QStringLiteral("%1 was stopped: %2 no longer exists").arg(m_program, m_srcPath);
    // Standard error is merged: the program's last words are its last line.
    const QString output = QString::fromUtf8(takeOutput());
    const QStringList lines = output.split(QRegularExpression(QStringLiteral("[\\r\\n]")), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    }
    // Reached only when no non-blank output line remains, e.g. "unsquashfs failed with exit code
    // 1".
    if (m_process->exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 ended abnormally").arg(m_program);
    return QStringLiteral("%1 failed with exit code %2").arg(m_program).arg(m_process->exitCode());
}

void SquashfsTask::doResult()
{
    // Set first so that a tick already queued on the owner's thread returns at once instead of
    // parsing output or killing after the end.
    m_ended = true;
    // The timer belongs to the owner's thread and is stopped there.
    QMetaObject::invokeMethod(m_timer, &QTimer::stop, Qt::QueuedConnection);
    m_progress = 100;
    QJsonObject report{{QStringLiteral("progress"), 100}};

    // A crash counts as failure even with exit code 0; standard error is preferred, failureText()
    // is used only when it is empty.
    if (m_process->exitCode() != 0 || m_process->exitStatus() != QProcess::NormalExit) {
        QString err = standardErrorText();
        qInfo() << "SquashfsTask readAllStandardError, err = " << err;
        if (err.isEmpty())
            err = failureText();
        report.insert(QStringLiteral("errMsg"), err);
        Q_EMIT error(report);
    } else {
        Q_EMIT progressChanged(report);
        Q_EMIT success(report);
    }
    // Sent after either outcome.
    Q_EMIT taskFinished();
}
