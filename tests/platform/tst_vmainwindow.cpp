/*
 * Tests the frameless main window and its title bar. It covers where the bar lives after it moves
 * into the program's own layout, what the close, minimise, maximise, menu and quit controls do,
 * and how a close request from the window manager is refused. It also checks centring, opaque
 * painting, and whether the window is mapped before its contents are shown. Bar buttons are found
 * by accessible name through barButton, and closeFromWindowManager simulates an outside close with
 * a spontaneous event. ShowWatcher uses an event filter to record whether the native window was
 * already visible when a widget got its first Show event.
 */
#include "vektatestmain.h"

#include "viconbutton.h"
#include "vmainwindow.h"
#include "vtitlebar.h"
#include "vwindowmanagerhelper.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using Vekta::Gui::VWindowManagerHelper;
using Vekta::Widget::VIconButton;
using Vekta::Widget::VMainWindow;
using Vekta::Widget::VTitlebar;

namespace {

// Buttons are told apart by accessible name (Close, Minimize, Maximize, Menu). Returns null for a
// name with no matching button.
QAbstractButton *barButton(VTitlebar *bar, const QString &name)
{
    for (auto *button : bar->findChildren<VIconButton *>()) {
        if (button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

// A close request as the window manager sends it.
bool closeFromWindowManager(QWindow *window)
{
    // sendEvent() would make it an event from within the program.
    QCloseEvent event;
    // Marks the event as spontaneous, like events that come from the windowing system, so the
    // receiver can tell it apart from a close() made by the program.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify delivers the event at once, so isAccepted holds the handler's answer right
    // afterwards.
    QCoreApplication::instance()->notify(window, &event);
    return event.isAccepted();
}

// Notes, when a widget is first shown, whether its window was on screen.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(QWidget *watched)
    {
        watched->installEventFilter(this);
    }
    bool shown = false;
    bool windowWasMapped = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first Show counts, so later shows leave both flags as first recorded.
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            // The window may have no native handle yet; a null handle counts as not mapped.
            const QWindow *handle = static_cast<QWidget *>(watched)->window()->windowHandle();
            windowWasMapped = handle && handle->isVisible();
        }
        // Only observes: every event continues to the widget.
        return false;
    }
};

} // namespace

class TestVMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titlebarMovedIntoTheProgramsLayoutStaysTheWindows();
    void closeButtonOnlyHidesTheWindow();
    void disableFlagsDisableExactlyTheirButtons_data();
    void disableFlagsDisableExactlyTheirButtons();
    void windowManagerCloseRefusedWhileSwitchedOff();
    void menuEndsWithTheBarsOwnEntries();
    void quitEntryClosesUnlessDisabled();
    void menuCanBeDisabledAndHidden();
    void moveToCenterCentresOnTheScreen();
    void opaqueWindowPaintsItsOwnBackground();
    void fixedSizeWindowMapsBeforeItsContents_data();
    void fixedSizeWindowMapsBeforeItsContents();
    void hiddenCentralWidgetStaysHiddenOnFirstShow();
};

// Moving the bar into a frame of the central widget must not detach it from the window. titlebar()
// still returns it, the menu-widget slot is emptied, and the central widget takes the whole window
// rect.
void TestVMainWindow::titlebarMovedIntoTheProgramsLayoutStaysTheWindows()
{
    VMainWindow window;
    window.resize(984, 650);
    VTitlebar *bar = window.titlebar();
    QVERIFY(bar);
    QCOMPARE(window.menuWidget(), bar);

    // As the main window does: the bar goes into the right-hand frame.
    auto *central = new QWidget;
    auto *right = new QFrame(central);
    auto *rightLayout = new QVBoxLayout;
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(bar);
    rightLayout->addStretch(1);
    right->setLayout(rightLayout);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    // A 156-pixel spacing puts the right frame at x = 156, so the bar starts there and is 984 -
    // 156 = 828 pixels wide.
    row->addSpacing(156);
    row->addWidget(right, 1);
    window.setCentralWidget(central);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.titlebar(), bar);
    QCOMPARE(bar->parentWidget(), right);
    QVERIFY(!window.menuWidget());
    // No stale place is kept for it: the central widget fills the window.
    QCOMPARE(central->geometry(), window.rect());
    QCOMPARE(bar->mapTo(&window, QPoint(0, 0)), QPoint(156, 0));
    QCOMPARE(bar->width(), 984 - 156);
    QCOMPARE(bar->window(), &window);
}

void TestVMainWindow::closeButtonOnlyHidesTheWindow()
{
    // QPointer turns null if the window is deleted. Checking it after the click shows that the
    // close button hid the window without deleting it.
    QPointer<VMainWindow> window = new VMainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(barButton(window->titlebar(), QStringLiteral("Close")), Qt::LeftButton);
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    delete window;
}

void TestVMainWindow::disableFlagsDisableExactlyTheirButtons_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("closeEnabled");
    QTest::addColumn<bool>("minimizeEnabled");
    QTest::addColumn<bool>("maximizeEnabled");

    QTest::newRow("close alone") << int(Qt::WindowCloseButtonHint) << false << true << true;
    QTest::newRow("none") << 0 << true << true << true;
    // Removing the close and minimise hints leaves the maximise hint and Qt::Window. So only
    // maximise is disabled, and the Window bit affects no button.
    QTest::newRow("window flags less close and minimise")
        << int((Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
               & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint))
        << true << true << false;
}

void TestVMainWindow::disableFlagsDisableExactlyTheirButtons()
{
    QFETCH(int, flags);
    QFETCH(bool, closeEnabled);
    QFETCH(bool, minimizeEnabled);
    QFETCH(bool, maximizeEnabled);

    VMainWindow window;
    VTitlebar *bar = window.titlebar();
    bar->setDisableFlags(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                         | Qt::WindowMaximizeButtonHint);
    // This second call replaces the earlier flags rather than adding to them. After all three
    // buttons are disabled, passing only the close hint re-enables minimise and maximise.
    bar->setDisableFlags(Qt::WindowFlags(flags));
    QCOMPARE(barButton(bar, QStringLiteral("Close"))->isEnabled(), closeEnabled);
    QCOMPARE(barButton(bar, QStringLiteral("Minimize"))->isEnabled(), minimizeEnabled);
    QCOMPARE(barButton(bar, QStringLiteral("Maximize"))->isEnabled(), maximizeEnabled);
}

void TestVMainWindow::windowManagerCloseRefusedWhileSwitchedOff()
{
    VMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *handle = window.windowHandle();

    VWindowManagerHelper::instance();
    // With FUNC_CLOSE switched off, a close from the window manager is refused and the window
    // stays visible.
    VWindowManagerHelper::setMotifFunctions(handle, VWindowManagerHelper::FUNC_CLOSE, false);
    QVERIFY(!closeFromWindowManager(handle));
    QVERIFY(window.isVisible());

    // The program itself can still close it.
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Switching FUNC_CLOSE back on, on the new handle, lets the same outside close succeed.
    VWindowManagerHelper::setMotifFunctions(window.windowHandle(), VWindowManagerHelper::FUNC_CLOSE, true);
    QVERIFY(closeFromWindowManager(window.windowHandle()));
    QVERIFY(!window.isVisible());

    // Passing a null handle is expected only to return, leaving nothing to check.
    VWindowManagerHelper::setMotifFunctions(nullptr, VWindowManagerHelper::FUNC_CLOSE, false);
}

// preparedMenu returns the caller's own menu with a separator, About and Exit appended. Calling it
// again after more actions are added must still leave a single copy of those entries, at the end.
void TestVMainWindow::menuEndsWithTheBarsOwnEntries()
{
    VMainWindow window;
    VTitlebar *bar = window.titlebar();
    QVERIFY(!bar->menu());
    auto *menu = new QMenu(&window);
    bar->setMenu(menu);
    menu->addAction(QStringLiteral("Logs"));
    QMenu *shown = bar->preparedMenu();
    menu->addAction(QStringLiteral("Backup files"));
    shown = bar->preparedMenu();

    QCOMPARE(bar->menu(), menu);
    QCOMPARE(shown, menu);
    QStringList texts;
    for (const QAction *action : shown->actions())
        texts.append(action->isSeparator() ? QStringLiteral("--") : action->text());
    QCOMPARE(texts, QStringList({"Logs", "Backup files", "--", "About", "Exit"}));
}

void TestVMainWindow::quitEntryClosesUnlessDisabled()
{
    VMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VTitlebar *bar = window.titlebar();
    // While the quit entry is disabled its action is disabled. Once re-enabled, triggering it
    // closes the window.
    bar->setQuitMenuDisabled(true);
    QVERIFY(!bar->quitAction()->isEnabled());
    bar->setQuitMenuDisabled(false);
    bar->quitAction()->trigger();
    QVERIFY(!window.isVisible());
}

void TestVMainWindow::menuCanBeDisabledAndHidden()
{
    VMainWindow window;
    window.show();
    VTitlebar *bar = window.titlebar();
    QAbstractButton *menuButton = barButton(bar, QStringLiteral("Menu"));
    bar->setMenuDisabled(true);
    QVERIFY(!menuButton->isEnabled());
    bar->setMenuDisabled(false);
    QVERIFY(menuButton->isEnabled());
    // After setMenuVisible(false) the menu button reports not visible even though the window is
    // shown.
    bar->setMenuVisible(false);
    QVERIFY(!menuButton->isVisible());
}

void TestVMainWindow::moveToCenterCentresOnTheScreen()
{
    VMainWindow window;
    window.setFixedSize(984, 650);
    Vekta::Widget::moveToCenter(&window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = window.geometry().center() - area.center();
    // The window's centre must lie within two pixels, counted as x plus y, of the centre of the
    // screen's available area, which allows for rounding.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("window %1,%2 %3x%4 screen %5,%6 %7x%8")
                            .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                            .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
}

void TestVMainWindow::opaqueWindowPaintsItsOwnBackground()
{
    VMainWindow window;
    // With WA_OpaquePaintEvent, Qt does not clear the background first, so the colour at (150,
    // 150) can only come from the window's own painting of its palette's Window colour.
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(12, 34, 56));
    window.setPalette(palette);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Below the title bar nothing but the window itself paints; the screen
    // shows what the window's backing store holds.
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    QCOMPARE(image.pixelColor(150, 150), QColor(12, 34, 56));
}

void TestVMainWindow::fixedSizeWindowMapsBeforeItsContents_data()
{
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("contentsAfterMap");

    // A fixed-size window is expected to be mapped before its children get their first Show. A
    // resizable one shows its contents first, so that they can size it.
    QTest::newRow("fixed size: mapped first") << true << true;
    QTest::newRow("resizable: sized by its contents first") << false << false;
}

void TestVMainWindow::fixedSizeWindowMapsBeforeItsContents()
{
    QFETCH(bool, fixedSize);
    QFETCH(bool, contentsAfterMap);

    VMainWindow window;
    auto *central = new QLabel(QStringLiteral("Contents"));
    // A minimum height of 300 forces the window to be at least the bar height plus 300 tall.
    central->setMinimumSize(400, 300);
    window.setCentralWidget(central);
    if (fixedSize)
        window.setFixedSize(500, 400);
    ShowWatcher barWatcher(window.titlebar());
    ShowWatcher centralWatcher(central);
    window.show();

    // Either way the contents are shown and laid out before show() returns,
    // so the first paint has them.
    QVERIFY(barWatcher.shown);
    QVERIFY(centralWatcher.shown);
    QCOMPARE(barWatcher.windowWasMapped, contentsAfterMap);
    QCOMPARE(centralWatcher.windowWasMapped, contentsAfterMap);
    QVERIFY(window.titlebar()->isVisible());
    QVERIFY(central->isVisible());
    // The bar spans the full width at the top. The central widget starts right below it and
    // reaches the last row, which is height - 1 because QRect::bottom is inclusive.
    QCOMPARE(window.titlebar()->geometry(), QRect(0, 0, window.width(), window.titlebar()->height()));
    QCOMPARE(central->geometry().top(), window.titlebar()->height());
    QCOMPARE(central->geometry().bottom(), window.height() - 1);
    QVERIFY(window.height() >= window.titlebar()->height() + 300);
    if (fixedSize)
        QCOMPARE(window.size(), QSize(500, 400));
}

void TestVMainWindow::hiddenCentralWidgetStaysHiddenOnFirstShow()
{
    VMainWindow window;
    auto *central = new QWidget;
    window.setCentralWidget(central);
    // Hidden explicitly before the first show; showing the window must not unhide it.
    central->hide();
    window.setFixedSize(500, 400);
    window.show();

    QVERIFY(window.titlebar()->isVisible());
    QVERIFY(!central->isVisible());
}

VEKTA_TEST_MAIN(TestVMainWindow)
#include "tst_vmainwindow.moc"
