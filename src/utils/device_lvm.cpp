// The logical volume manager's tools, and mounting a partition.

#include "device.h"

#include "process.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// The text between the first and the second ":" of a "-c" line of the LVM
// display tools (to the end when there is no second one).
QString secondColonField(const QString &line)
{
    // For example, "/dev/sda2:vg0:..." gives "vg0". A line with no ":" gives an empty field.
    return line.section(QLatin1Char(':'), 1, 1);
}

// MiB per unit word of vgdisplay's sizes; a word it does not know is taken
// as its default, MiB.
double mibPerUnit(const QString &unit)
{
    // Only the first letter is compared, case-insensitively, so "GiB", "GB" and "g" all give 1024.
    // In the same way, "MiB" falls through to 1.0.
    const QString word = unit.toLower();
    if (word.startsWith(QLatin1Char('k')))
        return 1.0 / 1024.0;
    if (word.startsWith(QLatin1Char('g')))
        return 1024.0;
    if (word.startsWith(QLatin1Char('t')))
        return 1024.0 * 1024.0;
    if (word.startsWith(QLatin1Char('p')))
        return 1024.0 * 1024.0 * 1024.0;
    // Byte units are tested after the prefix letters, so "b" and "bytes" both map to 1/1048576
    // MiB.
    if (word == QLatin1String("b") || word.startsWith(QLatin1String("byte")))
        return 1.0 / (1024.0 * 1024.0);
    return 1.0;
}

// The volume groups with a physical volume on one of @p devicePaths, each
// once, in the order found. A volume in no group has nothing to remove.
QStringList volumeGroupsOnDevices(const QStringList &devicePaths, const QMap<QString, QString> &pvToVg)
{
    QStringList groups;
    for (const QString &device : devicePaths) {
        for (auto it = pvToVg.begin(); it != pvToVg.end(); ++it) {
            // Pairs every device with every physical volume via isOnDevice. Groups with an empty
            // name are skipped, and groups.contains prevents duplicates.
            if (Device::isOnDevice(it.key(), device) && !it.value().isEmpty() && !groups.contains(it.value()))
                groups.append(it.value());
        }
    }
    return groups;
}

} // namespace

bool Device::isOnDevice(const QString &path, const QString &devicePath)
{
    // An empty device path never matches, which also makes devicePath.back() below safe to call.
    if (devicePath.isEmpty() || !path.startsWith(devicePath))
        return false;
    // Partitions of a disk whose name ends in a digit carry a "p"
    // (nvme0n1p2, mmcblk0p1), others only the number (sda2).
    const QString rest = path.mid(devicePath.size());
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression pNumber(QStringLiteral("^p[0-9]+$"));
    // An empty remainder means the path is the device itself. For /dev/sda, "/dev/sda2" leaves
    // "2", which matches, while "/dev/sdab" leaves "b", which does not. For /dev/nvme0n1,
    // "/dev/nvme0n1p2" leaves "p2", which matches.
    return rest.isEmpty() || rest.contains(devicePath.back().isDigit() ? pNumber : number);
}

bool Device::isVolumeOfGroup(const QString &lvName, const QString &vgName)
{
    // Device-mapper names join group and volume with one hyphen and double
    // the hyphens inside each, so "vg" never takes "vg0-data".
    QString prefix = vgName;
    // For example, group "my-vg" gives the prefix "my--vg-", which matches "my--vg-root".
    prefix.replace(QLatin1Char('-'), QLatin1String("--"));
    prefix.append(QLatin1Char('-'));
    // An empty group name never matches; otherwise its prefix would be just "-".
    return !vgName.isEmpty() && lvName.startsWith(prefix);
}

bool Device::lvRemove(const QString &lvPath)
{
    QString out, err;
    // The arguments are passed as a list, and "--yes" answers lvremove's confirmation prompt.
    if (!Process::spawnCmd(QStringLiteral("lvremove"), {lvPath, QStringLiteral("--yes")}, out, err)) {
        qCritical() << "Device::lvRemove failed, error = " << err;
        return false;
    }
    // Any text on stderr counts as failure, even when the command itself ran.
    if (!err.isEmpty()) {
        qCritical() << "Device::lvRemove error = " << err;
        return false;
    }
    return true;
}

bool Device::vgRemove(const QString &vgName)
{
    // This string is used only in the log message; the command actually run is built from the
    // argument list.
    const QString command = QStringLiteral("vgremove %1 --yes").arg(vgName);
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("vgremove"), {vgName, QStringLiteral("--yes")}, out, err)) {
        qCritical() << "Device::vgRemove failed, cmd = " << command << ", error = " << err;
        return false;
    }
    if (!err.isEmpty()) {
        qCritical() << "Device::vgRemove error = " << err;
        return false;
    }
    return true;
}

bool Device::getLVMPESize(const QString &vgName, qint64 &peSize, QString &error)
{
    // peSize is reset first, so it stays 0 if the command fails or no "PE " line is found. Finding
    // no such line still returns true.
    peSize = 0;
    QString out;
    if (!Process::spawnCmd(QStringLiteral("vgdisplay"), {vgName}, out, error)) {
        qWarning() << "getLVMPESize failed, err: " << error;
        return false;
    }

    // "  PE Size               4.00 MiB"; "Alloc PE / Size" and "Free  PE /
    // Size" begin with other words.
    static const QRegularExpression sizePattern(QStringLiteral("(\\d+\\.\\d+|(\\d+))\\s*([A-Za-z]*)"));
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        // This is a cheap filter applied before trimming each line.
        if (!rawLine.contains(QLatin1String("PE")) || !rawLine.contains(QLatin1String("Size")))
            continue;
        const QString line = rawLine.trimmed();
        if (!line.startsWith(QLatin1String("PE ")))
            continue;
        // Group 1 is the first number and group 3 is its unit. "PE Size 4.00 MiB" gives 4.00 × 1.0
        // = 4, so the result is in whole MiB, and "512.00 KiB" truncates to 0.
        const QRegularExpressionMatch match = sizePattern.match(line);
        if (match.hasMatch())
            peSize = static_cast<qint64>(match.captured(1).toDouble() * mibPerUnit(match.captured(3)));
        // Only the first "PE " line is used, whether or not the pattern matched.
        break;
    }
    qInfo() << "vgName: " << vgName << "  PE Size:" << peSize;
    return true;
}

bool Device::getLvPathsByVgName(const QString &vgName, QStringList &lvPaths)
{
    lvPaths.clear();
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("lvdisplay"), {QStringLiteral("-c")}, out, err)) {
        qCritical() << "Device::getLvPathByVgName failed, error = " << err;
        return false;
    }
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        // The first field is the volume's path. The second field must equal vgName exactly, and
        // lines whose first field does not start with /dev/ are skipped.
        const QString path = line.section(QLatin1Char(':'), 0, 0);
        if (path.startsWith(QLatin1String("/dev/")) && secondColonField(line) == vgName)
            lvPaths.append(path);
    }
    return true;
}

bool Device::getPvDisplay(QMap<QString, QString> &pvToVg)
{
    pvToVg.clear();
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("pvdisplay"), {QStringLiteral("-c")}, out, err)) {
        qCritical() << "Device::getPvDisplay failed, error = " << err;
        return false;
    }
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        const QString path = line.section(QLatin1Char(':'), 0, 0);
        // Keys are physical-volume paths, so a repeated path keeps its last line. A volume in no
        // group is stored with an empty name.
        if (path.startsWith(QLatin1String("/dev/")))
            pvToVg.insert(path, secondColonField(line));
    }
    return true;
}

bool Device::getVGNames(QStringList &names)
{
    names.clear();
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("vgdisplay"), {QStringLiteral("-c")}, out, err)) {
        qCritical() << "Device::getVGNames failed, error = " << err;
        return false;
    }
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        names.append(line.trimmed().section(QLatin1Char(':'), 0, 0));
    return true;
}

bool Device::removeLVsOnDevices(const QStringList &devicePaths, const QMap<QString, QString> &pvToVg)
{
    // Groups come from the caller's pvToVg map, for example one filled by getPvDisplay.
    const QStringList groups = volumeGroupsOnDevices(devicePaths, pvToVg);
    for (const QString &group : groups) {
        QStringList lvPaths;
        if (!getLvPathsByVgName(group, lvPaths))
            return false;
        for (const QString &lvPath : std::as_const(lvPaths)) {
            // Stops at the first failure, and volumes removed before it stay removed.
            if (!lvRemove(lvPath))
                return false;
        }
    }
    return true;
}

bool Device::removeVGsOnDevices(const QStringList &devicePaths, const QMap<QString, QString> &pvToVg)
{
    const QStringList groups = volumeGroupsOnDevices(devicePaths, pvToVg);
    // Stops at the first group that fails to be removed.
    for (const QString &group : groups) {
        if (!vgRemove(group))
            return false;
    }
    return true;
}

bool Device::renameConflictingVGs(const QStringList &existingNames, QMap<QString, QString> &newNames)
{
    // The counter is shared across all entries, so two conflicting keys get different names. For
    // example, with existing {"vg0", "group1"}, the key "vg0" gets "group2".
    int counter = 1;
    bool renamed = false;
    for (auto it = newNames.begin(); it != newNames.end(); ++it) {
        // QMap iterates in key order, and only keys found in existingNames are given new values.
        if (!existingNames.contains(it.key()))
            continue;
        QString name;
        do {
            name = QStringLiteral("group%1").arg(counter++);
        } while (existingNames.contains(name));
        it.value() = name;
        renamed = true;
    }
    return renamed;
}

bool Device::umount()
{
    // Only a device with info whose type is "part" can be unmounted; anything else gives false.
    if (!m_info || m_info->type != QLatin1String("part"))
        return false;
    // A partition with no recorded mount point counts as already unmounted, and no command is run.
    if (m_info->mountPoint.isEmpty())
        return true;
    QString out, err;
    const bool ok = Process::spawnCmd(QStringLiteral("umount"), {m_info->mountPoint}, out, err);
    // The cached mount point is cleared only on success, so a failed umount keeps it.
    if (ok)
        m_info->mountPoint.clear();
    return ok;
}

bool Device::mount(const QString &mountPoint)
{
    if (!m_info || m_info->type != QLatin1String("part"))
        return false;
    // Refuses when the partition is recorded as mounted somewhere else. If it is recorded at the
    // same point, mount is still run again.
    if (!m_info->mountPoint.isEmpty() && m_info->mountPoint != mountPoint)
        return false;
    QString out, err;
    const bool ok = Process::spawnCmd(QStringLiteral("mount"), {m_info->devicePath, mountPoint}, out, err);
    if (ok)
        m_info->mountPoint = mountPoint;
    return ok;
}
