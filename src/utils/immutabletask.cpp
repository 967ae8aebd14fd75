/*
 * Runs the immutable-system control tool once to create a snapshot or roll back to one, and
 * reports the outcome through the task's own success and error signals. Meanwhile a timer raises a
 * simulated progress. init connects the timer, startProgressTimer resets progress and starts the
 * ticks, and doResult dispatches on the operate type. Both operations share runSnapshotCommand and
 * sendError. m_progress is atomic because the task's thread sets it to 1 while the timer slot
 * raises it on the owner's thread.
 */
#include "immutabletask.h"

#include "process.h"
#include "response.h"
#include "taskprogress.h"
#include "utils.h"

#include <QDebug>

ImmutableTask::ImmutableTask() = default;

ImmutableTask::ImmutableTask(int opType)
    : m_opType(opType)
{
}

ImmutableTask::~ImmutableTask()
{
    m_timer.stop();
}

void ImmutableTask::init()
{
    // Each call adds one more connection, so calling init twice would run onTimeOut twice per tick
    // and raise progress by 6.
    connect(&m_timer, &QTimer::timeout, this, &ImmutableTask::onTimeOut);
    m_progress = 0;
    m_remainSecond = 0;
}

void ImmutableTask::setSnapshotID(const QString &snapshotID)
{
    m_snapshotID = snapshotID;
}

void ImmutableTask::setSnapshotName(const QString &snapshotName)
{
    m_snapshotName = snapshotName;
}

void ImmutableTask::setCreateArg(const QString &createArg)
{
    m_createArg = createArg;
}

void ImmutableTask::startProgressTimer()
{
    m_timer.setInterval(500);
    if (!m_timer.isActive())
        m_timer.start();
    // The start time is reset together with progress, so that the remaining-time estimate measures
    // from this start.
    m_startTime = QTime::currentTime();
    m_progress = 0;
    m_remainSecond = 0;
}

void ImmutableTask::stopProgressTimer()
{
    if (m_timer.isActive())
        m_timer.stop();
}

bool ImmutableTask::buildArgumentsForBackup()
{
    return true;
}

bool ImmutableTask::buildArgumentsForRestore(const QString &)
{
    return true;
}

void ImmutableTask::readStandardOutput()
{
}

void ImmutableTask::onTimeOut()
{
    // Starting from 0, progress reads 3, 6, … 96 after 32 ticks. The 33rd tick gives min(99, 98) =
    // 98, and progress stays there.
    m_progress = std::min(m_progress + 3, 98);
    m_remainSecond = TaskProgress::remainSecond(m_progress, m_startTime, m_remainSecond);
    // load() reads the atomic as a plain int for the JSON value.
    Q_EMIT progressChanged(QJsonObject{{QStringLiteral("progress"), m_progress.load()},
                                       {QStringLiteral("remainSecond"), m_remainSecond}});
}

void ImmutableTask::doResult()
{
    // Any other operate type runs nothing and emits neither success nor error.
    if (m_opType == 23)
        creatSnapshot(m_snapshotName, m_createArg);
    else if (m_opType == 24)
        rollbackSnapshot(m_snapshotID);
}

bool ImmutableTask::rollbackSnapshot(const QString &snapshotID)
{
    m_progress = 1;
    qInfo() << "rollbackSnapshot, snapshotID = " << snapshotID;
    // An empty identifier passes this check and reaches the tool as an empty argument.
    if (snapshotID.startsWith(QLatin1Char('-'))) {
        sendError(QStringLiteral("refused snapshot identifier \"%1\"").arg(snapshotID), QString());
        return false;
    }
    return runSnapshotCommand({QStringLiteral("snapshot"), QStringLiteral("rollback"), snapshotID,
                               QStringLiteral("--json")},
                              QStringLiteral("snapshot rollback failed, snapshotID: ") + snapshotID);
}

bool ImmutableTask::creatSnapshot(const QString &snapshotName, const QString &createArg)
{
    m_progress = 1;
    if (snapshotName.startsWith(QLatin1Char('-'))) {
        sendError(QStringLiteral("refused snapshot name \"%1\"").arg(snapshotName), QString());
        return false;
    }
    return runSnapshotCommand({QStringLiteral("snapshot"), QStringLiteral("create"), snapshotName, createArg,
                               QStringLiteral("--json")},
                              QStringLiteral("snapshot create failed, snapshotName: ") + snapshotName);
}

bool ImmutableTask::runSnapshotCommand(const QStringList &arguments, const QString &failure)
{
    QString out, err;
    // On success the tool's output is not inspected.
    if (Process::spawnCmd(m_ctlProgram, arguments, out, err)) {
        Q_EMIT success(QJsonObject());
        return true;
    }
    qCritical().noquote() << failure << ", err: " << err << ", out: " << out;
    // When the tool wrote nothing to standard error but something to standard output, that output
    // becomes the message. The output is always passed on so that sendError can look for an error
    // code in it.
    sendError(err.isEmpty() && !out.isEmpty() ? out : err, out);
    return false;
}

void ImmutableTask::sendError(const QString &message, const QString &output)
{
    // For output {"error":{"code":"X"}}, errCodeStr is "X". Output without an "error" object, or
    // with a code that is not a string, gives an empty errCodeStr.
    const QJsonValue code =
        Utils::stringToJsonObject(output).value(QStringLiteral("error")).toObject().value(QStringLiteral("code"));
    Response response;
    response.progress = 0;
    response.remainSecond = 0;
    response.errMsg = message;
    response.errCodeStr = code.isString() ? code.toString() : QString();
    Q_EMIT error(writeResponseJson(response));
}
