// Account and atomic-upgrade queries, asked of system services on the bus.

#include "utils.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDebug>

namespace {

// The service name doubles as the interface name when the proxy is built below.
const QString AtomicUpgradeService = QStringLiteral("org.corvel.AtomicUpgrade1");
const QString AtomicUpgradePath = QStringLiteral("/org/corvel/AtomicUpgrade1");
// The submission made at installation: the system's initial backup.
constexpr int InitialSubmissionType = 2;
constexpr int AdministratorAccountType = 1;

// True as soon as one subject, read as a JSON object, has SubmissionType 2; a subject that is not
// JSON or lacks the field reads as -1 and never matches. An empty list gives false.
bool hasInitialSubmission(const QStringList &subjects)
{
    for (const QString &subject : subjects) {
        const QJsonObject object = Utils::stringToJsonObject(subject);
        if (object.value(QLatin1String("SubmissionType")).toInt(-1) == InitialSubmissionType)
            return true;
    }
    return false;
}

// The user object's path, sent as a text or as an object path.
QString userObjectPath(const QDBusMessage &reply)
{
    // An error reply, or a reply with no arguments, yields an empty path, which the caller treats
    // as no such user.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    const QVariant value = reply.arguments().constFirst();
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

} // namespace

bool Utils::isOStree()
{
    // On an immutable system the answer is false without asking the bus.
    if (isImmutableSystem())
        return false;

    QDBusInterface atomic(AtomicUpgradeService, AtomicUpgradePath, AtomicUpgradeService,
                          QDBusConnection::systemBus());
    // Only an invalid proxy that also carries an error stops here; otherwise the calls below
    // report any failure themselves.
    if (!atomic.isValid() && atomic.lastError().isValid()) {
        qCritical() << "bool Utils::isOStree()"
                    << "error: atomicInterface invalid, errMsg = " << atomic.lastError().message();
        return false;
    }

    const QDBusReply<QStringList> versions = atomic.call(QStringLiteral("ListVersion"));
    if (!versions.isValid()) {
        qCritical() << "bool Utils::isOStree()"
                    << "error: listVersionReply invalid, errMsg = " << versions.error().message();
        return false;
    }
    if (versions.value().isEmpty()) {
        qCritical() << "bool Utils::isOStree()"
                    << "error: ostree versionList isEmpty";
        return false;
    }

    // All listed versions are passed in one call, and the subject of any of them can carry the
    // initial submission.
    const QDBusReply<QStringList> subjects = atomic.call(QStringLiteral("QuerySubject"), versions.value());
    if (!subjects.isValid()) {
        qCritical() << "bool Utils::isOStree()"
                    << "error: subjectsReply invalid, errMsg = " << subjects.error().message();
        return false;
    }
    return hasInitialSubmission(subjects.value());
}

bool Utils::isAdminUserByAccounts(const QString &userName, const QString &service, const QString &path,
                                  const QString &interface, const QString &userInterface)
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    QDBusInterface accounts(service, path, interface, bus);
    if (!accounts.isValid())
        return false;

    // The user's object path is looked up first, then a second proxy on the same service reads
    // that user's properties.
    const QString userPath = userObjectPath(accounts.call(QStringLiteral("FindUserByName"), userName));
    if (userPath.isEmpty())
        return false;
    QDBusInterface user(service, userPath, userInterface, bus);
    if (!user.isValid())
        return false;

    const QVariant groups = user.property("Groups");
    // A Groups property that is missing or not a string list means false, before AccountType is
    // consulted.
    if (!groups.isValid() || groups.metaType() != QMetaType::fromType<QStringList>())
        return false;
    // Membership of sudo is enough; otherwise the account type must equal
    // AdministratorAccountType.
    if (groups.toStringList().contains(QStringLiteral("sudo")))
        return true;
    return user.property("AccountType").toInt() == AdministratorAccountType;
}
