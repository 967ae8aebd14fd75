// Device records and the process-wide device cache.

#include "device.h"

#include "mapperlink.h"
#include "process.h"
#include "utils.h"

#include <QGlobalStatic>
#include <QHash>
#include <QRegularExpression>

namespace {

// The one process-wide cache. It has no lock: only the worker tasks and the
// free-space search fill it, one thread at a time.
Q_GLOBAL_STATIC(DeviceInfoList, deviceCache)

const QStringList LsblkColumns = {
    QStringLiteral("NAME"),     QStringLiteral("KNAME"),     QStringLiteral("LABEL"),
    QStringLiteral("UUID"),     QStringLiteral("TYPE"),      QStringLiteral("FSTYPE"),
    QStringLiteral("SIZE"),     QStringLiteral("FSSIZE"),    QStringLiteral("FSUSED"),
    QStringLiteral("FSAVAIL"),  QStringLiteral("LOG-SEC"),   QStringLiteral("PHY-SEC"),
    QStringLiteral("MOUNTPOINT"), QStringLiteral("MODEL"),   QStringLiteral("RO"),
    QStringLiteral("HOTPLUG"),  QStringLiteral("MAJ:MIN"),   QStringLiteral("PARTLABEL"),
    QStringLiteral("PARTUUID"), QStringLiteral("PKNAME"),    QStringLiteral("PATH"),
    QStringLiteral("VENDOR"),   QStringLiteral("SERIAL"),    QStringLiteral("REV"),
    QStringLiteral("ROTA"),
};

// One capture group per column, in the order of LsblkColumns. lsblk 2.37
// writes the keys as shell variable names (MAJ_MIN, LOG_SEC, PHY_SEC),
// other versions as the column names (MAJ:MIN, LOG-SEC, PHY-SEC).
QRegularExpression makeLsblkPairsPattern()
{
    QStringList pieces;
    for (const QString &column : LsblkColumns) {
        QString key = column;
        // Each separator becomes a class of both spellings: "MAJ:MIN" turns into the key
        // MAJ[_:]MIN and "LOG-SEC" into LOG[_-]SEC, so one pattern reads either form of the
        // output.
        key.replace(QLatin1Char(':'), QStringLiteral("[_:]")).replace(QLatin1Char('-'), QStringLiteral("[_-]"));
        QString group = QStringLiteral("(.*)");
        // RO and HOTPLUG capture only digits and MAJ:MIN only digits and colons; every other
        // column takes any text between its quotes.
        if (column == QLatin1String("RO") || column == QLatin1String("HOTPLUG"))
            group = QStringLiteral("([0-9]+)");
        else if (column == QLatin1String("MAJ:MIN"))
            group = QStringLiteral("([0-9:]+)");
        pieces.append(key + QStringLiteral("=\"") + group + QLatin1Char('"'));
    }
    // The pieces are joined by single blanks in column order, so a line matches only when it
    // carries every column in exactly this order.
    return QRegularExpression(pieces.join(QLatin1Char(' ')));
}

quint64 readBytes(const QString &text)
{
    // No ok flag is checked: empty or non-numeric text reads as 0 bytes.
    return text.trimmed().toULongLong();
}

int readInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // An unparsable or empty value gives -1, which marks a missing number in the record (for
    // example an empty ROTA).
    return ok ? value : -1;
}

QString normalisedFsType(const QString &text)
{
    // Lowercased before the compare, so "crypto_LUKS" becomes "luks" and "LVM2_member" becomes
    // "lvm2"; other types pass through lowercased.
    const QString fsType = text.trimmed().toLower();
    if (fsType == QLatin1String("crypto_luks"))
        return QStringLiteral("luks");
    if (fsType == QLatin1String("lvm2_member"))
        return QStringLiteral("lvm2");
    return fsType;
}

void readDeviceNumbers(DeviceInfo &info, const QString &text)
{
    info.majMin = text.trimmed();
    // "8:1" gives major 8 and minor 1. Text without a colon puts the same value in both, and that
    // value is -1 when it is not a number.
    const int colon = info.majMin.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        info.major = info.minor = readInt(info.majMin);
        return;
    }
    info.major = readInt(info.majMin.left(colon));
    info.minor = readInt(info.majMin.mid(colon + 1));
}

void makeAliasPaths(DeviceInfo &info)
{
    // An empty field gets no alias path, so the path stays empty.
    if (!info.uuid.isEmpty())
        info.byUuidPath = QStringLiteral("/dev/disk/by-uuid/%1").arg(info.uuid);
    if (!info.label.isEmpty())
        info.byLabelPath = QStringLiteral("/dev/disk/by-label/%1").arg(info.label);
    if (!info.partUuid.isEmpty())
        info.byPartUuidPath = QStringLiteral("/dev/disk/by-partuuid/%1").arg(info.partUuid);
    if (!info.partLabel.isEmpty())
        info.byPartLabelPath = QStringLiteral("/dev/disk/by-partlabel/%1").arg(info.partLabel);
}

QSharedPointer<DeviceInfo> recordFromMatch(const QRegularExpressionMatch &match)
{
    auto info = QSharedPointer<DeviceInfo>::create();
    // The lambda trims its capture. The type and the numeric columns take the raw capture because
    // their readers trim for themselves, and partLabel is stored untrimmed.
    auto text = [&match](int group) { return match.captured(group).trimmed(); };

    info->name = text(1);
    info->kname = text(2);
    info->label = text(3);
    info->uuid = text(4);
    info->type = text(5);
    info->fsType = normalisedFsType(match.captured(6));
    info->size = readBytes(match.captured(7));
    info->fsSize = readBytes(match.captured(8));
    info->fsUsed = readBytes(match.captured(9));
    info->fsAvail = readBytes(match.captured(10));
    info->logSec = readBytes(match.captured(11));
    info->phySec = readBytes(match.captured(12));
    info->mountPoint = Utils::userVisibleMountPoint(text(13));
    info->model = text(14);
    info->readOnly = text(15) == QLatin1String("1");
    info->hotplug = text(16) == QLatin1String("1");
    readDeviceNumbers(*info, match.captured(17));
    info->partLabel = match.captured(18);
    info->partUuid = text(19);
    info->pkname = text(20);
    info->path = text(21);
    info->vendor = text(22);
    info->serial = text(23);
    info->rev = text(24);
    info->rota = readInt(text(25));

    // The device path is built from the kernel name, not taken from the PATH column.
    info->devicePath = QStringLiteral("/dev/%1").arg(info->kname);
    makeAliasPaths(*info);
    return info;
}

// The model line of smartctl -i, or the MODEL column when smartctl fails.
// Returns false when smartctl succeeded without a model line.
bool readDiskModel(const DeviceInfo &disk, QString &model)
{
    QString out, err;
    // When smartctl fails, the MODEL column is used and true is returned. When it succeeds, @p
    // model changes only if a model line is found.
    if (!Process::spawnCmd(QStringLiteral("smartctl"), {QStringLiteral("-i"), disk.devicePath}, out,
                           err)) {
        model = disk.model;
        return true;
    }
    bool found = false;
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("Device Model:"))
            || line.contains(QLatin1String("Model Number:"))) {
            // Takes the text after the line's last colon. When several lines match, the last one
            // wins.
            model = line.mid(line.lastIndexOf(QLatin1Char(':')) + 1).trimmed();
            found = true;
        }
    }
    return found;
}

// A disk's model comes from smartctl; a device listed after its disk takes
// the disk's model through its parent kernel name.
void fillDiskModels(const DeviceInfoList &list)
{
    QHash<QString, QString> modelByDisk;
    for (const QSharedPointer<DeviceInfo> &info : list) {
        if (info->type == QLatin1String("disk")) {
            QString model;
            // A disk whose smartctl output had no model line is left out of the map, so the
            // devices below it get no model either.
            if (readDiskModel(*info, model)) {
                info->diskModel = model;
                modelByDisk.insert(info->kname, model);
            }
        } else {
            // This works only when the disk comes earlier in the list; a child seen before its
            // disk keeps an empty model.
            const auto found = modelByDisk.constFind(info->pkname);
            if (found != modelByDisk.constEnd())
                info->diskModel = found.value();
        }
    }
}

// Every record whose device path a /dev/mapper link points to gets the
// link's name; of two links to one device the later in the listing wins.
void applyMapperNames(const DeviceInfoList &list)
{
    // Records are grouped by device path because several records may share one, and each of them
    // must get the mapper name.
    QHash<QString, DeviceInfoList> byDevicePath;
    for (const QSharedPointer<DeviceInfo> &info : list)
        byDevicePath[info->devicePath].append(info);

    const QList<MapperLink> links = MapperLink::list();
    for (const MapperLink &link : links) {
        const auto found = byDevicePath.constFind(link.devicePath);
        if (found == byDevicePath.constEnd())
            continue;
        for (const QSharedPointer<DeviceInfo> &info : found.value()) {
            info->mapperName = link.name;
            info->mapperPath = link.path;
        }
    }
}

// The first record of @p list for each non-empty value of @p field: an
// empty name names no device.
QHash<QString, DeviceInfo *> indexFirst(const DeviceInfoList &list, QString DeviceInfo::*field)
{
    QHash<QString, DeviceInfo *> index;
    for (const QSharedPointer<DeviceInfo> &info : list) {
        // The pointer to member lets one function index by kname or by mapperName.
        const QString &value = (*info).*field;
        if (!value.isEmpty() && !index.contains(value))
            index.insert(value, info.data());
    }
    return index;
}

bool isKeyOf(const DeviceInfo &info, const QString &key)
{
    // The mount point is one of the keys, so a path such as "/" finds the device mounted there.
    return key == info.devicePath || key == info.name || key == info.kname || key == info.uuid
        || key == info.label || key == info.partUuid || key == info.partLabel
        || key == info.byUuidPath || key == info.byLabelPath || key == info.byPartLabelPath
        || key == info.byPartUuidPath || key == info.mapperName || key == info.mountPoint;
}

} // namespace

Device::Device() = default;

Device::Device(const QString &key)
    : m_info(findDeviceInfo(key))
{
}

Device::~Device() = default;

QSharedPointer<DeviceInfo> Device::getDeviceInfo() const
{
    return m_info;
}

void Device::setDevice(const QString &key)
{
    QSharedPointer<DeviceInfo> found = findDeviceInfo(key);
    if (found)
        m_info = found;
}

QString Device::getLsblkPairsOutput()
{
    QString out;
    // lsblk's exit status is ignored. On failure the output is usually empty, and parsing then
    // yields an empty list.
    Process::spawnCmd(QStringLiteral("lsblk"),
                      {QStringLiteral("--bytes"), QStringLiteral("--pairs"), QStringLiteral("--output"),
                       LsblkColumns.join(QLatin1Char(','))},
                      out);
    return out;
}

DeviceInfoList Device::parseLsblkPairs(const QString &output)
{
    DeviceInfoList list = readLsblkPairs(output);
    fillDiskModels(list);
    return list;
}

DeviceInfoList Device::readLsblkPairs(const QString &output)
{
    // Built once per process and reused by every call.
    static const QRegularExpression pattern = makeLsblkPairsPattern();

    DeviceInfoList list;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = pattern.match(line);
        // A line that lacks a column or has the columns in another order does not match, and it is
        // dropped without notice.
        if (match.hasMatch())
            list.append(recordFromMatch(match));
    }
    return list;
}

DeviceInfoList Device::loadDeviceInfoList(bool diskModels)
{
    const QString output = getLsblkPairsOutput();
    DeviceInfoList list = diskModels ? parseLsblkPairs(output) : readLsblkPairs(output);
    applyMapperNames(list);
    // This must follow applyMapperNames: applyDmDependencies finds mapped devices by mapperName,
    // and only applyMapperNames fills that field.
    updateDmDependencies(list);
    return list;
}

void Device::updateDmDependencies(DeviceInfoList &list)
{
    QString out;
    // When dmsetup fails, the parent kernel names stay as lsblk gave them.
    if (!Process::spawnCmd(QStringLiteral("dmsetup"),
                           {QStringLiteral("deps"), QStringLiteral("-o"), QStringLiteral("blkdevname")},
                           out))
        return;
    applyDmDependencies(list, out);
}

void Device::applyDmDependencies(DeviceInfoList &list, const QString &out)
{
    // The first record of each kernel name and of each mapper name, in list
    // order. Only parent kernel names change below, so the indexes hold.
    const QHash<QString, DeviceInfo *> byKname = indexFirst(list, &DeviceInfo::kname);
    const QHash<QString, DeviceInfo *> byMapperName = indexFirst(list, &DeviceInfo::mapperName);

    // "vg-root: 1 dependencies\t: (dm-0)": with several dependencies the
    // last one listed is taken.
    static const QRegularExpression depsLine(QStringLiteral("([^:]*)\\:.*\\((.*)\\)"));
    const QStringList lines = out.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch match = depsLine.match(line);
        if (!match.hasMatch())
            continue;
        DeviceInfo *dependency = byKname.value(match.captured(2).trimmed());
        DeviceInfo *mapped = byMapperName.value(match.captured(1).trimmed());
        // A line whose mapper name or dependency is not in the list changes nothing.
        if (dependency && mapped)
            mapped->pkname = dependency->kname;
    }
}

DeviceInfoList Device::getDeviceInfoList()
{
    deviceCache->clear();
    *deviceCache = loadDeviceInfoList();
    // The returned copy shares its records with the cache, so a change to a record through either
    // one shows in both.
    return *deviceCache;
}

QSharedPointer<DeviceInfo> Device::findDeviceInfo(const QString &key)
{
    // An empty key would match the first record with any empty field.
    if (key.isEmpty())
        return {};

    QList<MapperLink> links;
    bool linksListed = false;
    for (const QSharedPointer<DeviceInfo> &info : qAsConst(*deviceCache)) {
        if (info->devicePath.startsWith(QLatin1String("/dev/loop")))
            continue;
        // A record with no file system type passes even at size 0, so disks and bare partitions
        // stay findable.
        if (info->fsSize == 0 && !info->fsType.isEmpty())
            continue;
        // For a dm-N record, the key may also be the full /dev/mapper link path. The links are
        // listed at most once per call, and only when a dm record is reached.
        if (info->devicePath.startsWith(QLatin1String("/dev/dm-"))) {
            if (!linksListed) {
                links = MapperLink::list();
                linksListed = true;
            }
            for (const MapperLink &link : qAsConst(links)) {
                if (link.devicePath == info->devicePath && link.path == key)
                    return info;
            }
        }
        if (isKeyOf(*info, key))
            return info;
    }
    return {};
}

void Device::updateSpaceInfo()
{
    QString out;
    // "-T" adds the type column and "-B1" gives sizes in bytes, so size, used and available sit at
    // parts 2, 3 and 4.
    if (!Process::spawnCmd(QStringLiteral("df"), {QStringLiteral("-T"), QStringLiteral("-B1")}, out))
        return;

    QStringList lines = out.split(QLatin1Char('\n'));
    if (!lines.isEmpty())
        lines.removeFirst(); // the header
    for (const QString &line : qAsConst(lines)) {
        if (line.trimmed().isEmpty())
            continue;
        // Filesystem Type 1B-blocks Used Available Use% Mounted-on: a mount
        // point with a blank gives more parts and is passed over.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Seven parts means Filesystem, Type, size, Used, Available, Use% and Mounted on.
        if (parts.size() != 7)
            continue;
        // The look-up skips loop devices and sized-zero file systems, so df's lines for those
        // update nothing.
        const QSharedPointer<DeviceInfo> info = findDeviceInfo(parts.at(0).trimmed());
        if (!info)
            continue;
        // These writes land in the shared cached records, so every handle and every copy of the
        // cache list sees them.
        info->fsSize = readBytes(parts.at(2));
        info->fsUsed = readBytes(parts.at(3));
        info->fsAvail = readBytes(parts.at(4));
        info->usePercent = parts.at(5).trimmed();
    }
}
