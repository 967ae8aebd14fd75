#include "taskconflict.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"

#include <QDebug>

QString TaskConflict::check(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller)
{
    if (!proxy || !proxy->IsRunning().value())
        return QString();
    return runningTask(proxy, caller);
}

QString TaskConflict::runningTask(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller)
{
    QString operateID;
    QString userName;
    int opType = -1;
    int progress = 0;
    const QDBusReply<int> context = proxy->GetContext(operateID, userName, opType, progress);
    if (!context.isValid())
        qWarning().noquote() << caller << "GetContext failed, error =" << context.error().message();
    qWarning().noquote().nospace() << caller << ", another task is running, operateID = " << operateID
                                   << ", opType = " << opType << ", progress = " << progress;
    return tr("Task conflict, user %1's task %2 has not been completed")
        .arg(userName, Common::getOperateTypeText(opType));
}

QString TaskConflict::tipStyleSheet()
{
    return QStringLiteral("QLabel {color: #FF5736;}");
}
