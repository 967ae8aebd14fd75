/*
 * Checks how the program's widgets, lists, tables and trees appear to assistive technology: their
 * names, roles, press and focus actions, values, text, and the parent and child links of the
 * accessible tree. Each test builds its widgets, often from a Factory in a data row, shows them
 * where geometry or focus matters, and then acts only through QAccessibleInterface. It then
 * compares the effect on the widgets, models and signals. Card, CardList and RowTable rebuild
 * shapes the program uses: a frame with a clicked signal, a VListView with cards on its items, and
 * a branchless QTreeView with a widget of buttons in each row's Name cell. The helpers of
 * accessibletree.h supply the depth-first search, the tree check and the focus-event lookup.
 */
#include "accessibletree.h"
#include "vektatestmain.h"

#include "vblureffectwidget.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
#include "vfilechooseredit.h"
#include "vframe.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vlistview.h"
#include "vmainwindow.h"
#include "vspinner.h"
#include "vsuggestbutton.h"
#include "vtiplabel.h"
#include "vtitlebar.h"
#include "vverticalline.h"
#include "vwaterprogress.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace Vekta::Widget;

// Lets QAccessible::Role be a column type in the QTest data rows.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// A card as the program makes them: a frame with a clicked signal.
class Card : public VFrame
{
    Q_OBJECT

public:
    using VFrame::VFrame;

Q_SIGNALS:
    // Emitted with true for every mouse button release the card receives.
    void clicked(bool checked);

protected:
    // The signal goes out before the frame's own handling, which still runs and decides the return
    // value.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            Q_EMIT clicked(true);
        return VFrame::event(event);
    }
};

using Factory = std::function<QWidget *()>;

// Looks up the node assistive technology would use for @p widget. The tests use the result without
// a null check except where they verify it.
QAccessibleInterface *accessible(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

// Lets Factory, a std::function, be a column type of the data rows.
Q_DECLARE_METATYPE(Factory)

class TestVAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetsShowNameRoleAndActions_data();
    void widgetsShowNameRoleAndActions();
    void pressingACardOnAListSelectsItsItem();
    void pressingACardWithAClickedSignalClicksIt();
    void pressingAListItemClicksItAsAPointerWould_data();
    void pressingAListItemClicksItAsAPointerWould();
    void focusingAListItemOnlyMakesItCurrent();
    void buttonBoxButtonsCanBePressed();
    void waterProgressTellsItsValue();
    void titlebarButtonsHaveNames();

    void tableCellsHaveTheirRowWidgetsAsChildren();
    void rowWidgetsArePressedUnderTheirCells();
    void tableItemsFollowTheirRows();
    void treeListsTheRowsOfOpenBranches();
    void labelsAndButtonsShowTheirTextUnderAGivenName_data();
    void labelsAndButtonsShowTheirTextUnderAGivenName();
    void namedLineEditIsTypedIntoByItsName();
    void focusInALineEditLandsOnANamedFieldOfTheTree_data();
    void focusInALineEditLandsOnANamedFieldOfTheTree();
    void tableForgetsItsRowsWithItsModel();
};

void TestVAccessibility::widgetsShowNameRoleAndActions_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("pressable");

    // The plain frame and the card differ only by the card's clicked signal, yet only the card is
    // a pressable button.
    QTest::newRow("plain frame") << Factory([] { return new VFrame; }) << QAccessible::Grouping << false;
    QTest::newRow("card") << Factory([] { return new Card; }) << QAccessible::Button << true;
    QTest::newRow("icon button") << Factory([] { return new VIconButton(QStyle::SP_ArrowBack); })
                                 << QAccessible::Button << true;
    QTest::newRow("suggest button") << Factory([] { return new VSuggestButton(QStringLiteral("Next")); })
                                    << QAccessible::Button << true;
    // A button box's buttons are page tabs, and the box itself is a page tab list.
    QTest::newRow("button box button")
        << Factory([] { return new VButtonBoxButton(QStringLiteral("Backup")); })
        << QAccessible::PageTab << true;
    QTest::newRow("label") << Factory([] { return new VLabel(QStringLiteral("Title")); })
                           << QAccessible::StaticText << false;
    QTest::newRow("tip label") << Factory([] { return new VTipLabel(QStringLiteral("Tip")); })
                               << QAccessible::StaticText << false;
    QTest::newRow("spinner") << Factory([] { return new VSpinner; }) << QAccessible::Animation << false;
    QTest::newRow("water progress") << Factory([] { return new VWaterProgress; })
                                    << QAccessible::ProgressBar << false;
    // The line edit is editable text and offers no press action.
    QTest::newRow("line edit") << Factory([] { return new VLineEdit; }) << QAccessible::EditableText << false;
    QTest::newRow("button box") << Factory([] { return new VButtonBox; }) << QAccessible::PageTabList
                                << false;
    QTest::newRow("vertical line") << Factory([] { return new VVerticalLine; }) << QAccessible::Separator
                                   << false;
    QTest::newRow("blur panel") << Factory([] { return new VBlurEffectWidget; }) << QAccessible::Pane
                                << false;
    QTest::newRow("title bar") << Factory([] { return new VTitlebar; }) << QAccessible::TitleBar << false;
}

// Each row builds its widget under a fresh window, names it, and checks the name, role,
// pressability and parent of its node.
void TestVAccessibility::widgetsShowNameRoleAndActions()
{
    QFETCH(Factory, make);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, pressable);

    QWidget window;
    // The factory returns a widget without a parent. setParent hands it to window, which deletes
    // it at the end of the row.
    QWidget *widget = make();
    widget->setParent(&window);
    widget->setAccessibleName(QStringLiteral("yra_Test_Widget"));
    window.show();

    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("yra_Test_Widget"));
    QCOMPARE(iface->role(), role);
    QAccessibleActionInterface *actions = iface->actionInterface();
    // Pressable means the action names include the press action. Having an action interface alone
    // does not count.
    const bool canPress = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    QCOMPARE(canPress, pressable);
    // The widget's node sits directly under the window's node, with no level in between.
    QCOMPARE(iface->parent(), accessible(&window));
}

void TestVAccessibility::pressingACardOnAListSelectsItsItem()
{
    VListView view;
    QStandardItemModel model;
    for (int i = 0; i < 3; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("item %1").arg(i)));
    view.setModel(&model);
    view.setItemSize(QSize(120, 60));
    view.resize(300, 300);
    QList<VFrame *> cards;
    for (int i = 0; i < 3; ++i) {
        // These are plain VFrames without a clicked signal, placed over the items as index
        // widgets.
        cards.append(new VFrame);
        cards.last()->setAccessibleName(QStringLiteral("card %1").arg(i));
        view.setIndexWidget(model.index(i, 0), cards.last());
    }
    view.show();
    // Waiting for exposure lets the index widgets be placed on their items before one is pressed.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QAccessibleInterface *card = accessible(cards.at(2));
    // A frame over a list item counts as a button even without a clicked signal, unlike the lone
    // frame of the first test.
    QCOMPARE(card->role(), QAccessible::Button);
    QVERIFY(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Pressing the third card makes its item, row 2, the view's current index.
    QCOMPARE(view.currentIndex(), model.index(2, 0));
}

void TestVAccessibility::pressingACardWithAClickedSignalClicksIt()
{
    Card card;
    card.resize(100, 50);
    card.show();
    bool clicked = false;
    connect(&card, &Card::clicked, this, [&clicked](bool) { clicked = true; });
    // The press takes effect at once: clicked is checked with no event loop run in between.
    accessible(&card)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(clicked);

    // A disabled card offers nothing.
    card.setEnabled(false);
    QVERIFY(!accessible(&card)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

namespace {

// A list of three items named "yra_item 0" to "yra_item 2", with cards
// (frames with a clicked signal) on them or not.
struct CardList
{
    // Builds three items, each with its accessible name in Qt::AccessibleTextRole. Cards are
    // placed on them only when @p withCards is true.
    explicit CardList(bool withCards)
    {
        for (int i = 0; i < 3; ++i) {
            auto *item = new QStandardItem(QStringLiteral("item %1").arg(i));
            // The display text, "item N", differs from the accessible name, so a match in item()
            // comes from the name alone.
            item->setData(QStringLiteral("yra_item %1").arg(i), Qt::AccessibleTextRole);
            model.appendRow(item);
        }
        view.setModel(&model);
        view.setItemSize(QSize(120, 60));
        view.resize(300, 300);
        // Without cards, the cards list stays empty and the view shows plain items only.
        for (int i = 0; withCards && i < 3; ++i) {
            cards.append(new Card);
            view.setIndexWidget(model.index(i, 0), cards.last());
        }
    }

    // The list item of that name as assistive technology finds it.
    QAccessibleInterface *item(const QString &name)
    {
        QAccessibleInterface *list = accessible(&view);
        // Searches only the list's direct children and returns null when none has the name.
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->text(QAccessible::Name) == name)
                return list->child(i);
        }
        return nullptr;
    }

    VListView view;
    QStandardItemModel model;
    // The cards are kept as pointers for connecting. The view holds them as index widgets.
    QList<Card *> cards;
};

} // namespace

void TestVAccessibility::pressingAListItemClicksItAsAPointerWould_data()
{
    QTest::addColumn<bool>("withCards");
    QTest::newRow("items showing cards") << true;
    QTest::newRow("plain items") << false;
}

void TestVAccessibility::pressingAListItemClicksItAsAPointerWould()
{
    QFETCH(bool, withCards);
    CardList list(withCards);
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    QList<int> clickedCards;
    // Each card reports its own position, so the check can tell which card got the click.
    for (int i = 0; i < list.cards.size(); ++i)
        connect(list.cards.at(i), &Card::clicked, this, [&clickedCards, i](bool) { clickedCards.append(i); });
    QSignalSpy clickedItems(&list.view, &QAbstractItemView::clicked);

    QAccessibleInterface *item = list.item(QStringLiteral("yra_item 2"));
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::ListItem);
    // The item is the list's third child, matching model row 2.
    QCOMPARE(accessible(&list.view)->indexOfChild(item), 2);
    QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // The view, the card and the view's signals all see a click.
    QCOMPARE(list.view.currentIndex(), list.model.index(2, 0));
    // Selection follows the press, as it would after a pointer click.
    QVERIFY(item->state().selected);
    // Only the third card sees the click. With plain items there is no card, so nothing is
    // recorded.
    QCOMPARE(clickedCards, withCards ? QList<int>{2} : QList<int>());
    QCOMPARE(clickedItems.size(), 1);
    // The view's clicked signal carries one argument, the index of the pressed item.
    QCOMPARE(clickedItems.first().first().toModelIndex(), list.model.index(2, 0));

    // A disabled list offers nothing to press.
    list.view.setEnabled(false);
    // Once the list is disabled, the item lists no actions at all, not even the focus action.
    QVERIFY(item->actionInterface()->actionNames().isEmpty());
}

void TestVAccessibility::focusingAListItemOnlyMakesItCurrent()
{
    CardList list(true);
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    bool clicked = false;
    connect(list.cards.at(1), &Card::clicked, this, [&clicked](bool) { clicked = true; });

    // The focus action, unlike a press, makes item 1 current without any click reaching its card.
    list.item(QStringLiteral("yra_item 1"))->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(list.view.currentIndex(), list.model.index(1, 0));
    QVERIFY(!clicked);
}

void TestVAccessibility::buttonBoxButtonsCanBePressed()
{
    VButtonBox box;
    QList<VButtonBoxButton *> buttons = {new VButtonBoxButton(QStringLiteral("System")),
                                         new VButtonBoxButton(QStringLiteral("Data"))};
    buttons.at(1)->setAccessibleName(QStringLiteral("yra_DataTab"));
    // Only the second button has its own accessible name, which the test reads back below.
    box.setButtonList(buttons, true);
    box.show();
    QList<QAbstractButton *> pressed;
    connect(&box, &VButtonBox::buttonPressed, this,
            [&pressed](QAbstractButton *button) { pressed.append(button); });

    QAccessibleInterface *tab = accessible(buttons.at(1));
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("yra_DataTab"));
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_ waits through the event loop, so the box may report the press later rather than at
    // once.
    QTRY_COMPARE(pressed, QList<QAbstractButton *>{buttons.at(1)});
    QTRY_VERIFY(buttons.at(1)->isChecked());
    // The node's checked state follows the button once the press has checked it.
    QVERIFY(tab->state().checked);
}

void TestVAccessibility::waterProgressTellsItsValue()
{
    VWaterProgress progress;
    progress.setValue(42);
    QAccessibleInterface *iface = accessible(&progress);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 42);
    // The maximum reads 100 though only the value was set, and the value text carries a percent
    // sign.
    QCOMPARE(value->maximumValue().toInt(), 100);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("42%"));
}

void TestVAccessibility::titlebarButtonsHaveNames()
{
    VMainWindow window;
    window.show();
    QAccessibleInterface *bar = accessible(window.titlebar());
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *child = bar->child(i);
        // Hidden buttons are left out, so only those a user could reach count.
        if (child->role() == QAccessible::Button && !child->state().invisible)
            names.append(child->text(QAccessible::Name));
    }
    // The three names must be present, in any order, and other buttons may also be there. The
    // failure message lists the names found.
    for (const char *name : {"Menu", "Minimize", "Close"})
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(", ")));
}

namespace {

// A table as the program makes them: a tree view without branches, a header
// with "No.", "Name" and a hidden "ID", and on each row's "Name" cell a
// widget with a Restore and a Delete button known by their tool tips, the
// cell's accessible text the row's identifier followed by "_deleteWidget".
struct RowTable
{
    // Builds three columns with the ID column hidden. Row N gets the identifier {rN}, so three
    // rows give {r0}, {r1} and {r2}.
    explicit RowTable(int rows)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("ID")});
        view.setModel(&model);
        view.setRootIsDecorated(false);
        view.setItemsExpandable(false);
        // The hidden column still counts among the table's children, marked invisible, as the
        // first table test checks.
        view.setColumnHidden(2, true);
        view.resize(400, 300);
        for (int row = 0; row < rows; ++row)
            addRow(row, QStringLiteral("{r%1}").arg(row));
    }

    void addRow(int row, const QString &id)
    {
        // The Name cell's accessible name is the identifier followed by _deleteWidget, such as
        // {r1}_deleteWidget. Its display text differs.
        auto *action = new QStandardItem(QStringLiteral("row %1").arg(id));
        action->setData(QString(id + QStringLiteral("_deleteWidget")), Qt::AccessibleTextRole);
        // Inserting at @p row shifts the later rows down. The No. text is row + 1 at insertion and
        // is never renumbered.
        model.insertRow(row, {new QStandardItem(QString::number(row + 1)), action, new QStandardItem(id)});
        auto *widget = new QWidget;
        auto *layout = new QHBoxLayout(widget);
        // Each button is known only by its tool tip, which is the name findAccessible matches in
        // the tests below.
        for (const QString &tip : {QStringLiteral("Restore"), QStringLiteral("Delete")}) {
            auto *button = new QPushButton;
            button->setToolTip(tip);
            layout->addWidget(button);
            // Each click appends the identifier and the tip, such as "{r2} Delete", so the order
            // of presses can be checked.
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, id, tip] { pressed << id + QLatin1Char(' ') + tip; });
        }
        // The row widget sits on the Name cell in column 1.
        view.setIndexWidget(model.index(row, 1), widget);
    }

    // The cell named @p name as assistive technology finds it.
    QAccessibleInterface *cell(const QString &name)
    {
        QAccessibleInterface *table = accessible(&view);
        // Searches only the table's direct children, header cells included, and returns null when
        // no name matches.
        for (int i = 0; i < table->childCount(); ++i) {
            if (table->child(i)->text(QAccessible::Name) == name)
                return table->child(i);
        }
        return nullptr;
    }

    QTreeView view;
    QStandardItemModel model;
    // Records presses from the row buttons and, in one test, from a radio button.
    QStringList pressed;
};

} // namespace

void TestVAccessibility::tableCellsHaveTheirRowWidgetsAsChildren()
{
    RowTable table(3);
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QAccessibleInterface *iface = accessible(&table.view);
    QCOMPARE(iface->role(), QAccessible::Table);

    // The header's columns, then the rows' cells in all columns, numbered
    // as the view numbers them in its events; the hidden one is invisible.
    QCOMPARE(iface->childCount(), 12);
    QCOMPARE(iface->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(iface->child(1)->text(QAccessible::Name), QStringLiteral("Name"));
    QVERIFY(iface->child(2)->state().invisible);
    QVERIFY(iface->child(5)->state().invisible);
    QVERIFY(!iface->child(4)->state().invisible);
    QAccessibleTableInterface *grid = iface->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 3);
    // The table interface counts only data rows, but it counts all columns, the hidden one
    // included.
    QCOMPARE(grid->columnCount(), 3);

    QAccessibleInterface *cell = table.cell(QStringLiteral("{r1}_deleteWidget"));
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    // Row 1, column 1 is child 3 + 1 × 3 + 1 = 7, the same number in both directions.
    QCOMPARE(iface->indexOfChild(cell), 7);
    QCOMPARE(iface->child(7), cell);
    QCOMPARE(grid->cellAt(1, 1), cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
    // The cell's column header is the Name header, child 1 above.
    QCOMPARE(cell->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Name"));

    // The row's widget is the cell's child, and has the cell as its parent.
    QWidget *rowWidget = table.view.indexWidget(table.model.index(1, 1));
    QCOMPARE(cell->childCount(), 1);
    // The cell's only child is the row widget's own node, not a copy.
    QCOMPARE(cell->child(0)->object(), rowWidget);
    QCOMPARE(cell->child(0)->parent(), cell);
    QCOMPARE(cell->indexOfChild(cell->child(0)), 0);
    QAccessibleInterface *restore = findAccessible(cell, QStringLiteral("Restore"));
    QVERIFY(restore);
    QCOMPARE(restore->role(), QAccessible::Button);
    // The button's parent is the row widget, whose parent in turn is the cell.
    QCOMPARE(restore->parent()->parent(), cell);
    const QRect area = restore->rect();
    // A hit test at the button's centre stops at the cell's child, the row widget, rather than
    // going down to the button.
    QCOMPARE(cell->childAt(area.center().x(), area.center().y()), cell->child(0));

    // Cells of rows without widgets have no children.
    QCOMPARE(table.cell(QStringLiteral("1"))->childCount(), 0);
}

void TestVAccessibility::rowWidgetsArePressedUnderTheirCells()
{
    RowTable table(3);
    // The radio goes on column 0 of row 2, the cell reading "3", which had no widget.
    auto *radio = new QRadioButton;
    // Records the checked state the click delivered as "radio 1" or "radio 0".
    connect(radio, &QRadioButton::clicked, radio, [&table](bool checked) {
        table.pressed << QStringLiteral("radio %1").arg(checked);
    });
    table.view.setIndexWidget(table.model.index(2, 0), radio);
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));

    // Delete is pressed before Restore, so the recorded order shows each press reached its own
    // button.
    for (const QString &tip : {QStringLiteral("Delete"), QStringLiteral("Restore")}) {
        // Searching below the third row's Name cell ensures the button belongs to that row.
        QAccessibleInterface *button = findAccessible(table.cell(QStringLiteral("{r2}_deleteWidget")), tip);
        QVERIFY(button);
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QTRY_COMPARE(table.pressed, (QStringList{"{r2} Delete", "{r2} Restore"}));

    // A radio button in a cell is pressed as a click, which checks it.
    QAccessibleInterface *choice = table.cell(QStringLiteral("3"))->child(0);
    QCOMPARE(choice->role(), QAccessible::RadioButton);
    choice->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(radio->isChecked());
    // The click arrives with checked true, as a pointer click on an unchecked radio would.
    QCOMPARE(table.pressed.last(), QStringLiteral("radio 1"));
    QVERIFY(choice->state().checked);
}

void TestVAccessibility::tableItemsFollowTheirRows()
{
    RowTable table(3);
    table.view.show();
    QAccessibleInterface *iface = accessible(&table.view);
    QAccessibleInterface *cell = table.cell(QStringLiteral("{r1}_deleteWidget"));
    // Row 1, column 1: 3 header cells + 3 + 1 = 7.
    QCOMPARE(iface->indexOfChild(cell), 7);

    // A row on top moves the cell one row down; the item stays the same.
    table.addRow(0, QStringLiteral("{new}"));
    // With four rows there are 3 + 4 × 3 = 15 children. The cell, now in row 2, is child 3 + 2 × 3
    // + 1 = 10.
    QCOMPARE(iface->childCount(), 15);
    QCOMPARE(iface->indexOfChild(cell), 10);
    // The lookup returns the same interface pointer, not a new one for the moved row.
    QCOMPARE(table.cell(QStringLiteral("{r1}_deleteWidget")), cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);

    // The item of a removed row goes with it.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    // Row 2 now holds {r1}, so this removes the cell's row and leaves 3 + 3 × 3 = 12 children.
    table.model.removeRow(2);
    QCOMPARE(iface->childCount(), 12);
    QVERIFY(!table.cell(QStringLiteral("{r1}_deleteWidget")));
    // The registry no longer knows the id, so the cell's node went away with its row.
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
}

void TestVAccessibility::treeListsTheRowsOfOpenBranches()
{
    QTreeView view;
    QStandardItemModel model;
    auto *home = new QStandardItem(QStringLiteral("home"));
    home->appendRow(new QStandardItem(QStringLiteral("Documents")));
    home->appendRow(new QStandardItem(QStringLiteral("Music")));
    model.appendRow(home);
    model.appendRow(new QStandardItem(QStringLiteral("etc")));
    view.setModel(&model);
    view.setHeaderHidden(true);
    view.show();

    QAccessibleInterface *iface = accessible(&view);
    QCOMPARE(iface->role(), QAccessible::Tree);
    QAccessibleTableInterface *grid = iface->tableInterface();
    // Reads column 0 of every row through the table interface. Rows inside a closed branch are not
    // listed.
    const auto names = [grid] {
        QStringList list;
        for (int row = 0; row < grid->rowCount(); ++row)
            list << grid->cellAt(row, 0)->text(QAccessible::Name);
        return list;
    };
    QCOMPARE(names(), (QStringList{"home", "etc"}));
    QAccessibleInterface *branch = grid->cellAt(0, 0);
    QCOMPARE(branch->role(), QAccessible::TreeItem);
    QVERIFY(branch->state().expandable);
    // The home branch has children but starts closed.
    QVERIFY(!branch->state().expanded);

    view.expand(model.index(0, 0));
    QCOMPARE(names(), (QStringList{"home", "Documents", "Music", "etc"}));
    QVERIFY(branch->state().expanded);
    // The hidden header still takes the first row of children.
    QCOMPARE(iface->childCount(), 5);
    // Child 3 is Music: the hidden header cell is at 0, then home, Documents and Music.
    QCOMPARE(iface->child(3)->text(QAccessible::Name), QStringLiteral("Music"));
    QCOMPARE(iface->indexOfChild(iface->child(3)), 3);
    view.collapse(model.index(0, 0));
    // Collapsing removes the children from the rows again.
    QCOMPARE(names(), (QStringList{"home", "etc"}));
}

void TestVAccessibility::labelsAndButtonsShowTheirTextUnderAGivenName_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("description");

    // Each factory captures its text, so every row builds a fresh widget of its own.
    const auto label = [](const QString &text) { return Factory([text] { return new VLabel(text); }); };
    const auto button = [](const QString &text, const QString &tip) {
        return Factory([text, tip] {
            auto *button = new QPushButton(text);
            button->setToolTip(tip);
            return button;
        });
    };
    // A given name replaces the label text as the name, and the text moves into the description.
    QTest::newRow("named label") << label(QStringLiteral("Backup successful!"))
                                 << QStringLiteral("ResultWidgetV2_resultText")
                                 << QStringLiteral("ResultWidgetV2_resultText") << QStringLiteral("Backup successful!")
                                 << QStringLiteral("Backup successful!");
    // Without a name, the label's text serves as its name and there is no description.
    QTest::newRow("label without a name") << label(QStringLiteral("Note")) << QString() << QStringLiteral("Note")
                                          << QStringLiteral("Note") << QString();
    // Rich text is read out without its markup, both as shown text and as description.
    QTest::newRow("rich text label") << label(QStringLiteral("<b>Task conflict</b>, user <i>demo</i>"))
                                     << QStringLiteral("yraBackup_SystemBackupTips")
                                     << QStringLiteral("yraBackup_SystemBackupTips")
                                     << QStringLiteral("Task conflict, user demo")
                                     << QStringLiteral("Task conflict, user demo");
    QTest::newRow("tip label") << Factory([] { return new VTipLabel(QStringLiteral("Restore successful!")); })
                               << QStringLiteral("ProgressWidgetV2_tips") << QStringLiteral("ProgressWidgetV2_tips")
                               << QStringLiteral("Restore successful!") << QStringLiteral("Restore successful!");
    // The mnemonic ampersand is dropped from the text read out.
    QTest::newRow("named button") << button(QStringLiteral("&View Image File"), QString())
                                  << QStringLiteral("ResultWidgetV2_viewButton")
                                  << QStringLiteral("ResultWidgetV2_viewButton") << QStringLiteral("View Image File")
                                  << QStringLiteral("View Image File");
    // An icon button without a name takes its tool tip as its name. Its shown text and description
    // are both empty.
    QTest::newRow("icon button") << button(QString(), QStringLiteral("Delete")) << QString() << QStringLiteral("Delete")
                                 << QString() << QString();
    // Once a name is given, the tool tip becomes the description instead.
    QTest::newRow("named icon button") << button(QString(), QStringLiteral("Delete"))
                                       << QStringLiteral("BackupPathDeleteWidget_deleteBtn")
                                       << QStringLiteral("BackupPathDeleteWidget_deleteBtn") << QString()
                                       << QStringLiteral("Delete");
}

void TestVAccessibility::labelsAndButtonsShowTheirTextUnderAGivenName()
{
    QFETCH(Factory, make);
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    QFETCH(QString, shown);
    QFETCH(QString, description);

    QWidget window;
    QWidget *widget = make();
    widget->setParent(&window);
    // An empty name from the row leaves the widget unnamed, so the fallbacks in the data apply.
    widget->setAccessibleName(name);
    // The window is never shown, since names and text are read without it.
    QAccessibleInterface *iface = accessible(widget);
    QCOMPARE(iface->text(QAccessible::Name), expectedName);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    // The text interface gives the visible text, which can differ from both the name and the
    // description.
    QCOMPARE(text->text(0, text->characterCount()), shown);
}

void TestVAccessibility::namedLineEditIsTypedIntoByItsName()
{
    QWidget window;
    auto *edit = new VLineEdit(&window);
    edit->setPlaceholderText(QStringLiteral("Optional"));
    edit->setAccessibleName(QStringLiteral("yraBackup_SystemBackuptextEdit"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *note = findAccessible(accessible(&window), QStringLiteral("yraBackup_SystemBackuptextEdit"));
    QVERIFY(note);
    QCOMPARE(note->role(), QAccessible::EditableText);
    QVERIFY(note->state().editable);
    // The placeholder text serves as the description.
    QCOMPARE(note->text(QAccessible::Description), QStringLiteral("Optional"));
    // Inserting at 0 into the empty edit gives the whole text, 17 characters long.
    note->editableTextInterface()->insertText(0, QStringLiteral("Before the update"));
    QCOMPARE(edit->text(), QStringLiteral("Before the update"));
    QCOMPARE(note->text(QAccessible::Value), QStringLiteral("Before the update"));
    QCOMPARE(note->textInterface()->characterCount(), 17);
    // The inner edit, which takes the focus, is its child, known by its name.
    QCOMPARE(note->childCount(), 1);
    QAccessibleInterface *field = note->child(0);
    // The child is the VLineEdit's inner edit, which carries the outer widget's name.
    QCOMPARE(field->object(), edit->lineEdit());
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("yraBackup_SystemBackuptextEdit"));
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("Before the update"));
    QCOMPARE(field->parent(), note);
    QCOMPARE(note->indexOfChild(field), 0);

    // The focus action on the outer node passes the focus to the inner edit.
    note->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    // Waited for, since the focus may move only once events have run.
    QTRY_VERIFY(edit->lineEdit()->hasFocus());
    QVERIFY(note->state().focused);
}

void TestVAccessibility::focusInALineEditLandsOnANamedFieldOfTheTree_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("fieldName");

    // A note names only the line edit, a file chooser also its inner edit.
    QTest::newRow("note") << Factory([] {
        // The note names only the outer widget. The inner field must show that same name.
        auto *note = new VLineEdit;
        note->setAccessibleName(QStringLiteral("yra_DataBackupWidget_NoteContents"));
        return note;
    }) << QStringLiteral("yra_DataBackupWidget_NoteContents");
    QTest::newRow("file chooser") << Factory([] {
        auto *chooser = new VFileChooserEdit;
        chooser->setAccessibleName(QStringLiteral("SystemClone_SelectADirectory"));
        // The chooser's inner edit has a name of its own, and the focused field must carry that
        // one.
        chooser->lineEdit()->setAccessibleName(QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"));
        return chooser;
    }) << QStringLiteral("SystemCLone_dirChooseWidgetlineEdit");
}

void TestVAccessibility::focusInALineEditLandsOnANamedFieldOfTheTree()
{
    QFETCH(Factory, make);
    QFETCH(QString, fieldName);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("before"));
    layout->addWidget(before);
    // The widget is used only through setText() and lineEdit(), as a VLineEdit.
    auto *edit = static_cast<VLineEdit *>(make());
    layout->addWidget(edit);
    edit->setText(QStringLiteral("/media/backup"));
    window.show();
    // The window must be active before the tab key moves the focus into it.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Tab from the button puts the focus into the inner edit; the node that
    // the focus event names is in the tree, under the name, with the text.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(edit->lineEdit()->hasFocus());
    // This gives the node a focus event would name, since the offscreen platform raises no event
    // of its own.
    QAccessibleInterface *field = focusEventNode();
    QVERIFY(field);
    QCOMPARE(field->object(), edit->lineEdit());
    QCOMPARE(field->text(QAccessible::Name), fieldName);
    // Every parent up to the window must list the field, so walking down from the window reaches
    // the same node.
    QVERIFY(isInTree(field, accessible(&window)));
    QVERIFY(field->state().focused);
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("/media/backup"));
    // The value and the text interface must agree on the path.
    QCOMPARE(accessibleText(field), QStringLiteral("/media/backup"));

    // The field is found by walking the tree, the line edit's name first.
    QAccessibleInterface *named = findAccessible(&window, fieldName);
    // When the outer edit carries the field name, as the note does, the depth-first search meets
    // it before the inner field. Otherwise it finds the inner field.
    QCOMPARE(named, edit->accessibleName() == fieldName ? accessible(edit) : field);
}

void TestVAccessibility::tableForgetsItsRowsWithItsModel()
{
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setItemsExpandable(false);
    // The model is parented to the view, which drops it from its children when it is deleted
    // below.
    auto *model = new QStandardItemModel(&view);
    for (int row = 0; row < 3; ++row)
        model->appendRow(new QStandardItem(QStringLiteral("backup %1").arg(row)));
    view.setModel(model);
    // Row 1 is selected as a whole row before the view is shown.
    view.selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.show();

    QAccessibleInterface *iface = accessible(&view);
    QAccessibleTableInterface *grid = iface->tableInterface();
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(grid->isRowSelected(1));
    // Only the id is kept, to check afterwards that the cell's node was removed.
    const QAccessible::Id cell = QAccessible::uniqueId(grid->cellAt(1, 0));

    // Deleting the model outright, rather than resetting it, is what the table interface must
    // follow.
    delete model;
    QVERIFY(!grid->isRowSelected(1));
    QCOMPARE(grid->selectedRows(), QList<int>());
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(iface->childCount(), 0);
    // The cell's id no longer resolves, so the interface of the model's rows went away with the
    // model.
    QCOMPARE(QAccessible::accessibleInterface(cell), nullptr);
}

VEKTA_TEST_MAIN(TestVAccessibility)
#include "tst_vaccessibility.moc"
