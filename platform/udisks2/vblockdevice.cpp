/*
 * Wraps one UDisks2 block device object on the system bus with blocking calls. property() reads a
 * single value through the standard Properties Get method, and idUUID() and mountPoints() build on
 * it. mount() and unmount() go through callFilesystem(), which waits far longer than the default
 * timeout. Both helpers overwrite m_lastError on every call, success or failure, so lastError()
 * reports only the most recent call.
 */
#include "vblockdevice.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString BlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString FilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

// Mounting may wait for the user to answer an authentication prompt.
constexpr int MountTimeoutMs = 120000;

// More than one trailing NUL is stripped as well: "/media/x\0" and "/media/x\0\0" both give
// "/media/x".
QByteArray withoutTrailingNuls(QByteArray bytes)
{
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

} // namespace

const QString VBlockDevice::ServiceName = QStringLiteral("org.freedesktop.UDisks2");

VBlockDevice::VBlockDevice(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
}

QString VBlockDevice::path() const
{
    return m_path;
}

QVariant VBlockDevice::property(const QString &interface, const QString &name) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        ServiceName, m_path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call);
    // A failed or empty reply gives an invalid QVariant, so idUUID() then returns empty text
    // rather than failing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        m_lastError = QDBusError(reply);
        return QVariant();
    }
    m_lastError = QDBusError();
    // Get wraps the property in a D-Bus variant; unwrapping it yields the value itself.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString VBlockDevice::idUUID() const
{
    return property(BlockInterface, QStringLiteral("IdUUID")).toString();
}

QByteArrayList VBlockDevice::mountPoints() const
{
    const QVariant value = property(FilesystemInterface, QStringLiteral("MountPoints"));
    QByteArrayList points;
    // The mount points arrive as a nested D-Bus array rather than a plain list, so a failed read
    // or a device without a file system gives an empty list here.
    if (!value.canConvert<QDBusArgument>())
        return points;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray point;
        argument >> point;
        points.append(withoutTrailingNuls(point));
    }
    argument.endArray();
    return points;
}

QDBusMessage VBlockDevice::callFilesystem(const QString &method, const QVariantMap &options)
{
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceName, m_path, FilesystemInterface, method);
    call << options;
    // The long timeout covers an authentication prompt; the caller's thread is blocked for that
    // whole time.
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, MountTimeoutMs);
    // Only a true error reply is recorded; any other reply clears the previous error.
    m_lastError = reply.type() == QDBusMessage::ErrorMessage ? QDBusError(reply) : QDBusError();
    return reply;
}

QString VBlockDevice::mount(const QVariantMap &options)
{
    const QDBusMessage reply = callFilesystem(QStringLiteral("Mount"), options);
    // On success, the first reply argument is the path where the file system was mounted.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        return reply.arguments().constFirst().toString();
    // A failed reply may carry no error name, for example when the bus gives no answer at all, so
    // a generic name is used and the text always keeps its ": " separator.
    const QString name = reply.errorName().isEmpty()
        ? QStringLiteral("org.freedesktop.DBus.Error.Failed")
        : reply.errorName();
    return name + QStringLiteral(": ") + reply.errorMessage();
}

void VBlockDevice::unmount(const QVariantMap &options)
{
    // The reply is dropped; a failed unmount shows only through lastError().
    callFilesystem(QStringLiteral("Unmount"), options);
}

void VBlockDevice::setWatchChanges(bool watch)
{
    // Only stored and read back by watchChanges(); no property read depends on it.
    m_watchChanges = watch;
}

bool VBlockDevice::watchChanges() const
{
    return m_watchChanges;
}

QDBusError VBlockDevice::lastError() const
{
    return m_lastError;
}
