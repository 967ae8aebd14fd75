// The partition chooser's rows: disks in key order, each followed by its
// partitions, the JSON form of a row, and the answers outside the list.

#include "selectpartitionitemmodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Builds one partition entry. The size is always the decimal string "107374182400", but free is a
// QJsonValue so callers can pass it as a number or as a string. The mount point is "/media/" plus
// the name, so "/dev/sda2" becomes "/media//dev/sda2" with a double slash.
QJsonObject partition(const QString &name, const QString &uuid, const QJsonValue &free,
                      const QString &deviceType = QStringLiteral("disk"))
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("uuid"), uuid},
                       {QStringLiteral("deviceType"), deviceType},
                       {QStringLiteral("mountPoint"), QString(QStringLiteral("/media/") + name)},
                       {QStringLiteral("size"), QStringLiteral("107374182400")},
                       {QStringLiteral("used"), 1024},
                       {QStringLiteral("free"), free}};
}

// The LVM disk is inserted first, but QMap orders its keys. Since '/' sorts before 'v', "/dev/sda
// 100 GB" still comes first in iteration. The first test relies on that order.
QMap<QString, QList<QJsonObject>> twoDisks()
{
    QMap<QString, QList<QJsonObject>> disks;
    disks.insert(QStringLiteral("vg0 20 GB"),
                 {partition(QStringLiteral("/dev/vg0/root"), QStringLiteral("u-lv"), 5, QStringLiteral("lvm"))});
    disks.insert(QStringLiteral("/dev/sda 100 GB"),
                 {partition(QStringLiteral("/dev/sda1"), QStringLiteral("u-1"), QStringLiteral("10")),
                  partition(QStringLiteral("/dev/sda2"), QStringLiteral("u-2"), 20),
                  partition(QStringLiteral("/dev/sda3"), QStringLiteral("u-3"), 30)});
    return disks;
}

} // namespace

class TestSelectPartitionItemModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two header rows plus four partition rows give six rows. The sda block takes rows 0 to 3, so
    // vg0's header lands on row 4.
    void disksComeInKeyOrderEachBeforeItsPartitions()
    {
        // The same value 4 is what columnCount() later reports in
        // everyCellAndRoleHoldsTheRowsJson.
        SelectPartitionItemModel model(4);
        // The spy is attached before setDatas, so it counts only the reset caused by that one
        // call.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setDatas(twoDisks());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 6);

        const QStringList names{QStringLiteral("/dev/sda 100 GB"), QStringLiteral("/dev/sda1"),
                                QStringLiteral("/dev/sda2"), QStringLiteral("/dev/sda3"),
                                QStringLiteral("vg0 20 GB"), QStringLiteral("/dev/vg0/root")};
        for (int row = 0; row < names.size(); ++row)
            QCOMPARE(model.getItem(row).name, names.at(row));

        // A header row has no uuid and carries -1 in both index fields. vg0's header reports
        // "lvm", which is the deviceType of its only partition.
        const SelectPartitionItem header = model.getItem(4);
        QCOMPARE(header.itemType, QStringLiteral("root"));
        QCOMPARE(header.deviceType, QStringLiteral("lvm"));
        QVERIFY(header.uuid.isEmpty());
        QCOMPARE(header.partIndexInMap, -1);
        QCOMPARE(header.partListSize, -1);
    }

    // Row 2 is sda2, because the sda header is row 0 and sda1 is row 1. It is index 1 of the 3
    // partitions under its disk. Its deviceName is the disk's map key, and its size is parsed from
    // the decimal string.
    void partitionRowsKnowTheirPlaceInTheirDisk()
    {
        SelectPartitionItemModel model(4);
        model.setDatas(twoDisks());
        const SelectPartitionItem middle = model.getItem(2);
        QCOMPARE(middle.itemType, QStringLiteral("item"));
        QCOMPARE(middle.deviceName, QStringLiteral("/dev/sda 100 GB"));
        QCOMPARE(middle.uuid, QStringLiteral("u-2"));
        QCOMPARE(middle.mountPoint, QStringLiteral("/media//dev/sda2"));
        QCOMPARE(middle.partIndexInMap, 1);
        QCOMPARE(middle.partListSize, 3);
        QCOMPARE(middle.size, quint64(107374182400));
        QCOMPARE(middle.used, quint64(1024));
        // Sizes come as numbers or as decimal strings.
        QCOMPARE(middle.free, quint64(20));
        // Row 1 is sda1, whose free value was given as the string "10" rather than a number.
        QCOMPARE(model.getItem(1).free, quint64(10));
    }

    void aRebuildReplacesEveryRow()
    {
        SelectPartitionItemModel model(4);
        model.setDatas(twoDisks());
        // An empty map leaves no rows, so nothing from the earlier call survives.
        model.setDatas({});
        QCOMPARE(model.rowCount(), 0);
    }

    // Row 6 equals the row count, one past the last row. Row -1 is below the first.
    void rowsOutsideTheListGiveTheDefaultItem_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row count") << 6;
        QTest::newRow("negative") << -1;
    }

    // Both out-of-range rows return a default item with an empty itemType and -1 indices, and
    // data() returns an invalid QVariant for them.
    void rowsOutsideTheListGiveTheDefaultItem()
    {
        QFETCH(int, row);
        SelectPartitionItemModel model(4);
        model.setDatas(twoDisks());
        const SelectPartitionItem item = model.getItem(row);
        QVERIFY(item.itemType.isEmpty());
        QCOMPARE(item.partIndexInMap, -1);
        QCOMPARE(item.partListSize, -1);
        QVERIFY(!model.data(model.index(row, 0)).isValid());
    }

    // Row 3 is sda3. Each of the four columns and each of the three roles tried return the same
    // JSON object as getItem(3).toJson().
    void everyCellAndRoleHoldsTheRowsJson()
    {
        SelectPartitionItemModel model(4);
        model.setDatas(twoDisks());
        const QJsonObject expected = model.getItem(3).toJson();
        for (int column = 0; column < 4; ++column) {
            for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::UserRole)})
                QCOMPARE(model.data(model.index(3, column), role).toJsonObject(), expected);
        }
        QCOMPARE(model.columnCount(), 4);
    }

    // With four header texts, section 2 is "Capacity" and section 4 lies past them. A title comes
    // back only for the horizontal orientation with the display role.
    void headerData_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("valid");
        QTest::newRow("capacity") << 2 << int(Qt::Horizontal) << int(Qt::DisplayRole) << true;
        QTest::newRow("past the texts") << 4 << int(Qt::Horizontal) << int(Qt::DisplayRole) << false;
        QTest::newRow("vertical") << 1 << int(Qt::Vertical) << int(Qt::DisplayRole) << false;
        QTest::newRow("alignment") << 1 << int(Qt::Horizontal) << int(Qt::TextAlignmentRole) << false;
    }

    void headerData()
    {
        QFETCH(int, section);
        QFETCH(int, orientation);
        QFETCH(int, role);
        QFETCH(bool, valid);
        SelectPartitionItemModel model(4);
        // Section 0 has an empty title. The sections count from 0.
        model.setHeaders({QString(), QStringLiteral("Partition"), QStringLiteral("Capacity"),
                          QStringLiteral("Free Space")});
        const QVariant title = model.headerData(section, Qt::Orientation(orientation), role);
        QCOMPARE(title.isValid(), valid);
        if (valid)
            QCOMPARE(title.toString(), QStringLiteral("Capacity"));
    }

    // 2^53 + 1 = 9007199254740993 cannot be held exactly by a double, which is what QJsonValue
    // uses for numbers. toJson therefore writes it as a decimal string. The maximum quint64,
    // 18446744073709551615, must survive the round trip too.
    void jsonKeepsKeyOrderAndSizesAbove2To53()
    {
        SelectPartitionItem item;
        item.uuid = QStringLiteral("u");
        item.itemType = QStringLiteral("item");
        item.size = (quint64(1) << 53) + 1;
        item.used = std::numeric_limits<quint64>::max();
        item.free = 7;
        item.partIndexInMap = 2;
        item.partListSize = 3;
        const QJsonObject object = item.toJson();
        QCOMPARE(object.value(QStringLiteral("size")).toString(), QStringLiteral("9007199254740993"));

        // fromJson must restore every field that toJson wrote, including the two index fields.
        const SelectPartitionItem back = SelectPartitionItem::fromJson(object);
        QCOMPARE(back.size, item.size);
        QCOMPARE(back.used, item.used);
        QCOMPARE(back.free, item.free);
        QCOMPARE(back.uuid, item.uuid);
        QCOMPARE(back.partIndexInMap, 2);
        QCOMPARE(back.partListSize, 3);
    }

    // "12x" is not a decimal number, so size reads as 0. Free is given here as the JSON number 5
    // and also reads as 0, unlike in setDatas, which accepts numbers. Missing index fields read as
    // 0, not the -1 of a default item.
    void missingOrBadJsonValuesReadAsEmpty()
    {
        const SelectPartitionItem item = SelectPartitionItem::fromJson(
            QJsonObject{{QStringLiteral("size"), QStringLiteral("12x")}, {QStringLiteral("free"), 5}});
        QVERIFY(item.name.isEmpty());
        QCOMPARE(item.size, quint64(0));
        QCOMPARE(item.free, quint64(0));
        QCOMPARE(item.partIndexInMap, 0);
        QCOMPARE(item.partListSize, 0);
    }
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSelectPartitionItemModel)
#include "tst_selectpartitionitemmodel.moc"
