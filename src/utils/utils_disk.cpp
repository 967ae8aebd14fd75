// Disk, partition and image queries.

#include "utils.h"

#include "constants.h"
#include "fstabsource.h"
#include "process.h"
#include "sysroot.h"

#include <QDebug>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

// Runs df -T on the directory and takes the device and file-system type from the first line that
// starts with /dev/; with no such line it still returns true, with fsType empty. False only when
// df itself fails.
bool Utils::getFsTypeAndDevicePathByDir(const QString &dir, QString &fsType, QString &devicePath)
{
    fsType.clear();
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("df"), {QStringLiteral("-T"), dir}, out, err)) {
        qInfo() << "getFsTypeByDir failed, err = " << err << ", dir = " << dir;
        return false;
    }

    // Filesystem Type 1K-blocks Used Available Use% Mounted-on: a file
    // system whose source is not a device (tmpfs, overlay) leaves both empty.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("/dev/")))
            continue;
        // Field 0 is the device and field 1 the type; value() yields an empty string if a line is
        // shorter.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        devicePath = fields.value(0).trimmed();
        fsType = fields.value(1).trimmed();
        break;
    }
    return true;
}

namespace {

// Fields whose text is a name the user or the system chose: a label or a
// mount point may well be "none" and must reach the caller unchanged.
bool isNameField(const QString &key)
{
    // Static, so the list is built once; it is matched against object keys at every level of the
    // lsblk tree.
    static const QStringList keys = {
        QStringLiteral("name"),       QStringLiteral("kname"),       QStringLiteral("path"),
        QStringLiteral("pkname"),     QStringLiteral("label"),       QStringLiteral("partlabel"),
        QStringLiteral("mountpoint"), QStringLiteral("mountpoints"), QStringLiteral("fsroots"),
        QStringLiteral("model"),      QStringLiteral("serial"),      QStringLiteral("vendor"),
    };
    return keys.contains(key);
}

// lsblk's words for an empty size or value.
bool isPlaceholderText(const QString &text)
{
    return text == QLatin1String("0B") || text == QLatin1String("none") || text == QLatin1String("null");
}

// @p value with lsblk's empty values turned into 0: null everywhere, the
// placeholder words where a whole value outside the name fields is one.
QJsonValue withPlaceholdersAsZero(const QJsonValue &value, bool nameField)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return 0;
    case QJsonValue::String:
        // Only a whole-string match is replaced: "none" becomes "0" but "none1" is kept, and
        // inside a name field nothing is replaced.
        return !nameField && isPlaceholderText(value.toString()) ? QJsonValue(QStringLiteral("0")) : value;
    case QJsonValue::Array: {
        QJsonArray items;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array)
            items.append(withPlaceholdersAsZero(item, nameField));
        return items;
    }
    case QJsonValue::Object: {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = withPlaceholdersAsZero(it.value(), isNameField(it.key()));
        return object;
    }
    default:
        return value;
    }
}

// The first line of @p out that names a device ("/dev/..."), split at
// blanks; empty when there is none.
QStringList firstDeviceLineFields(const QString &out)
{
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("/dev/")))
            return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return QStringList();
}

} // namespace

// Runs lsblk with the caller's arguments, which must ask for JSON output, and returns the
// "blockdevices" array with placeholders turned into 0; on any failure the array is empty and err
// explains.
bool Utils::getLsblkJsonReturn(const QStringList &args, QJsonArray &blockDevices, QString &err)
{
    blockDevices = QJsonArray();
    QString out;
    if (!Process::spawnCmd(QStringLiteral("lsblk"), args, out, err)) {
        err = QStringLiteral("getLsblkJsonReturn error: ") + err;
        return false;
    }

    QByteArray bytes = out.toUtf8();
    // Bytes from a NUL onward are dropped before parsing, so the parser sees only the text before
    // it.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        err = QStringLiteral("getLsblkJsonReturn read info json failed ") + parseError.errorString();
        return false;
    }
    const QJsonObject top = withPlaceholdersAsZero(document.object(), false).toObject();
    blockDevices = top.value(QLatin1String("blockdevices")).toArray();
    return true;
}

int Utils::filterDiskArray(QJsonArray &blockDevices)
{
    // i advances only when the element is kept, because removeAt shifts the next element into slot
    // i.
    for (qsizetype i = 0; i < blockDevices.size();) {
        const QJsonObject device = blockDevices.at(i).toObject();
        const qint64 size = device.value(QLatin1String("size")).toVariant().toLongLong();
        const bool isDisk = device.value(QLatin1String("type")).toString() == QLatin1String("disk");
        // Keeps only entries of type disk whose size, divided by MIB_BYTES and truncated, is at
        // least 2: a quotient of 1.9 truncates to 1 and the entry is removed. A size that is
        // missing or not numeric reads as 0 and is removed.
        if (!isDisk || static_cast<qint64>(static_cast<double>(size) / MIB_BYTES) < 2)
            blockDevices.removeAt(i);
        else
            ++i;
    }
    return int(blockDevices.size());
}

// df names the device holding dir; lsblk -pbJO then reports every column for that device with full
// paths and byte sizes, and the first device object is returned.
bool Utils::getDestPartInfoByDir(const QString &dir, QJsonObject &info, QString &err)
{
    info = QJsonObject();
    QString out;
    if (!Process::spawnCmd(QStringLiteral("df"), {dir}, out, err)) {
        qInfo() << "getDestPartInfoByDir failed, err = " << err << ", selectDir = " << dir;
        return false;
    }

    const QString device = firstDeviceLineFields(out).value(0).trimmed();
    // Clears whatever df left in err, so on failure err holds only lsblk's message.
    err.clear();
    QJsonArray devices;
    if (!getLsblkJsonReturn({device, QStringLiteral("-pbJO")}, devices, err))
        return false;
    if (devices.isEmpty()) {
        err = QStringLiteral("no info get");
        return false;
    }
    info = devices.first().toObject();
    return true;
}

// Lists every block device's path and byte size and takes the size from the line whose first field
// equals path exactly. True whenever lsblk runs, even if no line matches, in which case size stays
// 0.
bool Utils::getSwapPartitionSize(const QString &path, qint64 &size)
{
    size = 0;
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("lsblk"),
                           {QStringLiteral("--bytes"), QStringLiteral("--output"), QStringLiteral("PATH,SIZE")},
                           out, err)) {
        qInfo() << "getSwapPartitionSize call lsblk failed, err = " << err << ", out: " << out;
        return false;
    }

    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields.first().trimmed() != path)
            continue;
        size = static_cast<qint64>(fields.last().trimmed().toULongLong());
        break;
    }
    return true;
}

bool Utils::isDeviceRemoveable(const QString &devicePath)
{
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("lsblk"), {QStringLiteral("--output"), QStringLiteral("PATH,HOTPLUG")},
                           out, err)) {
        qInfo() << "isDeviceRemoveable failed, err = " << err;
        return false;
    }

    // startsWith is only a quick filter: /dev/sda also prefixes /dev/sda1, so the exact first
    // field is compared before HOTPLUG is read.
    const QStringList lines = out.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.startsWith(devicePath))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // HOTPLUG 1 means removable; any other value, or no matching line, gives false.
        if (fields.value(0) == devicePath)
            return fields.value(1).trimmed() == QLatin1String("1");
    }
    return false;
}

// True only if some LVM volume's UUID prefixes a UUID from an fstab UUID= entry under SysRoot.
// isCrypt ends true only alongside a true result, and then only when a crypt device appears
// anywhere in the lsblk output.
bool Utils::isRootOnLvmOrCrypt(bool &isCrypt)
{
    isCrypt = false;
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("lsblk"), {QStringLiteral("--output"), QStringLiteral("TYPE,UUID")},
                           out, err))
        return false;
    // A quick check over the whole output: with no lvm text at all there is nothing to match.
    if (!out.contains(QLatin1String("lvm")))
        return false;
    isCrypt = out.contains(QLatin1String("crypt"));

    // The UUIDs of the fstab's "UUID=" entries.
    QStringList fstabUuids;
    QString fstab;
    // If the fstab cannot be read the list stays empty and the result is false.
    if (Process::spawnCmd(QStringLiteral("cat"), {SysRoot::path(QStringLiteral("/etc/fstab"))}, fstab, err)) {
        static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
        const QStringList lines = fstab.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QString uuid = FstabSource::uuidOf(line.trimmed().section(blanks, 0, 0));
            if (!uuid.isEmpty())
                fstabUuids.append(uuid);
        }
    }

    const QStringList lines = out.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.section(QLatin1Char(' '), 0, 0) != QLatin1String("lvm"))
            continue;
        // A volume without a file system has no UUID, and an empty one
        // would match every entry.
        const QString uuid = line.section(QLatin1Char(' '), -1).trimmed();
        if (uuid.isEmpty())
            continue;
        for (const QString &fstabUuid : std::as_const(fstabUuids)) {
            // A prefix match, so an fstab UUID equal to the volume's or extending it both count.
            if (fstabUuid.startsWith(uuid))
                return true;
        }
    }
    isCrypt = false;
    return false;
}

// Runs corvel-clone -i on the image and returns its output parsed as a JSON object; the command
// text is built only for the error message.
bool Utils::getZemFileTotalSize(const QString &zemFilePath, QJsonObject &info, QString &err)
{
    info = QJsonObject();
    err.clear();
    const QString command = QStringLiteral("corvel-clone -i %1").arg(zemFilePath);
    QString out, toolErr;
    if (!Process::spawnCmd(QStringLiteral("corvel-clone"), {QStringLiteral("-i"), zemFilePath}, out, toolErr)) {
        err = QStringLiteral("getZemFileTotalSize error cmd : ") + command + QStringLiteral("err : ") + toolErr;
        return false;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(out.toLocal8Bit(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        err = QStringLiteral("getZemFileTotalSize read json error");
        return false;
    }
    info = document.object();
    return true;
}
