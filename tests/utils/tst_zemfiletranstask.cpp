// The image transfer runs the real fallocate, mkdir, mksquashfs, rm and mv
// on a temporary tree; sudo with the clone tool, losetup, lsblk, mkfs.ext4,
// mount and umount are fakes, so no device is attached or formatted.

#include "faketools.h"
#include "zemfiletranstask.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Loop device every fake is keyed on and the one passed to doTrans; loopMounts and AllDevices
// spell out the same name.
const QString Loop = QStringLiteral("/dev/loop7");

// The disk description the fake clone tool prints for -i: a root partition whose file system type
// is the argument and, unless onePartition is set, an ext4 boot and a swap partition; totalSize
// 1048576 is the size the raw image must keep in the failure tests.
QByteArray description(const QString &firstFsType = QStringLiteral("ext4"), bool onePartition = false)
{
    QByteArray parts = QStringLiteral("{\"name\":\"/dev/sda2\",\"uuid\":\"u-root\",\"fsTypeName\":\"%1\"}")
                           .arg(firstFsType)
                           .toUtf8();
    if (!onePartition)
        parts += ",{\"name\":\"/dev/sda3\",\"uuid\":\"u-boot\",\"fsTypeName\":\"ext4\"},"
                 "{\"name\":\"/dev/sda4\",\"uuid\":\"u-swap\",\"fsTypeName\":\"linux-swap\"}";
    return "{\"totalSize\":1048576,\"totalReadableDataSize\":524288,\"childrenPartList\":[" + parts + "]}";
}

// lsblk output for the loop device once its partitions are mounted under loopDir: p1 carries the
// root uuid at loopDir, p2 the boot uuid at loopDir/boot.
QByteArray loopMounts(const QString &loopDir)
{
    return QStringLiteral("{\"blockdevices\":[{\"name\":\"/dev/loop7\",\"mountpoint\":null},"
                          "{\"name\":\"/dev/loop7p1\",\"uuid\":\"u-root\",\"mountpoint\":\"%1\"},"
                          "{\"name\":\"/dev/loop7p2\",\"uuid\":\"u-boot\",\"mountpoint\":\"%1/boot\"}]}")
        .arg(loopDir)
        .toUtf8();
}

// lsblk output for the whole machine: the host's partitions, mounted, and the loop partitions with
// the same uuids, unmounted; p2 is listed before p1, so the mount order the tests expect does not
// come from this list's order.
const QByteArray AllDevices = "{\"blockdevices\":["
                              "{\"name\":\"/dev/sda2\",\"uuid\":\"u-root\",\"fstype\":\"ext4\",\"mountpoint\":\"/\"},"
                              "{\"name\":\"/dev/sda3\",\"uuid\":\"u-boot\",\"fstype\":\"ext4\",\"mountpoint\":\"/boot\"},"
                              "{\"name\":\"/dev/sda4\",\"uuid\":\"u-swap\",\"fstype\":\"swap\",\"mountpoint\":\"[SWAP]\"},"
                              "{\"name\":\"/dev/loop7\",\"uuid\":null,\"fstype\":null,\"mountpoint\":null},"
                              "{\"name\":\"/dev/loop7p2\",\"uuid\":\"u-boot\",\"fstype\":\"ext4\",\"mountpoint\":null},"
                              "{\"name\":\"/dev/loop7p1\",\"uuid\":\"u-root\",\"fstype\":\"ext4\",\"mountpoint\":null}]}";

// A conversion of "<dir>/images/system.zem" into "<dir>/<destName>".
struct Conversion
{
    // Temporary tree removed together with the Conversion; every path below lives in it.
    QTemporaryDir dir;
    // Fakes for the external tools; tests replace entries with remove and add, and read calls() to
    // see what the task ran.
    FakeTools tools;
    QString zem;
    QString dest;
    // Raw image the task creates in dest; after success it holds the squashfs image under the same
    // name.
    QString img;
    // Intermediate squashfs output, expected to be gone after success.
    QString squashfs;
    // Mount point for the loop partitions, expected to be gone after success or after a failed
    // mount.
    QString loopDir;

    explicit Conversion(const QString &destName = QStringLiteral("out"))
    {
        zem = dir.path() + "/images/system.zem";
        dest = dir.path() + "/" + destName;
        QDir().mkpath(dir.path() + "/images");
        QDir().mkpath(dest);
        QFile file(zem);
        if (file.open(QIODevice::WriteOnly))
            file.write("zem image");
        img = dest + "/system.zem.img";
        squashfs = dest + "/system.zem.squashfs";
        loopDir = dest + "/system.zemloop";

        tools.add("corvel-clone", "-i " + zem, description());
        // The clone run through sudo prints one progress line and then done, and exits normally.
        tools.add("sudo", "corvel-clone --tui " + zem + " " + Loop, "total progress: 37.9 ----\ndone\n");
        tools.add("losetup", Loop + " " + img, {});
        // The reported backing file is the task's own image, which the task needs before it
        // formats the device; neverFormatsAForeignDevice replaces this answer.
        tools.add("losetup", "--noheadings --output BACK-FILE " + Loop, img.toUtf8() + "\n");
        tools.add("losetup", "-d " + Loop, {});
        tools.add("mkfs.ext4", "-F " + Loop, {});
        tools.add("lsblk", "-lpOJ", AllDevices);
        tools.add("lsblk", Loop + " -lpOJ", loopMounts(loopDir));
        // mount and umount accept any arguments and succeed.
        tools.add("mount", "*", {});
        tools.add("umount", "*", {});
    }

    // Runs the conversion to its answer; the answer's object, with "ok".
    QJsonObject run(ZemFileTransTask &task, const QString &destPath)
    {
        // The spies are attached before doTrans, since the task may report at once, as with a
        // missing image file.
        QSignalSpy failed(&task, &ZemFileTransTask::error);
        QSignalSpy succeeded(&task, &ZemFileTransTask::success);
        // A false return means nothing was started, and the answer then says only that.
        if (!task.doTrans(zem, destPath, Loop))
            return {{"started", false}};
        // Waits up to two minutes for either signal; on timeout the answer carries no ok value.
        if (!QTest::qWaitFor([&] { return !failed.isEmpty() || !succeeded.isEmpty(); }, 120000))
            return {{"answered", false}};
        task.wait(); // the answer comes after the last run has ended
        // The answer is the first argument of the first error signal, or of the first success
        // signal when no error came; ok is true only in the second case.
        QJsonObject answer = (failed.isEmpty() ? succeeded : failed).first().first().toJsonObject();
        answer.insert("ok", failed.isEmpty());
        return answer;
    }
};

// True when the file begins with hsqs, the squashfs superblock magic.
bool isSquashfs(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "hsqs";
}

} // namespace

class TestZemFileTransTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void squashfsProgress_data();
    void squashfsProgress();
    void cloneProgress_data();
    void cloneProgress();

    void convertsThroughTheLoopDevice();
    void quotedDestinationWithBlank();
    void missingImageFileStartsNothing();
    void neverFormatsAForeignDevice_data();
    void neverFormatsAForeignDevice();
    void unformattableSinglePartition();
    void failingCloneToolStopsBeforeSquashfs();
    void failingMountKeepsTheRawImage();
    void failingSquashfsKeepsTheRawImage();
    void failingCleanUpKeepsTheRawImage();
    void squashfsStageArguments_data();
    void squashfsStageArguments();
};

void TestZemFileTransTask::squashfsProgress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("progress");
    // The expected values fit a squashfs stage filling 50 to 100: 57% gives 50 + 57 / 2 = 78 in
    // integers, 100% gives 100 and a bar without a number gives 50; text with no bar keeps the
    // previous value 33.
    QTest::newRow("57 percent") << "[=========-      ] 570/1000  57%\n" << 78;
    QTest::newRow("complete") << "[================] 1000/1000 100%" << 100;
    QTest::newRow("no number") << "[=====] done abc%" << 50;
    QTest::newRow("no bar") << "Parallel mksquashfs: Using 3 processors\n" << 33;
}

void TestZemFileTransTask::squashfsProgress()
{
    QFETCH(QString, text);
    QFETCH(int, progress);
    QCOMPARE(ZemFileTransTask::squashfsProgress(text, 33), progress);
}

void TestZemFileTransTask::cloneProgress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("progress");
    // The expected values fit a clone stage filling 0 to 50: 37.9 halves to 18, 100 to 50, and '8
    // 1.2' read with its blanks dropped as 81.2 halves to 40; text without the marker keeps the
    // previous 7, and an unreadable number gives 0.
    QTest::newRow("37.9 percent") << "part 1\ntotal progress: 37.9 ----------\n" << 18;
    QTest::newRow("to the end") << "total progress: 100" << 50;
    QTest::newRow("blanks in the number") << "total progress:  8 1.2 ----" << 40;
    QTest::newRow("no number") << "total progress: n/a ----" << 0;
    QTest::newRow("no marker") << "copying\n" << 7;
}

void TestZemFileTransTask::cloneProgress()
{
    QFETCH(QString, text);
    QFETCH(int, progress);
    QCOMPARE(ZemFileTransTask::cloneProgress(text, 7), progress);
}

void TestZemFileTransTask::convertsThroughTheLoopDevice()
{
    Conversion c;
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY2(answer.value("ok").toBool(), qPrintable(answer.value("errMsg").toString()));
    QCOMPARE(answer.value("progress").toInt(), 100);
    // The reported path is the raw image's, which after success holds the squashfs image.
    QCOMPARE(answer.value("imgFilPath").toString(), c.img);

    // Success leaves squashfs content under the image name, removes the intermediate file and the
    // mount point, and keeps the source.
    QVERIFY(isSquashfs(c.img));
    QVERIFY(!QFileInfo::exists(c.squashfs));
    QVERIFY(!QFileInfo::exists(c.loopDir));
    QVERIFY(QFileInfo::exists(c.zem));

    // The clone tool runs through sudo in text mode with the source image and the loop device, and
    // the device is formatted with mkfs.ext4 -F.
    QCOMPARE(c.tools.calls("sudo"), (QList<QStringList>{{"corvel-clone", "--tui", c.zem, Loop}}));
    QCOMPARE(c.tools.calls("mkfs.ext4"), (QList<QStringList>{{"-F", Loop}}));
    // Shallowest first when mounting, deepest first when unmounting; the
    // swap partition is left alone.
    QCOMPARE(c.tools.calls("mount"),
             (QList<QStringList>{{"/dev/loop7p1", c.loopDir}, {"/dev/loop7p2", c.loopDir + "/boot"}}));
    QCOMPARE(c.tools.calls("umount"), (QList<QStringList>{{c.loopDir + "/boot"}, {c.loopDir}}));
    // Detaching the device is the last losetup call.
    QCOMPARE(c.tools.calls("losetup").last(), (QStringList{"-d", Loop}));
}

void TestZemFileTransTask::quotedDestinationWithBlank()
{
    // A destination with a blank, passed to doTrans in double quotes.
    Conversion c(QStringLiteral("my images"));
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, "\"" + c.dest + "\"");
    QVERIFY2(answer.value("ok").toBool(), qPrintable(answer.value("errMsg").toString()));
    // The answer keeps the quotes the caller gave, while losetup receives the bare path.
    QCOMPARE(answer.value("imgFilPath").toString(), "\"" + c.img + "\"");
    QVERIFY(isSquashfs(c.img));
    QCOMPARE(c.tools.calls("losetup").first(), (QStringList{Loop, c.img}));
}

void TestZemFileTransTask::missingImageFileStartsNothing()
{
    Conversion c;
    ZemFileTransTask task;
    QSignalSpy failed(&task, &ZemFileTransTask::error);
    // A missing source is refused at once: doTrans returns false after exactly one error signal,
    // no thread runs and the clone tool is never called.
    QVERIFY(!task.doTrans(c.zem + ".gone", c.dest, Loop));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toJsonObject().value("errMsg").toString(),
             "Other restore file : " + c.zem + ".gone do not exists ");
    QVERIFY(!task.isRunning());
    QVERIFY(c.tools.calls("sudo").isEmpty());
}

void TestZemFileTransTask::neverFormatsAForeignDevice_data()
{
    QTest::addColumn<bool>("attachFails");
    QTest::addColumn<QString>("backingFile");
    // Either the attach fails, or it succeeds but the device reports a backing file other than the
    // task's image; the last row reports no backing file at all.
    QTest::newRow("attach failed, someone else's file") << true << "/var/lib/other.img";
    QTest::newRow("attached, yet another file behind it") << false << "/var/lib/other.img";
    QTest::newRow("attach failed, no backing file") << true << "";
}

void TestZemFileTransTask::neverFormatsAForeignDevice()
{
    QFETCH(bool, attachFails);
    QFETCH(QString, backingFile);
    Conversion c;
    FakeTools &tools = c.tools;
    // All losetup answers are replaced so that the backing-file query returns the row's path
    // instead of the image.
    tools.remove("losetup");
    if (attachFails)
        tools.add("losetup", Loop + " *", {}, 1, "losetup: /dev/loop7: failed to set up loop device: Device or resource busy\n");
    else
        tools.add("losetup", Loop + " *", {});
    tools.add("losetup", "--noheadings --output BACK-FILE " + Loop, backingFile.toUtf8() + "\n");
    tools.add("losetup", "-d *", {});

    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY(!answer.value("ok").toBool());
    // In every row the task must stop with an is not attached error before formatting or cloning,
    // must not detach the device and must leave no image or squashfs file.
    QVERIFY2(answer.value("errMsg").toString().contains("is not attached"), qPrintable(answer.value("errMsg").toString()));
    QVERIFY(tools.calls("mkfs.ext4").isEmpty());
    QVERIFY(tools.calls("sudo").isEmpty());
    for (const QStringList &call : tools.calls("losetup"))
        QVERIFY2(call.first() != "-d", "a device the task did not attach was detached");
    QVERIFY(!QFileInfo::exists(c.img));
    QVERIFY(!QFileInfo::exists(c.squashfs));
}

void TestZemFileTransTask::unformattableSinglePartition()
{
    Conversion c;
    c.tools.remove("corvel-clone");
    // An empty file system type on the only partition must end with an error naming
    // getFormatPartitionCmd; the device is still detached and the raw image removed.
    c.tools.add("corvel-clone", "-i *", description(QString(), true));
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY(!answer.value("ok").toBool());
    QVERIFY(answer.value("errMsg").toString().contains("getFormatPartitionCmd"));
    QVERIFY(c.tools.calls("mkfs.ext4").isEmpty());
    QVERIFY(c.tools.calls("sudo").isEmpty());
    QCOMPARE(c.tools.calls("losetup").last(), (QStringList{"-d", Loop}));
    QVERIFY(!QFileInfo::exists(c.img));
}

void TestZemFileTransTask::failingCloneToolStopsBeforeSquashfs()
{
    Conversion c;
    c.tools.remove("sudo");
    // The clone exits with 3 after a progress line and an error line; the message quotes the
    // command, the exit code and the error line, not the progress line.
    c.tools.add("sudo", "*", "total progress: 12 ----\nwrite error on /dev/loop7\n", 3);
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY(!answer.value("ok").toBool());
    // progress reads 100 even in this failure answer.
    QCOMPARE(answer.value("progress").toInt(), 100);
    QCOMPARE(answer.value("errMsg").toString(),
             QStringLiteral("Other restore corvel-clone error cmd : corvel-clone --tui %1 %2 exitCode : 3 err : "
                            "write error on /dev/loop7")
                 .arg(c.zem, Loop));
    // Nothing is mounted and no squashfs is made; the raw image is removed, the source stays and
    // the device is detached.
    QVERIFY(c.tools.calls("mount").isEmpty());
    QVERIFY(!QFileInfo::exists(c.squashfs));
    QVERIFY(!QFileInfo::exists(c.img));
    QVERIFY(QFileInfo::exists(c.zem));
    QCOMPARE(c.tools.calls("losetup").last(), (QStringList{"-d", Loop}));
}

void TestZemFileTransTask::failingMountKeepsTheRawImage()
{
    Conversion c;
    c.tools.remove("mount");
    // Only the boot partition's mount fails, with exit code 32.
    c.tools.add("mount", "*/boot", {}, 32, "mount: wrong fs type\n");
    c.tools.add("mount", "*", {});
    c.tools.add("mksquashfs", "*", {});
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY(!answer.value("ok").toBool());
    QVERIFY2(answer.value("errMsg").toString().contains("mount /dev/loop7p2"),
             qPrintable(answer.value("errMsg").toString()));
    // The task stops before mksquashfs, keeps the raw image at its full 1048576 bytes and removes
    // the mount point.
    QVERIFY(c.tools.calls("mksquashfs").isEmpty());
    QCOMPARE(QFileInfo(c.img).size(), qint64(1048576));
    QVERIFY(!QFileInfo::exists(c.squashfs));
    QVERIFY(!QFileInfo::exists(c.loopDir));
    QCOMPARE(c.tools.calls("losetup").last(), (QStringList{"-d", Loop}));
}

void TestZemFileTransTask::failingSquashfsKeepsTheRawImage()
{
    Conversion c;
    c.tools.hide("mksquashfs");
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY(!answer.value("ok").toBool());
    // With mksquashfs hidden the error must start with its name; both partitions are still
    // unmounted, the device is detached and the raw image stays unconverted.
    QVERIFY2(answer.value("errMsg").toString().startsWith("mksquashfs"), qPrintable(answer.value("errMsg").toString()));
    QCOMPARE(QFileInfo(c.img).size(), qint64(1048576));
    QVERIFY(!isSquashfs(c.img));
    QVERIFY(!QFileInfo::exists(c.squashfs));
    QVERIFY(!QFileInfo::exists(c.loopDir));
    QCOMPARE(c.tools.calls("umount").size(), 2);
    QCOMPARE(c.tools.calls("losetup").last(), (QStringList{"-d", Loop}));
}

void TestZemFileTransTask::failingCleanUpKeepsTheRawImage()
{
    Conversion c;
    c.tools.remove("umount");
    // Unmounting boot, the deepest and so the first unmount, fails as busy.
    c.tools.add("umount", "*/boot", {}, 32, "umount: target is busy.\n");
    c.tools.add("umount", "*", {});
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    QVERIFY(!answer.value("ok").toBool());
    QVERIFY2(answer.value("errMsg").toString().contains("umount " + c.loopDir + "/boot"),
             qPrintable(answer.value("errMsg").toString()));
    // The raw image and the finished squashfs file both stay, the boot mount point remains, no
    // further unmount is tried and the device is not detached.
    QCOMPARE(QFileInfo(c.img).size(), qint64(1048576));
    QVERIFY(isSquashfs(c.squashfs));
    QVERIFY(QFileInfo(c.loopDir + "/boot").isDir());
    QCOMPARE(c.tools.calls("umount").size(), 1);
    for (const QStringList &call : c.tools.calls("losetup"))
        QVERIFY(call.first() != "-d");
}

void TestZemFileTransTask::squashfsStageArguments_data()
{
    QTest::addColumn<QByteArray>("cpus");
    QTest::addColumn<QString>("processors");
    // mksquashfs gets one processor fewer than lscpu reports, but at least one: 4 gives 3 and 1
    // stays 1.
    QTest::newRow("one processor") << QByteArray("1") << "1";
    QTest::newRow("four processors") << QByteArray("4") << "3";
}

void TestZemFileTransTask::squashfsStageArguments()
{
    QFETCH(QByteArray, cpus);
    QFETCH(QString, processors);
    Conversion c;
    // On a Chinese desktop lscpu says "CPU:" unless it runs with LC_ALL=C.
    c.tools.addTranslated("lscpu", "*", "CPU(s):              " + cpus + "\n", "CPU:                 " + cpus + "\n");
    c.tools.add("mksquashfs", "*", "[====] 10/10 100%\n"); // writes no image
    ZemFileTransTask task;
    const QJsonObject answer = c.run(task, c.dest);
    // Besides -processors the call sets -mem 512M and -noappend, and writes from the mount point
    // to the intermediate squashfs path.
    QCOMPARE(c.tools.calls("mksquashfs"),
             (QList<QStringList>{{c.loopDir, c.squashfs, "-processors", processors, "-mem", "512M", "-noappend"}}));
    // Without an image in place there is no success, and the raw image stays.
    QVERIFY(!answer.value("ok").toBool());
    // The error names the squashfs path that was never written.
    QVERIFY2(answer.value("errMsg").toString().contains(c.squashfs), qPrintable(answer.value("errMsg").toString()));
    QCOMPARE(QFileInfo(c.img).size(), qint64(1048576));
}

QTEST_GUILESS_MAIN(TestZemFileTransTask)
#include "tst_zemfiletranstask.moc"
