/*
 * Tests VButtonBox on a new box of three buttons that init() creates before each test function and
 * cleanup() deletes after it. init() passes the buttons to setButtonList and waits until the
 * window is exposed, so button positions and mouse clicks act on laid-out, visible widgets. The
 * tests check the list's order and parenting, the id mapping and its negative default, that
 * buttonPressed follows only mouse presses, and that checking is exclusive.
 */
#include "vektatestmain.h"

#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"


using Vekta::Widget::VButtonBox;
using Vekta::Widget::VButtonBoxButton;

class TestVButtonBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void buttonListKeepsTheGivenOrder();
    void idsAreThoseGivenAndOthersStayNegative();
    void buttonPressedOnlyOnUserPresses();
    void checkingIsExclusive();

private:
    VButtonBox *m_box = nullptr;
    QList<VButtonBoxButton *> m_buttons;
};

void TestVButtonBox::init()
{
    m_box = new VButtonBox;
    m_buttons = {new VButtonBoxButton(QStringLiteral("Backup")),
                 new VButtonBoxButton(QStringLiteral("Restore")),
                 new VButtonBoxButton(QStringLiteral("Advanced"))};
    m_box->setButtonList(m_buttons, true);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
}

void TestVButtonBox::cleanup()
{
    // Deleting the box also frees the buttons, because buttonListKeepsTheGivenOrder shows they
    // become its children; m_buttons keeps dangling pointers until init() refills it.
    delete m_box;
    m_box = nullptr;
}

void TestVButtonBox::buttonListKeepsTheGivenOrder()
{
    const QList<QAbstractButton *> list = m_box->buttonList();
    QCOMPARE(list.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(list.at(i), m_buttons.at(i));
        QCOMPARE(list.at(i)->parentWidget(), m_box);
        QVERIFY(list.at(i)->isCheckable());
    }
    // Increasing x positions show that the box places the buttons from left to right in list
    // order.
    QVERIFY(m_buttons.at(0)->x() < m_buttons.at(1)->x());
    QVERIFY(m_buttons.at(1)->x() < m_buttons.at(2)->x());
}

void TestVButtonBox::idsAreThoseGivenAndOthersStayNegative()
{
    m_box->setId(m_buttons.at(0), 0);
    m_box->setId(m_buttons.at(2), 2);
    QCOMPARE(m_box->id(m_buttons.at(0)), 0);
    QCOMPARE(m_box->id(m_buttons.at(2)), 2);
    // Button 1 was given no id, so its id must be below -1, which keeps it apart from the -1 that
    // checkedId() gives when nothing is checked.
    QVERIFY(m_box->id(m_buttons.at(1)) < -1);
    QCOMPARE(m_box->button(2), m_buttons.at(2));
    // Looking up an id that no button has, whether skipped or out of range, gives null.
    QVERIFY(!m_box->button(1));
    QVERIFY(!m_box->button(7));
    QCOMPARE(m_box->checkedId(), -1);
    QVERIFY(!m_box->checkedButton());
}

void TestVButtonBox::buttonPressedOnlyOnUserPresses()
{
    QList<QAbstractButton *> pressed;
    connect(m_box, &VButtonBox::buttonPressed, this,
            [&pressed](QAbstractButton *button) { pressed.append(button); });
    // Checking a button from code must not emit buttonPressed; only the mouse clicks below count.
    m_buttons.at(1)->setChecked(true);
    QCOMPARE(pressed.count(), 0);

    QTest::mouseClick(m_buttons.at(2), Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.last(), m_buttons.at(2));
    QCOMPARE(m_box->checkedButton(), m_buttons.at(2));

    // Pressing the button that is already checked is news too.
    QTest::mouseClick(m_buttons.at(2), Qt::LeftButton);
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(m_box->checkedButton(), m_buttons.at(2));
}

void TestVButtonBox::checkingIsExclusive()
{
    m_box->setId(m_buttons.at(0), 0);
    m_box->setId(m_buttons.at(1), 1);
    m_buttons.at(0)->setChecked(true);
    // Checking the second button unchecks the first, and checkedId then gives the id of the button
    // checked last.
    m_buttons.at(1)->setChecked(true);
    QVERIFY(!m_buttons.at(0)->isChecked());
    QCOMPARE(m_box->checkedId(), 1);
}

VEKTA_TEST_MAIN(TestVButtonBox)
#include "tst_vbuttonbox.moc"
