// The free-space target's order of choice and the used and free size texts.

#include "device.h"
#include "devicefixtures.h"

#include <QTest>

using namespace DeviceFixtures;

namespace {

const quint64 GiB = 1073741824;

// A read-only mount is one whose path says so.
bool pathSaysReadOnly(const QString &dir)
{
    // Installed as Device's read-only test for the whole run, so a mount counts as read-only
    // exactly when its path holds this word; among the rows only "/media/u/readonly" does.
    return dir.contains(QLatin1String("readonly"));
}

// sda with one partition per entry "mount point|fs type|free bytes|hotplug".
Machine mounts(const QStringList &entries)
{
    // The disk has no parent and every partition gets the same SIZE and FSSIZE, so only the path,
    // file system type, FSAVAIL and HOTPLUG fields tell the candidates apart.
    Machine m;
    m.lsblk = device("sda", "sda", "disk", "8:0", QString(), {{"SIZE", "4000000000000"}});
    int number = 0;
    for (const QString &entry : entries) {
        // Every entry must hold four fields, since the fourth is read unconditionally; an empty
        // first field stands for an unmounted partition.
        const QStringList f = entry.split(QLatin1Char('|'));
        ++number;
        // Counting starts at 1, so the first entry becomes sda1 with 8:1, the second sda2 with
        // 8:2, and their UUIDs u-sda1 and u-sda2.
        const QString name = QStringLiteral("sda%1").arg(number);
        m.lsblk += device(name, name, "part", QStringLiteral("8:%1").arg(number), "sda",
                          {{"MOUNTPOINT", f.at(0)}, {"FSTYPE", f.at(1)}, {"FSAVAIL", f.at(2)}, {"HOTPLUG", f.at(3)},
                           {"SIZE", "4000000000000"}, {"FSSIZE", "4000000000000"}, {"UUID", "u-" + name}});
    }
    return m;
}

} // namespace

class TestDeviceSpace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void orderOfChoice_data();
    void orderOfChoice();
    void sizeTexts();
};

void TestDeviceSpace::initTestCase()
{
    Device::setReadOnlyDirTest(pathSaysReadOnly);
}

void TestDeviceSpace::cleanupTestCase()
{
    // Passing nullptr removes the hook once the last case has run.
    Device::setReadOnlyDirTest(nullptr);
}

void TestDeviceSpace::orderOfChoice_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<quint64>("need");
    QTest::addColumn<quint64>("reserve");
    QTest::addColumn<bool>("allowRemovable");
    // An empty chosen means no mount point is expected, so the call must also return false.
    QTest::addColumn<QString>("chosen");

    const QString ten = QString::number(10 * GiB);
    const QString fifty = QString::number(50 * GiB);
    // Pair by pair these rows fix an order: plain mounts outside /media, then fixed /media mounts,
    // then mounts outside /media whose path holds a blank, then fixed /media mounts with a blank,
    // then removable mounts without and then with a blank; a better tier wins over more free
    // space, and among plain mounts the roomiest wins.
    QTest::newRow("plain mount beats roomier media")
        << QStringList{"/media/user/disk|ext4|" + fifty + "|0", "/data|ext4|" + ten + "|0"} << GiB << quint64(0)
        << false << "/data";
    QTest::newRow("roomiest plain mount")
        << QStringList{"/data|xfs|" + ten + "|0", "/srv|btrfs|" + fifty + "|0"} << GiB << quint64(0) << false << "/srv";
    // / and /boot are never offered, even with 50 GiB free.
    QTest::newRow("root and boot never")
        << QStringList{"/|ext4|" + fifty + "|0", "/boot|ext4|" + ten + "|0"} << GiB << quint64(0) << false << "";
    QTest::newRow("fixed media before blank outside")
        << QStringList{"/mnt/my data|ext4|" + fifty + "|0", "/media/u/disk|ext4|" + ten + "|0"} << GiB << quint64(0)
        << false << "/media/u/disk";
    QTest::newRow("blank outside before fixed media with blank")
        << QStringList{"/media/u/my disk|ext4|" + fifty + "|0", "/mnt/my data|ext4|" + ten + "|0"} << GiB
        << quint64(0) << false << "/mnt/my data";
    QTest::newRow("fixed media with blank before removable")
        << QStringList{"/media/u/usb|ext4|" + fifty + "|1", "/media/u/my disk|ext4|" + ten + "|0"} << GiB
        << quint64(0) << true << "/media/u/my disk";
    QTest::newRow("removable without blank before with blank")
        << QStringList{"/media/u/my usb|ext4|" + fifty + "|1", "/media/u/usb|ext4|" + ten + "|1"} << GiB
        << quint64(0) << true << "/media/u/usb";
    // Without allowRemovable a HOTPLUG of 1 rules a partition out wherever it is mounted.
    QTest::newRow("removable excluded")
        << QStringList{"/media/u/usb|ext4|" + fifty + "|1", "/mnt/usb|ext4|" + fifty + "|1"} << GiB << quint64(0)
        << false << "";
    QTest::newRow("read-only media passed over")
        << QStringList{"/media/u/readonly|ext4|" + fifty + "|0", "/media/u/my disk|ext4|" + ten + "|0"} << GiB
        << quint64(0) << false << "/media/u/my disk";
    QTest::newRow("fat and ntfs never")
        << QStringList{"/data|vfat|" + fifty + "|0", "/win|ntfs|" + fifty + "|0"} << GiB << quint64(0) << false << "";
    // Need plus reserve is 10 GiB minus 209715200 plus 209715200, exactly the 10 GiB free, and is
    // accepted; one byte more, in the next row, is refused.
    QTest::newRow("exact fit") << QStringList{"/data|ext4|" + ten + "|0"} << 10 * GiB - 209715200
                               << quint64(209715200) << false << "/data";
    QTest::newRow("one byte short") << QStringList{"/data|ext4|" + ten + "|0"} << 10 * GiB - 209715199
                                    << quint64(209715200) << false << "";
    // A partition without a mount point is never chosen, even when nothing is needed.
    QTest::newRow("not mounted") << QStringList{"|ext4|0|0"} << quint64(0) << quint64(0) << false << "";
}

void TestDeviceSpace::orderOfChoice()
{
    QFETCH(QStringList, entries);
    QFETCH(quint64, need);
    QFETCH(quint64, reserve);
    QFETCH(bool, allowRemovable);
    QFETCH(QString, chosen);
    Scene scene(mounts(entries));

    // Pre-filled so the check below proves the output is written in every row, and set to empty
    // when nothing is found.
    QString mountPoint = QStringLiteral("stale");
    QCOMPARE(Device::findMountPointForSpace(need, mountPoint, reserve, allowRemovable), !chosen.isEmpty());
    QCOMPARE(mountPoint, chosen);
}

void TestDeviceSpace::sizeTexts()
{
    Scene scene(mounts({"/data|ext4|0|0"}));
    Device::getDeviceInfoList();
    Device data(QStringLiteral("/dev/sda1"));
    QVERIFY(data.getDeviceInfo());
    data.getDeviceInfo()->fsUsed = GiB + GiB / 2;
    // Zero available bytes give an empty text rather than a zero size.
    data.getDeviceInfo()->fsAvail = 0;
    QCOMPARE(data.usedSizeText(), QStringLiteral("1.5 GB"));
    QCOMPARE(data.availableSizeText(), QString());

    // A default-constructed device has no info, and both texts are then empty.
    const Device none;
    QCOMPARE(none.usedSizeText(), QString());
    QCOMPARE(none.availableSizeText(), QString());
}

QTEST_GUILESS_MAIN(TestDeviceSpace)
#include "tst_devicespace.moc"
