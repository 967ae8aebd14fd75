// The end of every module operation: the window lock, the progress page and
// the result page, in the order the frame sees them.

#include "frameproxyinterface.h"
#include "moduleinterface.h"
#include "operationpages.h"
#include "progresswidgetv2.h"
#include "resultwidgetv2.h"
#include "vektatestmain.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A frame that keeps a page stack as the window does (only the top page is
// shown) and records every call it gets.
class RecordingFrame : public FrameProxyInterface
{
public:
    void appendPage(ModuleInterface *, QWidget *page) override { stack.append(page); }
    void pushPage(ModuleInterface *, QWidget *page) override
    {
        if (!stack.isEmpty())
            stack.last()->hide();
        stack.append(page);
        page->show();
        calls << QStringLiteral("push %1").arg(page->accessibleName());
    }
    void popPage() override
    {
        if (!stack.isEmpty())
            stack.takeLast()->hide();
        calls << QStringLiteral("pop");
    }
    void popAllPages() override {}
    void popAndDeletePage() override {}
    void goBack() override {}
    void backToFirstPage() override
    {
        while (stack.size() > 1)
            stack.takeLast()->hide();
        stack.first()->show();
        calls << QStringLiteral("home");
    }
    void setBackButtonVisible(bool visible) override { calls << QStringLiteral("back %1").arg(visible); }
    void setModuleSwitchEnabled(bool enabled) override { calls << QStringLiteral("switch %1").arg(enabled); }
    void emptyHook() override {}
    QObject *emptyQuery() override { return nullptr; }
    void setMenuDisabled(bool disabled) override { calls << QStringLiteral("menu off %1").arg(disabled); }
    void setQuitMenuDisabled(bool disabled) override { calls << QStringLiteral("quit off %1").arg(disabled); }
    void setMenuActionEnabled(const QString &, bool) override {}
    void setCloseEnabled(bool enabled) override { calls << QStringLiteral("close %1").arg(enabled); }
    void showSettingDialog() override {}
    void showLogDialog() override {}
    void showBackupFileManagerDialog() override {}

    QStringList takeCalls() { return std::exchange(calls, {}); }

    QList<QWidget *> stack;
    QStringList calls;
};

const QStringList Lock{"menu off 1", "quit off 1", "close 0"};
const QStringList Unlock{"menu off 0", "quit off 0", "close 1"};

} // namespace

class TestOperationPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lockAndUnlockInTheirOrder();
    void progressPageLocksTheWindowAndNavigation();
    void resultReplacesTheProgressPage();
    void failureBeforeAnyProgressKeepsThePageBeneath();
    void secondEndRefreshesTheOneResultPage();
    void progressWithoutAPageChangesNothing();
    void resultPageReportsItsButtons();

private:
    void showProgress() { m_pages->showProgress(QPixmap(), QStringLiteral("Working"), QStringLiteral("Left: "), QString()); }
    void showResult(bool success = true)
    {
        m_pages->showResult(23, success, QStringLiteral("Done"), QString(), QStringLiteral("OK"));
    }

    RecordingFrame m_frame;
    QWidget m_startPage;
    std::unique_ptr<OperationPages> m_pages;
};

void TestOperationPages::init()
{
    m_startPage.setAccessibleName(QStringLiteral("start"));
    m_frame.stack = {&m_startPage};
    m_frame.calls.clear();
    m_startPage.show();
    m_pages = std::make_unique<OperationPages>(&m_frame, nullptr);
}

void TestOperationPages::cleanup()
{
    m_pages.reset();
}

void TestOperationPages::lockAndUnlockInTheirOrder()
{
    m_pages->lockWindow();
    QCOMPARE(m_frame.takeCalls(), Lock);
    m_pages->unlockWindow();
    QCOMPARE(m_frame.takeCalls(), Unlock);
    m_pages->restoreNavigation();
    QCOMPARE(m_frame.takeCalls(), (QStringList{"back 1", "switch 1", "close 1"}));
}

void TestOperationPages::progressPageLocksTheWindowAndNavigation()
{
    showProgress();
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ProgressWidgetV2"} + Lock + QStringList{"back 0", "switch 0"}));
    ProgressWidgetV2 *page = m_pages->progressPage();
    QVERIFY(m_pages->setProgress(55, 61));
    // A later operation reuses the page, from 0 again.
    showProgress();
    QCOMPARE(m_pages->progressPage(), page);
    QCOMPARE(page->findChild<QProgressBar *>()->value(), 0);
}

void TestOperationPages::resultReplacesTheProgressPage()
{
    showProgress();
    m_frame.takeCalls();
    showResult();
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"pop", "push ResultWidgetV2", "back 1", "switch 1"}));
    QCOMPARE(m_frame.stack, (QList<QWidget *>{&m_startPage, m_pages->resultPage()}));
}

void TestOperationPages::failureBeforeAnyProgressKeepsThePageBeneath()
{
    // An earlier operation left a progress page behind.
    showProgress();
    showResult();
    m_frame.backToFirstPage();
    QWidget operationPage;
    operationPage.setAccessibleName(QStringLiteral("operation"));
    m_frame.pushPage(nullptr, &operationPage);
    m_frame.takeCalls();

    showResult(false);
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"push ResultWidgetV2", "back 1", "switch 1"}));
    QCOMPARE(m_frame.stack, (QList<QWidget *>{&m_startPage, &operationPage, m_pages->resultPage()}));
    m_frame.stack.removeAll(&operationPage);
}

void TestOperationPages::secondEndRefreshesTheOneResultPage()
{
    showProgress();
    showResult();
    m_frame.takeCalls();
    m_pages->showResult(23, false, QStringLiteral("Failed"), QStringLiteral("why"), QStringLiteral("OK"));
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"back 1", "switch 1"}));
    QCOMPARE(m_frame.stack.size(), 2);
}

void TestOperationPages::progressWithoutAPageChangesNothing()
{
    QVERIFY(!m_pages->setProgress(100, 0));
    QVERIFY(m_frame.calls.isEmpty());
}

void TestOperationPages::resultPageReportsItsButtons()
{
    QSignalSpy done(m_pages.get(), &OperationPages::resultDone);
    showResult();
    for (QPushButton *button : m_pages->resultPage()->findChildren<QPushButton *>()) {
        if (button->accessibleName() == QLatin1String("ResultWidgetV2_Button"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(done.size(), 1);
}

VEKTA_TEST_MAIN(TestOperationPages)
#include "tst_operationpages.moc"
