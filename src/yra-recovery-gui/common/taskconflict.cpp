/*
 * Asks the recovery daemon over D-Bus whether a task is running. If one is, it reads the task's
 * context, logs it and fills in the caller's conflict text; an empty result means the caller may
 * go ahead.
 */
#include "taskconflict.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"

#include <QDebug>

QString TaskConflict::check(ComCorvelDaemonYrarecoveryInterface *proxy, const LogLine &log, const Texts &texts)
{
    // A null proxy gives the empty text without asking the daemon.
    if (!proxy || !proxy->IsRunning().value())
        return QString();
    return runningTask(proxy, log, texts);
}

QString TaskConflict::runningTask(ComCorvelDaemonYrarecoveryInterface *proxy, const LogLine &log, const Texts &texts)
{
    QString operateID;
    QString userName;
    int opType = -1;
    int progress = 0;
    // GetContext fills the four out-parameters; only the reply's validity is checked, not its int
    // value.
    const QDBusReply<int> context = proxy->GetContext(operateID, userName, opType, progress);
    if (!context.isValid()) {
        qWarning().noquote() << log.caller << "GetContext failed, error =" << context.error().message();
        return texts.dbusError;
    }
    QString line = QLatin1String(log.caller) + QLatin1String(", another task is running, operateID = ") + operateID;
    // The user name appears in the log only with WithUser, but it always goes into the conflict
    // text.
    if (log.user == WithUser)
        line += QLatin1String(", userName = ") + userName;
    line += QStringLiteral(", opType = %1, progress = %2").arg(opType).arg(progress);
    // Only QtInfoMsg logs at info level; every other level, including debug and critical, logs as
    // a warning.
    if (log.level == QtInfoMsg)
        qInfo().noquote() << line;
    else
        qWarning().noquote() << line;
    // With user "alice" and opType's text "Clone", a conflict text of "user %1's task %2" becomes
    // "user alice's task Clone".
    return texts.conflict.arg(userName, Common::getOperateTypeText(opType));
}

QString TaskConflict::tipStyleSheet()
{
    return QStringLiteral("QLabel {color: #FF5736;}");
}
