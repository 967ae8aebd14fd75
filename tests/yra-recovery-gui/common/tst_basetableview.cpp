// The flat table and its header: the check-all box, the header's height and
// keys, hover tints of sections and rows, and where the row panels lie.

#include "baseheaderview.h"
#include "baseitemdelegate.h"
#include "basetableview.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vguiapplicationhelper.h"

#include <QHBoxLayout>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

using Vekta::Gui::VGuiApplicationHelper;

namespace {

// Object name the model must carry for the header to draw its check-all box; the tests give other
// models other names, or none, to see the box left out.
const QString CheckAllModelName = QStringLiteral("ID_UserDataBackupSelectWidget");

// Owns the view; the model is parented to the view, so both go together when the unique_ptr is
// released.
struct Table {
    std::unique_ptr<BaseTableView> view = std::make_unique<BaseTableView>();
    QStandardItemModel *model = new QStandardItemModel(view.get());

    // Null if the view's header is not a BaseHeaderView, so tests that dereference it depend on
    // the view installing its own header.
    BaseHeaderView *header() const { return qobject_cast<BaseHeaderView *>(view->header()); }
};

// A shown table of three columns and @p rows rows, left margin 10.
std::unique_ptr<Table> makeTable(int rows = 4, const QString &modelName = QString())
{
    // Builds the columns, then the rows, then attaches model and delegate, and only then sizes and
    // shows the view, so the header and the rows lay out against the final 500 by 300 size.
    auto table = std::make_unique<Table>();
    table->model->setObjectName(modelName);
    for (const QString &title : {QStringLiteral("Time"), QStringLiteral("Name"), QStringLiteral("Note")}) {
        auto *item = new QStandardItem(title);
        // Only a vertical alignment flag is set on the header items.
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        // columnCount() grows with each item set, so the titles land in columns 0, 1 and 2 in the
        // order listed.
        table->model->setHorizontalHeaderItem(table->model->columnCount(), item);
    }
    for (int row = 0; row < rows; ++row) {
        // Row r gets the date text "2024-05-0" followed by r + 1 and the name "backup r", e.g. row
        // 0 is "2024-05-01", "backup 0", "note".
        table->model->appendRow({new QStandardItem(QStringLiteral("2024-05-0%1").arg(row + 1)),
                                 new QStandardItem(QStringLiteral("backup %1").arg(row)),
                                 new QStandardItem(QStringLiteral("note"))});
    }
    table->view->setModel(table->model);
    table->view->setItemDelegate(new BaseItemDelegate(table->view.get()));
    // The panel-edge test expects its first tinted pixel at exactly this x.
    table->view->m_leftMargin = 10;
    table->view->resize(500, 300);
    table->view->show();
    return table;
}

void send(QWidget *viewport, QEvent::Type type, const QPoint &pos)
{
    // The old position (-1, -1) marks the pointer as coming from outside; sendEvent delivers the
    // event synchronously, so the next grab already shows the new hover state.
    QHoverEvent event(type, QPointF(pos), QPointF(pos), QPointF(-1, -1));
    QCoreApplication::sendEvent(viewport, &event);
}

// The viewport as it shows on the window, background included.
QImage viewportImage(BaseTableView *view)
{
    // Grabs the view over the viewport's rectangle, so whatever is painted on the view behind the
    // viewport appears too, not just the viewport's own pixels.
    return view->grab(view->viewport()->geometry()).toImage();
}

// The colour of the table panel and the row panels along the middle of @p row.
QImage rowLine(BaseTableView *view, int row)
{
    // Only the row's vertical centre is used; column 0 just gives a valid index for that row.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    const QImage image = viewportImage(view);
    // A one-pixel-high strip across the full viewport width, so panelEdges sees the margins on
    // both sides.
    return image.copy(0, rect.center().y(), image.width(), 1);
}

// The first and last x of @p line whose colour differs from its first pixel.
QPair<int, int> panelEdges(const QImage &line)
{
    // Pixel 0 serves as the outside colour, which holds while the left margin is above zero.
    const QColor outside = line.pixelColor(0, 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < line.width(); ++x) {
        // Colours within a tolerance of 3 of the outside count as outside; if no pixel differs,
        // both edges stay -1.
        if (!WidgetTest::closeTo(line.pixelColor(x, 0), outside, 3)) {
            if (first == -1)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

} // namespace

class TestBaseTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void viewIsAFlatTableWithItsOwnHeader();
    void headerIs37PixelsHighWhateverItsFont();
    void checkAllBoxCyclesAndReachesTheView_data();
    void checkAllBoxCyclesAndReachesTheView();
    void checkAllBoxIsDrawnOnlyForTheSelectionModel();
    void upDownAndSpaceAreSwallowedByTheHeader_data();
    void upDownAndSpaceAreSwallowedByTheHeader();
    void hoverTintsOnlyTheSectionUnderThePointer();
    void rowPanelsKeepTheLeftMarginAndEndBeforeTheHeader();
    void hoveredAndSelectedRowsAreTintedWhileEnabled();
    void themeRecoloursTheTablePanel();
    void tabAndBacktabGoThroughEveryRowAndOut_data();
    void tabAndBacktabGoThroughEveryRowAndOut();
    void tabFromTheTableGoesToItsCurrentRowInSight();
    void backtabFromBelowEntersTheLastRow();
    void rowScrolledOutOfSightKeepsTheFocus();
    void keysPressTheFocusedRowButton_data();
    void keysPressTheFocusedRowButton();
};

void TestBaseTableView::cleanup()
{
    // Some tests switch to the dark theme; restoring light after every test keeps later tests from
    // starting on a dark palette.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
}

void TestBaseTableView::viewIsAFlatTableWithItsOwnHeader()
{
    // A bare view with no model shows the defaults before makeTable changes anything.
    BaseTableView view;
    auto *header = qobject_cast<BaseHeaderView *>(view.header());
    QVERIFY(header);
    QVERIFY(header->stretchLastSection());
    QVERIFY(header->isSortIndicatorShown());
    // The header starts Checked, which the click test relies on when it expects the first click to
    // give Unchecked.
    QCOMPARE(header->checkState(), int(Qt::Checked));
    QVERIFY(!view.rootIsDecorated());
    QCOMPARE(view.selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
    QCOMPARE(view.m_leftMargin, 0);
}

void TestBaseTableView::headerIs37PixelsHighWhateverItsFont()
{
    auto table = makeTable();
    QFont big = table->header()->font();
    // A 40-pixel font is taller than 37, so a height that followed the font would fail both
    // checks.
    big.setPixelSize(40);
    table->header()->setFont(big);
    QCOMPARE(table->header()->sizeHint().height(), 37);
    QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
    // sizeHint alone is not enough; the laid-out header must also end up 37 high once the window
    // is shown.
    QCOMPARE(table->header()->height(), 37);
}

void TestBaseTableView::checkAllBoxCyclesAndReachesTheView_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::newRow("selection model") << CheckAllModelName;
    // Without the box drawn, its place still answers.
    QTest::newRow("other model") << QStringLiteral("id_userdatabackupselectwidget");
}

void TestBaseTableView::checkAllBoxCyclesAndReachesTheView()
{
    QFETCH(QString, modelName);
    auto table = makeTable(2, modelName);
    QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
    QSignalSpy fromView(table->view.get(), &BaseTableView::checkAllChanged);
    QSignalSpy fromHeader(table->header(), &BaseHeaderView::checkAllChanged);
    QWidget *area = table->header()->viewport();

    // Clicks in header-viewport coordinates; (20, 10), (40, 30) and (30, 20) fall in the box's
    // answering area, (41, 20) just right of it.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(40, 30));
    // Sets the state without a click; the counts of three below show it emits on neither object,
    // yet the next click starts from PartiallyChecked.
    table->view->setCheckState(Qt::PartiallyChecked);
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(30, 20));
    // Outside the box, or another button: nothing changes.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(41, 20));
    QTest::mouseClick(area, Qt::RightButton, {}, QPoint(30, 20));

    // Traced: Checked to Unchecked, Unchecked to Checked, then PartiallyChecked to Checked; the
    // last two clicks add nothing.
    const QList<Qt::CheckState> expected{Qt::Unchecked, Qt::Checked, Qt::Checked};
    QCOMPARE(fromHeader.count(), expected.count());
    QCOMPARE(fromView.count(), expected.count());
    // Each signal carries the same state on the header and on the view in the same order, so the
    // view passes on every header change.
    for (int i = 0; i < expected.count(); ++i) {
        QCOMPARE(fromHeader.at(i).at(0).value<Qt::CheckState>(), expected.at(i));
        QCOMPARE(fromView.at(i).at(0).value<Qt::CheckState>(), expected.at(i));
    }
    QCOMPARE(table->header()->checkState(), int(Qt::Checked));
}

void TestBaseTableView::checkAllBoxIsDrawnOnlyForTheSelectionModel()
{
    // The checked box is a blue square at (text left + 10, 10), 20 pixels wide.
    const QColor boxBlue(0x00, 0x81, 0xff);
    for (const QString &name : {CheckAllModelName, QString()}) {
        auto table = makeTable(1, name);
        QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
        // The box's left edge in header coordinates; the sample 4 pixels right of it at y 26 lies
        // inside the 20-pixel square spanning y 10 to 30.
        const int left = table->header()->sectionPosition(0) + 10 + 10;
        // Off the tick, inside the box's rounded square.
        const QColor inside = WidgetTest::pixelAt(table->header(), QPoint(left + 4, 26));
        // A tolerance of 30 absorbs antialiasing; the empty-name pass must not find the blue
        // there.
        QCOMPARE(WidgetTest::closeTo(inside, boxBlue, 30), name == CheckAllModelName);
    }
}

void TestBaseTableView::upDownAndSpaceAreSwallowedByTheHeader_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("swallowed");
    // Only presses of Up, Down and Space are taken; Left and Tab are let through.
    QTest::newRow("up") << int(Qt::Key_Up) << true;
    QTest::newRow("down") << int(Qt::Key_Down) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("left") << int(Qt::Key_Left) << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << false;
}

void TestBaseTableView::upDownAndSpaceAreSwallowedByTheHeader()
{
    QFETCH(int, key);
    QFETCH(bool, swallowed);
    BaseHeaderView header(Qt::Horizontal, nullptr);
    // Calling through a QObject pointer still reaches the header's override by virtual dispatch,
    // without needing focus or a shown widget.
    QObject *filter = &header;

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCOMPARE(filter->eventFilter(&header, &press), swallowed);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // A release is never swallowed, whatever the key.
    QVERIFY(!filter->eventFilter(&header, &release));
}

void TestBaseTableView::hoverTintsOnlyTheSectionUnderThePointer()
{
    auto table = makeTable();
    QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
    BaseHeaderView *header = table->header();
    QWidget *area = header->viewport();
    // Clears any hover left by the real pointer position, so the plain grab is untinted.
    send(area, QEvent::HoverLeave, QPoint(-1, -1));
    const QImage plain = header->grab().toImage();
    // x where section 1 begins; the column at split - 1 and the outer columns of section 1 are
    // left out of the comparisons.
    const int split = header->sectionPosition(1);

    // y 18 is about the middle of the 37-pixel header, 5 pixels into section 1.
    send(area, QEvent::HoverEnter, QPoint(split + 5, 18));
    const QImage hovered = header->grab().toImage();
    // Section 0 must be unchanged: the tint stays within the hovered section.
    QCOMPARE(hovered.copy(0, 0, split - 1, 36), plain.copy(0, 0, split - 1, 36));
    QVERIFY(hovered.copy(split + 1, 0, header->sectionSize(1) - 2, 36)
            != plain.copy(split + 1, 0, header->sectionSize(1) - 2, 36));

    // Moving on to the next section takes the tint along; leaving clears it.
    send(area, QEvent::HoverMove, QPoint(header->sectionPosition(2) + 5, 18));
    const QImage moved = header->grab().toImage();
    // After the move to section 2, section 1 is back to plain.
    QCOMPARE(moved.copy(split + 1, 0, header->sectionSize(1) - 2, 36),
             plain.copy(split + 1, 0, header->sectionSize(1) - 2, 36));
    send(area, QEvent::HoverLeave, QPoint(-1, -1));
    QCOMPARE(header->grab().toImage(), plain);
}

void TestBaseTableView::rowPanelsKeepTheLeftMarginAndEndBeforeTheHeader()
{
    // Both themes must give the same edges; cleanup restores light afterwards.
    for (auto theme : {VGuiApplicationHelper::LightType, VGuiApplicationHelper::DarkType}) {
        VGuiApplicationHelper::instance()->setThemeType(theme);
        auto table = makeTable();
        QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
        send(table->view->viewport(), QEvent::HoverLeave, QPoint(-1, -1));

        // Odd rows lie on the stronger of the two alternating panels.
        const QPair<int, int> edges = panelEdges(rowLine(table->view.get(), 1));
        QCOMPARE(edges.first, 10);
        // With header length L, the panel spans x 10 to L - 11 inclusive, leaving a 10-pixel
        // margin at each end.
        QCOMPARE(edges.second, table->header()->length() - 10 - 1);
    }
}

void TestBaseTableView::hoveredAndSelectedRowsAreTintedWhileEnabled()
{
    auto table = makeTable();
    QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
    BaseTableView *view = table->view.get();
    QWidget *viewport = view->viewport();
    send(viewport, QEvent::HoverLeave, QPoint(-1, -1));
    // Right of the short texts of the last column, inside the row panels.
    const int spot = table->header()->length() - 15;
    // Each call grabs afresh, so the colour reflects the hover and selection state at that moment.
    auto rowColor = [view, spot](int row) { return rowLine(view, row).pixelColor(spot, 0); };
    auto rowCentre = [view](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };

    const QColor plain = rowColor(1);
    send(viewport, QEvent::HoverEnter, rowCentre(1));
    const QColor hovered = rowColor(1);
    QVERIFY(!WidgetTest::closeTo(hovered, plain, 2));

    // The view starts in NoSelection, so the mode must change before a selection can be made.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->selectionModel()->select(view->model()->index(2, 0), QItemSelectionModel::Select);
    const QColor selected = rowColor(2);
    // Rows 0 and 2 share the same alternating panel, so any difference comes from the selection
    // alone.
    QVERIFY(!WidgetTest::closeTo(selected, rowColor(0), 2));
    send(viewport, QEvent::HoverMove, rowCentre(2));
    const QColor selectedHovered = rowColor(2);
    QVERIFY(selectedHovered.lightness() > selected.lightness());
    // The hover moved to row 2, so row 1 has lost its tint.
    QVERIFY(WidgetTest::closeTo(rowColor(1), plain, 2));

    // A disabled view shows only the alternating panels.
    view->setEnabled(false);
    // Disabled, the selected row 2 matches row 0 again and no hover tint remains.
    QVERIFY(WidgetTest::closeTo(rowColor(2), rowColor(0), 2));
    QVERIFY(WidgetTest::closeTo(rowColor(1), plain, 2));
}

void TestBaseTableView::themeRecoloursTheTablePanel()
{
    // One row leaves the lower part of the viewport as bare table panel.
    auto table = makeTable(1);
    QVERIFY(QTest::qWaitForWindowExposed(table->view.get()));
    auto panel = [&table] {
        const QImage image = viewportImage(table->view.get());
        // Sampled 20 pixels above the viewport's bottom and 100 in, below the single row.
        return image.pixelColor(100, image.height() - 20);
    };
    auto window = [&table] { return table->view->palette().color(QPalette::Window); };

    const QColor light = panel();
    // In the light theme the panel is darker than the window; in the dark theme it is lighter than
    // the window but still darker than the light-theme panel.
    QVERIFY(light.lightness() < window().lightness());
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    const QColor dark = panel();
    QVERIFY(dark.lightness() > window().lightness());
    QVERIFY(dark.lightness() < light.lightness());
}

namespace {

// A window with a button before and after a table, as a page makes it, to
// which @p rows rows are added once the window is shown, as a page fills
// its table, each with a Restore and a Delete button in its "Note" cell.
struct RowButtons
{
    explicit RowButtons(int rows, Qt::FocusPolicy tablePolicy = Qt::TabFocus)
    {
        // The layout reparents before, view and after to the window, and their order in it sets
        // the tab chain.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        view = new BaseTableView(&window);
        // Starts with no rows but three columns; the rows come only after show.
        model = new QStandardItemModel(0, 3, view);
        view->setModel(model);
        view->setFocusPolicy(tablePolicy);
        layout->addWidget(view);
        layout->addWidget(after);
        window.resize(500, 300);
        window.show();
        for (int row = 0; row < rows; ++row) {
            model->appendRow({new QStandardItem(QStringLiteral("2024-05-01")),
                              new QStandardItem(QStringLiteral("backup %1").arg(row)), new QStandardItem});
            // setIndexWidget gives the view ownership of the cell and its buttons.
            auto *cell = new QWidget;
            auto *buttons = new QHBoxLayout(cell);
            for (const QString &tip : {QStringLiteral("Restore"), QStringLiteral("Delete")}) {
                auto *button = new QPushButton;
                button->setToolTip(tip);
                buttons->addWidget(button);
                // The button is the context object, so the connection ends with it; capturing this
                // requires the RowButtons object to stay put.
                QObject::connect(button, &QPushButton::clicked, button,
                                 [this, row, tip] { pressed << QStringLiteral("%1 %2").arg(tip).arg(row); });
            }
            view->setIndexWidget(model->index(row, 2), cell);
        }
    }

    QPushButton *button(int row, int at) const
    {
        // findChildren returns the buttons in creation order, so 0 is Restore and 1 is Delete, as
        // the "Delete 1" check confirms.
        return view->indexWidget(model->index(row, 2))->findChildren<QPushButton *>().at(at);
    }

    static void tab(bool forward = true)
    {
        // Sends the key to whichever widget holds focus, so each step starts from where the last
        // one left focus.
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
    }

    QWidget window;
    QPushButton *before = new QPushButton(QStringLiteral("before"));
    BaseTableView *view = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *after = new QPushButton(QStringLiteral("after"));
    QStringList pressed;
};

} // namespace

void TestBaseTableView::tabAndBacktabGoThroughEveryRowAndOut_data()
{
    QTest::addColumn<bool>("tableTakesFocus");
    QTest::newRow("table that takes the focus") << true;
    QTest::newRow("table kept out of focus") << false;
}

void TestBaseTableView::tabAndBacktabGoThroughEveryRowAndOut()
{
    QFETCH(bool, tableTakesFocus);
    RowButtons rows(3, tableTakesFocus ? Qt::TabFocus : Qt::NoFocus);
    QVERIFY(QTest::qWaitForWindowActive(&rows.window));

    // The header, the table when it takes the focus, every row's buttons in
    // order, then past the table; Backtab the same way back.
    QWidgetList order{rows.before, rows.view->header()};
    // With NoFocus the view itself drops out of the chain, but its header and the row buttons
    // stay.
    if (tableTakesFocus)
        order << rows.view;
    for (int row = 0; row < 3; ++row)
        order << rows.button(row, 0) << rows.button(row, 1);
    order << rows.after;

    rows.before->setFocus();
    for (int at = 1; at < order.size(); ++at) {
        RowButtons::tab();
        QCOMPARE(QApplication::focusWidget(), order.at(at));
    }
    // Steps back from the next-to-last entry down to before, one Backtab each.
    for (int at = order.size() - 2; at >= 0; --at) {
        RowButtons::tab(false);
        QCOMPARE(QApplication::focusWidget(), order.at(at));
    }

    // Round the window and through the table once more.
    rows.after->setFocus();
    // From after, Tab wraps round the window to before.
    RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.before);
    // order.size() - 1 tabs go from before to after, e.g. 9 when the table takes focus (10
    // entries).
    for (int at = 1; at < order.size(); ++at)
        RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.after);
}

void TestBaseTableView::tabFromTheTableGoesToItsCurrentRowInSight()
{
    // Thirty rows overflow the 300-pixel window, so the last rows start out of sight.
    RowButtons rows(30);
    QVERIFY(QTest::qWaitForWindowActive(&rows.window));
    BaseTableView *view = rows.view;

    // A row far out of sight, made current with the keys, comes into sight
    // and its buttons take the focus; so do those of the row above it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentIndex().row(), 29);
    // Tab from the view goes to the current row's Restore button, which is scrolled into sight.
    RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.button(29, 0));
    QVERIFY(rows.button(29, 0)->isVisible());
    // Backtab from row 29's first button lands on row 28's Delete, and the current row follows the
    // focus.
    RowButtons::tab(false);
    QCOMPARE(QApplication::focusWidget(), rows.button(28, 1));
    QCOMPARE(view->currentIndex().row(), 28);

    // A hidden button is passed over.
    rows.button(29, 0)->hide();
    // From row 28's Delete, Tab passes the hidden Restore of row 29 and lands on its Delete.
    RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.button(29, 1));
}

void TestBaseTableView::backtabFromBelowEntersTheLastRow()
{
    RowButtons rows(30, Qt::NoFocus);
    QVERIFY(QTest::qWaitForWindowActive(&rows.window));
    // Polled because layout of the freshly added rows may settle after the window turns active.
    QTRY_VERIFY(!rows.button(29, 1)->isVisible());

    rows.after->setFocus();
    RowButtons::tab(false);
    // Polled so any deferred scroll has time to finish before the check.
    QTRY_COMPARE(QApplication::focusWidget(), rows.button(29, 1));
    QVERIFY(rows.button(29, 1)->isVisible());
    RowButtons::tab(false);
    QCOMPARE(QApplication::focusWidget(), rows.button(29, 0));
    RowButtons::tab(false);
    QCOMPARE(QApplication::focusWidget(), rows.button(28, 1));
}

void TestBaseTableView::rowScrolledOutOfSightKeepsTheFocus()
{
    RowButtons rows(30, Qt::NoFocus);
    QVERIFY(QTest::qWaitForWindowActive(&rows.window));
    // The header is the chain's entry point while the table itself takes no focus.
    rows.view->header()->setFocus(Qt::TabFocusReason);
    RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.button(0, 0));

    // Scrolling row 0 out of sight must not move focus off its button.
    rows.view->scrollToBottom();
    QTRY_VERIFY(rows.button(29, 0)->isVisible());
    QCOMPARE(QApplication::focusWidget(), rows.button(0, 0));
    // Two tabs go from row 0's Restore through its Delete to row 1's Restore, scrolling row 1's
    // cell back into the viewport.
    RowButtons::tab();
    RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.button(1, 0));
    QVERIFY(rows.view->viewport()->rect().intersects(rows.button(1, 0)->parentWidget()->geometry()));
}

void TestBaseTableView::keysPressTheFocusedRowButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestBaseTableView::keysPressTheFocusedRowButton()
{
    QFETCH(int, key);
    RowButtons rows(3);
    QVERIFY(QTest::qWaitForWindowActive(&rows.window));
    rows.view->setFocus();
    // Down makes row 1 current; the two tabs then reach its Restore and Delete buttons.
    QTest::keyClick(rows.view, Qt::Key_Down);
    RowButtons::tab();
    RowButtons::tab();
    QCOMPARE(QApplication::focusWidget(), rows.button(1, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Polled until exactly one press is recorded, for Delete on row 1.
    QTRY_COMPARE(rows.pressed, QStringList{QStringLiteral("Delete 1")});
}

VEKTA_TEST_MAIN(TestBaseTableView)
#include "tst_basetableview.moc"
