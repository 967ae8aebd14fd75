// The table family without check box: its own read-only delegate, fixed
// header sections with plain titles, blank cells without text, the tool-tip
// threshold and row panels as wide as the header.

#include "baseheaderviewv20.h"
#include "baseitemdelegatev20.h"
#include "basetabletreeview.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vguiapplicationhelper.h"

#include <QHelpEvent>
#include <QHoverEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>

#include <memory>

using Vekta::Gui::VGuiApplicationHelper;

namespace {

// Tests BaseTableTreeView, its V20 delegate and its V20 header, using views from makeTable that
// show a two-column model of three rows. The Table struct owns the view, and the model is a child
// of the view, so both go away together when the unique_ptr is destroyed. Most checks grab the
// view or its header as images and compare pixels or whole images with a reference table. Others
// send real mouse, key, hover and help events and inspect the results. cleanup() resets the theme
// and hides any tip after each test.
struct Table {
    std::unique_ptr<BaseTableTreeView> view = std::make_unique<BaseTableTreeView>();
    QStandardItemModel *model = new QStandardItemModel(view.get());
};

std::unique_ptr<Table> makeTable(const QString &modelName = QString())
{
    // The model name is set before the model is attached to the view, so the view and header can
    // see it when the model is installed.
    auto table = std::make_unique<Table>();
    table->model->setObjectName(modelName);
    table->model->setHorizontalHeaderLabels({QStringLiteral("Backup File"), QStringLiteral("Time")});
    for (int row = 0; row < 3; ++row) {
        table->model->appendRow({new QStandardItem(QStringLiteral("backup %1").arg(row)),
                                 new QStandardItem(QStringLiteral("2024-05-0%1").arg(row + 1))});
    }
    table->view->setModel(table->model);
    table->view->resize(500, 300);
    table->view->show();
    return table;
}

QImage rowLine(BaseTableTreeView *view, int row, int column = 0)
{
    const QRect rect = view->visualRect(view->model()->index(row, column));
    // The grab covers only the viewport, and the one-pixel line is taken through the vertical
    // centre of the chosen cell.
    const QImage image = view->grab(view->viewport()->geometry()).toImage();
    return image.copy(0, rect.center().y(), image.width(), 1);
}

// The first and last x of @p line whose colour differs from its first pixel.
QPair<int, int> panelEdges(const QImage &line, const QColor &outside)
{
    // Each pixel is compared with @p outside, within a tolerance of 2 per channel, not with the
    // line's own first pixel.
    int first = -1;
    int last = -1;
    for (int x = 0; x < line.width(); ++x) {
        if (!WidgetTest::closeTo(line.pixelColor(x, 0), outside, 2)) {
            if (first == -1)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

} // namespace

class TestBaseTableTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
        QToolTip::hideText();
    }

    void viewInstallsItsOwnDelegateAndFixedHeader()
    {
        BaseTableTreeView view;
        QVERIFY(qobject_cast<BaseItemDelegateV20 *>(view.itemDelegate()));
        QVERIFY(qobject_cast<BaseHeaderViewV20 *>(view.header()));
        QCOMPARE(view.header()->sizeHint().height(), 37);
        QVERIFY(!view.rootIsDecorated());
        QCOMPARE(view.selectionMode(), QAbstractItemView::NoSelection);
        // Called by hand after construction; it turns off the context menu of the vertical scroll
        // bar.
        view.disableVerticalScrollBarMenu();
        QCOMPARE(view.verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void noSectionCanBeResizedByHand()
    {
        auto table = makeTable();
        for (int section = 0; section < table->model->columnCount(); ++section)
            QCOMPARE(table->view->header()->sectionResizeMode(section), QHeaderView::Fixed);
    }

    void doubleClickOpensNoEditor()
    {
        auto table = makeTable();
        QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
        // All edit triggers are turned on, so the lack of an editor below comes from the view or
        // delegate, not from the triggers.
        table->view->setEditTriggers(QAbstractItemView::AllEditTriggers);
        const QModelIndex index = table->model->index(1, 0);
        const QPoint centre = table->view->visualRect(index).center();
        QTest::mouseDClick(table->view->viewport(), Qt::LeftButton, {}, centre);
        QTest::keyClick(table->view.get(), Qt::Key_F2);
        // Neither the double click nor F2 may leave an editor widget in the viewport, and the cell
        // text stays as it was.
        QVERIFY(table->view->viewport()->findChildren<QWidget *>().isEmpty());
        QCOMPARE(index.data().toString(), QStringLiteral("backup 1"));
    }

    void headerOfTheSelectionModelHasNoCheckAllBox()
    {
        auto table = makeTable(QStringLiteral("ID_UserDataBackupSelectWidget"));
        auto plain = makeTable();
        QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
        QVERIFY(QTest::qWaitForWindowExposed(plain->view.get()));
        // Only a model with this name gets a BaseHeaderView; with any other name the cast would
        // give null.
        auto *header = qobject_cast<BaseHeaderView *>(table->view->header());
        QSignalSpy spy(header, &BaseHeaderView::checkAllChanged);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(40, 30));
        // Clicks at both points emit no checkAllChanged, and the header's check state stays
        // Checked.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(header->checkState(), int(Qt::Checked));
        // The titles are drawn as in a table of any other name.
        const QRect titles(0, 0, 200, 36);
        // The first 200 by 36 pixels must be identical to those of a table with a plain model
        // name.
        QCOMPARE(header->grab(titles).toImage(), plain->view->header()->grab(titles).toImage());
    }

    void cellsWithoutTextStayBlank()
    {
        auto table = makeTable();
        auto *empty = new QStandardItem(QString());
        empty->setCheckable(true);
        empty->setCheckState(Qt::Checked);
        // Check state and icon are set together with the empty text; the cell must still paint
        // exactly like a plain empty item.
        empty->setIcon(QIcon(QPixmap(16, 16)));
        table->model->setItem(1, 0, empty);
        auto reference = makeTable();
        reference->model->setItem(1, 0, new QStandardItem(QString()));
        QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
        QVERIFY(QTest::qWaitForWindowExposed(reference->view.get()));

        QVERIFY(table->view->visualRect(table->model->index(1, 0)).isValid());
        const QRect cell = table->view->visualRect(table->model->index(1, 0));
        const QImage blank = table->view->viewport()->grab(cell).toImage();
        QCOMPARE(blank, reference->view->viewport()->grab(cell).toImage());
        // The cell beside it is painted as usual.
        const QRect textCell = table->view->visualRect(table->model->index(0, 0));
        QVERIFY(table->view->viewport()->grab(textCell).toImage() != blank);
    }

    void toolTipAsSoonAsTheTextIsWiderThanItsCell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("tip");
        // The first column's text may take the whole cell; the others lose
        // the contents margin to the left.
        QTest::newRow("first, exact") << 0 << 0 << false;
        QTest::newRow("first, one wider") << 0 << 1 << true;
    }

    void toolTipAsSoonAsTheTextIsWiderThanItsCell()
    {
        QFETCH(int, column);
        QFETCH(int, extra);
        QFETCH(bool, tip);
        const QString text = QStringLiteral("abcdefghijklmnop<&>");
        auto table = makeTable();
        table->model->setItem(0, column, new QStandardItem(text));
        const int textWidth = QFontMetrics(table->view->font()).size(Qt::TextSingleLine, text).width();
        table->view->header()->resizeSection(column, textWidth - extra);
        QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));

        const QModelIndex index = table->model->index(0, column);
        // The checks rest on the cell being exactly textWidth - extra wide, so that is verified
        // first.
        QCOMPARE(table->view->visualRect(index).width(), textWidth - extra);
        QStyleOptionViewItem option;
        option.initFrom(table->view.get());
        const QPoint pos = table->view->visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, pos, table->view->viewport()->mapToGlobal(pos));
        auto *delegate = table->view->itemDelegate();
        QCOMPARE(delegate->helpEvent(&event, table->view.get(), option, index), tip);
        if (tip)
            QCOMPARE(QToolTip::text(), QStringLiteral("<div>abcdefghijklmnop&lt;&amp;&gt;</div>"));
    }

    void rowPanelsAreAsWideAsTheHeader()
    {
        for (auto theme : {VGuiApplicationHelper::LightType, VGuiApplicationHelper::DarkType}) {
            VGuiApplicationHelper::instance()->setThemeType(theme);
            auto table = makeTable();
            QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
            // A hover leave clears any row highlight left by the pointer, so the row shows its
            // plain panel.
            QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
            QCoreApplication::sendEvent(table->view->viewport(), &leave);

            // Compare with the panel below the last row, where no row lies.
            const QImage below = table->view->grab(table->view->viewport()->geometry()).toImage();
            // A pixel 5 above the bottom of the viewport, in the middle, gives the background
            // colour where no row is painted.
            const QColor outside = below.pixelColor(below.width() / 2, below.height() - 5);
            const QPair<int, int> edges = panelEdges(rowLine(table->view.get(), 1, 1), outside);
            QCOMPARE(edges.first, 0);
            // The row panel must span from x 0 to the header's last pixel, in the light theme and
            // in the dark one.
            QCOMPARE(edges.second, table->view->header()->length() - 1);
        }
    }
};

VEKTA_TEST_MAIN(TestBaseTableTreeView)
#include "tst_basetabletreeview.moc"
