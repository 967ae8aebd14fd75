/*
 * Answers questions about the environment for the rest of the interface. It reads the kernel
 * command line and system files through SysRoot::path, and asks two system-bus services over D-Bus
 * for a status and for a policy. It also resolves a file-system UUID to a block device so that the
 * device can be unmounted. Helpers in the anonymous namespace split the command line into words
 * and collect the denied paths from the policy JSON. The functions share no state besides the
 * table of texts, which is translated on first use.
 */
#include "common.h"

#include "device.h"
#include "diskservice.h"
#include "selinux.h"
#include "sysroot.h"
#include "utils.h"
#include "vblockdevice.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QSettings>

#include <memory>

namespace {

const QString SecurityEnhanceService = QStringLiteral("com.corvel.daemon.SecurityEnhance");
const QString SecurityEnhancePath = QStringLiteral("/com/corvel/daemon/SecurityEnhance");
const QString AccessControlService = QStringLiteral("org.corvel.brom1");
const QString AccessControlPath = QStringLiteral("/org/corvel/brom1/AccessControl");
const QString AccessControlInterface = QStringLiteral("org.corvel.brom1.AccessControl");

// What the kernel command line says about a live boot.
struct LiveBootWords
{
    QString boot;
    QString unionFs;
    bool liveRoot = false;
};

// The value of a "key=value" word: the part after its last "=", trimmed.
QString wordValue(const QString &word)
{
    // For example, "boot=live" gives "live", and "a=b=c" gives "c", because only the section after
    // the last "=" is kept.
    return word.section(QLatin1Char('='), -1).trimmed();
}

LiveBootWords readLiveBootWords(const QString &commandLine)
{
    LiveBootWords words;
    // The line is split on single spaces, so runs of spaces give empty words that match no prefix.
    // The newline that ends the file stays on the last word, and wordValue trims it away.
    const QStringList parts = commandLine.split(QLatin1Char(' '));
    for (const QString &word : parts) {
        // A later word of the same kind overwrites an earlier one, so "boot=live boot=other"
        // leaves boot as "other".
        if (word.startsWith(QLatin1String("boot=")))
            words.boot = wordValue(word);
        else if (word.startsWith(QLatin1String("union=")))
            words.unionFs = wordValue(word);
        else if (word.startsWith(QLatin1String("root=live:")))
            words.liveRoot = true;
    }
    return words;
}

// The "object" of every entry of @p objects whose operations hold "deny".
void appendDeniedPaths(const QJsonArray &objects, QStringList &paths)
{
    for (const QJsonValue &value : objects) {
        const QJsonObject object = value.toObject();
        // An entry without an "operations" array reads as an empty array and is skipped.
        if (!object.value(QStringLiteral("operations")).toArray().contains(QStringLiteral("deny")))
            continue;
        const QString path = object.value(QStringLiteral("object")).toString();
        qWarning().noquote() << "denyPath:" << path;
        paths.append(path);
    }
}

} // namespace

bool Common::isLiveCD()
{
    QFile file(SysRoot::path(QStringLiteral("/proc/cmdline")));
    if (!file.exists()) {
        qWarning() << "isLiveCD /proc/cmdline not exists!";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "isLiveCD open /proc/cmdline failed";
        return false;
    }

    const LiveBootWords words = readLiveBootWords(QString::fromUtf8(file.readAll()));
    // For example, "boot=live union=overlay" counts as live. "boot=live union=aufs" counts only
    // together with a "root=live:" word. A missing boot word never counts.
    return words.boot == QLatin1String("live")
        && (words.unionFs == QLatin1String("overlay") || words.liveRoot);
}

bool Common::isSupportV20BackupAndRestore()
{
    const QString liveDir = QStringLiteral("/usr/gemel/");
    if (!QDir(SysRoot::path(liveDir)).exists()) {
        qWarning().noquote() << "dir '/usr/gemel/' not exists";
        return false;
    }
    const QString liveSystemPath = liveDir + QStringLiteral("filesystem.squashfs");
    if (!QFile::exists(SysRoot::path(liveSystemPath))) {
        qWarning().noquote() << "liveSystemPath not exist!, liveSystemPath:" << liveSystemPath;
        return false;
    }
    const QString recoveryPath = QStringLiteral("/etc/corvel/system-recovery.conf");
    if (!QFile::exists(SysRoot::path(recoveryPath))) {
        qWarning().noquote() << "recoveryPath not exist!, recoveryPath:" << recoveryPath;
        return false;
    }
    const QSettings recovery(SysRoot::path(recoveryPath), QSettings::IniFormat);
    // A missing key also reads as an empty string, so an absent UUID and an empty one both fail
    // here.
    if (recovery.value(QStringLiteral("UUID")).toString().isEmpty()) {
        qWarning().noquote() << "recovery UUID is empty ";
        return false;
    }

    QStringList sysMountPointList;
    // The return value decides the answer. The list only feeds the warning.
    const bool fullDisk =
        Device::getFstabSystemMountPoints(SysRoot::path(QStringLiteral("/etc/fstab")), sysMountPointList);
    if (!fullDisk)
        qWarning().noquote() << "not full disk install, sysMountPointList:" << sysMountPointList;
    return fullDisk;
}

bool Common::isSysadmUser()
{
    // The account's name, not the last part of $HOME: the environment is the
    // caller's to choose and must not make anyone an administrator.
    QString user;
    // When the SELinux lookup for the login fails, the answer is no.
    if (!SELinux::seUserOfLogin(Utils::getCurrentUserName().toLocal8Bit(), &user))
        return false;
    return user == QLatin1String("sysadm_u") || user == QLatin1String("root");
}

bool Common::isSecurityEnhanceOpen()
{
    QDBusInterface service(SecurityEnhanceService, SecurityEnhancePath, SecurityEnhanceService,
                           QDBusConnection::systemBus());
    const QDBusReply<QString> status = service.call(QStringLiteral("Status"));
    // An unreachable service, a failed call or a reply that is not a string all give an invalid
    // reply, which is read as not open.
    return status.isValid() && status.value() == QLatin1String("open");
}

QStringList Common::getDenyUserSecurityList(const QString &argument)
{
    QStringList paths;
    QDBusInterface service(AccessControlService, AccessControlPath, AccessControlInterface,
                           QDBusConnection::systemBus());
    const QDBusReply<QString> policy = service.call(QStringLiteral("GetPolicy"), argument);
    // When the service is absent or the call fails, the list stays empty.
    if (!policy.isValid())
        return paths;

    const QJsonArray policies =
        Utils::stringToJsonObject(policy.value()).value(QStringLiteral("policies")).toArray();
    for (const QJsonValue &entry : policies)
        appendDeniedPaths(entry.toObject().value(QStringLiteral("objects")).toArray(), paths);
    return paths;
}

QString Common::getOperateTypeText(int operateType)
{
    // Translated once, for the life of the process.
    static const QMap<int, QString> texts{
        {0, tr("System Backup")},
        {1, tr("System Restore")},
        {2, tr("Data backup")},
        {3, tr("Data restore")},
        {4, tr("Delete backup")},
        {8, tr("Calculating file size...")},
        {10, tr("System Clone")},
        {13, tr("Reset to factory settings")},
    };
    return texts.value(operateType);
}

void Common::umountDeviceByUUID(const QString &uuid)
{
    // A device without a file system has no UUID either; an empty UUID
    // names no partition.
    if (uuid.isEmpty())
        return;
    // The unique_ptr frees the device object once the unmount request is sent. An unknown UUID
    // gives a null pointer, and then nothing is done.
    if (const std::unique_ptr<VBlockDevice> device = DiskService::blockDeviceOfUuid(uuid))
        device->unmount({});
}
