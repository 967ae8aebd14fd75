// The data-selection tree: check boxes drawn from the model or all checked,
// the places of box, icon and name by the item's level, the tool-tip
// threshold, the row height, and cells without a position.

#include "selectfileitemdelegate.h"
#include "selectfiletreeview.h"
#include "tablepaint.h"
#include "vektatestmain.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolTip>

namespace {

// The cell is as tall as the minimum row height checked below.
const QSize CellSize(240, 36);

// No widget is attached to the option; palette, font and metrics come from the application, so
// painting depends only on the delegate and the index.
QStyleOptionViewItem cellOption(QStyleOptionViewItem::ViewItemPosition position)
{
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), CellSize);
    option.state = QStyle::State_Enabled;
    option.viewItemPosition = position;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    return option;
}

QImage paintCell(QAbstractItemDelegate &delegate, const QModelIndex &index,
                 QStyleOptionViewItem::ViewItemPosition position = QStyleOptionViewItem::Beginning)
{
    // The image starts fully transparent, so any pixel with non-zero alpha was painted by the
    // delegate. firstPainted relies on this.
    QImage image(CellSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    delegate.paint(&painter, cellOption(position), index);
    return image;
}

// The first x at which @p image has a painted pixel, -1 for none.
int firstPainted(const QImage &image)
{
    // The scan goes column by column from the left, so the result is the left edge of whatever was
    // drawn. An image nobody painted costs a full scan and returns -1.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return x;
        }
    }
    return -1;
}

// The text is empty so that only the check box is painted. The level role is set only for a valid
// value, so the "no level" row leaves it unset instead of storing 0.
QStandardItem *checkable(Qt::CheckState state, const QVariant &level = QVariant())
{
    auto *item = new QStandardItem(QString());
    item->setData(state, Qt::CheckStateRole);
    if (level.isValid())
        item->setData(level, SelectFileItemDelegate::LevelRole);
    return item;
}

} // namespace

class TestSelectFileTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tool tip is hidden after each test so a tip shown by one data row cannot be read by the
    // next.
    void cleanup() { QToolTip::hideText(); }

    void viewIsAnExpandableTreeWithItsDelegate()
    {
        SelectFileTreeView view;
        QVERIFY(qobject_cast<SelectFileItemDelegate *>(view.itemDelegate()));
        QVERIFY(view.rootIsDecorated());
        QVERIFY(view.itemsExpandable());
    }

    void allItemsCheckedDrawsBoxesCheckedWithoutChangingTheModel()
    {
        QStandardItemModel model;
        // The unchecked and checked reference images come from separate models. Comparing them
        // first proves the two states really paint differently.
        model.appendRow({checkable(Qt::Unchecked), checkable(Qt::Checked)});
        SelectFileItemDelegate delegate;
        const QImage unchecked = paintCell(delegate, model.index(0, 0));
        QStandardItemModel checkedModel;
        checkedModel.appendRow(checkable(Qt::Checked));
        const QImage checked = paintCell(delegate, checkedModel.index(0, 0));
        QVERIFY(unchecked != checked);

        // With all items checked, the unchecked item must paint exactly like the checked reference
        // while its model data stays Unchecked.
        delegate.setAllItemsChecked(true);
        QCOMPARE(paintCell(delegate, model.index(0, 0)), checked);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        delegate.setAllItemsChecked(false);
        QCOMPARE(paintCell(delegate, model.index(0, 0)), unchecked);
    }

    void levelMovesTheCheckBox_data()
    {
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<int>("left");
        // Unset, 0 and 3 put the box 7 pixels in; levels 1 and 2 put it at the left edge. The
        // check allows 2 pixels of drift past the expected x.
        QTest::newRow("no level") << QVariant() << 7;
        QTest::newRow("level 0") << QVariant(0) << 7;
        QTest::newRow("level 1") << QVariant(1) << 0;
        QTest::newRow("level 2") << QVariant(2) << 0;
        QTest::newRow("level 3") << QVariant(3) << 7;
    }

    void levelMovesTheCheckBox()
    {
        QFETCH(QVariant, level);
        QFETCH(int, left);
        QStandardItemModel model;
        model.appendRow(checkable(Qt::Checked, level));
        SelectFileItemDelegate delegate;
        const int x = firstPainted(paintCell(delegate, model.index(0, 0)));
        QVERIFY2(x >= left && x <= left + 2, qPrintable(QString::number(x)));
    }

    void noCheckBoxBeyondTheFirstColumn()
    {
        QStandardItemModel model;
        model.appendRow({new QStandardItem(QString()), checkable(Qt::Checked)});
        SelectFileItemDelegate delegate;
        // Column 1 with a Middle position paints nothing at all, not even the checked box its item
        // holds, so firstPainted gives -1.
        QCOMPARE(firstPainted(paintCell(delegate, model.index(0, 1), QStyleOptionViewItem::Middle)), -1);
    }

    void cellsWithoutPositionArePaintedPlain()
    {
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("Documents")));
        SelectFileItemDelegate delegate;
        QItemDelegate plain;
        // A cell whose position is Invalid must come out pixel-identical to a plain
        // QItemDelegate's output.
        QCOMPARE(paintCell(delegate, model.index(0, 0), QStyleOptionViewItem::Invalid),
                 paintCell(plain, model.index(0, 0), QStyleOptionViewItem::Invalid));
    }

    void rowsAreAtLeast36PixelsHigh()
    {
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("a")));
        SelectFileItemDelegate delegate;
        // A one-letter name still gets the 36-pixel minimum row height.
        QCOMPARE(delegate.sizeHint(cellOption(QStyleOptionViewItem::Beginning), model.index(0, 0)).height(), 36);
    }

    void toolTipAsSoonAsTheNameIsWiderThanItsCell_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("tip");
        // "exact" makes the column precisely as wide as the text plus margin. "one wider" makes
        // the text exceed the column by one pixel.
        QTest::newRow("exact") << 0 << false;
        QTest::newRow("one wider") << 1 << true;
    }

    void toolTipAsSoonAsTheNameIsWiderThanItsCell()
    {
        QFETCH(int, extra);
        QFETCH(bool, tip);
        // The name holds <, > and &, so the expected tip also shows that they are escaped to &lt;,
        // &gt; and &amp; inside a div.
        const QString name = QStringLiteral("Letters <to> Tom & Jerry");
        QStandardItemModel model;
        model.appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(name)});
        SelectFileTreeView view;
        view.setModel(&model);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        // Beyond the first column the text starts one contents margin in.
        const int margin = TablePaint::contentsMargin(&view, &option);
        // The column width is the text width plus one contents margin. Subtracting extra from it
        // decides whether the name fits.
        const int width = QFontMetrics(view.font()).size(Qt::TextSingleLine, name).width() + margin;
        view.header()->resizeSection(0, 100);
        view.header()->resizeSection(1, width - extra);
        // Without turning off stretching, the last section would widen to fill the 600-pixel view;
        // the width check on the next lines guards against that.
        view.header()->setStretchLastSection(false);
        view.resize(600, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex index = model.index(0, 1);
        QCOMPARE(view.visualRect(index).width(), width - extra);
        const QPoint pos = view.visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
        // The helpEvent result must match the row's expectation, and the tip text is compared only
        // when a tip was expected.
        QCOMPARE(view.itemDelegate()->helpEvent(&event, &view, option, index), tip);
        if (tip)
            QCOMPARE(QToolTip::text(), QStringLiteral("<div>Letters &lt;to&gt; Tom &amp; Jerry</div>"));
    }
};

VEKTA_TEST_MAIN(TestSelectFileTreeView)
#include "tst_selectfiletreeview.moc"
