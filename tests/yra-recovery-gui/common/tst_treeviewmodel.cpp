// The two-column list of the classic pages: the row count that views see,
// the columns and the header texts.

#include "treeviewmodel.h"

#include <QTest>

class TestTreeViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh model reports two columns before any row is added, so the header has its sections
    // from the start.
    void newModelHasTwoColumnsAndNoRows()
    {
        TreeViewModel model;
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 2);
    }

    // An index in the first row must report no rows and no columns below it, so a view draws each
    // row as a leaf; QVERIFY first proves the index is real, since the zero counts of an invalid
    // index would prove nothing.
    void rowsUnderAnItemAreNeverShown()
    {
        TreeViewModel model;
        model.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("t"))});
        const QModelIndex parent = model.index(0, 0);
        QVERIFY(parent.isValid());
        QCOMPARE(model.rowCount(parent), 0);
        QCOMPARE(model.columnCount(parent), 0);
    }

    // Three appends give three rows in append order, so row 2 holds the text "2"; clear() must
    // then drop every row while the two columns and both header texts stay as on a new model.
    void appendedRowsAreCountedUntilClear()
    {
        TreeViewModel model;
        for (int i = 0; i < 3; ++i)
            model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("t"))});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("2"));

        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Backup File"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
    }

    // insertRow(0) puts an item before the appended row, yet the test expects rowCount() to stay
    // at 1, so a row added other than by appendRow is not reported to views.
    void rowsAddedAroundAppendRowAreNotCounted()
    {
        TreeViewModel model;
        model.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("t"))});
        model.insertRow(0, new QStandardItem(QStringLiteral("b")));
        QCOMPARE(model.rowCount(), 1);
    }

    // Each orientation is asked for both sections, and the vertical sections are expected to give
    // the same titles as the horizontal ones.
    void headerData_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("title");
        QTest::newRow("file") << 0 << int(Qt::Horizontal) << QStringLiteral("Backup File");
        QTest::newRow("time") << 1 << int(Qt::Horizontal) << QStringLiteral("Time");
        QTest::newRow("vertical file") << 0 << int(Qt::Vertical) << QStringLiteral("Backup File");
        QTest::newRow("vertical time") << 1 << int(Qt::Vertical) << QStringLiteral("Time");
    }

    void headerData()
    {
        QFETCH(int, section);
        QFETCH(int, orientation);
        QFETCH(QString, title);
        TreeViewModel model;
        const auto o = Qt::Orientation(orientation);
        QCOMPARE(model.headerData(section, o, Qt::DisplayRole).toString(), title);
        // Every section in either orientation must also give the same alignment flags, compared as
        // one unsigned value, and a descending first sort order.
        QCOMPARE(model.headerData(section, o, Qt::TextAlignmentRole).toUInt(), 129u);
        QCOMPARE(model.headerData(section, o, Qt::InitialSortOrderRole).value<Qt::SortOrder>(),
                 Qt::DescendingOrder);
    }

    // Asked by the header and by assistive technology before the first row
    // and after clear(), when the items hold no column yet.
    void otherHeaderRolesOfAnEmptyModelAreEmpty_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("cleared");
        for (const int section : {0, 1}) {
            for (const int role : {int(Qt::AccessibleTextRole), int(Qt::FontRole), int(Qt::ToolTipRole)}) {
                QTest::addRow("new, section %d, role %d", section, role) << section << role << false;
                QTest::addRow("cleared, section %d, role %d", section, role) << section << role << true;
            }
        }
    }

    void otherHeaderRolesOfAnEmptyModelAreEmpty()
    {
        QFETCH(int, section);
        QFETCH(int, role);
        QFETCH(bool, cleared);
        TreeViewModel model;
        // The cleared case fills and empties the model first, so clear() is shown to leave none of
        // these roles with a value.
        if (cleared) {
            model.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("t"))});
            model.clear();
        }
        // The display role is checked next to the empty role, so an invalid answer cannot come
        // from a section that has no header at all.
        QVERIFY(!model.headerData(section, Qt::Horizontal, role).isValid());
        QCOMPARE(model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(),
                 section == 0 ? QStringLiteral("Backup File") : QStringLiteral("Time"));
    }
};

QTEST_GUILESS_MAIN(TestTreeViewModel)
#include "tst_treeviewmodel.moc"
