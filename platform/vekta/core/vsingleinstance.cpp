#include "vsingleinstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace Vekta {
namespace Core {

VSingleInstance::VSingleInstance(QObject *parent)
    : QObject(parent)
{
}

QString VSingleInstance::serviceName(const QString &key)
{
    // Bus name elements allow only [A-Za-z0-9_-]: keep letters and digits,
    // write everything else as _XXXX so that different keys stay different.
    QString element = QStringLiteral("k");
    for (const QChar c : key) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            element += c;
        } else {
            element += QStringLiteral("_%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return QStringLiteral("com.corvel.vekta.Instance.u%1.%2").arg(getuid()).arg(element.left(200));
}

QString VSingleInstance::objectPath()
{
    return QStringLiteral("/com/corvel/vekta/SingleInstance");
}

bool VSingleInstance::registerInstance(const QString &key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qWarning() << "VSingleInstance: no session bus, cannot tell whether" << key << "runs";
        return true;
    }
    // The object is in place before the name is, so no message to the
    // name can arrive before someone answers it.
    bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots);
    const QString name = serviceName(key);
    // Two rounds: the running instance may end between our attempt to take
    // the name and our message to it.
    for (int round = 0; round < 2; ++round) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) {
            qWarning() << "VSingleInstance: cannot register" << name << reply.error().message();
            return true;
        }
        if (reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return true;
        if (tellRunningInstance(name))
            break;
    }
    bus.unregisterObject(objectPath());
    return false;
}

bool VSingleInstance::tellRunningInstance(const QString &name) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString owner = bus.interface()->serviceOwner(name).value();
    if (owner.isEmpty())
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(
        owner, objectPath(), QStringLiteral("com.corvel.vekta.SingleInstance"),
        QStringLiteral("NewInstance"));
    message << QCoreApplication::applicationPid() << QCoreApplication::arguments();
    if (!bus.send(message))
        return false;
    // Messages leave a connection in order: once the bus has answered this
    // later question, it holds our message for the running instance, even
    // if this process ends right away.
    bus.interface()->isServiceRegistered(owner);
    return true;
}

void VSingleInstance::NewInstance(qint64 pid, const QStringList &arguments)
{
    Q_EMIT newInstance(pid, arguments);
}

} // namespace Core
} // namespace Vekta
