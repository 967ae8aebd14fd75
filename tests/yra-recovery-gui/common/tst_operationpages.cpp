// The end of every module operation: the window lock, the progress page and
// the result page, in the order the frame sees them; the restore modules'
// result texts, and the Chinese of the words that the shared pieces show for
// the modules.

#include "frameproxyinterface.h"
#include "moduleinterface.h"
#include "operatetype.h"
#include "operationpages.h"
#include "progresswidget.h"
#include "progresswidgetv2.h"
#include "recordingframe.h"
#include "restoreresulttext.h"
#include "resultwidget.h"
#include "resultwidgetv2.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// Tests OperationPages against a RecordingFrame, which logs every call the pages make on it as a
// string and keeps a page stack of QPointers. takeCalls hands back the logged calls, so each step
// is compared only with the calls it caused. init puts a single start page on the stack before
// every test, and each test drives the pages through lockWindow, showProgress, setProgress,
// showResult or showRefusal, then checks the log and the stack. The modern style builds
// ProgressWidgetV2 and ResultWidgetV2, the classic style ProgressWidget and ResultWidget, and both
// produce the same call order. The last tests cover RestoreResultText's choice of text and the
// Chinese catalogue.
const QStringList &Lock = FrameLock;
// Lock and Unlock alias the call sequences that a window lock and unlock log, so tests can splice
// them into longer expected lists.
const QStringList &Unlock = FrameUnlock;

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
    void classicPagesGoThroughTheSameSteps();
    void refusalKeepsThePageBeneathAndHandsBackTheWindow();
    void pageTheWindowDeletedIsMadeAnew();
    void restoreResultTextFollowsTheOperation_data();
    void restoreResultTextFollowsTheOperation();
    void sharedWordsAreTranslatedInTheContextOfTheirShower_data();
    void sharedWordsAreTranslatedInTheContextOfTheirShower();

private:
    // Shows the modern progress page with an empty pixmap and an empty final argument.
    void showProgress() { m_pages->showProgress(QPixmap(), QStringLiteral("Working"), QStringLiteral("Left: "), QString()); }
    void showResult(bool success = true)
    {
        // Reports success unless told otherwise; every modern result in these tests passes the
        // same first argument.
        m_pages->showResult(23, success, QStringLiteral("Done"), QString(), QStringLiteral("OK"));
    }

    // The frame and the start page live as long as the test object; init resets the stack and the
    // log before each test.
    RecordingFrame m_frame;
    QWidget m_startPage;
    // Made anew in each init and destroyed in cleanup, so no page or state carries over between
    // tests.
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
    // restoreNavigation logs back, switch and close, each with 1.
    QCOMPARE(m_frame.takeCalls(), (QStringList{"back 1", "switch 1", "close 1"}));
}

void TestOperationPages::progressPageLocksTheWindowAndNavigation()
{
    showProgress();
    // The page is pushed first, then the window is locked, then back and switch are logged with 0,
    // which is the navigation lock the test name refers to.
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ProgressWidgetV2"} + Lock + QStringList{"back 0", "switch 0"}));
    ProgressWidgetV2 *page = m_pages->progressPage();
    // setProgress reports true when a progress page exists to take the value.
    QVERIFY(m_pages->setProgress(55, 61));
    // A later operation reuses the page, from 0 again.
    showProgress();
    // The second showProgress pushes no new page; it reuses the old one and resets its bar to 0.
    QCOMPARE(m_pages->progressPage(), page);
    QCOMPARE(page->findChild<QProgressBar *>()->value(), 0);
}

void TestOperationPages::resultReplacesTheProgressPage()
{
    showProgress();
    // Discards the calls of showProgress, so the comparison below covers showResult alone.
    m_frame.takeCalls();
    showResult();
    // The result first unlocks the window, then pops the progress page, pushes the result page and
    // logs back and switch with 1.
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"pop", "push ResultWidgetV2", "back 1", "switch 1"}));
    // The progress page is gone, leaving only the start page beneath the result.
    QCOMPARE(m_frame.stack, (QList<QPointer<QWidget>>{&m_startPage, m_pages->resultPage()}));
}

void TestOperationPages::failureBeforeAnyProgressKeepsThePageBeneath()
{
    // An earlier operation left a progress page behind.
    showProgress();
    showResult();
    m_frame.backToFirstPage();
    QWidget operationPage;
    operationPage.setAccessibleName(QStringLiteral("operation"));
    // Now the top page is not the progress page, so the failing result below must not pop it.
    m_frame.pushPage(nullptr, &operationPage);
    m_frame.takeCalls();

    showResult(false);
    // No "pop": the result goes on top of the operation page.
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"push ResultWidgetV2", "back 1", "switch 1"}));
    QCOMPARE(m_frame.stack, (QList<QPointer<QWidget>>{&m_startPage, &operationPage, m_pages->resultPage()}));
    // Takes the local page off the shared stack before it is destroyed at the end of this scope.
    m_frame.stack.removeAll(&operationPage);
}

void TestOperationPages::secondEndRefreshesTheOneResultPage()
{
    showProgress();
    showResult();
    m_frame.takeCalls();
    m_pages->showResult(23, false, QStringLiteral("Failed"), QStringLiteral("why"), QStringLiteral("OK"));
    // The existing result page is refreshed in place; nothing is pushed or popped, and the stack
    // stays at two pages.
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"back 1", "switch 1"}));
    QCOMPARE(m_frame.stack.size(), 2);
}

void TestOperationPages::progressWithoutAPageChangesNothing()
{
    // With no progress page yet, setProgress reports false and makes no call on the frame.
    QVERIFY(!m_pages->setProgress(100, 0));
    QVERIFY(m_frame.calls.isEmpty());
}

void TestOperationPages::resultPageReportsItsButtons()
{
    QSignalSpy done(m_pages.get(), &OperationPages::resultDone);
    showResult();
    // Only the button with the accessible name ResultWidgetV2_Button is clicked, and resultDone
    // must fire once.
    for (QPushButton *button : m_pages->resultPage()->findChildren<QPushButton *>()) {
        if (button->accessibleName() == QLatin1String("ResultWidgetV2_Button"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(done.size(), 1);
}

void TestOperationPages::classicPagesGoThroughTheSameSteps()
{
    OperationPages pages(&m_frame, nullptr, nullptr, OperationPages::Style::Classic);
    // The lock's calls are discarded, yet showProgress below logs Lock again.
    pages.lockWindow();
    m_frame.takeCalls();

    pages.showProgress(QStringLiteral("Backing up..."), QStringLiteral("Time remaining: "), QString());
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ProgressWidget"} + Lock + QStringList{"back 0", "switch 0"}));
    // The classic style fills only the classic accessors; the modern ones stay null.
    QVERIFY(!pages.progressPage());
    QVERIFY(pages.classicProgressPage());
    QVERIFY(pages.setProgress(40, 10));

    pages.showResult(0, false, QStringLiteral("Sorry, backup failed!"), QStringLiteral("disk"), QStringLiteral("OK"));
    // The same steps as the modern style: unlock, pop, push, then back and switch with 1.
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"pop", "push ResultWidget", "back 1", "switch 1"}));
    QVERIFY(pages.classicResultPage());
    QVERIFY(!pages.resultPage());
}

void TestOperationPages::refusalKeepsThePageBeneathAndHandsBackTheWindow()
{
    OperationPages pages(&m_frame, nullptr, nullptr, OperationPages::Style::Classic);
    QSignalSpy done(&pages, &OperationPages::resultDone);

    pages.showRefusal(QStringLiteral("Not supported"), QStringLiteral("OK"));
    // With no progress page there is no unlock and no pop; the refusal pushes its page and logs
    // back, switch and close with 1.
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ResultWidget", "back 1", "switch 1", "close 1"}));
    QCOMPARE(m_frame.stack, (QList<QPointer<QWidget>>{&m_startPage, pages.classicResultPage()}));
    ResultWidget *page = pages.classicResultPage();
    // A refusal hides the result icon.
    QVERIFY(WidgetTest::find(page, QStringLiteral("ResultWidget_resultIcon"))->isHidden());
    auto *button = WidgetTest::find<QPushButton>(page, QStringLiteral("ResultWidget_Button"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(done.size(), 1);
}

void TestOperationPages::pageTheWindowDeletedIsMadeAnew()
{
    OperationPages pages(&m_frame, nullptr, nullptr, OperationPages::Style::Classic);
    pages.showRefusal(QStringLiteral("Not supported"), QStringLiteral("OK"));
    m_frame.popAndDeletePage();
    // Processes the deferred delete, so the page is actually destroyed and the pages' pointer to
    // it becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pages.classicResultPage());
    m_frame.takeCalls();

    // showResult must build a fresh classic result page and push it on top.
    pages.showResult(0, true, QStringLiteral("Backup successful!"), QString(), QStringLiteral("OK"));
    QVERIFY(pages.classicResultPage());
    QCOMPARE(m_frame.topPage(), pages.classicResultPage());
}

void TestOperationPages::restoreResultTextFollowsTheOperation_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("text");

    // Restore and immutable restore share the restore texts, parse has its own pair, and a backup
    // gets no text.
    QTest::newRow("system restore done") << int(SystemRestoreType) << true << "restored";
    QTest::newRow("data restore failed") << int(DataRestoreType) << false << "not restored";
    QTest::newRow("immutable restore done") << int(ImmuSystemRestoreType) << true << "restored";
    QTest::newRow("immutable restore failed") << int(ImmuSystemRestoreType) << false << "not restored";
    QTest::newRow("file parsed") << int(BackupFileParseType) << true << "parsed";
    QTest::newRow("file not parsed") << int(BackupFileParseType) << false << "not parsed";
    QTest::newRow("a backup: no result") << int(SystemBackupType) << true << "";
}

void TestOperationPages::restoreResultTextFollowsTheOperation()
{
    QFETCH(int, operateType);
    QFETCH(bool, success);
    QFETCH(QString, text);
    const RestoreResultText texts{QStringLiteral("restored"), QStringLiteral("not restored"), QStringLiteral("parsed"),
                                  QStringLiteral("not parsed")};
    QCOMPARE(texts.forOperation(operateType, success), text);
    // A module that parses nothing has no words for a parse.
    const RestoreResultText restoreOnly{QStringLiteral("restored"), QStringLiteral("not restored")};
    // Empty exactly when the full set gives nothing, or when the operation is a parse, which this
    // module has no words for.
    QCOMPARE(restoreOnly.forOperation(operateType, success).isEmpty(),
             text.isEmpty() || operateType == BackupFileParseType);
}

void TestOperationPages::sharedWordsAreTranslatedInTheContextOfTheirShower_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("chinese");

    const QList<QPair<QString, QString>> restoreResult{
        {"Restore successful!", "还原成功！"},
        {"Sorry, restore failed!", "抱歉，还原失败！"},
        {"Operation failed,error code: %1", "操作失败，错误码：%1"}};
    const QList<QPair<QString, QString>> parseResult{{"The backup file was parsed successfully", "备份文件解析成功"},
                                                     {"Failed to parse the backup file", "备份文件解析失败"}};
    const QList<QPair<QString, QString>> conflict{
        {"Task conflict, user %1's task %2 has not been completed", "任务冲突，用户%1的任务%2尚未完成"},
        {"DBus error, please try again", "DBus错误，请重试"}};
    const QList<QPair<QString, QString>> rebootQuestion{
        {"Restore", "还原"},
        {"System restore is ready. Do you want to reboot and restore your system now?",
         "系统还原已准备就绪，是否立即重启并还原系统？"},
        {"Reboot Later", "稍后重启"},
        {"Reboot and Restore", "重启并还原"}};
    const QList<QPair<QString, QString>> fileTree{
        {"Name", "名称"}, {"Type", "类型"}, {"Directory", "目录"}, {"File", "文件"}};

    const QList<QPair<QString, QList<QPair<QString, QString>>>> shown{
        {"RestoreModule", restoreResult + parseResult + conflict + rebootQuestion},
        {"ImmuRestoreModule", restoreResult + parseResult + conflict + rebootQuestion},
        {"ImmuFactoryRestoreModule", restoreResult + rebootQuestion},
        {"ImmuBackupModule", conflict},
        {"BackupModule", conflict},
        {"AdvancedModule", conflict},
        {"MainWindow", conflict},
        {"UserDataBackupSelectWidget", fileTree},
        {"UserDataBackupWidget", fileTree}};
    // One row per context and source, named "context: source".
    for (const auto &[context, words] : shown) {
        for (const auto &[source, chinese] : words)
            QTest::addRow("%s: %s", qPrintable(context), qPrintable(source)) << context << source << chinese;
    }
    // The shared pieces show nothing in a context of their own.
    const QList<QPair<QString, QString>> notTheirs{
        {"TaskConflict", conflict.first().first},
        {"RestoreResultText", restoreResult.first().first},
        {"RebootQuestion", rebootQuestion.last().first},
        {"UserDataTree", fileTree.last().first}};
    // The expected text is empty because QTranslator::translate returns an empty string when the
    // catalogue has no entry in that context.
    for (const auto &[context, source] : notTheirs)
        QTest::addRow("none in %s", qPrintable(context)) << context << source << QString();
}

// The window shows a shared piece's words in the context of the class that
// shows them, where the Chinese catalogue holds them.
void TestOperationPages::sharedWordsAreTranslatedInTheContextOfTheirShower()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, chinese);
    QTranslator catalogue;
    // If the catalogue fails to load, every row fails here rather than at the comparison.
    QVERIFY(catalogue.load(QStringLiteral(YRA_GUI_CATALOGUE)));
    QCOMPARE(catalogue.translate(qPrintable(context), qPrintable(source)), chinese);
}

// VEKTA_TEST_MAIN runs the test object, and the moc include below supplies the slots that QTest
// calls.
VEKTA_TEST_MAIN(TestOperationPages)
#include "tst_operationpages.moc"
