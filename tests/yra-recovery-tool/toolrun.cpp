/*
 * Runs the tool binary at the compile-time YRA_RECOVERY_TOOL path with stdin closed, kills it on
 * timeout, and collects the exit code and both outputs.
 */
#include "toolrun.h"

#include <QProcess>

ToolRun ToolRun::start(const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(YRA_RECOVERY_TOOL), arguments);
    process.closeWriteChannel();

    ToolRun run;
    // A crash also leaves finished false, even when the tool ends in time.
    run.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
