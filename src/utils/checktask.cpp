/*
 * Measures whether a system backup, a clone image or a zem restore fits on its destination, and
 * reports the outcome as one JSON object through spaceCheckFinished. The constructor reads the
 * fstab system mount points and the OS major version under the system root. The setters supply the
 * root and destination UUIDs and a destination path. doResult then runs on the task's thread,
 * picks the check by operate type and clears those three inputs afterwards, so every run needs
 * them set again. Directory sizes come from Utils::calculateDirSize, free space from Device, and
 * the static helpers hold the arithmetic.
 */
#include "checktask.h"

#include "device.h"
#include "deviceinfo.h"
#include "fstab.h"
#include "process.h"
#include "sysroot.h"
#include "utils.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// The operate types doResult knows; any other value is reported as unsupported.
const int FullSystemBackup = 5;
const int IncrementalSystemBackup = 6;
const int GhostBackup = 7;
const int ZemFileRestore = 9;

// One GiB expressed in KiB (1024 * 1024). It is the threshold of isLargeDir and the reserve added
// to the clone image's used space.
const qint64 GiBInKiB = 1048576;
// du gets at most ten paths per run, so 23 found files take three runs of 10, 10 and 3.
const int DuPathsPerRun = 10;

// Exclusion patterns name paths of the running system; du matches them
// against the paths it walks, which carry the root prefix.
QStringList underRoot(const QStringList &patterns)
{
    QStringList prefixed;
    for (const QString &pattern : patterns)
        prefixed.append(SysRoot::prefix() + pattern);
    return prefixed;
}

QString gibText(qint64 kib)
{
    return QString::number(kib / 1048576.0, 'g');
}

// The first field of each "size<TAB>path" line of du's output, in KiB.
quint64 sumDuOutput(const QString &out)
{
    // Lines without exactly one tab are skipped, and a first field that is no number adds 0. For
    // example, "2048\t/a.iso" adds 2048.
    quint64 sum = 0;
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 2)
            sum += fields.first().trimmed().toULongLong();
    }
    return sum;
}

} // namespace

// With operate type -1, doResult reports the check as unsupported.
CheckTask::CheckTask()
    : CheckTask(-1, -1)
{
}

CheckTask::CheckTask(int opType, int recoveryType)
    : m_opType(opType)
    , m_recoveryType(recoveryType)
{
    // The return value tells whether this is a full-disk install. The mount points are kept for
    // the tarrow measurement of the full backup check.
    m_isFullDiskInstall = Device::getFstabSystemMountPoints(SysRoot::path(QStringLiteral("/etc/fstab")),
                                                            m_fstabMountPoints);
    // The major version picks the data directory whose tarrow is counted: 20 gives /data, 23 gives
    // /persistent.
    m_osMajorVer = Utils::getOSMajorVersion(SysRoot::path(QStringLiteral("/etc/os-version")));
}

CheckTask::~CheckTask() = default;

// There are no arguments to build; the check itself happens in doResult.
bool CheckTask::buildArgumentsForBackup()
{
    return true;
}

bool CheckTask::buildArgumentsForRestore(const QString &)
{
    return true;
}

void CheckTask::setRootUUID(const QString &uuid)
{
    m_rootUUID = uuid;
}

void CheckTask::setDestUUID(const QString &uuid)
{
    m_destUUID = uuid;
}

void CheckTask::setDestPath(const QString &path)
{
    m_destPath = path;
}

// One GiB of free space is enough for an incremental backup, whatever it contains.
bool CheckTask::incrementalFits(quint64 availableBytes)
{
    return availableBytes >= GiB;
}

// A GiB of reserve plus /opt, /var, tarrow and the root's used space. For example, 2 GiB + 1 GiB +
// 0 + 10 GiB plus the reserve needs 14 GiB.
quint64 CheckTask::fullBackupNeed(quint64 optBytes, quint64 varBytes, quint64 tarrowBytes, quint64 rootUsedBytes)
{
    return GiB + optBytes + varBytes + tarrowBytes + rootUsedBytes;
}

// The byte count is floored to KiB and must exceed one GiB strictly, so exactly 1 GiB is not
// large.
bool CheckTask::isLargeDir(quint64 bytes)
{
    return bytes / 1024 > quint64(GiBInKiB);
}

// A mutable system estimates 37% of the used KiB. An immutable one weights sysroot 0.3, persistent
// 0.27, var 0.35 and the remainder 0.2. With used 100, s 40, p 20 and v 10, that is 12 + 6 + 5.4 +
// 3.5 = 26.9, truncated to 26. A directory missing from dirKib counts 0.
qint64 CheckTask::ghostImageKib(bool immutable, qint64 usedKib, const QMap<QString, quint64> &dirKib)
{
    if (!immutable)
        return qint64(0.37 * double(usedKib));
    const double s = double(dirKib.value(QStringLiteral("sysroot")));
    const double p = double(dirKib.value(QStringLiteral("persistent")));
    const double v = double(dirKib.value(QStringLiteral("var")));
    qInfo() << "sysrootSize: " << s << ", persistentSize: " << p << ", varSize: " << v;
    return qint64(0.3 * s + 0.2 * (double(usedKib) - s - p - v) + 0.27 * p + 0.35 * v);
}

// The total KiB in bytes minus the existing system backups, clamped at 0. With 10 GiB total and 12
// GiB of backups, the result is 0.
quint64 CheckTask::ghostRequiredBytes(qint64 totalKib, quint64 systemBackupBytes)
{
    const double required = double(totalKib) * 1024.0 - double(systemBackupBytes);
    return required > 0 ? quint64(required) : 0;
}

void CheckTask::doResult()
{
    switch (m_opType) {
    case FullSystemBackup:
        checkFullSystemBackupSpace();
        break;
    case IncrementalSystemBackup:
        checkIncSystemBackupSpace();
        break;
    case GhostBackup:
        checkGhostBackupSpace();
        break;
    case ZemFileRestore:
        checkZemFileUseSpace();
        break;
    default:
        reportUnsupported(QStringLiteral("space check of operate type %1 is not supported").arg(m_opType));
        break;
    }
    // The inputs are cleared after every check, whichever branch ran.
    m_rootUUID = QString();
    m_destUUID = QString();
    m_destPath = QString();
}

// The uuid reported is always the destination's, and recoveryType echoes the constructor's value.
void CheckTask::reportResult(int errCode, quint64 backupSizeBytes, int liveFlag, const QString &errMsg)
{
    QJsonObject result;
    result.insert(QStringLiteral("errCode"), errCode);
    result.insert(QStringLiteral("backupSizeBytes"), qint64(backupSizeBytes));
    result.insert(QStringLiteral("liveFlag"), liveFlag);
    result.insert(QStringLiteral("errMsg"), errMsg);
    result.insert(QStringLiteral("uuid"), m_destUUID);
    result.insert(QStringLiteral("recoveryType"), m_recoveryType);
    Q_EMIT spaceCheckFinished(result);
}

void CheckTask::reportUnsupported(const QString &errMsg)
{
    qWarning() << "CheckTask:" << errMsg;
    reportResult(UnsupportedCheck, 0, 0, errMsg);
}

void CheckTask::checkIncSystemBackupSpace()
{
    // Only recovery types 0, 1 and 5 have an incremental check.
    if (m_recoveryType != 0 && m_recoveryType != 1 && m_recoveryType != 5) {
        reportUnsupported(
            QStringLiteral("incremental backup space check of recovery type %1 is not supported").arg(m_recoveryType));
        return;
    }
    if (m_destUUID.isEmpty()) {
        reportResult(MissingInput, 0, 0, QStringLiteral("destUUID is empty"));
        return;
    }
    Device dest(m_destUUID);
    Device::updateSpaceInfo();
    const QSharedPointer<DeviceInfo> info = dest.getDeviceInfo();
    if (!info) {
        reportResult(NoDeviceInfo, 0, 0, QString());
        return;
    }
    if (incrementalFits(info->fsAvail)) {
        reportResult(EnoughSpace, 0, 0, QString());
        return;
    }
    qCritical() << "increment backup Insufficient disk space, available = " << info->fsAvail;
    // When space is short, the size reported is the single GiB that incrementalFits demands.
    reportResult(InsufficientSpace, GiB, 0, QString());
}

void CheckTask::checkFullSystemBackupSpace()
{
    // The full check exists for recovery type 0 only.
    if (m_recoveryType != 0) {
        reportUnsupported(
            QStringLiteral("full backup space check of recovery type %1 is not supported").arg(m_recoveryType));
        return;
    }
    if (m_rootUUID.isEmpty() || m_destUUID.isEmpty()) {
        reportResult(MissingInput, 0, 0, QString());
        return;
    }

    // The helper clears err before every measurement, so later reports carry what the last
    // measurement left.
    QString err;
    quint64 optSize = 0;
    if (!getSystemBackupDirSizeBytes(m_rootUUID, m_destUUID, SysRoot::path(QStringLiteral("/opt")), {}, optSize,
                                     err)) {
        qCritical() << "checkFullSystemBackupSpace: calculateDirSize /opt failed ";
        reportResult(MeasureFailed, 0, 0, err);
        return;
    }
    quint64 varSize = 0;
    // The contents of /var/run and /var/cache are left out, with the root prefix so du matches
    // them.
    const QStringList varExcludes = underRoot({QStringLiteral("/var/run/*"), QStringLiteral("/var/cache/*")});
    if (!getSystemBackupDirSizeBytes(m_rootUUID, m_destUUID, SysRoot::path(QStringLiteral("/var")), varExcludes,
                                     varSize, err)) {
        qCritical() << "checkFullSystemBackupSpace: calculateDirSize /var failed";
        reportResult(MeasureFailed, 0, 0, err);
        return;
    }

    quint64 tarrowSize = 0;
    // tarrow is counted only on a full-disk install, when the version's data directory is an fstab
    // mount point and tarrow exists there. Any other OS version leaves dataDir empty and tarrow at
    // 0.
    if (m_isFullDiskInstall) {
        QString dataDir;
        if (m_osMajorVer == 20)
            dataDir = QStringLiteral("/data");
        else if (m_osMajorVer == 23)
            dataDir = QStringLiteral("/persistent");
        if (!dataDir.isEmpty() && m_fstabMountPoints.contains(dataDir)) {
            const QString dir = SysRoot::path(dataDir + QStringLiteral("/tarrow"));
            if (QFileInfo::exists(dir)
                && !getSystemBackupDirSizeBytes(m_rootUUID, m_destUUID, dir, {}, tarrowSize, err)) {
                qCritical() << "checkFullSystemBackupSpace: calculateDirSize " + dir + " failed ";
                reportResult(MeasureFailed, 0, 0, err);
                return;
            }
        }
    }
    qWarning() << "m_osMajorVer=" << m_osMajorVer << ", tarrowDirSizeBytes=" << tarrowSize;

    Device root(m_rootUUID);
    Device::updateSpaceInfo();
    const QSharedPointer<DeviceInfo> rootInfo = root.getDeviceInfo();
    if (!rootInfo) {
        reportResult(NoDeviceInfo, 0, 0, err);
        return;
    }
    const quint64 need = fullBackupNeed(optSize, varSize, tarrowSize, rootInfo->fsUsed);

    // When the backup goes to the root device itself, the root's free space must hold the whole
    // need; otherwise the destination's free space must.
    if (m_rootUUID == m_destUUID) {
        if (rootInfo->fsAvail < need) {
            qCritical() << "root Insufficient disk space, available = " << rootInfo->fsAvail;
            reportResult(InsufficientSpace, need, 0, err);
        } else {
            reportResult(EnoughSpace, 0, 0, err);
        }
        return;
    }

    Device dest(m_destUUID);
    Device::updateSpaceInfo();
    const QSharedPointer<DeviceInfo> destInfo = dest.getDeviceInfo();
    if (!destInfo) {
        reportResult(NoDeviceInfo, 0, 0, err);
        return;
    }
    if (destInfo->fsAvail >= need) {
        reportResult(EnoughSpace, 0, 0, err);
        return;
    }
    qCritical() << "backup Insufficient disk space, available = " << destInfo->fsAvail
                << ", backupSizeBytes = " << need;
    reportResult(InsufficientSpace, need, 0, err);
}

// Both UUIDs are ignored; only the directory and its excludes are measured.
bool CheckTask::getSystemBackupDirSizeBytes(const QString &rootUUID, const QString &destUUID, const QString &dir,
                                            const QStringList &excludes, quint64 &size, QString &err)
{
    Q_UNUSED(rootUUID)
    Q_UNUSED(destUUID)
    err.clear();
    if (Utils::calculateDirSize(dir, excludes, size, err, false))
        return true;
    qCritical() << "getBackupDirSizeBytes: calc dir: " + dir + " failed, errMsg = " + err;
    return false;
}

void CheckTask::checkGhostBackupSpace()
{
    // The clone check needs both a destination UUID and a destination path.
    if (m_destUUID.isEmpty() || m_destPath.isEmpty()) {
        reportResult(MissingInput, 0, 0, QStringLiteral("destUUID or m_destPath is empty"));
        return;
    }

    QStringList mountPoints;
    QStringList bindMounts;
    const FSTabInfoList fstab = FSTab::getFSTabInfo(SysRoot::path(QStringLiteral("/etc/fstab")));
    // An fstab device written with "=" (such as UUID=...) adds its mount point to the search for
    // incompressible files. An entry whose options contain "bind" adds its mount point to the
    // sizes subtracted from the used space.
    for (const QSharedPointer<FSTabInfo> &entry : fstab) {
        if (entry->device.isEmpty())
            continue;
        if (entry->device.contains(QLatin1Char('=')))
            mountPoints.append(entry->mountPoint);
        if (entry->options.contains(QLatin1String("bind")))
            bindMounts.append(entry->mountPoint);
    }

    QMap<QString, quint64> dirKib;
    // The used space of the top-level directories, plus one GiB of reserve in KiB.
    const qint64 usedKib = getUsedSpace(bindMounts, dirKib) + GiBInKiB;

    // available stays 0 when no dm or part device with that UUID has a nonzero filesystem size.
    // The final check then reports insufficient space, since 0 is never greater than required.
    quint64 available = 0;
    const DeviceInfoList devices = Device::getDeviceInfoList();
    for (const QSharedPointer<DeviceInfo> &device : devices) {
        if (device->uuid == m_destUUID && (device->type == QLatin1String("dm") || device->type == QLatin1String("part"))
            && device->fsSize != 0) {
            available = device->fsAvail;
            break;
        }
    }

    const quint64 incompressKib = getIncompressFileSize(mountPoints);
    quint64 sysBackupBytes = 0;
    QString backupErr;
    // When the backups cannot be measured they count as 0, which leaves the requirement at its
    // largest.
    if (!Utils::getAllSystemBackupSize(sysBackupBytes, backupErr))
        qWarning() << "checkGhostBackupSpace: the system backups could not be measured, counted as 0:" << backupErr;
    qInfo() << "usedDevKib: " << usedKib << ", systemBackupSize: " << sysBackupBytes
            << ", incompressFileSize: " << incompressKib;

    const qint64 ghostKib = ghostImageKib(Utils::isImmutableSystem(), usedKib, dirKib);
    // Used space with reserve, plus incompressible files, plus the estimated image, all in KiB.
    const qint64 totalKib = usedKib + qint64(incompressKib) + ghostKib;
    qInfo() << QStringLiteral("totalUsedKib: %1 (%2 Gib), usedDevKib: %3 (%4 Gib), ghostFileSize: %5 (%6 Gib)")
                   .arg(totalKib)
                   .arg(gibText(totalKib))
                   .arg(usedKib)
                   .arg(gibText(usedKib))
                   .arg(ghostKib)
                   .arg(gibText(ghostKib));

    const quint64 required = ghostRequiredBytes(totalKib, sysBackupBytes);
    qWarning() << "availableBytes is : " << available << ", sysBackupSize: " << sysBackupBytes
               << ", diff: " << qint64(required) - qint64(available);
    // Free space must exceed the requirement strictly; equal values report insufficient space. The
    // required size is reported either way.
    reportResult(available > required ? EnoughSpace : InsufficientSpace, required, 0, QString());
}

// Sums the top-level directories of the root in KiB, skipping the listed pseudo and removable
// trees, then subtracts the given mount points. Measurement failures are not checked. Only
// directories above one GiB enter dirKib, keyed by bare name, which ghostImageKib reads as
// "sysroot", "persistent" and "var".
qint64 CheckTask::getUsedSpace(const QStringList &subtract, QMap<QString, quint64> &dirKib)
{
    dirKib.clear();
    QStringList skip{QStringLiteral("/media"), QStringLiteral("/cdrom"), QStringLiteral("/dev"),
                     QStringLiteral("/proc"),  QStringLiteral("/run"),   QStringLiteral("/mnt"),
                     QStringLiteral("/sys"),   QStringLiteral("/tmp")};
    const QString root = SysRoot::path(QStringLiteral("/"));
    const QString rootCanonical = QFileInfo(root).canonicalFilePath();
    const QString mediaCanonical = QFileInfo(SysRoot::path(QStringLiteral("/media"))).canonicalFilePath();
    const QString varMedia = rootCanonical == QLatin1String("/") ? QStringLiteral("/var/media")
                                                                 : rootCanonical + QStringLiteral("/var/media");
    // When /media resolves into var/media under the root, /var is measured without media, mnt,
    // core dumps and the journal.
    const bool mediaUnderVar = mediaCanonical.startsWith(varMedia);
    if (mediaUnderVar)
        skip << QStringLiteral("/var/media") << QStringLiteral("/var/mnt");

    qint64 sumKib = 0;
    // Hidden directories are included, and the order is by name.
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString path = QLatin1Char('/') + name;
        if (skip.contains(path))
            continue;
        QStringList excludes;
        if (mediaUnderVar && name == QLatin1String("var"))
            excludes = underRoot({QStringLiteral("/var/media/*"), QStringLiteral("/var/mnt/*"),
                                  QStringLiteral("/var/lib/systemd/coredump/*"), QStringLiteral("/var/log/journal/*")});
        quint64 size = 0;
        QString err;
        Utils::calculateDirSize(SysRoot::path(path), excludes, size, err, false);
        if (isLargeDir(size))
            dirKib.insert(name, size / 1024);
        // Each directory's bytes are floored to KiB before they are added.
        sumKib += qint64(size / 1024);
        qInfo() << "usedDevkBytes: " << sumKib << ", dirSizeBytes: " << size;
    }

    for (const QString &dir : subtract) {
        quint64 size = 0;
        QString err;
        Utils::calculateDirSize(SysRoot::path(QLatin1Char('/') + dir), {}, size, err, false);
        sumKib -= qint64(size / 1024);
    }
    return sumKib;
}

quint64 CheckTask::getIncompressFileSize(const QStringList &mountPoints)
{
    QStringList files;
    for (const QString &mountPoint : mountPoints) {
        // "none" and "/" are skipped, so the whole root is never searched.
        if (mountPoint == QLatin1String("none") || mountPoint == QLatin1String("/"))
            continue;
        QString out;
        QString err;
        const QStringList args{SysRoot::path(mountPoint), QStringLiteral("-name"), QStringLiteral("*.iso"),
                               QStringLiteral("-o"), QStringLiteral("-name"), QStringLiteral("*.zip"),
                               QStringLiteral("-o"), QStringLiteral("-name"), QStringLiteral("*.yimg")};
        // A failed find or an empty output skips that mount point.
        if (!Process::spawnCmd(QStringLiteral("find"), args, out, err) || out.isEmpty())
            continue;
        files += out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    quint64 sumKib = 0;
    // Each batch takes the next ten paths; mid clips the last batch to what is left.
    for (qsizetype first = 0; first < files.size(); first += DuPathsPerRun) {
        QString out;
        QString err;
        // A batch whose du fails adds nothing.
        if (Process::spawnCmd(QStringLiteral("du"), files.mid(first, DuPathsPerRun), out, err))
            sumKib += sumDuOutput(out);
    }
    return sumKib;
}

// Adds totalReadableDataSize of every readable *.zem file directly in dir. A file whose size
// cannot be read adds nothing.
quint64 CheckTask::getZemReadableSize(const QString &dir)
{
    quint64 readable = 0;
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("*.zem")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        QJsonObject info;
        QString err;
        if (Utils::getZemFileTotalSize(file.absoluteFilePath(), info, err))
            readable += info.value(QStringLiteral("totalReadableDataSize")).toVariant().toULongLong();
    }
    return readable;
}

// This report always carries errCode 0. A missing mount point shows only as an empty imgFilePath.
void CheckTask::checkZemFileUseSpace()
{
    QJsonObject result;
    result.insert(QStringLiteral("errCode"), 0);
    result.insert(QStringLiteral("operateType"), m_opType);
    result.insert(QStringLiteral("zemFilePath"), m_destPath);

    const quint64 readable = getZemReadableSize(m_destPath);
    QString imgDir;
    // Looks for a mount point with room for the readable size plus the zem reserve; imgDir stays
    // empty when none is found.
    Device::findMountPointForSpace(readable, imgDir, ZemReserveBytes, false);
    if (!imgDir.isEmpty()) {
        imgDir += QStringLiteral("/zemFileRestore");
        // Creates the zemFileRestore directory below the chosen mount point so the restore can
        // write there.
        QDir().mkpath(imgDir);
    }
    // Callers hand the path on to a command line as one quoted word.
    if (imgDir.contains(QLatin1Char(' ')))
        imgDir = QStringLiteral("\"%1\"").arg(imgDir);
    qWarning() << "checkZemFileUseSpace, end imgFilePath = " << imgDir;
    result.insert(QStringLiteral("imgFilePath"), imgDir);
    Q_EMIT spaceCheckFinished(result);
}
