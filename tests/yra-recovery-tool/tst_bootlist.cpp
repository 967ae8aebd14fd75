// The boot list, printed by the real program against a fixture machine:
// settings, fstab and mount table behind the root prefix, snapshot trees on
// the mount points, and fake lsblk and uname.

#include "faketools.h"
#include "sysrootfixture.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The fake uname prints Release, and with no separate /boot partition in fstab every entry names
// Kernel and Initrd, which are the /boot paths ending in that release.
const QString Release = QStringLiteral("6.1.0-21-amd64");
const QString Kernel = QStringLiteral("/boot/vmlinuz-6.1.0-21-amd64");
const QString Initrd = QStringLiteral("/boot/initrd.img-6.1.0-21-amd64");
// BackupUuid is the device_uuid that init writes to the settings and the backupDevUUID in every
// record(), so expected entries carry it as their uuid.
const QString BackupUuid = QStringLiteral("a1b2c3d4-0000-4000-8000-00000000bac1");
const QString BackupMount = QStringLiteral("/media/backup");
// Fake output of the mount-point listing: a header, the EFI partition, a row with neither mount
// point nor UUID, and the device mounted at / whose UUID RootFstabLine names.
const QByteArray RootListing = "MOUNTPOINT    UUID\n"
                               "/boot/efi     ABCD-1234\n"
                               "              \n"
                               "/             3b1c5e7a-0000-4000-8000-0000000000f5\n";
// Mounts that same UUID at /, so by default the running root is the fstab root and the settings
// are read from /etc.
const QByteArray RootFstabLine = "UUID=3b1c5e7a-0000-4000-8000-0000000000f5\t/\text4\terrors=remount-ro\t0\t1\n";
// Kept in alphabetical order because QJsonObject::keys() returns sorted keys, and entriesOf
// compares each entry's keys with this list.
const QStringList EntryKeys = {"display", "initrd", "kernel", "scheme", "uuid", "version"};

// The status is spliced in as raw JSON text, so rows can pass 1.0, "1", true or null; for example,
// record("b") gives backupVersion "b" and versionDisplay "Snapshot b".
QByteArray record(const QString &version, const QByteArray &status = "1")
{
    return QByteArrayLiteral("{\"operateID\":\"{0b9e}\",\"status\":") + status
        + QByteArrayLiteral(",\"backupVersion\":\"") + version.toUtf8()
        + QByteArrayLiteral("\",\"versionDisplay\":\"Snapshot ") + version.toUtf8()
        + QByteArrayLiteral("\",\"backupDevUUID\":\"") + BackupUuid.toUtf8() + QByteArrayLiteral("\"}\n");
}

// The entry exactly as it must appear in the output line.
QString entryText(const QString &version, const QString &kernel = Kernel, const QString &initrd = Initrd)
{
    // %1 fills both display and version, so entryText("A") gives "Snapshot A" and "A"; keys are
    // written in sorted order to match the tool's compact output byte for byte.
    return QStringLiteral("{\"display\":\"Snapshot %1\",\"initrd\":\"%2\",\"kernel\":\"%3\",\"scheme\":\"recovery\","
                          "\"uuid\":\"%4\",\"version\":\"%1\"}")
        .arg(version, initrd, kernel, BackupUuid);
}

// The whole expected stdout, trailing newline included; an empty list gives {"version_list":[]},
// as in the last two tests.
QByteArray listLine(const QStringList &entries)
{
    return QStringLiteral("{\"version_list\":[%1]}\n").arg(entries.join(QLatin1Char(','))).toUtf8();
}

// An entry whose version is missing or not a string yields an empty string here, so position in
// the list is kept.
QStringList versionsOf(const QJsonArray &entries)
{
    QStringList versions;
    for (const QJsonValue &entry : entries)
        versions.append(entry.toObject().value(QLatin1String("version")).toString());
    return versions;
}

} // namespace

// Each test sets up the fixture tree and the fake-output fields, then runBootList installs the
// fakes from those fields and starts the tool, so any change must be made before that call.
class TestBootList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init and cleanup around every test function and every data row, so each row
    // starts from a fresh tree and the default fake outputs.
    void init();
    void cleanup();

    void listsSnapshotsInNameOrderAsOneCompactLine();
    void settingsAreReadBelowRootUnlessRootIsFstabRoot_data();
    void settingsAreReadBelowRootUnlessRootIsFstabRoot();
    void kernelAndInitrdFollowTheBootPartition_data();
    void kernelAndInitrdFollowTheBootPartition();
    void historyDevicesComeFirstEachOnce_data();
    void historyDevicesComeFirstEachOnce();
    void onlyStatusNumberOneIsListed_data();
    void onlyStatusNumberOneIsListed();
    void keyMissingFromARecordStaysEmpty();
    void recordThatIsNoBoundedRegularFileIsSkipped_data();
    void recordThatIsNoBoundedRegularFileIsSkipped();
    void deviceIsFoundByItsWholeUuid_data();
    void deviceIsFoundByItsWholeUuid();
    void mountPointComesFromTheMountTable_data();
    void mountPointComesFromTheMountTable();
    void failedDeviceListingIsLoggedAndGivesNoEntries();
    void noSettingsGiveAnEmptyList();

private:
    void addDevice(const QString &uuid, const QString &device, const QString &mountPoint = QString());
    void writeSettings(const QString &root, const QString &deviceUuid, const QString &history = QString(),
                       bool quoted = true);
    void addSnapshot(const QString &mountPoint, const QString &name, const QByteArray &content);
    QString recordPath(const QString &mountPoint, const QString &name) const;
    ToolRun runBootList();
    QJsonArray entriesOf(const ToolRun &run);

    std::unique_ptr<SysRootFixture> m_tree;
    std::unique_ptr<FakeTools> m_tools;
    // Read only when runBootList builds the fakes; the exit codes make the matching fake fail.
    QByteArray m_rootListing;
    int m_rootListingExit = 0;
    QByteArray m_deviceListing;
    int m_deviceListingExit = 0;
    // Written to /proc/self/mounts in the tree at run time; addDevice appends a line for each
    // mounted device.
    QByteArray m_mounts;
    QByteArray m_uname;
    int m_unameExit = 0;
};

void TestBootList::init()
{
    // Default machine: root disk sda2 at /, backup disk sdb1 at BackupMount, an fstab whose root
    // line matches the running root, and settings at / naming the backup disk.
    m_tree = std::make_unique<SysRootFixture>();
    m_rootListing = RootListing;
    m_rootListingExit = 0;
    // The UUID column is 37 characters wide, matching the padding in addDevice; the /dev/sda row
    // has an empty UUID, so no lookup should match it.
    m_deviceListing = "UUID                                 PATH\n"
                      "                                     /dev/sda\n";
    m_deviceListingExit = 0;
    // A mount line whose device is no disk, so that lookups have something to skip.
    m_mounts = "sysfs /sys sysfs rw,nosuid 0 0\n";
    m_uname = Release.toUtf8() + '\n';
    m_unameExit = 0;

    addDevice(QStringLiteral("3b1c5e7a-0000-4000-8000-0000000000f5"), QStringLiteral("/dev/sda2"),
              QStringLiteral("/"));
    addDevice(BackupUuid, QStringLiteral("/dev/sdb1"), BackupMount);
    m_tree->write(QStringLiteral("/etc/fstab"), "# /etc/fstab: static file system information.\n" + RootFstabLine);
    writeSettings(QStringLiteral("/"), BackupUuid);
}

void TestBootList::cleanup()
{
    m_tools.reset();
    m_tree.reset();
}

void TestBootList::addDevice(const QString &uuid, const QString &device, const QString &mountPoint)
{
    // The 36-character UUIDs padded to 37 leave one blank before the path; a device added without
    // a mount point is listed but absent from the mount table.
    m_deviceListing += uuid.leftJustified(37).toUtf8() + device.toUtf8() + '\n';
    if (!mountPoint.isEmpty())
        m_mounts += device.toUtf8() + ' ' + mountPoint.toUtf8() + " ext4 rw,relatime 0 0\n";
}

void TestBootList::writeSettings(const QString &root, const QString &deviceUuid, const QString &history,
                                 bool quoted)
{
    // device_uuid is never quoted; the history key is written only for a non-null history, so
    // QString() omits the key, while an empty QString would write an empty value.
    QByteArray ini = "[backup]\ndevice_uuid=" + deviceUuid.toUtf8() + '\n';
    const QByteArray quote = quoted ? "\"" : "";
    if (!history.isNull())
        ini += "history_device_uuid=" + quote + history.toUtf8() + quote + '\n';
    // With root "/" this is the file read when the running root is the fstab root; "/root/" gives
    // the one read otherwise.
    m_tree->write(root + QStringLiteral("/etc/yra-recovery/yra-recovery.ini"), ini);
}

QString TestBootList::recordPath(const QString &mountPoint, const QString &name) const
{
    // The record of snapshot <name> lives at
    // <mountPoint>/backup/system/snapshots/<name>/backup_info.json inside the tree.
    return m_tree->path(mountPoint + QStringLiteral("/backup/system/snapshots/") + name + QStringLiteral("/backup_info.json"));
}

void TestBootList::addSnapshot(const QString &mountPoint, const QString &name, const QByteArray &content)
{
    const QString path = recordPath(mountPoint, name);
    // The snapshot folder is made even for null content, so "no file" has a folder without a
    // record, while an empty non-null array writes an empty file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (content.isNull())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

ToolRun TestBootList::runBootList()
{
    // The earlier fakes and their recorded calls are dropped before new ones are made, so calls()
    // afterwards counts only this run.
    m_tools.reset();
    m_tools = std::make_unique<FakeTools>();
    m_tools->add(QStringLiteral("lsblk"), QStringLiteral("--output MOUNTPOINT,UUID"), m_rootListing, m_rootListingExit);
    // On failure this fake also prints an error text on stderr, which
    // failedDeviceListingIsLoggedAndGivesNoEntries looks for in the tool's log.
    m_tools->add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"), m_deviceListing, m_deviceListingExit,
                 m_deviceListingExit ? "lsblk: cannot list the devices\n" : "");
    m_tools->add(QStringLiteral("uname"), QStringLiteral("-r"), m_uname, m_unameExit);
    m_tree->write(QStringLiteral("/proc/self/mounts"), m_mounts);
    return ToolRun::start({QStringLiteral("-a"), QStringLiteral("bootlist")});
}

// The entries of a finished run whose output is one line of compact JSON
// made of the version list and entries of exactly the six texts.
QJsonArray TestBootList::entriesOf(const ToolRun &run)
{
    // QVERIFY and QCOMPARE return from the enclosing function on failure, which needs a void
    // function; on failure the lambda returns, and entriesOf still parses and returns whatever it
    // can.
    [&] {
        QVERIFY2(run.finished, qPrintable(run.err));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.endsWith('\n'));
        // Together with the check above, this demands exactly one line, so pretty-printed output
        // fails.
        QCOMPARE(run.out.count('\n'), 1);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.object().keys(), QStringList{"version_list"});
        // Re-serializing compactly and comparing bytes requires the tool to print no blanks and
        // its keys in the sorted order QJsonObject uses.
        QCOMPARE(document.toJson(QJsonDocument::Compact) + '\n', run.out);
        for (const QJsonValue &entry : document.object().value(QLatin1String("version_list")).toArray()) {
            // Every entry must have exactly these six keys, each holding a string, so values
            // missing from a record have to appear as empty strings rather than null or absent
            // keys.
            QCOMPARE(entry.toObject().keys(), EntryKeys);
            for (const QJsonValue &value : entry.toObject())
                QVERIFY(value.isString());
        }
    }();
    return QJsonDocument::fromJson(run.out).object().value(QLatin1String("version_list")).toArray();
}

void TestBootList::listsSnapshotsInNameOrderAsOneCompactLine()
{
    // Made out of order; plain byte order would give A, C, b, so the expected A, b, C shows that
    // names are not compared by byte value.
    addSnapshot(BackupMount, QStringLiteral("b"), record(QStringLiteral("b")));
    addSnapshot(BackupMount, QStringLiteral("A"), record(QStringLiteral("A")));
    addSnapshot(BackupMount, QStringLiteral("C"), record(QStringLiteral("C")));
    // Neither a link to a snapshot nor a plain file is a snapshot.
    const QString snapshots = m_tree->path(BackupMount + QStringLiteral("/backup/system/snapshots"));
    // If the link were followed, A's record would appear a second time as D-link.
    QVERIFY(QFile::link(snapshots + QStringLiteral("/A"), snapshots + QStringLiteral("/D-link")));
    // Opening creates the empty file; the temporary QFile closes it at the end of the statement.
    QFile(snapshots + QStringLiteral("/E-file")).open(QIODevice::WriteOnly);

    const ToolRun run = runBootList();
    QCOMPARE(run.out, listLine({entryText("A"), entryText("b"), entryText("C")}));
    QCOMPARE(versionsOf(entriesOf(run)), QStringList({"A", "b", "C"}));

    // Each lsblk listing runs once, the root listing before the device listing.
    QCOMPARE(m_tools->calls(QStringLiteral("lsblk")),
             QList<QStringList>({{"--output", "MOUNTPOINT,UUID"}, {"--output", "UUID,PATH"}}));
    QCOMPARE(m_tools->calls(QStringLiteral("uname")), QList<QStringList>({{"-r"}}));
}

void TestBootList::settingsAreReadBelowRootUnlessRootIsFstabRoot_data()
{
    QTest::addColumn<QByteArray>("rootListing");
    QTest::addColumn<int>("rootListingExit");
    QTest::addColumn<QByteArray>("fstab");
    QTest::addColumn<QString>("expected");

    // expected names the version of the record reached: "etc" from BackupMount through the
    // settings at /, "root" from /media/other through the settings under /root/.
    const QByteArray uuid = "UUID=3b1c5e7a-0000-4000-8000-0000000000f5";
    QTest::newRow("fields separated by tabs") << RootListing << 0 << RootFstabLine << "etc";
    QTest::newRow("fields separated by blanks")
        << RootListing << 0 << uuid + "  /   ext4  errors=remount-ro  0  1\n" << "etc";
    QTest::newRow("indented, blanks and tabs") << RootListing << 0 << "  " + uuid + " \t/ \text4 defaults 0 1\n"
                                               << "etc";
    QTest::newRow("quoted UUID") << RootListing << 0
                                 << QByteArray("UUID=\"3b1c5e7a-0000-4000-8000-0000000000f5\"\t/\text4\tdefaults\t0\t1\n")
                                 << "etc";
    QTest::newRow("commented line passed over")
        << RootListing << 0 << "# " + uuid + " /mnt ext4 defaults 0 1\n" + RootFstabLine << "etc";
    // With its only line commented out, fstab names no root, so the running root is not taken as
    // the fstab root.
    QTest::newRow("only a commented line") << RootListing << 0 << "#" + RootFstabLine << "root";
    QTest::newRow("fstab mounts it elsewhere") << RootListing << 0 << uuid + "\t/mnt\text4\tdefaults\t0\t1\n"
                                               << "root";
    // A UUID with no mount-point field gives no root.
    QTest::newRow("line with one field") << RootListing << 0 << uuid + "\n" << "root";
    QTest::newRow("no fstab") << RootListing << 0 << QByteArray() << "root";
    QTest::newRow("nothing mounted at /") << QByteArray("MOUNTPOINT UUID\n/boot/efi ABCD-1234\n") << 0
                                          << RootFstabLine << "root";
    // A failing listing with no output gives no running-root UUID to compare.
    QTest::newRow("device listing fails") << QByteArray() << 32 << RootFstabLine << "root";
    // Short FAT UUIDs can be part of longer ones: only the whole field counts.
    const QByteArray fatRoot = "MOUNTPOINT UUID\n/ 1234-ABCD\n";
    // The earlier line's UUID 01234-ABCD5 contains 1234-ABCD; a substring match would stop there
    // at /mnt and give "root", but the whole-field match reaches the second line and gives "etc".
    QTest::newRow("longer UUID on an earlier line")
        << fatRoot << 0 << QByteArray("UUID=01234-ABCD5 /mnt vfat defaults 0 1\nUUID=1234-ABCD / vfat defaults 0 1\n")
        << "etc";
    QTest::newRow("only a longer UUID") << fatRoot << 0 << QByteArray("UUID=1234-ABCD5 / vfat defaults 0 1\n")
                                        << "root";
}

void TestBootList::settingsAreReadBelowRootUnlessRootIsFstabRoot()
{
    QFETCH(QByteArray, rootListing);
    QFETCH(int, rootListingExit);
    QFETCH(QByteArray, fstab);
    QFETCH(QString, expected);

    m_rootListing = rootListing;
    m_rootListingExit = rootListingExit;
    // A null fstab removes init's file; any other value replaces it.
    if (fstab.isNull())
        m_tree->remove(QStringLiteral("/etc/fstab"));
    else
        m_tree->write(QStringLiteral("/etc/fstab"), fstab);

    const QString otherUuid = QStringLiteral("77770000-0000-4000-8000-00000000bac2");
    // A second device and a second settings file, each with its own snapshot "1", so the single
    // version listed shows which settings were read and that the two are not merged.
    addDevice(otherUuid, QStringLiteral("/dev/sdc1"), QStringLiteral("/media/other"));
    writeSettings(QStringLiteral("/root/"), otherUuid);
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("etc")));
    addSnapshot(QStringLiteral("/media/other"), QStringLiteral("1"), record(QStringLiteral("root")));

    QCOMPARE(versionsOf(entriesOf(runBootList())), QStringList{expected});
}

void TestBootList::kernelAndInitrdFollowTheBootPartition_data()
{
    QTest::addColumn<QByteArray>("fstabLines");
    QTest::addColumn<QByteArray>("uname");
    QTest::addColumn<int>("unameExit");
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("initrd");

    const QString release = Release;
    const QByteArray unameOut = Release.toUtf8() + '\n';
    // fstab lines are appended after RootFstabLine; a separate /boot partition with all six fields
    // drops the /boot prefix, e.g. /vmlinuz-6.1.0-21-amd64.
    QTest::newRow("no /boot line") << QByteArray() << unameOut << 0 << Kernel << Initrd;
    QTest::newRow("/boot, six fields with tabs")
        << QByteArray("UUID=5e5e-boot\t/boot\text4\tdefaults\t0\t2\n") << unameOut << 0 << "/vmlinuz-" + release
        << "/initrd.img-" + release;
    QTest::newRow("/boot, six fields with blanks")
        << QByteArray("  UUID=5e5e-boot   /boot ext4 defaults 0 2\n") << unameOut << 0 << "/vmlinuz-" + release
        << "/initrd.img-" + release;
    // Five fields, a device name instead of UUID=, a commented line or /boot/efi all leave the
    // /boot paths in place.
    QTest::newRow("/boot, five fields") << QByteArray("UUID=5e5e-boot /boot ext4 defaults 0\n") << unameOut << 0
                                        << Kernel << Initrd;
    QTest::newRow("/boot by device name") << QByteArray("/dev/sda1 /boot ext4 defaults 0 2\n") << unameOut << 0
                                          << Kernel << Initrd;
    QTest::newRow("/boot commented out") << QByteArray("#UUID=5e5e-boot /boot ext4 defaults 0 2\n") << unameOut << 0
                                         << Kernel << Initrd;
    QTest::newRow("/boot/efi") << QByteArray("UUID=ABCD-1234 /boot/efi vfat umask=0077 0 1\n") << unameOut << 0
                               << Kernel << Initrd;
    // uname succeeds but prints nothing, so the paths end right after the hyphen; if uname fails,
    // both paths are empty.
    QTest::newRow("uname prints nothing") << QByteArray() << QByteArray() << 0 << "/boot/vmlinuz-"
                                          << "/boot/initrd.img-";
    QTest::newRow("uname fails") << QByteArray() << unameOut << 1 << QString("") << QString("");
}

void TestBootList::kernelAndInitrdFollowTheBootPartition()
{
    QFETCH(QByteArray, fstabLines);
    QFETCH(QByteArray, uname);
    QFETCH(int, unameExit);
    QFETCH(QString, kernel);
    QFETCH(QString, initrd);

    // The root line stays first, so the settings are still read from /etc.
    m_tree->write(QStringLiteral("/etc/fstab"), RootFstabLine + fstabLines);
    m_uname = uname;
    m_unameExit = unameExit;
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("one")));
    addSnapshot(BackupMount, QStringLiteral("2"), record(QStringLiteral("two")));

    const ToolRun run = runBootList();
    // Both entries carry the same paths, which come from the running system rather than from the
    // records.
    QCOMPARE(run.out, listLine({entryText("one", kernel, initrd), entryText("two", kernel, initrd)}));
    // Called only for its format checks.
    entriesOf(run);
}

void TestBootList::historyDevicesComeFirstEachOnce_data()
{
    QTest::addColumn<bool>("quoted");
    // A writer may quote the comma-separated text or not; the INI reader
    // takes the unquoted form for a list.
    QTest::newRow("quoted") << true;
    QTest::newRow("unquoted") << false;
}

void TestBootList::historyDevicesComeFirstEachOnce()
{
    QFETCH(bool, quoted);

    // The old device is mounted and holds two snapshots; the gone device is listed by lsblk but
    // not mounted, so it adds nothing.
    const QString oldUuid = QStringLiteral("0ld00000-0000-4000-8000-00000000bac3");
    const QString goneUuid = QStringLiteral("90ne0000-0000-4000-8000-00000000bac4");
    addDevice(oldUuid, QStringLiteral("/dev/sdc1"), QStringLiteral("/media/old"));
    addDevice(goneUuid, QStringLiteral("/dev/sdd1"));
    // Parts are trimmed, empty parts dropped, repeated devices read once.
    writeSettings(QStringLiteral("/"), BackupUuid,
                  QStringLiteral(" %1 , ,%2,%1,%3").arg(oldUuid, BackupUuid, goneUuid), quoted);
    // The history " old , ,backup,old,gone" reduces to old, backup, gone; backup is also
    // device_uuid and is read only once, so old-1 and old-2 come before current.
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("current")));
    addSnapshot(QStringLiteral("/media/old"), QStringLiteral("1"), record(QStringLiteral("old-1")));
    addSnapshot(QStringLiteral("/media/old"), QStringLiteral("2"), record(QStringLiteral("old-2")));

    const ToolRun run = runBootList();
    QCOMPARE(versionsOf(entriesOf(run)), QStringList({"old-1", "old-2", "current"}));
    // One device listing per device: old, current and gone.
    QCOMPARE(m_tools->calls(QStringLiteral("lsblk")).count(QStringList{"--output", "UUID,PATH"}), 3);
}

void TestBootList::onlyStatusNumberOneIsListed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("listed");

    // Rows give the raw JSON status: 1 and 1.0 are the same JSON number and are listed, while the
    // text "1", true, null and other numbers are not.
    QTest::newRow("1") << record("s", "1") << true;
    QTest::newRow("1.0") << record("s", "1.0") << true;
    QTest::newRow("text 1") << record("s", "\"1\"") << false;
    QTest::newRow("true") << record("s", "true") << false;
    QTest::newRow("0") << record("s", "0") << false;
    QTest::newRow("2") << record("s", "2") << false;
    QTest::newRow("-1") << record("s", "-1") << false;
    QTest::newRow("1.5") << record("s", "1.5") << false;
    QTest::newRow("null") << record("s", "null") << false;
    QTest::newRow("no status") << QByteArray("{\"backupVersion\":\"s\"}") << false;
    QTest::newRow("no JSON") << QByteArray("status=1\n") << false;
    // Forty bytes end inside the object, so parsing fails.
    QTest::newRow("cut short") << record("s").left(40) << false;
    // Valid JSON whose top level is an array, not an object, is skipped.
    QTest::newRow("an array") << "[" + record("s") + "]" << false;
    // An empty file and a missing file (folder only, see addSnapshot) are both skipped.
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("no file") << QByteArray() << false;
    // The record ends with a newline, then a NUL and trailing bytes; the text before the NUL is
    // still read as the record.
    QTest::newRow("what follows a NUL is ignored") << record("s") + '\0' + "garbage" << true;
}

void TestBootList::onlyStatusNumberOneIsListed()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, listed);

    // The records before and after show that a rejected record is skipped without ending the list.
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("before")));
    addSnapshot(BackupMount, QStringLiteral("2"), content);
    addSnapshot(BackupMount, QStringLiteral("3"), record(QStringLiteral("after")));

    const QStringList expected = listed ? QStringList{"before", "s", "after"} : QStringList{"before", "after"};
    QCOMPARE(versionsOf(entriesOf(runBootList())), expected);
}

void TestBootList::keyMissingFromARecordStaysEmpty()
{
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("full")));
    // status is numeric 1, so the record is listed even though display and uuid are missing.
    addSnapshot(BackupMount, QStringLiteral("2"), "{\"status\":1,\"backupVersion\":\"no-display\"}");
    addSnapshot(BackupMount, QStringLiteral("3"),
                "{\"status\":1,\"versionDisplay\":\"Shown\",\"backupDevUUID\":5}");

    const QJsonArray entries = entriesOf(runBootList());
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(1).toObject().value("version").toString(), QStringLiteral("no-display"));
    QCOMPARE(entries.at(1).toObject().value("display").toString(), QString());
    QCOMPARE(entries.at(1).toObject().value("uuid").toString(), QString());
    QCOMPARE(entries.at(2).toObject().value("version").toString(), QString());
    QCOMPARE(entries.at(2).toObject().value("display").toString(), QStringLiteral("Shown"));
    QCOMPARE(entries.at(2).toObject().value("uuid").toString(), QString());
    // The kernel path does not depend on the record, so it is filled even when the record's keys
    // are missing.
    QCOMPARE(entries.at(2).toObject().value("kernel").toString(), Kernel);
}

void TestBootList::recordThatIsNoBoundedRegularFileIsSkipped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("listed");

    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("one byte over 1 MiB") << "oversized" << false;
    QTest::newRow("exactly 1 MiB") << "largest" << true;
    // The bound is on the file's bytes, carriage returns included.
    QTest::newRow("over 1 MiB only with its CRLF line ends") << "oversized-crlf" << false;
    QTest::newRow("exactly 1 MiB of CRLF lines") << "largest-crlf" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("symbolic link to a record") << "link" << false;
}

void TestBootList::recordThatIsNoBoundedRegularFileIsSkipped()
{
    QFETCH(QString, kind);
    QFETCH(bool, listed);

    // Only the folder of snapshot "1" is made here, so each kind below can put its own thing at
    // the record path.
    addSnapshot(BackupMount, QStringLiteral("1"), QByteArray());
    addSnapshot(BackupMount, QStringLiteral("2"), record(QStringLiteral("regular")));
    const QString path = recordPath(BackupMount, QStringLiteral("1"));
    const qsizetype limit = 1024 * 1024;
    if (kind == QLatin1String("fifo")) {
        // A FIFO without a writer blocks a plain open for reading, so a tool that opened it would
        // hang, which the finished check below catches.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind.startsWith(QLatin1String("oversized")) || kind.startsWith(QLatin1String("largest"))) {
        // trimmed() drops the record's trailing newline, so only the padding below follows the
        // JSON.
        QByteArray content = record(QStringLiteral("big")).trimmed();
        if (kind.endsWith(QLatin1String("-crlf")))
            content += QByteArray("\r\n").repeated(8192);
        // Blanks are valid trailing JSON whitespace and pad the file to exactly 1048576 bytes, or
        // one byte more for the oversized kinds, so size alone decides.
        content += QByteArray(limit - content.size() + (kind.startsWith(QLatin1String("oversized")) ? 1 : 0), ' ');
        addSnapshot(BackupMount, QStringLiteral("1"), content);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // A symbolic link to snapshot 2's valid record is still skipped.
        QVERIFY(QFile::link(recordPath(BackupMount, QStringLiteral("2")), path));
    }

    const ToolRun run = runBootList();
    QVERIFY2(run.finished, "the tool hung on the record");
    const QStringList expected = listed ? QStringList{"big", "regular"} : QStringList{"regular"};
    QCOMPARE(versionsOf(entriesOf(run)), expected);
    // A skipped record is logged with its path; a listed one is not.
    QCOMPARE(run.err.contains(path), !listed);
}

void TestBootList::deviceIsFoundByItsWholeUuid_data()
{
    QTest::addColumn<bool>("listed");
    QTest::newRow("after a device whose UUID holds it") << true;
    QTest::newRow("only a device whose UUID holds it") << false;
}

// The longer UUID 01234-ABCD5 contains 1234-ABCD and is added first; a substring match would find
// /dev/sdc1 and list "other".
void TestBootList::deviceIsFoundByItsWholeUuid()
{
    QFETCH(bool, listed);

    const QString uuid = QStringLiteral("1234-ABCD");
    addDevice(QStringLiteral("01234-ABCD5"), QStringLiteral("/dev/sdc1"), QStringLiteral("/media/other"));
    if (listed)
        addDevice(uuid, QStringLiteral("/dev/sdd1"), QStringLiteral("/media/fat"));
    writeSettings(QStringLiteral("/"), uuid);
    addSnapshot(QStringLiteral("/media/other"), QStringLiteral("1"), record(QStringLiteral("other")));
    addSnapshot(QStringLiteral("/media/fat"), QStringLiteral("1"), record(QStringLiteral("fat")));

    // Without the exact device, nothing is listed, not even "other".
    QCOMPARE(versionsOf(entriesOf(runBootList())), listed ? QStringList{"fat"} : QStringList());
}

void TestBootList::mountPointComesFromTheMountTable_data()
{
    QTest::addColumn<QByteArray>("mounts");
    QTest::addColumn<QStringList>("versions");

    // Mount table rows: sdb1 is the backup device, so its first mount line decides where the
    // snapshots are read.
    QTest::newRow("mounted twice: the first mount wins")
        << QByteArray("/dev/sdb1 /media/first ext4 rw 0 0\n/dev/sdb1 /media/second ext4 rw 0 0\n")
        << QStringList{"first"};
    // /dev/sdb10 begins with /dev/sdb1, so a prefix match would read /media/first; the exact
    // device field leads to /media/second.
    QTest::newRow("other devices before it")
        << QByteArray("/dev/sdb10 /media/first ext4 rw 0 0\n/dev/sdb1 /media/second ext4 rw 0 0\n")
        << QStringList{"second"};
    // The mount table writes a blank in a path as the octal escape \040, which must be decoded to
    // reach "/media/my backup".
    QTest::newRow("blank in the mount point") << QByteArray("/dev/sdb1 /media/my\\040backup ext4 rw 0 0\n")
                                              << QStringList{"blank"};
    QTest::newRow("only a device of a longer name") << QByteArray("/dev/sdb10 /media/first ext4 rw 0 0\n")
                                                    << QStringList();
    QTest::newRow("not mounted") << QByteArray() << QStringList();
}

void TestBootList::mountPointComesFromTheMountTable()
{
    QFETCH(QByteArray, mounts);
    QFETCH(QStringList, versions);

    // This replaces the whole table, including init's line for sdb1 at BackupMount, so only the
    // row's lines place the backup device.
    m_mounts = mounts;
    addSnapshot(QStringLiteral("/media/first"), QStringLiteral("1"), record(QStringLiteral("first")));
    addSnapshot(QStringLiteral("/media/second"), QStringLiteral("1"), record(QStringLiteral("second")));
    addSnapshot(QStringLiteral("/media/my backup"), QStringLiteral("1"), record(QStringLiteral("blank")));

    QCOMPARE(versionsOf(entriesOf(runBootList())), versions);
}

void TestBootList::failedDeviceListingIsLoggedAndGivesNoEntries()
{
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("one")));
    // Set before runBootList, which builds the fakes from it.
    m_deviceListingExit = 1;

    const ToolRun run = runBootList();
    QCOMPARE(run.out, QByteArray("{\"version_list\":[]}\n"));
    QVERIFY2(run.err.contains(QLatin1String("getMountPointByUUID")), qPrintable(run.err));
    // The log carries the spawn failure with its arguments and the fake lsblk's stderr text.
    QVERIFY(run.err.contains(QLatin1String(", spawnCmd failed, args = ")));
    QVERIFY(run.err.contains(QLatin1String("lsblk: cannot list the devices")));
}

void TestBootList::noSettingsGiveAnEmptyList()
{
    addSnapshot(BackupMount, QStringLiteral("1"), record(QStringLiteral("one")));
    // Without the settings there is no device to look up, so the list is empty and no failed
    // command is logged.
    m_tree->remove(QStringLiteral("/etc/yra-recovery/yra-recovery.ini"));

    const ToolRun run = runBootList();
    QCOMPARE(run.out, QByteArray("{\"version_list\":[]}\n"));
    QVERIFY(!run.err.contains(QLatin1String("spawnCmd failed")));
}

// QTEST_GUILESS_MAIN supplies main without a GUI application; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestBootList)
#include "tst_bootlist.moc"
