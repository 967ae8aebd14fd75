/*
 * Asks the UDisks2 manager object for the object paths of its block devices and creates
 * VBlockDevice wrappers for single paths. Both methods are static and share no state, so nothing
 * has to be called first.
 */
#include "vdiskmanager.h"

#include "vblockdevice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

VDiskManager::VDiskManager(QObject *parent)
    : QObject(parent)
{
}

QStringList VDiskManager::blockDevices(const QVariantMap &options)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        VBlockDevice::ServiceName, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
        QStringLiteral("org.freedesktop.UDisks2.Manager"), QStringLiteral("GetBlockDevices"));
    call << options;
    // The array-of-object-paths type has to be known to the D-Bus type system before QDBusReply
    // can demarshal it; registering it again on later calls is harmless.
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    const QDBusReply<QList<QDBusObjectPath>> reply = QDBusConnection::systemBus().call(call);
    QStringList paths;
    // A missing service or an error reply both give an empty list, with nothing logged.
    if (!reply.isValid())
        return paths;
    for (const QDBusObjectPath &path : reply.value())
        paths.append(path.path());
    return paths;
}

VBlockDevice *VDiskManager::createBlockDevice(const QString &path, QObject *parent)
{
    return new VBlockDevice(path, parent);
}
