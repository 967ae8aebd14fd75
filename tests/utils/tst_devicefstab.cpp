// The device layer's questions that keep their first answer for the rest of
// the process: the full-disk test and the system disks of an fstab, LVM in
// LUKS on several disks, and the mount points of an immutable system. Each
// case asks a fresh process (deviceprobe).

#include "devicefixtures.h"
#include "process.h"

#include <QTest>

using namespace DeviceFixtures;

namespace {

// Runs the deviceprobe helper as a fresh process and returns its non-empty output lines. A failed
// spawn is only logged, so the failure shows up as missing or wrong lines in the comparisons that
// follow.
QStringList probe(const QStringList &arguments)
{
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral(YRA_DEVICE_PROBE), arguments, out, err))
        qWarning() << "deviceprobe failed:" << err;
    // SkipEmptyParts drops the empty piece after the final newline, so one printed answer gives a
    // list of exactly one string.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A disk whose LUKS partition holds LVM with one volume of the given UUID.
QByteArray luksDisk(const QString &disk, int major, int dm, const QString &volumeUuid)
{
    const QString part = disk + QStringLiteral("1");
    const QString crypt = QStringLiteral("dm-%1").arg(dm);
    // Builds the chain disk, partition (crypto_LUKS), crypt mapping (LVM2_member), LVM volume
    // (ext4 with the UUID), each naming its parent by kernel name. For example, luksDisk("sda", 8,
    // 0, "uuid-root") gives sda 8:0, sda1 8:1, dm-0 254:0 under sda1, and dm-1 254:1 under dm-0.
    // Because the volume takes dm + 1, callers space dm values two apart.
    return device(disk, disk, "disk", QStringLiteral("%1:0").arg(major), "")
        + device(part, part, "part", QStringLiteral("%1:1").arg(major), disk, {{"FSTYPE", "crypto_LUKS"}})
        + device("luks-" + disk, crypt, "crypt", QStringLiteral("254:%1").arg(dm), part,
                 {{"FSTYPE", "LVM2_member"}})
        + device(disk + "-vol", QStringLiteral("dm-%1").arg(dm + 1), "lvm",
                 QStringLiteral("254:%1").arg(dm + 1), crypt, {{"FSTYPE", "ext4"}, {"UUID", volumeUuid}});
}

// Root and /data are mounted by UUID and /home is bind-mounted from a directory under /data, which
// the fullDisk cases expect to answer "true /,/data".
const QByteArray BindTable = "UUID=uuid-root / ext4 defaults 0 1\n"
                             "UUID=uuid-data /data ext4 defaults 0 2\n"
                             "/data/home /home none defaults,bind 0 0\n";

// An fstab in the fixture tree; its real path.
QString writeFstab(Scene &scene, const QString &name, const QByteArray &content)
{
    // Writes the table under /etc/ in the fixture tree and returns the host path that the probe
    // process has to open.
    scene.tree.write(QStringLiteral("/etc/") + name, content);
    return scene.tree.path(QStringLiteral("/etc/") + name);
}

// Only the lsblk output is set; every other field of the Machine keeps its default.
Machine withLsblk(const QByteArray &lsblk)
{
    Machine machine;
    machine.lsblk = lsblk;
    return machine;
}

} // namespace

class TestDeviceFstab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullDiskInstall_data();
    void fullDiskInstall();
    void laterCallsAnswerForTheFirstFstab();
    void systemDisksHoldSystemFileSystems();
    void encryptedLvmOnSeveralDisks_data();
    void encryptedLvmOnSeveralDisks();
    void immutableSystemShowsMountPointsAsUsersSeeThem_data();
    void immutableSystemShowsMountPointsAsUsersSeeThem();
};

// Each answer is "true" or "false", a space, then the table's mount points comma-joined in file
// order. Comment lines and blank lines are skipped, and tab-separated fields are read like
// space-separated ones.
void TestDeviceFstab::fullDiskInstall_data()
{
    QTest::addColumn<QByteArray>("fstab");
    QTest::addColumn<QString>("answer");

    // The only bind source, /data/home, lies in /data, which the table mounts by UUID, so the
    // answer is true.
    QTest::newRow("bind source directory is mounted by UUID") << BindTable << "true /,/data";
    // Nothing in the table mounts /data, and with no /persistent and /sysroot pair to fall back on
    // the answer is false.
    QTest::newRow("bind source directory is not mounted")
        << QByteArray("UUID=uuid-root / ext4 defaults 0 1\n/data/home /home none defaults,bind 0 0\n")
        << "false /";
    // With no bind line, the answer comes from having both /sysroot and /persistent. The commented
    // /data line is not listed.
    QTest::newRow("no bind, /persistent and /sysroot")
        << QByteArray("UUID=a /sysroot ext4 defaults 0 1\n# UUID=x /data ext4 defaults 0 0\n"
                      "UUID=b\t/persistent\text4\tdefaults\t0\t2\n\n")
        << "true /sysroot,/persistent";
    QTest::newRow("only root") << QByteArray("UUID=a / ext4 defaults 0 1\n") << "false /";
    // /data/home and /var/lib/x sit in different directories, so the bind test falls back to the
    // /sysroot and /persistent test, which fails here.
    QTest::newRow("bind sources in two directories fall back")
        << QByteArray(BindTable + "/var/lib/x /srv none bind 0 0\n") << "false /,/data";
    // Neither bind source directory is mounted, but the fallback finds both /persistent and
    // /sysroot. rbind counts as a bind line.
    QTest::newRow("fallback with /persistent and /sysroot")
        << QByteArray("UUID=a /persistent ext4 defaults 0 0\nUUID=b /sysroot ext4 defaults 0 0\n"
                      "/data/home /home none bind 0 0\n/var/lib/x /srv none rbind 0 0\n")
        << "true /persistent,/sysroot";
    // A relative source is compared as written: "data" is both a mount point and the bind source,
    // and the answer is true.
    QTest::newRow("bind source without a slash")
        << QByteArray("UUID=a data ext4 defaults 0 0\ndata /home none bind 0 0\n") << "true data";
    // Repeated mount points are printed again rather than merged.
    QTest::newRow("duplicate mount points kept")
        << QByteArray("UUID=a /boot ext4 defaults 0 0\nUUID=b /boot ext4 defaults 0 0\n")
        << "false /boot,/boot";
    // A null array marks a table that is never written, so the probe reads a path that does not
    // exist and prints an empty list.
    QTest::newRow("missing file") << QByteArray() << "false ";
}

void TestDeviceFstab::fullDiskInstall()
{
    QFETCH(QByteArray, fstab);
    Scene scene;
    // isNull, not isEmpty, tells the missing-file row apart from the others, since only
    // QByteArray() is null.
    const QString path = fstab.isNull() ? scene.tree.path(QStringLiteral("/etc/none"))
                                        : writeFstab(scene, QStringLiteral("fstab"), fstab);
    const QStringList lines = probe({QStringLiteral("fullDisk"), path});
    // One table argument must yield exactly one answer line.
    QCOMPARE(lines.size(), 1);
    QTEST(lines.first(), "answer");
}

// Each probe process gets two tables, and both answers must equal the one for the first table. The
// first answer is kept for the rest of the process whichever table comes later.
void TestDeviceFstab::laterCallsAnswerForTheFirstFstab()
{
    Scene scene(luksWithLvm());
    const QString first = writeFstab(scene, QStringLiteral("first"), BindTable);
    // This table mounts a single vfat volume by UUID, which on its own would give "false
    // /boot/efi".
    const QString second = writeFstab(scene, QStringLiteral("second"), "UUID=7A3C-11F0 /boot/efi vfat umask=0077 0 1\n");

    QCOMPARE(probe({QStringLiteral("fullDisk"), first, second}),
             (QStringList{"true /,/data", "true /,/data"}));
    QCOMPARE(probe({QStringLiteral("systemDisks"), first, second}), (QStringList{"sda", "sda"}));

    // The same questions asked first with other tables.
    const QString none = writeFstab(scene, QStringLiteral("none"), "proc /proc proc defaults 0 0\n");
    // A table with no disk-backed entry gives "-". That answer persists even though the bind table
    // that yields sda comes second.
    QCOMPARE(probe({QStringLiteral("systemDisks"), none, first}), (QStringList{"-", "-"}));
    // With the reversed order, the /boot/efi table's answer is repeated for the bind table as
    // well.
    QCOMPARE(probe({QStringLiteral("fullDisk"), second, first}),
             (QStringList{"false /boot/efi", "false /boot/efi"}));
}

// Expects the disks that hold file systems mounted in the table, found by walking each UUID's
// volume up through LVM and LUKS to its disk, comma-joined in disk order.
void TestDeviceFstab::systemDisksHoldSystemFileSystems()
{
    // sda: LVM in LUKS with root; sdb: LVM on a partition with /data; sdc: a
    // plain /home partition; sdd: nothing of the system; nvme0n1: a LUKS
    // volume that no fstab entry names.
    const QByteArray lsblk = luksWithLvm().lsblk
        + device("sdb", "sdb", "disk", "8:16", "")
        + device("sdb1", "sdb1", "part", "8:17", "sdb", {{"FSTYPE", "LVM2_member"}})
        + device("data-lv", "dm-5", "lvm", "254:5", "sdb1", {{"FSTYPE", "xfs"}, {"UUID", "uuid-data"}})
        + device("sdc", "sdc", "disk", "8:32", "")
        + device("sdc1", "sdc1", "part", "8:33", "sdc", {{"FSTYPE", "ext4"}, {"UUID", "uuid-home"}})
        + device("sdd", "sdd", "disk", "8:48", "")
        + device("sdd1", "sdd1", "part", "8:49", "sdd", {{"FSTYPE", "ext4"}, {"UUID", "uuid-other"}})
        + luksDisk("nvme0n1", 259, 8, "uuid-elsewhere");
    Scene scene(withLsblk(lsblk));
    const QString fstab = writeFstab(scene, QStringLiteral("fstab"),
                                      "UUID=uuid-root / ext4 defaults 0 1\n"
                                      "UUID=uuid-data /data xfs defaults 0 2\n"
                                      "UUID=uuid-home /home ext4 defaults 0 2\n"
                                      "UUID=uuid-other /mnt ext4 defaults,bind 0 0\n");
    QCOMPARE(probe({QStringLiteral("systemDisks"), fstab}), QStringList{"sda,sdb,sdc"});
}

// The answer is true only when the root and data volumes sit in LUKS containers on two different
// disks and the table has the bind mount; each other row breaks one of these conditions.
void TestDeviceFstab::encryptedLvmOnSeveralDisks_data()
{
    QTest::addColumn<QByteArray>("lsblk");
    QTest::addColumn<QByteArray>("fstab");
    QTest::addColumn<QString>("answer");

    // The dm values 0 and 2 keep the four mapper names dm-0 to dm-3 distinct.
    const QByteArray twoDisks = luksDisk("sda", 8, 0, "uuid-root") + luksDisk("sdb", 9, 2, "uuid-data");
    // A second LUKS container on sda2 holds uuid-data, so both volumes end up on one disk.
    const QByteArray twoLuksOnOneDisk = luksDisk("sda", 8, 0, "uuid-root")
        + device("sda2", "sda2", "part", "8:2", "sda", {{"FSTYPE", "crypto_LUKS"}})
        + device("luks-2", "dm-4", "crypt", "254:4", "sda2", {{"FSTYPE", "LVM2_member"}})
        + device("sda2-vol", "dm-5", "lvm", "254:5", "dm-4", {{"FSTYPE", "ext4"}, {"UUID", "uuid-data"}});
    // uuid-data lives on a plain ext4 partition of sdb, not in an encrypted volume.
    const QByteArray plainSecondDisk = luksDisk("sda", 8, 0, "uuid-root")
        + device("sdb", "sdb", "disk", "8:16", "")
        + device("sdb1", "sdb1", "part", "8:17", "sdb", {{"FSTYPE", "ext4"}, {"UUID", "uuid-data"}});

    QTest::newRow("volumes on two disks") << twoDisks << BindTable << "true";
    QTest::newRow("two containers on one disk") << twoLuksOnOneDisk << BindTable << "false";
    QTest::newRow("second disk plain") << plainSecondDisk << BindTable << "false";
    QTest::newRow("no bind mount") << twoDisks
                                   << QByteArray("UUID=uuid-root / ext4 defaults 0 1\n"
                                                 "UUID=uuid-data /data ext4 defaults 0 2\n")
                                   << "false";
    QTest::newRow("second volume not in the fstab")
        << twoDisks << QByteArray("UUID=uuid-root / ext4 defaults 0 1\n/data/home /home none bind 0 0\n")
        << "false";
}

void TestDeviceFstab::encryptedLvmOnSeveralDisks()
{
    QFETCH(QByteArray, lsblk);
    QFETCH(QByteArray, fstab);
    Scene scene(withLsblk(lsblk));
    const QString first = writeFstab(scene, QStringLiteral("fstab"), fstab);
    // The second table names a UUID found nowhere in lsblk; its answer must still match the
    // first's, because the first answer is kept.
    const QString other = writeFstab(scene, QStringLiteral("other"), "UUID=x / ext4 defaults 0 1\n");
    const QStringList answers = probe({QStringLiteral("severalDisks"), first, other});
    QFETCH(QString, answer);
    QCOMPARE(answers, (QStringList{answer, answer}));
}

// In immutable mode, /sysroot is shown as /, and /run/media/... and /var/media/... are shown under
// /media. /media/card, /sysroot/boot and a bare /run/media stay as printed. When not immutable,
// every path stays as lsblk prints it.
void TestDeviceFstab::immutableSystemShowsMountPointsAsUsersSeeThem_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("mountPoints");

    QTest::newRow("immutable") << QByteArray("Immutable mode:true\n")
                               << QStringList{"sda1=/", "sda2=/media/user/usb", "sda3=/media/disk",
                                              "sda4=/media/card", "sda5=/sysroot/boot", "sda6=/run/media"};
    QTest::newRow("not immutable") << QByteArray("Immutable mode:false\n")
                                   << QStringList{"sda1=/sysroot", "sda2=/run/media/user/usb",
                                                  "sda3=/var/media/disk", "sda4=/media/card",
                                                  "sda5=/sysroot/boot", "sda6=/run/media"};
}

void TestDeviceFstab::immutableSystemShowsMountPointsAsUsersSeeThem()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, mountPoints);
    const QStringList printed = {"/sysroot", "/run/media/user/usb", "/var/media/disk", "/media/card",
                                 "/sysroot/boot", "/run/media"};
    QByteArray lsblk;
    // One partition sdaN per printed mount point, with minor numbers 1 to 6 under sda.
    for (int i = 0; i < printed.size(); ++i) {
        const QString name = QStringLiteral("sda%1").arg(i + 1);
        lsblk += device(name, name, "part", QStringLiteral("8:%1").arg(i + 1), "sda",
                        {{"MOUNTPOINT", printed.at(i)}});
    }
    Scene scene(withLsblk(lsblk));
    // Drops whatever the scene set up for the control tool and registers an answer to its -s call
    // that returns the row's mode.
    scene.tools.remove(QStringLiteral("corvel-immutable-ctl"));
    scene.tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), mode);

    // Two discoveries in one process ask the control tool once.
    QCOMPARE(probe({QStringLiteral("mountPoints"), QStringLiteral("1"), QStringLiteral("2")}),
             mountPoints + mountPoints);
    // A single recorded call across both listings shows the mode is read once and then kept.
    QCOMPARE(scene.tools.calls(QStringLiteral("corvel-immutable-ctl")).size(), 1);
}

QTEST_GUILESS_MAIN(TestDeviceFstab)
#include "tst_devicefstab.moc"
