// The partition chooser: what it lists from the daemon's reply, which
// choices it refuses itself, the confirmation of a change of location, and
// how the host's results mark the rows.

#include "selectpartitiondialog.h"
#include "selectpartitionitemmodel.h"
#include "selectpartitiontreeview.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vlabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using Vekta::Widget::VLabel;

namespace {

// One GiB is 2^30 bytes. The free-space limit tested below sits exactly at this value.
const quint64 GiB = 1073741824;

// Sizes are passed as decimal strings and externalDevice as a boolean. Every partition reports 100
// GiB total and nothing used.
QJsonObject partition(const QString &name, const QString &uuid, quint64 free,
                      const QString &mountPoint = QString(), bool external = false)
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("uuid"), uuid},
                       {QStringLiteral("fsType"), QStringLiteral("ext4")},
                       {QStringLiteral("deviceType"), QStringLiteral("part")},
                       {QStringLiteral("mountPoint"), mountPoint},
                       {QStringLiteral("size"), QString::number(100 * GiB)},
                       {QStringLiteral("used"), QStringLiteral("0")},
                       {QStringLiteral("free"), QString::number(free)},
                       {QStringLiteral("externalDevice"), external}};
}

QString reply()
{
    // The sda partitions cover each case: plenty of space, exactly 1 GiB, 1 GiB plus one byte, and
    // plenty of space but mounted on /tmp.
    const QJsonArray sda{partition(QStringLiteral("/dev/sda1"), QStringLiteral("u-1"), 50 * GiB),
                         partition(QStringLiteral("/dev/sda2"), QStringLiteral("u-2"), GiB),
                         partition(QStringLiteral("/dev/sda3"), QStringLiteral("u-3"), GiB + 1),
                         partition(QStringLiteral("/dev/sda4"), QStringLiteral("u-4"), 50 * GiB,
                                   QStringLiteral("/tmp"))};
    const QJsonArray usb{partition(QStringLiteral("/dev/sdb1"), QStringLiteral("u-usb"), 50 * GiB, QString(), true)};
    const QJsonArray vg{partition(QStringLiteral("/dev/vg0/data"), QStringLiteral("u-lv"), 20 * GiB)};
    // The disks are listed as vg0, sdb, sda, and the vg size is a number rather than a string. The
    // list test expects a different order, so the model cannot simply copy the reply's order.
    const QJsonArray disks{
        QJsonObject{{QStringLiteral("vg"), QStringLiteral("vg0")}, {QStringLiteral("size"), 20 * double(GiB)},
                    {QStringLiteral("partitions"), vg}},
        QJsonObject{{QStringLiteral("disk"), QStringLiteral("/dev/sdb")},
                    {QStringLiteral("size"), QString::number(50 * GiB)}, {QStringLiteral("partitions"), usb}},
        QJsonObject{{QStringLiteral("disk"), QStringLiteral("/dev/sda")},
                    {QStringLiteral("size"), QString::number(400 * GiB)}, {QStringLiteral("partitions"), sda}}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("disks"), disks}}).toJson());
}

void setDialogAnswers(const QJsonObject &answers)
{
    // The answers map a dialog's name to its answer. In these tests 1 goes on with the change and
    // 0 cancels it.
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

} // namespace

class TestSelectPartitionDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh, shown dialog loaded with the reply and u-lv as the current location.
    // Clearing the variable first keeps one test's answers from reaching the next.
    void init()
    {
        qunsetenv("YRA_TEST_DIALOG_ANSWERS");
        m_dialog = std::make_unique<SelectPartitionDialog>();
        QString json = reply();
        m_dialog->setData(json, QStringLiteral("u-lv"));
        m_dialog->setCurrentUUID(QStringLiteral("u-lv"));
        m_dialog->showDialog();
    }

    void cleanup() { m_dialog.reset(); }

    void disksInKeyOrderWithoutExternalPartitions()
    {
        QStringList names;
        for (int row = 0; row < model()->rowCount(); ++row)
            names.append(model()->getItem(row).name);
        // Rows 0 to 6 are: the sda header, sda1 to sda4, the vg0 header and its volume. The sdb
        // disk and its external partition are left out. Disk sizes are divided by 2^30: 400 GiB
        // shows as "400.0 GB" and 20 GiB as "20.0 GB".
        QCOMPARE(names, (QStringList{QStringLiteral("/dev/sda 400.0 GB"), QStringLiteral("/dev/sda1"),
                                     QStringLiteral("/dev/sda2"), QStringLiteral("/dev/sda3"),
                                     QStringLiteral("/dev/sda4"), QStringLiteral("vg0 20.0 GB"),
                                     QStringLiteral("/dev/vg0/data")}));
        QCOMPARE(model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Free Space"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        // Row 4 is sda4, mounted on /tmp. Row 2 is sda2, whose free space equals 1 GiB and is not
        // above it.
        QTest::newRow("mounted on /tmp") << 4
                                         << "/dev/sda4: Do not select a partition with the /tmp mount point, "
                                            "which will erase the backup data";
        QTest::newRow("exactly 1 GiB free") << 2 << "/dev/sda2: Insufficient space in the selected partition";
    }

    void refusals()
    {
        QFETCH(int, row);
        QFETCH(QString, status);
        QSignalSpy changes(m_dialog.get(), &SelectPartitionDialog::destDeviceChange);
        // A refused choice must emit nothing and show the reason in the status label in red.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(row, 1));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(statusLabel()->text(), status);
        QVERIFY(statusLabel()->styleSheet().contains(QStringLiteral("#FF5736")));
    }

    void oneByteMoreThan1GiBIsHandedOnAfterConfirmation_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("emitted");
        QTest::newRow("change") << 1 << 1;
        QTest::newRow("cancel") << 0 << 0;
    }

    void oneByteMoreThan1GiBIsHandedOnAfterConfirmation()
    {
        QFETCH(int, answer);
        QFETCH(int, emitted);
        setDialogAnswers({{QStringLiteral("SelectPartitionDialog_ChangeDialog"), answer}});
        QSignalSpy changes(m_dialog.get(), &SelectPartitionDialog::destDeviceChange);
        // Row 3 is sda3, with one byte over 1 GiB free. That passes the space rule, so only the
        // confirmation decides whether the choice is handed on.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(3, 1));
        QCOMPARE(changes.size(), emitted);
        if (emitted) {
            // The signal carries the partition's JSON object, equal to the one the reply was built
            // from.
            QCOMPARE(changes.first().first().toJsonObject(),
                     partition(QStringLiteral("/dev/sda3"), QStringLiteral("u-3"), GiB + 1));
            // After the hand-off the calculating label stays visible until a result arrives. After
            // a cancel it stays hidden.
            QVERIFY(!calculatingLabel()->isHidden());
        } else {
            QVERIFY(calculatingLabel()->isHidden());
        }
    }

    void withoutCurrentLocationNoConfirmationIsAsked()
    {
        // With no current location, no confirmation is asked. Even with a stored answer of 0, the
        // click on sda1 is handed on.
        m_dialog->setCurrentUUID(QString());
        setDialogAnswers({{QStringLiteral("SelectPartitionDialog_ChangeDialog"), 0}});
        QSignalSpy changes(m_dialog.get(), &SelectPartitionDialog::destDeviceChange);
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(1, 1));
        QCOMPARE(changes.size(), 1);
    }

    void resultsMarkTheRowTheyAnswer()
    {
        setDialogAnswers({{QStringLiteral("SelectPartitionDialog_ChangeDialog"), 1}});
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(1, 1));
        // Result 2 reports insufficient space, and the message names the partition that was
        // clicked (sda1).
        m_dialog->onShowResult(2);
        QCOMPARE(statusLabel()->text(), QStringLiteral("/dev/sda1: Insufficient space in the selected partition"));
        QVERIFY(calculatingLabel()->isHidden());

        // The current location is still u-lv, so the second click on sda1 is confirmed again with
        // the stored answer 1.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(1, 1));
        m_dialog->onShowResult(0);
        QCOMPARE(statusLabel()->text(), QStringLiteral("Backup location successfully set"));
        QVERIFY(statusLabel()->styleSheet().contains(QStringLiteral("green")));
    }

    void aLateResultAppliesToTheChoiceItWasAskedFor()
    {
        setDialogAnswers({{QStringLiteral("SelectPartitionDialog_ChangeDialog"), 1}});
        // Two choices are handed on before any result arrives, and each result is applied in the
        // order the choices were made.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(1, 1));
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(3, 1));
        // The first choice's answer: /dev/sda1 lacks space; the second is
        // still being checked.
        m_dialog->onShowResult(2);
        QVERIFY(!calculatingLabel()->isHidden());
        m_dialog->onShowResult(0);
        QVERIFY(calculatingLabel()->isHidden());
        QCOMPARE(statusLabel()->text(), QStringLiteral("Backup location successfully set"));

        // The confirmed row is now /dev/sda3: clicking the old location
        // again asks to change it.
        m_dialog->setCurrentUUID(QStringLiteral("u-3"));
        QSignalSpy changes(m_dialog.get(), &SelectPartitionDialog::destDeviceChange);
        // Even with answer 1 stored, this click emits nothing and clears the status.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(3, 1));
        QCOMPARE(changes.size(), 0);
        QVERIFY(statusLabel()->text().isEmpty());
    }

    void clickOnTheCurrentLocationConfirmsItWithoutAsking()
    {
        // A fresh chooser whose list matched no location has no confirmed row.
        m_dialog = std::make_unique<SelectPartitionDialog>();
        QString json = reply();
        m_dialog->setData(json, QStringLiteral("no such uuid"));
        m_dialog->setCurrentUUID(QStringLiteral("u-lv"));
        QSignalSpy changes(m_dialog.get(), &SelectPartitionDialog::destDeviceChange);
        // Row 6 is /dev/vg0/data, whose uuid u-lv is the current location. The click sets success
        // without asking and without emitting, and a second click clears the status.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(6, 1));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(statusLabel()->text(), QStringLiteral("Backup location successfully set"));
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(6, 1));
        QVERIFY(statusLabel()->text().isEmpty());
    }

    void headerRowsAndUnparseableRepliesDoNothing()
    {
        QSignalSpy changes(m_dialog.get(), &SelectPartitionDialog::destDeviceChange);
        // Row 0 is a disk header, so clicking it must emit nothing.
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(0, 0));
        QString garbage = QStringLiteral("not json");
        // A reply that does not parse empties the model. A click on the resulting invalid index
        // must also do nothing and leave the status empty.
        m_dialog->setData(garbage, QString());
        QCOMPARE(model()->rowCount(), 0);
        m_dialog->onSelectPartitionTreeViewClicked(model()->index(0, 0));
        QCOMPARE(changes.size(), 0);
        QVERIFY(statusLabel()->text().isEmpty());
    }

private:
    SelectPartitionItemModel *model() const
    {
        // The model is reached through the dialog's tree view. qobject_cast yields nullptr if the
        // view holds another model type.
        return qobject_cast<SelectPartitionItemModel *>(m_dialog->findChild<SelectPartitionTreeView *>()->model());
    }
    VLabel *statusLabel() const
    {
        return WidgetTest::find<VLabel>(m_dialog.get(), QStringLiteral("SelectPartitionDialog_statusLabel"));
    }
    QWidget *calculatingLabel() const
    {
        return WidgetTest::find(m_dialog.get(), QStringLiteral("SelectPartitionDialog_calculatingLabel"));
    }

    // The dialog is owned here. It is rebuilt by init and released by cleanup around every test.
    std::unique_ptr<SelectPartitionDialog> m_dialog;
};

VEKTA_TEST_MAIN(TestSelectPartitionDialog)
#include "tst_selectpartitiondialog.moc"
