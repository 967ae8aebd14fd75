// The partition list under the pointer: the row under it is tinted, and a
// rebuild of the list leaves the tint on that row's number until the
// pointer's next event.

#include "selectpartitionitemmodel.h"
#include "selectpartitiontreeview.h"
#include "vektatestmain.h"

#include <QHoverEvent>

namespace {

QJsonObject partition(const QString &name)
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("uuid"), QString(name + QStringLiteral("-uuid"))},
                       {QStringLiteral("deviceType"), QStringLiteral("disk")},
                       {QStringLiteral("mountPoint"), QString(QStringLiteral("/media") + name)},
                       {QStringLiteral("size"), QStringLiteral("107374182400")},
                       {QStringLiteral("used"), 1024},
                       {QStringLiteral("free"), 2048}};
}

// One disk of three partitions: a header row and three partition rows.
QMap<QString, QList<QJsonObject>> disk()
{
    return {{QStringLiteral("/dev/sda 300 GB"),
             {partition(QStringLiteral("/dev/sda1")), partition(QStringLiteral("/dev/sda2")),
              partition(QStringLiteral("/dev/sda3"))}}};
}

void hover(SelectPartitionTreeView &view, int row)
{
    const QPoint at = view.visualRect(view.model()->index(row, 1)).center();
    QHoverEvent event(QEvent::HoverMove, QPointF(at), QPointF(at), QPointF(-1, -1));
    QCoreApplication::sendEvent(view.viewport(), &event);
}

// The row's background along a line just below its top edge, above its texts.
QImage rowLine(SelectPartitionTreeView &view, int row)
{
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    const QImage image = view.viewport()->grab().toImage();
    return image.copy(0, rect.top() + 4, image.width(), 1);
}

} // namespace

class TestSelectPartitionTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rebuildLeavesTheHoverOnItsRowUntilThePointerMoves()
    {
        SelectPartitionItemModel model(4);
        model.setDatas(disk());
        SelectPartitionTreeView view;
        view.setModel(&model);
        view.setColumnWidths({40, 260, 120, 120}, 50);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QImage plain = rowLine(view, 2);
        const QImage plainLast = rowLine(view, 3);
        hover(view, 2);
        const QImage tinted = rowLine(view, 2);
        QVERIFY(tinted != plain);

        model.setDatas(disk());
        QCOMPARE(rowLine(view, 2), tinted);

        hover(view, 3);
        QCOMPARE(rowLine(view, 2), plain);
        QVERIFY(rowLine(view, 3) != plainLast);
    }
};

VEKTA_TEST_MAIN(TestSelectPartitionTreeView)
#include "tst_selectpartitiontreeview.moc"
