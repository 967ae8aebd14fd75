// Every reader of a kernel table, a system file or a tool's output, run on
// the machine the suite runs on - no root prefix, no fake tools, the user's
// language where the machine has it - and compared with the test's own
// reading of the same source. A machine that has nothing to compare skips
// with the reason, and so does a row whose language the machine cannot
// speak: a tool that prints its C texts in it would let a reader that lost
// its fixed locale pass. As root, a real ext4 file system of the test's
// own is mounted from a loop device, and the boot list and the clone
// destination are read through it.

#include "bootversionmgr.h"
#include "clonedestination.h"
#include "device.h"
#include "fstab.h"
#include "loopvolume.h"
#include "mounttable.h"
#include "process.h"
#include "rsyncdryruntask.h"
#include "sysrootfixture.h"
#include "toolrun.h"
#include "utils.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <locale.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// What a reader answered and what the test read itself, as comparable
// lines; or why this machine has nothing to compare.
struct Reading
{
    QStringList read;
    QStringList expected;
    QString nothingToCompare;
};

struct Reader
{
    Reading (*read)() = nullptr;
};

// The lines a tool prints in the C locale, blank lines left out; empty
// when it fails.
QStringList linesOf(const QString &program, const QStringList &arguments)
{
    QString out;
    if (!Process::spawnCmd(program, arguments, out))
        return {};
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines a tool prints in the language the process speaks now (see
// UserLanguage), blank lines left out; empty when it fails.
QStringList linesInUserLanguage(const QString &program, const QStringList &arguments)
{
    QString out, err;
    if (Process::exitCodeOf(program, arguments, out, err) != 0)
        return {};
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The JSON object a tool prints in the C locale; empty when it fails.
QJsonObject jsonOf(const QString &program, const QStringList &arguments)
{
    QString out;
    if (!Process::spawnCmd(program, arguments, out))
        return {};
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

QString yesOrNo(bool answer)
{
    return answer ? QStringLiteral("yes") : QStringLiteral("no");
}

// For the life of the object the process and the programs it starts speak
// @p language (when the machine has it), as on a translated desktop.
class UserLanguage
{
public:
    explicit UserLanguage(const QByteArray &language)
        : m_oldAll(qgetenv("LC_ALL"))
        , m_oldLang(qgetenv("LANG"))
    {
        qputenv("LC_ALL", language);
        qputenv("LANG", language);
    }
    ~UserLanguage()
    {
        qputenv("LC_ALL", m_oldAll);
        qputenv("LANG", m_oldLang);
    }

    /// Whether the machine has the locale of @p language, without which
    /// every program falls back to its C texts.
    static bool isGenerated(const QByteArray &language)
    {
        const locale_t locale = newlocale(LC_ALL_MASK, language.constData(), locale_t(nullptr));
        if (locale == locale_t(nullptr))
            return false;
        freelocale(locale);
        return true;
    }

    /// Why a row cannot speak @p language here; empty when it can.
    static QString whyNot(const QByteArray &language)
    {
        if (isGenerated(language))
            return QString();
        return QStringLiteral("the locale %1 is not generated on this machine (scripts/setup.sh generates it)")
            .arg(QString::fromLatin1(language));
    }

private:
    QByteArray m_oldAll;
    QByteArray m_oldLang;
};

// The kernel, and the author of an fstab, write blanks, tabs, newlines and
// backslashes in a mount table field as a backslash and three octal digits.
QString unescapedField(QString text)
{
    text.replace(QLatin1String("\\040"), QLatin1String(" "));
    text.replace(QLatin1String("\\011"), QLatin1String("\t"));
    text.replace(QLatin1String("\\012"), QLatin1String("\n"));
    text.replace(QLatin1String("\\134"), QLatin1String("\\"));
    return text;
}

QString kernelField(const std::string &field)
{
    return unescapedField(QString::fromStdString(field));
}

QStringList ownMountTable()
{
    QStringList volumes;
    std::ifstream table("/proc/self/mounts");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (fields >> device >> mountPoint)
            volumes.append(kernelField(device) + QLatin1Char(' ') + kernelField(mountPoint));
    }
    return volumes;
}

// The reader's answer beside the test's own reading of a source that
// another program may change meanwhile (a mount, a loop device): it counts
// when the test's readings before and after it agree.
Reading whileUnchanged(QStringList (*ownReading)(), QStringList (*reader)(), const QString &source)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QStringList before = ownReading();
        const QStringList read = reader();
        if (ownReading() == before)
            return {read, before, {}};
    }
    return {{}, {}, QStringLiteral("%1 kept changing while it was read").arg(source)};
}

QStringList mountTableReader()
{
    QStringList volumes;
    for (const MountTable::Volume &volume : MountTable::mountedVolumes())
        volumes.append(volume.device + QLatin1Char(' ') + volume.rootPath);
    return volumes;
}

Reading mountTable()
{
    return whileUnchanged(ownMountTable, mountTableReader, QStringLiteral("the mount table"));
}

// The file of @p name in the device's folder below /sys/class/block, or
// in its disk's folder for a partition.
QString blockSysfsValue(const QString &kname, const QString &name)
{
    const QString folder = QFileInfo(QStringLiteral("/sys/class/block/") + kname).canonicalFilePath();
    const QStringList candidates{folder + QLatin1Char('/') + name, QFileInfo(folder).path() + QLatin1Char('/') + name};
    for (const QString &candidate : candidates) {
        QFile file(candidate);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromLatin1(file.readAll()).trimmed();
    }
    return QString();
}

// Each device lsblk lists, with its device number and sector size as sysfs
// gives them.
QStringList ownBlockDevices()
{
    QStringList devices;
    const QStringList paths = linesOf(QStringLiteral("lsblk"), {QStringLiteral("--list"), QStringLiteral("--noheadings"),
                                                                QStringLiteral("--output"), QStringLiteral("PATH")});
    for (const QString &path : paths) {
        const QString kname = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
        devices.append(path + QLatin1Char(' ') + blockSysfsValue(kname, QStringLiteral("dev")) + QLatin1Char(' ')
                       + blockSysfsValue(kname, QStringLiteral("queue/logical_block_size")));
    }
    return devices;
}

QStringList lsblkPairsReader()
{
    QStringList devices;
    for (const QSharedPointer<DeviceInfo> &info : Device::loadDeviceInfoList())
        devices.append(info->path + QLatin1Char(' ') + info->majMin + QLatin1Char(' ') + QString::number(info->logSec));
    return devices;
}

Reading lsblkPairs()
{
    Reading reading = whileUnchanged(ownBlockDevices, lsblkPairsReader, QStringLiteral("the list of block devices"));
    if (reading.nothingToCompare.isEmpty() && reading.expected.isEmpty())
        reading.nothingToCompare = QStringLiteral("lsblk lists no block device on this machine");
    return reading;
}

Reading lsblkUuids()
{
    QDirIterator links(QStringLiteral("/dev/disk/by-uuid"), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    Reading reading;
    while (links.hasNext()) {
        links.next();
        const QString device = links.fileInfo().canonicalFilePath();
        QString uuid;
        Device::getUUIDByPartitionPath(device, uuid);
        reading.read.append(device + QLatin1Char(' ') + uuid);
        reading.expected.append(device + QLatin1Char(' ') + links.fileName());
    }
    if (reading.expected.isEmpty())
        reading.nothingToCompare = QStringLiteral("udev names no file system by UUID on this machine");
    return reading;
}

// The root file system's device and type as findmnt reads them.
QStringList rootSource()
{
    return linesOf(QStringLiteral("findmnt"), {QStringLiteral("--noheadings"), QStringLiteral("--nofsroot"),
                                               QStringLiteral("--output"), QStringLiteral("SOURCE,FSTYPE"),
                                               QStringLiteral("/")})
        .value(0)
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

Reading dfRootDevice()
{
    const QStringList root = rootSource();
    if (!root.value(0).startsWith(QLatin1String("/dev/")))
        return {{}, {}, QStringLiteral("the root file system (%1) lies on no block device").arg(root.join(' '))};
    QString fsType, device, err;
    Utils::getFsTypeAndDevicePathByDir(QStringLiteral("/"), fsType, device);
    QJsonObject partition;
    Utils::getDestPartInfoByDir(QStringLiteral("/"), partition, err);
    return {{device, fsType, partition.value(QLatin1String("path")).toString()},
            {root.at(0), root.value(1), root.at(0)},
            {}};
}

Reading dfSpace()
{
    const QStringList root = rootSource();
    Device::getDeviceInfoList();
    const QSharedPointer<DeviceInfo> info = Device::findDeviceInfo(root.value(0));
    if (!info)
        return {{}, {}, QStringLiteral("lsblk does not list the root file system's source (%1)").arg(root.value(0))};
    // A size that df never gives; not 0, for which the lookup passes over
    // a file system of a known type as not mounted.
    info->fsSize = 1;
    Device::updateSpaceInfo();
    return {{QString::number(info->fsSize)}, {QString::number(QStorageInfo(QStringLiteral("/")).bytesTotal())}, {}};
}

void writeFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(bytes, 'x'));
}

// A small tree of files of known sizes, with a folder whose name has a
// blank, in @p dir.
void makeTree(const QString &dir)
{
    QDir().mkpath(dir + QStringLiteral("/a b/c"));
    writeFile(dir + QStringLiteral("/empty"), 0);
    writeFile(dir + QStringLiteral("/one"), 1);
    writeFile(dir + QStringLiteral("/a b/five thousand"), 5000);
    writeFile(dir + QStringLiteral("/a b/c/seventy thousand"), 70000);
}

Reading du()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    makeTree(tree);
    // du counts the blocks each file and folder takes, in kibibytes
    // rounded up.
    quint64 blocks = 0;
    QDirIterator entries(tree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths{tree};
    while (entries.hasNext())
        paths.append(entries.next());
    for (const QString &path : qAsConst(paths)) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
            blocks += quint64(status.st_blocks);
    }
    quint64 total = 0;
    QString error;
    Utils::calculateDirSize(tree, {}, total, error, false);
    return {{QString::number(total)}, {QString::number((blocks * 512 + 1023) / 1024 * 1024)}, {}};
}

Reading lscpu()
{
    const QString processors = linesOf(QStringLiteral("nproc"), {QStringLiteral("--all")}).value(0);
    const QString architecture = linesOf(QStringLiteral("uname"), {QStringLiteral("-m")}).value(0);
    if (const QString whyNot = UserLanguage::whyNot("zh_CN.UTF-8"); !whyNot.isEmpty())
        return {{}, {}, whyNot};
    const UserLanguage chinese("zh_CN.UTF-8");
    // In Chinese lscpu names both lines the reader reads differently
    // ("CPU:", "架构："): read with the user's language, they are not found.
    for (const QString &line : linesInUserLanguage(QStringLiteral("lscpu"), {})) {
        const QString label = line.trimmed().section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
        if (label == QLatin1String("CPU(s):") || label == QLatin1String("Architecture:"))
            return {{}, {}, QStringLiteral("lscpu prints its C label \"%1\" in Chinese too (util-linux-locales "
                                           "holds util-linux's Chinese messages)")
                                .arg(label)};
    }
    CpuInfo info;
    Utils::getCpuInfo(info);
    return {{QString::number(Utils::getCpuCount()), info.architecture}, {processors, architecture}, {}};
}

// One line of /etc/fstab as findmnt reads it, by the rules of mount:
// without --evaluate it gives each source as written, and its UUID only
// where the source is a "UUID=" tag (findmnt looks up the device of any
// other source, which a reader of the file itself cannot).
struct FstabLine
{
    QString source;
    QString target;
    QString type;
    QString options;
    QString dump;
    QString pass;
    QString uuid;

    QString fields() const
    {
        return QStringList{source, target, type, options, dump, pass, uuid}.join(QLatin1Char(' '));
    }
};

QList<FstabLine> fstabByFindmnt()
{
    const QJsonObject table = jsonOf(QStringLiteral("findmnt"),
                                     {QStringLiteral("--fstab"), QStringLiteral("--json"), QStringLiteral("--output"),
                                      QStringLiteral("SOURCE,TARGET,FSTYPE,OPTIONS,FREQ,PASSNO,UUID")});
    QList<FstabLine> lines;
    for (const QJsonValue &value : table.value(QLatin1String("filesystems")).toArray()) {
        const QJsonObject fs = value.toObject();
        FstabLine line{fs.value(QLatin1String("source")).toString(),
                       fs.value(QLatin1String("target")).toString(),
                       fs.value(QLatin1String("fstype")).toString(),
                       fs.value(QLatin1String("options")).toString(),
                       fs.value(QLatin1String("freq")).toVariant().toString(),
                       fs.value(QLatin1String("passno")).toVariant().toString(),
                       QString()};
        if (line.source.startsWith(QLatin1String("UUID=")))
            line.uuid = fs.value(QLatin1String("uuid")).toString();
        lines.append(line);
    }
    return lines;
}

// The fields of each line of /etc/fstab that is neither blank nor a
// comment, split at blanks and tabs by the test itself.
QList<QStringList> ownFstab()
{
    QList<QStringList> lines;
    std::ifstream table("/etc/fstab");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        QStringList fields;
        std::string word;
        while (words >> word)
            fields.append(QString::fromStdString(word));
        if (!fields.isEmpty() && !fields.first().startsWith(QLatin1Char('#')))
            lines.append(fields);
    }
    return lines;
}

QString noFstabEntries()
{
    return QFile::exists(QStringLiteral("/etc/fstab")) ? QStringLiteral("the machine's /etc/fstab names no file system")
                                                       : QStringLiteral("the machine has no /etc/fstab");
}

Reading fstab()
{
    static const QString LeftEmpty = QStringLiteral(" (left empty)");
    QList<FstabLine> listed = fstabByFindmnt();
    const QList<QStringList> own = ownFstab();
    Reading reading;
    qsizetype index = 0;
    for (const QSharedPointer<FSTabInfo> &entry : FSTab::getFSTabInfo(QStringLiteral("/etc/fstab"))) {
        if (entry->isComment || entry->isEmpty)
            continue;
        const FstabLine read{unescapedField(entry->device), unescapedField(entry->mountPoint),
                             entry->type,                  entry->options,
                             entry->dump,                  entry->pass,
                             FSTab::getUUID(entry)};
        reading.read.append(entry->device.isEmpty() ? entry->line.simplified() + LeftEmpty : read.fields());
        // The reader fills a line of exactly six fields and leaves any
        // other (four fields, a trailing comment) empty.
        const QStringList fields = own.value(index++);
        if (fields.size() != 6) {
            reading.expected.append(fields.join(QLatin1Char(' ')) + LeftEmpty);
            continue;
        }
        const QString target = unescapedField(fields.at(1));
        const auto same = std::find_if(listed.begin(), listed.end(), [&target](const FstabLine &line) {
            return line.target == target;
        });
        if (same == listed.end()) {
            reading.expected.append(target + QStringLiteral(" (findmnt lists no such line)"));
            continue;
        }
        reading.expected.append(same->fields());
        listed.erase(same);
    }
    for (; index < own.size(); ++index)
        reading.expected.append(own.at(index).join(QLatin1Char(' ')));
    if (reading.expected.isEmpty())
        reading.nothingToCompare = noFstabEntries();
    return reading;
}

// The tool reads the settings of the installed system below "/" only when
// the file system mounted there is the one /etc/fstab names for "/" by its
// UUID ("UUID=" or a link of udev's by-uuid folder).
Reading toolRootInFstab()
{
    const QString uuid = linesOf(QStringLiteral("findmnt"), {QStringLiteral("--noheadings"), QStringLiteral("--output"),
                                                             QStringLiteral("UUID"), QStringLiteral("--mountpoint"),
                                                             QStringLiteral("/")})
                             .value(0)
                             .trimmed();
    if (uuid.isEmpty())
        return {{}, {},
                QStringLiteral("findmnt knows no UUID of the root file system (%1)").arg(rootSource().join(' '))};
    const QList<FstabLine> table = fstabByFindmnt();
    const auto naming = std::find_if(table.begin(), table.end(), [&uuid](const FstabLine &line) {
        return line.uuid == uuid || line.source == QLatin1String("/dev/disk/by-uuid/") + uuid;
    });
    if (naming == table.end())
        return {{}, {}, QStringLiteral("/etc/fstab names the root file system's UUID (%1) nowhere").arg(uuid)};
    const QString question = QStringLiteral("the mounted root is the root of /etc/fstab: ");
    return {{question + yesOrNo(BootVersionMgr().isRootOnFstabRoot())},
            {question + yesOrNo(naming->target == QLatin1String("/"))},
            {}};
}

// The tool takes /boot for a partition of its own (and the kernel for a
// file at the top of it) when a "UUID=" line of six fields mounts /boot.
Reading toolBootInFstab()
{
    const QList<QStringList> lines = ownFstab();
    if (lines.isEmpty())
        return {{}, {}, noFstabEntries()};
    const bool separate = std::any_of(lines.begin(), lines.end(), [](const QStringList &fields) {
        return fields.size() == 6 && fields.at(0).startsWith(QLatin1String("UUID="))
            && fields.at(1) == QLatin1String("/boot");
    });
    const QString question = QStringLiteral("/boot is a partition of its own: ");
    return {{question + yesOrNo(BootVersionMgr().isBootSeparatePartition(QStringLiteral("/etc/fstab")))},
            {question + yesOrNo(separate)},
            {}};
}

// Whether /etc/fstab mounts a logical volume by its UUID, and then whether
// the machine has an encrypted device.
Reading lvmInFstab()
{
    const QJsonObject devices = jsonOf(QStringLiteral("lsblk"), {QStringLiteral("--json"), QStringLiteral("--list"),
                                                                 QStringLiteral("--output"),
                                                                 QStringLiteral("TYPE,UUID")});
    bool hasVolume = false;
    bool hasCrypt = false;
    QStringList volumeUuids;
    for (const QJsonValue &value : devices.value(QLatin1String("blockdevices")).toArray()) {
        const QString type = value.toObject().value(QLatin1String("type")).toString();
        hasVolume = hasVolume || type == QLatin1String("lvm");
        hasCrypt = hasCrypt || type == QLatin1String("crypt");
        const QString uuid = value.toObject().value(QLatin1String("uuid")).toString();
        if (type == QLatin1String("lvm") && !uuid.isEmpty())
            volumeUuids.append(uuid);
    }
    if (!hasVolume)
        return {{}, {}, QStringLiteral("lsblk lists no logical volume on this machine")};
    QStringList fstabUuids;
    for (const FstabLine &line : fstabByFindmnt()) {
        if (!line.uuid.isEmpty())
            fstabUuids.append(line.uuid);
    }
    if (fstabUuids.isEmpty())
        return {{}, {}, QStringLiteral("/etc/fstab names no file system by its UUID")};
    const bool onVolume = std::any_of(fstabUuids.begin(), fstabUuids.end(), [&volumeUuids](const QString &uuid) {
        return volumeUuids.contains(uuid);
    });
    bool isCrypt = true;
    const bool read = Utils::isRootOnLvmOrCrypt(isCrypt);
    return {{QStringLiteral("on a logical volume: ") + yesOrNo(read), QStringLiteral("encrypted: ") + yesOrNo(isCrypt)},
            {QStringLiteral("on a logical volume: ") + yesOrNo(onVolume),
             QStringLiteral("encrypted: ") + yesOrNo(onVolume && hasCrypt)},
            {}};
}

Reading rsyncDryRun()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    makeTree(tree);
    const QString dest = dir.filePath(QStringLiteral("dry/localhost"));
    QDir().mkpath(dest);
    if (const QString whyNot = UserLanguage::whyNot("de_DE.UTF-8"); !whyNot.isEmpty())
        return {{}, {}, whyNot};
    // German groups digits with "." ("75.001 bytes"), where the reader
    // drops the "," of C.
    const QString label = QStringLiteral("Total transferred file size:");
    const QStringList dryRun{QStringLiteral("-a"), QStringLiteral("--stats"), QStringLiteral("--dry-run"),
                             tree + QLatin1Char('/'), dir.filePath(QStringLiteral("own"))};
    const QString inC = linesOf(QStringLiteral("rsync"), dryRun).filter(label).value(0);
    const UserLanguage german("de_DE.UTF-8");
    const QString inGerman = linesInUserLanguage(QStringLiteral("rsync"), dryRun).filter(label).value(0);
    if (inGerman == inC)
        return {{}, {}, QStringLiteral("rsync prints \"%1\" in German as in C").arg(inC)};
    RsyncDryRunTask task;
    task.setOptions({QStringLiteral("-a"), QStringLiteral("--stats")});
    task.setSrc(tree + QLatin1Char('/'));
    task.setDest(dest);
    QSignalSpy space(&task, &RsyncDryRunTask::spaceChanged);
    QSignalSpy finished(&task, &QThread::finished);
    task.buildArgumentsForBackup();
    task.start();
    if (finished.isEmpty())
        finished.wait(60000);
    task.wait();
    const QString total = space.isEmpty() ? QStringLiteral("no answer")
                                          : space.first().first().toJsonObject().value("totalSizeBytes").toString();
    return {{total}, {QString::number(0 + 1 + 5000 + 70000)}, {}};
}

} // namespace

Q_DECLARE_METATYPE(Reader)

class TestRealMachine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    // First, so that the readers below also see the mounted partition.
    void lsblkListsFindAMountedPartition();
    void bootListNamesTheSnapshotOfAMountedPartition();
    void cloneDestinationIsThePartitionAndThePathInsideIt_data();
    void cloneDestinationIsThePartitionAndThePathInsideIt();
    void readersAgreeWithTheMachine_data();
    void readersAgreeWithTheMachine();

private:
    const LoopVolume *volume();

    QTemporaryDir m_dir;
    std::unique_ptr<LoopVolume> m_volume;
    QString m_noVolume;
};

void TestRealMachine::cleanupTestCase()
{
    m_volume.reset();
}

const LoopVolume *TestRealMachine::volume()
{
    if (!m_volume && m_noVolume.isEmpty())
        m_volume = LoopVolume::make(m_dir.path(), m_noVolume);
    return m_volume.get();
}

void TestRealMachine::readersAgreeWithTheMachine_data()
{
    QTest::addColumn<Reader>("reader");

    QTest::newRow("mount table (/proc/self/mounts)") << Reader{mountTable};
    QTest::newRow("lsblk pairs: path, device number, sector size against sysfs") << Reader{lsblkPairs};
    QTest::newRow("lsblk list: UUID of each device against udev's links") << Reader{lsblkUuids};
    QTest::newRow("df: root device and type against findmnt") << Reader{dfRootDevice};
    QTest::newRow("df: size of the root file system against statvfs") << Reader{dfSpace};
    QTest::newRow("du: size of a tree against its blocks") << Reader{du};
    QTest::newRow("lscpu in Chinese: processors and architecture against nproc and uname") << Reader{lscpu};
    QTest::newRow("fstab: fields and UUIDs of /etc/fstab against findmnt") << Reader{fstab};
    QTest::newRow("rsync in German: size of a tree to copy") << Reader{rsyncDryRun};
    QTest::newRow("yra-recovery-tool: root of /etc/fstab against findmnt") << Reader{toolRootInFstab};
    QTest::newRow("yra-recovery-tool: /boot of /etc/fstab against the test's reading") << Reader{toolBootInFstab};
    QTest::newRow("lsblk and fstab: logical volume mounted by UUID against lsblk's JSON") << Reader{lvmInFstab};
}

void TestRealMachine::readersAgreeWithTheMachine()
{
    QFETCH(Reader, reader);
    const Reading reading = reader.read();
    if (!reading.nothingToCompare.isEmpty())
        QSKIP(qPrintable(reading.nothingToCompare));
    QVERIFY2(!reading.expected.isEmpty(), "the test's own reading found nothing");
    QCOMPARE(reading.read, reading.expected);
}

void TestRealMachine::lsblkListsFindAMountedPartition()
{
    const LoopVolume *mounted = volume();
    if (!mounted)
        QSKIP(qPrintable(m_noVolume));
    QString uuid;
    QVERIFY(Device::getUUIDByPartitionPath(mounted->device(), uuid));
    QCOMPARE(uuid, mounted->uuid());
    QString mountPoint;
    QVERIFY(Device::getMountPointByUUID(mounted->uuid(), mountPoint));
    QCOMPARE(mountPoint, mounted->mountPoint());
}

void TestRealMachine::bootListNamesTheSnapshotOfAMountedPartition()
{
    const LoopVolume *mounted = volume();
    if (!mounted)
        QSKIP(qPrintable(m_noVolume));
    const QString snapshot = mounted->mountPoint() + QStringLiteral("/backup/system/snapshots/snap1");
    QVERIFY(QDir().mkpath(snapshot));
    const auto removeSnapshot = qScopeGuard([&mounted] {
        QDir(mounted->mountPoint() + QStringLiteral("/backup")).removeRecursively();
    });
    QFile record(snapshot + QStringLiteral("/backup_info.json"));
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write(QJsonDocument(QJsonObject{{"status", 1},
                                           {"backupVersion", "v1"},
                                           {"versionDisplay", "Snapshot v1"},
                                           {"backupDevUUID", mounted->uuid()}})
                     .toJson());
    record.close();

    // The settings and the snapshots are read below the root prefix; the
    // mount table below it is the kernel's own.
    SysRootFixture root;
    const QByteArray settings = "[backup]\ndevice_uuid=" + mounted->uuid().toUtf8() + "\n";
    root.write(QStringLiteral("/etc/yra-recovery/yra-recovery.ini"), settings);
    root.write(QStringLiteral("/root/etc/yra-recovery/yra-recovery.ini"), settings);
    const auto removeLinks = qScopeGuard([&root, &mounted] {
        QFile::remove(root.path(QStringLiteral("/proc")));
        QFile::remove(root.path(mounted->mountPoint()));
    });
    QVERIFY(QFile::link(QStringLiteral("/proc"), root.path(QStringLiteral("/proc"))));
    QVERIFY(QDir().mkpath(QFileInfo(root.path(mounted->mountPoint())).path()));
    QVERIFY(QFile::link(mounted->mountPoint(), root.path(mounted->mountPoint())));

    const ToolRun run = ToolRun::start({QStringLiteral("-a"), QStringLiteral("bootlist")});
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    const QString release = QSysInfo::kernelVersion();
    const QJsonObject entry{{"display", "Snapshot v1"},
                            {"initrd", QString("/boot/initrd.img-" + release)},
                            {"kernel", QString("/boot/vmlinuz-" + release)},
                            {"scheme", "recovery"},
                            {"uuid", mounted->uuid()},
                            {"version", "v1"}};
    QCOMPARE(QJsonDocument::fromJson(run.out).object(), (QJsonObject{{"version_list", QJsonArray{entry}}}));
}

void TestRealMachine::cloneDestinationIsThePartitionAndThePathInsideIt_data()
{
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("a folder on the partition") << "/images" << "/images";
    QTest::newRow("the mount point itself") << "" << "";
}

void TestRealMachine::cloneDestinationIsThePartitionAndThePathInsideIt()
{
    QFETCH(QString, below);
    const LoopVolume *mounted = volume();
    if (!mounted)
        QSKIP(qPrintable(m_noVolume));
    const CloneDestination destination = CloneDestination::of(mounted->mountPoint() + below);
    QCOMPARE(destination.destUUID, mounted->uuid());
    QTEST(destination.relativePath, "relativePath");
}

QTEST_GUILESS_MAIN(TestRealMachine)
#include "tst_realmachine.moc"
