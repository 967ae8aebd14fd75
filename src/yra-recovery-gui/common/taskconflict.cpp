#include "taskconflict.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"

#include <QDebug>

QString TaskConflict::check(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller, const Texts &texts)
{
    if (!proxy || !proxy->IsRunning().value())
        return QString();
    return runningTask(proxy, caller, texts);
}

QString TaskConflict::runningTask(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller, const Texts &texts)
{
    QString operateID;
    QString userName;
    int opType = -1;
    int progress = 0;
    const QDBusReply<int> context = proxy->GetContext(operateID, userName, opType, progress);
    if (!context.isValid()) {
        qWarning().noquote() << caller << "GetContext failed, error =" << context.error().message();
        return texts.dbusError;
    }
    qWarning().noquote().nospace() << caller << ", another task is running, operateID = " << operateID
                                   << ", opType = " << opType << ", progress = " << progress;
    return texts.conflict.arg(userName, Common::getOperateTypeText(opType));
}

QString TaskConflict::tipStyleSheet()
{
    return QStringLiteral("QLabel {color: #FF5736;}");
}
