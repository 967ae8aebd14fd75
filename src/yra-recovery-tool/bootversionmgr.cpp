/*
 * Builds the boot list. It reads the current and earlier backup-device UUIDs from the settings
 * file, finds where each device is mounted through lsblk and the mount table, and turns each
 * snapshot directory whose backup_info.json has status 1 into an entry. All entries share the
 * running kernel's vmlinuz and initrd paths, which carry a /boot prefix unless fstab mounts /boot
 * separately. The settings file is read below / or below /root/, depending on whether the device
 * mounted at / is the one fstab puts there. A failing external step only drops entries;
 * getBootList runs the steps in that order and serialises what is left.
 */
#include "bootversionmgr.h"

#include "fstabsource.h"
#include "mounttable.h"
#include "process.h"
#include "settingstext.h"
#include "snapshotrecord.h"
#include "sysroot.h"
#include "toolconstants.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>

namespace {

const QString FstabPath = QStringLiteral("/etc/fstab");
const QString RecoveryScheme = QStringLiteral("recovery");

// fstab and lsblk separate their fields by any run of blanks and tabs.
QStringList blankSeparatedFields(const QString &line)
{
    // Static, so the pattern is compiled once and reused on every call.
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    return line.trimmed().split(blanks, Qt::SkipEmptyParts);
}

// The UUID that an fstab source field names ("UUID=...", quoted or not, or
// a /dev/disk/by-uuid/ path); empty for any other source.
QString fstabSourceUuid(const QString &source)
{
    static const QString byUuid = QStringLiteral("/dev/disk/by-uuid/");
    // A by-uuid path gives the rest of the path; for example /dev/disk/by-uuid/abcd gives abcd.
    if (source.startsWith(byUuid))
        return source.mid(byUuid.size());
    return FstabSource::uuidOf(source);
}

QStringList nonEmptyLines(const QString &text)
{
    // Empty lines, including the one after a trailing newline, are dropped.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

BootVersionMgr::BootVersionMgr() = default;

BootVersionMgr::~BootVersionMgr() = default;

QString BootVersionMgr::getBootList()
{
    QStringList uuids;
    // Order matters: the UUIDs decide which devices are searched, and the entries come out in that
    // device order.
    readDeviceUuids(uuids);
    QList<BootVersionInfo> entries;
    collectBootVersions(uuids, entries);
    return listToJson(entries);
}

void BootVersionMgr::readDeviceUuids(QStringList &uuids)
{
    // Cleared first, so a reused list never keeps UUIDs from an earlier call.
    uuids.clear();
    // Started from the recovery environment, the system lies below /root.
    const QString root = isRootOnFstabRoot() ? QStringLiteral("/") : QStringLiteral("/root/");
    QSettings settings(SysRoot::path(root + SETTINGS_FILE_PATH), QSettings::IniFormat);
    settings.beginGroup(BACKUP_GROUP);
    const QString current = settingsText(settings, DEVICE_UUID_KEY);
    const QString history = settingsText(settings, HISTORY_DEVICE_UUID_KEY);
    settings.endGroup();

    // The history is comma-separated; each piece is trimmed and empty pieces are skipped, so " a,
    // ,b" gives a and b.
    for (const QString &part : history.split(QLatin1Char(','))) {
        const QString uuid = part.trimmed();
        if (!uuid.isEmpty())
            uuids.append(uuid);
    }
    // The current UUID is appended even when empty, which then matches no device later;
    // removeDuplicates keeps first occurrences, so a current UUID already in the history stays in
    // its history position.
    uuids.append(current);
    uuids.removeDuplicates();
}

bool BootVersionMgr::isRootOnFstabRoot()
{
    const QString rootUuid = rootUuidFromDeviceList();
    // Without a UUID for the root mount, the system is taken to lie below /root/.
    if (rootUuid.isEmpty())
        return false;
    return fstabMountPointOf(rootUuid).trimmed() == QLatin1String("/");
}

QString BootVersionMgr::rootUuidFromDeviceList()
{
    QString out, err;
    // With MOUNTPOINT first, the root's line starts with "/ " and its UUID follows; "/ abcd" gives
    // abcd. The header, unmounted devices and mount points such as /boot do not match.
    if (!Process::spawnCmd(QStringLiteral("lsblk"), {QStringLiteral("--output"), QStringLiteral("MOUNTPOINT,UUID")},
                           out, err))
        return QString();
    const QStringList lines = nonEmptyLines(out);
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("/ ")))
            return line.mid(1).trimmed();
    }
    return QString();
}

QString BootVersionMgr::fstabMountPointOf(const QString &uuid)
{
    QString out, err;
    // fstab is read by running cat on its path below the system root; if cat fails the mount point
    // is empty.
    if (!Process::spawnCmd(QStringLiteral("cat"), {SysRoot::path(FstabPath)}, out, err))
        return QString();
    const QStringList lines = nonEmptyLines(out);
    for (const QString &line : lines) {
        // A UUID may be part of a longer one (short FAT UUIDs): only the
        // whole source field counts. A comment names no source.
        const QStringList fields = blankSeparatedFields(line);
        // A line with no fields gives an empty source, which matches no non-empty UUID.
        if (fstabSourceUuid(fields.value(0)) != uuid)
            continue;
        // A matching line without a second field gives an empty mount point instead of indexing
        // out of range.
        return fields.size() < 2 ? QString() : fields.at(1);
    }
    return QString();
}

void BootVersionMgr::getKernelAndInitrd(QString &kernel, QString &initrd)
{
    // When /boot is its own partition, the paths are written from that partition's root and carry
    // no /boot prefix.
    const bool separateBoot = isBootSeparatePartition(SysRoot::path(FstabPath));
    const QString kernelPrefix = separateBoot ? QStringLiteral("/vmlinuz-") : QStringLiteral("/boot/vmlinuz-");
    const QString initrdPrefix = separateBoot ? QStringLiteral("/initrd.img-") : QStringLiteral("/boot/initrd.img-");

    QString out, err;
    // If uname fails, kernel and initrd keep their earlier values, which are empty in
    // collectBootVersions.
    if (!Process::spawnCmd(QStringLiteral("uname"), {QStringLiteral("-r")}, out, err))
        return;
    // The release is the first line of uname -r; release R gives /boot/vmlinuz-R and
    // /boot/initrd.img-R, or /vmlinuz-R and /initrd.img-R.
    const QString release = out.split(QLatin1Char('\n')).constFirst();
    kernel = kernelPrefix + release;
    initrd = initrdPrefix + release;
}

bool BootVersionMgr::isBootSeparatePartition(const QString &fstabPath)
{
    QFile file(fstabPath);
    // An fstab that cannot be read counts as having no separate /boot.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        // Only lines whose source starts with UUID= are considered.
        if (!line.startsWith(QLatin1String("UUID=")))
            continue;
        const QStringList fields = blankSeparatedFields(line);
        // Exactly six fields are required: a line with extra fields or without the dump and pass
        // fields does not count.
        if (fields.size() == 6 && fields.at(1) == QLatin1String("/boot"))
            return true;
    }
    return false;
}

bool BootVersionMgr::getMountPointByUUID(const QString &uuid, QString &mountPoint)
{
    // With UUID first and PATH second, a line such as "abcd /dev/sda2" names device /dev/sda2.
    const QStringList args = {QStringLiteral("--output"), QStringLiteral("UUID,PATH")};
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("lsblk"), args, out, err)) {
        qInfo() << Q_FUNC_INFO << ", spawnCmd failed, args =" << args << ", err =" << err;
        return false;
    }

    const QStringList lines = nonEmptyLines(out);
    for (const QString &line : lines) {
        // The UUID column as a whole: a UUID may be part of a longer one.
        const QString listed = blankSeparatedFields(line).value(0);
        if (listed.isEmpty() || listed != uuid)
            continue;
        const QString trimmed = line.trimmed();
        // The device is everything from the first slash on; a line without a slash is used whole.
        const qsizetype slash = trimmed.indexOf(QLatin1Char('/'));
        const QString device = slash < 0 ? trimmed : trimmed.mid(slash);
        // MountTable matches the device exactly and gives its first mount in table order.
        const QString found = MountTable::firstMountPointOf(device);
        if (!found.isEmpty())
            mountPoint = found;
        // Only the first matching line is used; a matched device that is not mounted leaves
        // mountPoint as it was.
        break;
    }
    return true;
}

void BootVersionMgr::collectBootVersions(const QStringList &uuids, QList<BootVersionInfo> &entries)
{
    entries.clear();
    // Without UUIDs, uname is not even run.
    if (uuids.isEmpty())
        return;

    BootVersionInfo common;
    common.scheme = RecoveryScheme;
    // Kernel and initrd come from the running system, looked up once and copied into every entry.
    getKernelAndInitrd(common.kernel, common.initrd);

    for (const QString &uuid : uuids) {
        QString mountPoint;
        // The result is not checked: a device that cannot be listed simply gives no mount point
        // and no entries.
        getMountPointByUUID(uuid, mountPoint);
        if (!mountPoint.isEmpty())
            collectSnapshots(mountPoint, common, entries);
    }
}

void BootVersionMgr::collectSnapshots(const QString &mountPoint, const BootVersionInfo &common,
                                      QList<BootVersionInfo> &entries)
{
    // The mount point found by lsblk is joined with the snapshot directory and read below the
    // system root.
    const QDir snapshotsDir(SysRoot::path(mountPoint + SNAPSHOTS_DIR));
    // Only real directories, without symbolic links, sorted by name ignoring case, so each
    // device's entries come out in that order.
    const QStringList names = snapshotsDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        QByteArray content;
        // A record that is missing, not a regular file or too large skips its snapshot.
        if (!SnapshotRecord::read(snapshotsDir.filePath(name + QStringLiteral("/backup_info.json")), content))
            continue;
        const QJsonObject record = parseJson(QString::fromUtf8(content));
        // The status must be exactly 1; a missing or non-integer status reads as -1 and skips the
        // snapshot.
        if (record.value(QLatin1String("status")).toInt(-1) != 1)
            continue;
        // Each snapshot starts from the common values: a key its record
        // lacks stays empty rather than repeating another snapshot's.
        BootVersionInfo entry = common;
        entry.version = record.value(QLatin1String("backupVersion")).toString();
        entry.display = record.value(QLatin1String("versionDisplay")).toString();
        entry.uuid = record.value(QLatin1String("backupDevUUID")).toString();
        entries.append(entry);
    }
}

QJsonObject BootVersionMgr::parseJson(const QString &text)
{
    QByteArray bytes = text.toLocal8Bit();
    // Everything from the first NUL on is cut off, so bytes after the JSON text do not make
    // parsing fail.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error or a top-level array gives an empty object, whose status then reads as -1 in
    // collectSnapshots.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject();
    return document.object();
}

QString BootVersionMgr::listToJson(const QList<BootVersionInfo> &entries)
{
    QJsonArray list;
    for (const BootVersionInfo &entry : entries)
        list.append(writeBootVersionJson(entry));
    // No entries give {"version_list":[]}.
    const QJsonObject root{{QStringLiteral("version_list"), list}};
    // The compact form has no trailing newline; printBootList adds one.
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}
