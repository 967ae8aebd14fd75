#include "vektatestmain.h"

#include "vblureffectwidget.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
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
#include <QSignalSpy>
#include <QStandardItemModel>

#include <functional>
#include <memory>

using namespace Vekta::Widget;

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// A card as the program makes them: a frame with a clicked signal.
class Card : public VFrame
{
    Q_OBJECT

public:
    using VFrame::VFrame;

Q_SIGNALS:
    void clicked(bool checked);

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            Q_EMIT clicked(true);
        return VFrame::event(event);
    }
};

using Factory = std::function<QWidget *()>;

QAccessibleInterface *accessible(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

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
};

void TestVAccessibility::widgetsShowNameRoleAndActions_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("pressable");

    QTest::newRow("plain frame") << Factory([] { return new VFrame; }) << QAccessible::Grouping << false;
    QTest::newRow("card") << Factory([] { return new Card; }) << QAccessible::Button << true;
    QTest::newRow("icon button") << Factory([] { return new VIconButton(QStyle::SP_ArrowBack); })
                                 << QAccessible::Button << true;
    QTest::newRow("suggest button") << Factory([] { return new VSuggestButton(QStringLiteral("Next")); })
                                    << QAccessible::Button << true;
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
    QTest::newRow("line edit") << Factory([] { return new VLineEdit; }) << QAccessible::Grouping << false;
    QTest::newRow("button box") << Factory([] { return new VButtonBox; }) << QAccessible::PageTabList
                                << false;
    QTest::newRow("vertical line") << Factory([] { return new VVerticalLine; }) << QAccessible::Separator
                                   << false;
    QTest::newRow("blur panel") << Factory([] { return new VBlurEffectWidget; }) << QAccessible::Pane
                                << false;
    QTest::newRow("title bar") << Factory([] { return new VTitlebar; }) << QAccessible::TitleBar << false;
}

void TestVAccessibility::widgetsShowNameRoleAndActions()
{
    QFETCH(Factory, make);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, pressable);

    QWidget window;
    QWidget *widget = make();
    widget->setParent(&window);
    widget->setAccessibleName(QStringLiteral("yra_Test_Widget"));
    window.show();

    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("yra_Test_Widget"));
    QCOMPARE(iface->role(), role);
    QAccessibleActionInterface *actions = iface->actionInterface();
    const bool canPress = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    QCOMPARE(canPress, pressable);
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
        cards.append(new VFrame);
        cards.last()->setAccessibleName(QStringLiteral("card %1").arg(i));
        view.setIndexWidget(model.index(i, 0), cards.last());
    }
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QAccessibleInterface *card = accessible(cards.at(2));
    QCOMPARE(card->role(), QAccessible::Button);
    QVERIFY(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(view.currentIndex(), model.index(2, 0));
}

void TestVAccessibility::pressingACardWithAClickedSignalClicksIt()
{
    Card card;
    card.resize(100, 50);
    card.show();
    bool clicked = false;
    connect(&card, &Card::clicked, this, [&clicked](bool) { clicked = true; });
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
    explicit CardList(bool withCards)
    {
        for (int i = 0; i < 3; ++i) {
            auto *item = new QStandardItem(QStringLiteral("item %1").arg(i));
            item->setData(QStringLiteral("yra_item %1").arg(i), Qt::AccessibleTextRole);
            model.appendRow(item);
        }
        view.setModel(&model);
        view.setItemSize(QSize(120, 60));
        view.resize(300, 300);
        for (int i = 0; withCards && i < 3; ++i) {
            cards.append(new Card);
            view.setIndexWidget(model.index(i, 0), cards.last());
        }
    }

    // The list item of that name as assistive technology finds it.
    QAccessibleInterface *item(const QString &name)
    {
        QAccessibleInterface *list = accessible(&view);
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->text(QAccessible::Name) == name)
                return list->child(i);
        }
        return nullptr;
    }

    VListView view;
    QStandardItemModel model;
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
    for (int i = 0; i < list.cards.size(); ++i)
        connect(list.cards.at(i), &Card::clicked, this, [&clickedCards, i](bool) { clickedCards.append(i); });
    QSignalSpy clickedItems(&list.view, &QAbstractItemView::clicked);

    QAccessibleInterface *item = list.item(QStringLiteral("yra_item 2"));
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QCOMPARE(accessible(&list.view)->indexOfChild(item), 2);
    QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // The view, the card and the view's signals all see a click.
    QCOMPARE(list.view.currentIndex(), list.model.index(2, 0));
    QVERIFY(item->state().selected);
    QCOMPARE(clickedCards, withCards ? QList<int>{2} : QList<int>());
    QCOMPARE(clickedItems.size(), 1);
    QCOMPARE(clickedItems.first().first().toModelIndex(), list.model.index(2, 0));

    // A disabled list offers nothing to press.
    list.view.setEnabled(false);
    QVERIFY(item->actionInterface()->actionNames().isEmpty());
}

void TestVAccessibility::focusingAListItemOnlyMakesItCurrent()
{
    CardList list(true);
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    bool clicked = false;
    connect(list.cards.at(1), &Card::clicked, this, [&clicked](bool) { clicked = true; });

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
    box.setButtonList(buttons, true);
    box.show();
    QList<QAbstractButton *> pressed;
    connect(&box, &VButtonBox::buttonPressed, this,
            [&pressed](QAbstractButton *button) { pressed.append(button); });

    QAccessibleInterface *tab = accessible(buttons.at(1));
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("yra_DataTab"));
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(pressed, QList<QAbstractButton *>{buttons.at(1)});
    QTRY_VERIFY(buttons.at(1)->isChecked());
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
        if (child->role() == QAccessible::Button && !child->state().invisible)
            names.append(child->text(QAccessible::Name));
    }
    for (const char *name : {"Menu", "Minimize", "Close"})
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(", ")));
}

VEKTA_TEST_MAIN(TestVAccessibility)
#include "tst_vaccessibility.moc"
