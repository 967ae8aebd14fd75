// The fstab parser: line records, UUIDs, bind mounts and the lookups.

#include "fstab.h"
#include "sysrootfixture.h"

#include <QTest>

namespace {

// Parsed, this gives entry 0 the comment, 1 root, 2 /boot, 3 the bind mount, 4 proc and 5 the
// empty piece after the last line break; the lookups below index into that order.
const QByteArray SystemTable =
    "# /etc/fstab: static file system information.\n"
    "UUID=abc / ext4 defaults 0 1\n"
    "UUID=boot\t/boot\text4\tdefaults\t0\t2\n"
    "/data/home /home none defaults,bind 0 0\n"
    "proc /proc proc defaults 0 0\n";

// Writes the text as the fixture's /etc/fstab and parses that file, so each case starts from
// exactly the given bytes.
FSTabInfoList parse(SysRootFixture &tree, const QByteArray &content)
{
    tree.write(QStringLiteral("/etc/fstab"), content);
    return FSTab::getFSTabInfo(tree.path(QStringLiteral("/etc/fstab")));
}

} // namespace

class TestFSTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemUuidsAndBindMountsAreTold();
    void lineShapes_data();
    void lineShapes();
    void everyPieceBetweenLineBreaksIsAnEntry();
    void carriageReturnsAreDropped();
    void uuidOfDevice_data();
    void uuidOfDevice();
    void systemUuidsAreDistinctAndSkipBindMounts();
    void laterBindEntryWinsAndMapIsEmptiedFirst();
    void lookupsTakeTheFirstMountEntry();
    void emptyUuidFindsAnUnfilledLineButNeverAnswersYes();
    void rootUuidIsReadBelowTheRootPrefix();
    void missingFileGivesNothing();
};

void TestFSTab::systemUuidsAndBindMountsAreTold()
{
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree, "UUID=abc / ext4 defaults 0 1\n"
                                           "/data/home /home none defaults,bind 0 0\n");
    // The bind line names a path, not a UUID, so only abc is listed.
    QCOMPARE(FSTab::getSystemUUIDList(list), QStringList{QStringLiteral("abc")});

    QMap<QString, QString> bindMap;
    FSTab::getBindMountMap(list, bindMap);
    // The map is keyed by the mount point and its value is the source with a slash appended:
    // /data/home becomes /data/home/.
    QCOMPARE(bindMap, (QMap<QString, QString>{{QStringLiteral("/home"), QStringLiteral("/data/home/")}}));
}

void TestFSTab::lineShapes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isComment");
    QTest::addColumn<bool>("isEmpty");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");

    // What an entry holds when its line is not split into fields: four empty strings, and dump and
    // pass at 0.
    const QStringList unfilled{QString(), QString(), QString(), QString(), QStringLiteral("0"),
                               QStringLiteral("0")};
    QTest::newRow("six fields") << QByteArray("UUID=abc / ext4 defaults 0 1")
                                << false << false
                                << QStringList{"UUID=abc", "/", "ext4", "defaults", "0", "1"}
                                << "UUID=abc / ext4 defaults 0 1";
    QTest::newRow("tabs and runs of blanks")
        << QByteArray("LABEL=data\t/data  \t xfs\tnoatime,nofail\t0\t2")
        << false << false
        << QStringList{"LABEL=data", "/data", "xfs", "noatime,nofail", "0", "2"}
        << "LABEL=data\t/data  \t xfs\tnoatime,nofail\t0\t2";
    // A line of four fields, like the one of eight with a trailing comment below, is kept only as
    // text with its fields unfilled.
    QTest::newRow("four fields") << QByteArray("UUID=abc /boot ext4 defaults")
                                 << false << false << unfilled << "UUID=abc /boot ext4 defaults";
    QTest::newRow("trailing comment") << QByteArray("UUID=abc / ext4 defaults 0 1 # root")
                                      << false << false << unfilled
                                      << "UUID=abc / ext4 defaults 0 1 # root";
    // Leading blanks before # still mark a comment; a # later in the line, as in the row above,
    // does not.
    QTest::newRow("indented comment") << QByteArray("   # UUID=abc / ext4 defaults 0 1")
                                      << true << false << unfilled
                                      << "   # UUID=abc / ext4 defaults 0 1";
    // A line of only blanks and tabs is marked empty and its text is not kept: line is empty.
    QTest::newRow("blanks only") << QByteArray(" \t ") << false << true << unfilled << QString();
    // Bytes that are not valid text still give one entry, with line holding the result of
    // QString::fromUtf8 and the fields unfilled.
    QTest::newRow("binary junk") << QByteArray("\x01\xff\xfe garbage") << false << false
                                 << unfilled << QString::fromUtf8("\x01\xff\xfe garbage");
}

void TestFSTab::lineShapes()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, fields);
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree, text);

    // Text without a closing line break gives one entry.
    QCOMPARE(list.size(), 1);
    const QSharedPointer<FSTabInfo> entry = list.first();
    QTEST(entry->isComment, "isComment");
    QTEST(entry->isEmpty, "isEmpty");
    QCOMPARE((QStringList{entry->device, entry->mountPoint, entry->type, entry->options,
                          entry->dump, entry->pass}),
             fields);
    QTEST(entry->line, "line");
}

void TestFSTab::everyPieceBetweenLineBreaksIsAnEntry()
{
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree, "a\nb\n");
    // The file is split at each line break, so two lines that each end in one give a, b and a
    // final empty piece.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0)->line, QStringLiteral("a"));
    QCOMPARE(list.at(1)->line, QStringLiteral("b"));
    QVERIFY(list.at(2)->isEmpty);
}

void TestFSTab::carriageReturnsAreDropped()
{
    SysRootFixture tree;
    // The carriage return is stripped before the fields are split, so pass reads 1 and the kept
    // line has no trailing carriage return.
    const FSTabInfoList list = parse(tree, "UUID=abc / ext4 defaults 0 1\r\n");
    QCOMPARE(list.first()->pass, QStringLiteral("1"));
    QCOMPARE(list.first()->line, QStringLiteral("UUID=abc / ext4 defaults 0 1"));
}

void TestFSTab::uuidOfDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("uuid");

    QTest::newRow("uuid") << "UUID=3b1c-42" << "3b1c-42";
    // Double quotes around the value are dropped.
    QTest::newRow("quoted") << "UUID=\"3b1c\"" << "3b1c";
    QTest::newRow("quoted, nothing inside") << "UUID=\"\"" << QString();
    QTest::newRow("no value") << "UUID=" << QString();
    // A value with a further equals sign yields no UUID, as does an empty one.
    QTest::newRow("further equals sign") << "UUID=a=b" << QString();
    // Only the exact upper-case UUID= prefix counts; LABEL=, PARTUUID= and device paths yield
    // none.
    QTest::newRow("lower case") << "uuid=3b1c" << QString();
    QTest::newRow("label") << "LABEL=root" << QString();
    QTest::newRow("partuuid") << "PARTUUID=3b1c" << QString();
    QTest::newRow("device path") << "/dev/sda1" << QString();
}

void TestFSTab::uuidOfDevice()
{
    QFETCH(QString, device);
    // A bare entry with only the device set is enough for getUUID here.
    auto entry = QSharedPointer<FSTabInfo>::create();
    entry->device = device;
    QTEST(FSTab::getUUID(entry), "uuid");
}

void TestFSTab::systemUuidsAreDistinctAndSkipBindMounts()
{
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree,
                                     "UUID=b /persistent ext4 defaults 0 0\n"
                                     "UUID=a / ext4 defaults 0 1\n"
                                     "UUID=b /sysroot ext4 defaults 0 0\n"
                                     "UUID=c /var none rbind 0 0\n"
                                     "# UUID=d /old ext4 defaults 0 0\n"
                                     "LABEL=e /data ext4 defaults 0 0\n");
    // b comes first and only once although it appears twice, then a; c is an rbind mount, d is
    // commented out and e is a LABEL, so none of them count.
    QCOMPARE(FSTab::getSystemUUIDList(list), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    QVERIFY(FSTab::isSystemUUID(QStringLiteral("a"), list));
    QVERIFY(!FSTab::isSystemUUID(QStringLiteral("c"), list));
    QVERIFY(!FSTab::isSystemUUID(QStringLiteral("d"), list));
}

void TestFSTab::laterBindEntryWinsAndMapIsEmptiedFirst()
{
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree,
                                     "/data/home /home none bind 0 0\n"
                                     "/data/opt /opt none rbind 0 0\n"
                                     "/other/home /home none defaults,bind 0 0\n");
    // Pre-filled so the result shows the map is emptied first; /home appears twice and the later
    // /other/home wins, and rbind counts as a bind just like bind.
    QMap<QString, QString> bindMap{{QStringLiteral("/stale"), QStringLiteral("/x/")}};
    FSTab::getBindMountMap(list, bindMap);
    QCOMPARE(bindMap, (QMap<QString, QString>{{QStringLiteral("/home"), QStringLiteral("/other/home/")},
                                              {QStringLiteral("/opt"), QStringLiteral("/data/opt/")}}));
}

void TestFSTab::lookupsTakeTheFirstMountEntry()
{
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree, SystemTable + "UUID=abc2 / ext4 defaults 0 1\n");

    // Lookups return the first matching entry: entry 1 for /, not the second root line appended at
    // index 5.
    QCOMPARE(FSTab::findByMountPoint(list, QStringLiteral("/boot")), list.at(2));
    QCOMPARE(FSTab::findByMountPoint(list, QStringLiteral("/")), list.at(1));
    QCOMPARE(FSTab::findByUUID(list, QStringLiteral("boot")), list.at(2));
    // Mount points and UUIDs compare case-sensitively.
    QVERIFY(!FSTab::findByMountPoint(list, QStringLiteral("/Boot")));
    QVERIFY(!FSTab::findByUUID(list, QStringLiteral("ABC")));
}

void TestFSTab::emptyUuidFindsAnUnfilledLineButNeverAnswersYes()
{
    SysRootFixture tree;
    const FSTabInfoList list = parse(tree, "# comment\n"
                                           "/dev/sda1 / ext4 defaults 0 1\n"
                                           "UUID= /data ext4 defaults 0 2\n");
    // An empty UUID matches the first non-comment line that has none, the /dev/sda1 line at index
    // 1, before the UUID= line.
    QCOMPARE(FSTab::findByUUID(list, QString()), list.at(1));
    // Yet an empty UUID is never a system or root UUID, and this table yields no system UUIDs at
    // all.
    QVERIFY(!FSTab::isSystemUUID(QString(), list));
    QVERIFY(!FSTab::isRootUUID(QString(), QString()));
    QVERIFY(FSTab::getSystemUUIDList(list).isEmpty());
}

void TestFSTab::rootUuidIsReadBelowTheRootPrefix()
{
    SysRootFixture tree;
    tree.write(QStringLiteral("/etc/fstab"), SystemTable);
    tree.write(QStringLiteral("/mnt/other/etc/fstab"), "UUID=other / xfs defaults 0 1\n");

    // With an empty prefix the fixture's /etc/fstab is read; only its / entry counts, so abc is
    // root and boot is not.
    QVERIFY(FSTab::isRootUUID(QStringLiteral("abc"), QString()));
    QVERIFY(!FSTab::isRootUUID(QStringLiteral("boot"), QString()));
    QVERIFY(!FSTab::isRootUUID(QStringLiteral("other"), QString()));
    // The prefix selects the table below it, /mnt/other/etc/fstab, whose root is other.
    QVERIFY(FSTab::isRootUUID(QStringLiteral("other"), QStringLiteral("/mnt/other")));
}

void TestFSTab::missingFileGivesNothing()
{
    SysRootFixture tree;
    // A missing file gives an empty list, and then no UUID is root.
    QVERIFY(FSTab::getFSTabInfo(tree.path(QStringLiteral("/etc/fstab"))).isEmpty());
    QVERIFY(!FSTab::isRootUUID(QStringLiteral("abc"), QString()));
}

QTEST_GUILESS_MAIN(TestFSTab)
#include "tst_fstab.moc"
