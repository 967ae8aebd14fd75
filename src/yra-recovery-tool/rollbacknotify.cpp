/*
 * Reports the last system rollback. run reads the restore group of the settings file below the
 * system root, sends a desktop notification on the session bus, and only when a notification was
 * due and the service accepted it asks the daemon on the system bus to clear its rollback flag.
 * notificationDue decides both whether a notification is sent and whether the flag is cleared.
 * Every call blocks and failures are logged, never thrown.
 */
#include "rollbacknotify.h"

#include "settingstext.h"
#include "sysroot.h"
#include "toolconstants.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDebug>
#include <QSettings>

namespace {

// Passed as the id to replace, so a later run's notification can take the place of an earlier one.
const uint ReplacedNotificationId = 101;
const QString NotificationIcon = QStringLiteral("yra-recovery");
// 8000 ms: the notification asks to expire after eight seconds.
const int NotificationTimeoutMs = 8000;

// A rollback is recorded and the version it reached is known.
bool notificationDue(const RollbackInfo &info)
{
    // A status other than 0 or 1 still passes and is sent with the empty body that
    // notificationBody returns.
    return !info.rollbackVersion.isEmpty() && info.status != -1;
}

} // namespace

RollbackNotify::RollbackNotify(QObject *parent)
    : QObject(parent)
{
}

bool RollbackNotify::run()
{
    // Always reads the settings below "/", unlike BootVersionMgr, which can choose /root/.
    const RollbackInfo info = readRollbackInfo(SysRoot::path(QStringLiteral("/") + SETTINGS_FILE_PATH));
    // The daemon forgets the rollback once its flag is cleared: only a
    // notification that was shown may end it, so that a failed one is tried
    // again at the next run.
    const bool accepted = sendNotify(info);
    // When nothing was due, sendNotify returns true, but the flag is left as it is because
    // notificationDue fails here too.
    if (accepted && notificationDue(info))
        clearRollbackAutoNotify();
    return true;
}

RollbackInfo RollbackNotify::readRollbackInfo(const QString &settingsPath)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(RESTORE_GROUP);
    RollbackInfo info;
    // A missing status reads as -1, meaning nothing to report.
    info.status = settings.value(ROLLBACK_STATUS_KEY, -1).toInt();
    info.rollbackVersion = settingsText(settings, ROLLBACK_VERSION_KEY);
    info.rollbackBeforeVersion = settingsText(settings, ROLLBACK_BEFORE_VERSION_KEY);
    settings.endGroup();
    return info;
}

bool RollbackNotify::sendNotify(const RollbackInfo &info)
{
    if (!notificationDue(info)) {
        qInfo() << "sendNotify rollbackVersion =" << info.rollbackVersion << ", status =" << info.status;
        return true;
    }

    QDBusInterface notifications(NOTIFY_SERVICE, NOTIFY_PATH, NOTIFY_INTERFACE, QDBusConnection::sessionBus());
    // Only a real error stops the call: an interface that is invalid with a NoError last error
    // still goes ahead.
    if (!notifications.isValid() && notifications.lastError().type() != QDBusError::NoError) {
        qCritical() << "sendNotify notify invalid, errMsg =" << notifications.lastError().message()
                    << ", rollbackVersion =" << info.rollbackVersion;
        return false;
    }

    // The argument types are those of the call's wire signature
    // (susssasa{sv}i): the id to replace is unsigned, the time-out signed.
    const QDBusMessage reply = notifications.call(
        NOTIFY_METHOD, QObject::tr("Backup and Restore"), ReplacedNotificationId, NotificationIcon,
        QObject::tr("System Recovery"), notificationBody(info), QStringList(), QVariantMap(), NotificationTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCritical() << "sendNotify error: notifyRsp invalid, errMsg =" << reply.errorMessage()
                    << ", rollbackVersion =" << info.rollbackVersion;
        return false;
    }
    return true;
}

QString RollbackNotify::notificationBody(const RollbackInfo &info) const
{
    switch (info.status) {
    case 0:
        return tr("Your system is successfully rolled back to %1.").arg(info.rollbackVersion);
    case 1:
        return tr("Rollback failed. The system is reverted to %1.").arg(info.rollbackBeforeVersion);
    default:
        return QString();
    }
}

bool RollbackNotify::clearRollbackAutoNotify()
{
    // Parented to this object, so it is deleted together with the RollbackNotify.
    auto *daemon = new QDBusInterface(DAEMON_SERVICE, DAEMON_PATH, DAEMON_INTERFACE, QDBusConnection::systemBus(),
                                      this);
    if (!daemon->isValid() && daemon->lastError().type() != QDBusError::NoError) {
        qCritical() << "clearRollbackAutoNotify clearNotify invalid, errMsg =" << daemon->lastError().message();
        return false;
    }

    // Blocks until the daemon answers or the call fails; only an error reply counts as failure.
    const QDBusMessage reply = daemon->call(CLEAR_ROLLBACK_METHOD);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCritical() << "clearRollbackAutoNotify error: clearNotifyRsp invalid, errMsg =" << reply.errorMessage();
        return false;
    }
    return true;
}
