/*
 * Runs the privileged recovery helper through pkexec with "-a" and an action, waits for it, logs
 * the outcome and returns its exit code.
 */
#include "recoverytool.h"

#include "process.h"

#include <QDebug>
#include <QStringList>

int RecoveryTool::run(const QString &action, const QString &logLabel)
{
    const QStringList args{QStringLiteral("/bin/corvel-recovery-tool"), QStringLiteral("-a"), action};
    QString out;
    QString err;
    const int exitCode = Process::exitCodeOf(QStringLiteral("pkexec"), args, out, err);
    qDebug().noquote() << logLabel + QStringLiteral(", exitCode:") << exitCode << ", args: " << args
                       << ", error: " << err;
    return exitCode;
}
