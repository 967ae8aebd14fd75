// The end of every module operation: the window lock, the progress page and
// the result page, in the order the frame sees them; the restore modules'
// result texts.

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

const QStringList &Lock = FrameLock;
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
    m_frame.pushPage(nullptr, &operationPage);
    m_frame.takeCalls();

    showResult(false);
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"push ResultWidgetV2", "back 1", "switch 1"}));
    QCOMPARE(m_frame.stack, (QList<QPointer<QWidget>>{&m_startPage, &operationPage, m_pages->resultPage()}));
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

void TestOperationPages::classicPagesGoThroughTheSameSteps()
{
    OperationPages pages(&m_frame, nullptr, nullptr, OperationPages::Style::Classic);
    pages.lockWindow();
    m_frame.takeCalls();

    pages.showProgress(QStringLiteral("Backing up..."), QStringLiteral("Time remaining: "), QString());
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ProgressWidget"} + Lock + QStringList{"back 0", "switch 0"}));
    QVERIFY(!pages.progressPage());
    QVERIFY(pages.classicProgressPage());
    QVERIFY(pages.setProgress(40, 10));

    pages.showResult(0, false, QStringLiteral("Sorry, backup failed!"), QStringLiteral("disk"), QStringLiteral("OK"));
    QCOMPARE(m_frame.takeCalls(), (Unlock + QStringList{"pop", "push ResultWidget", "back 1", "switch 1"}));
    QVERIFY(pages.classicResultPage());
    QVERIFY(!pages.resultPage());
}

void TestOperationPages::refusalKeepsThePageBeneathAndHandsBackTheWindow()
{
    OperationPages pages(&m_frame, nullptr, nullptr, OperationPages::Style::Classic);
    QSignalSpy done(&pages, &OperationPages::resultDone);

    pages.showRefusal(QStringLiteral("Not supported"), QStringLiteral("OK"));
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ResultWidget", "back 1", "switch 1", "close 1"}));
    QCOMPARE(m_frame.stack, (QList<QPointer<QWidget>>{&m_startPage, pages.classicResultPage()}));
    ResultWidget *page = pages.classicResultPage();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pages.classicResultPage());
    m_frame.takeCalls();

    pages.showResult(0, true, QStringLiteral("Backup successful!"), QString(), QStringLiteral("OK"));
    QVERIFY(pages.classicResultPage());
    QCOMPARE(m_frame.topPage(), pages.classicResultPage());
}

void TestOperationPages::restoreResultTextFollowsTheOperation_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("system restore done") << int(SystemRestoreType) << true << "Restore successful!" << "还原成功！";
    QTest::newRow("data restore failed") << int(DataRestoreType) << false << "Sorry, restore failed!"
                                         << "抱歉，还原失败！";
    QTest::newRow("immutable restore done") << int(ImmuSystemRestoreType) << true << "Restore successful!"
                                            << "还原成功！";
    QTest::newRow("file parsed") << int(BackupFileParseType) << true << "The backup file was parsed successfully"
                                 << "备份文件解析成功";
    QTest::newRow("file not parsed") << int(BackupFileParseType) << false << "Failed to parse the backup file"
                                     << "备份文件解析失败";
    QTest::newRow("a backup: no result") << int(SystemBackupType) << true << "" << "";
}

// The texts are translated in one context for all restore modules: the
// Chinese catalogue holds them there.
void TestOperationPages::restoreResultTextFollowsTheOperation()
{
    QFETCH(int, operateType);
    QFETCH(bool, success);
    QFETCH(QString, text);
    QFETCH(QString, chinese);
    QCOMPARE(RestoreResultText::forOperation(operateType, success), text);

    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(YRA_GUI_CATALOGUE)));
    QCoreApplication::installTranslator(&catalogue);
    QCOMPARE(RestoreResultText::forOperation(operateType, success), chinese);
    QCOMPARE(RestoreResultText::errorCode(QStringLiteral("17")), QStringLiteral("操作失败，错误码：17"));
    QCoreApplication::removeTranslator(&catalogue);
}

VEKTA_TEST_MAIN(TestOperationPages)
#include "tst_operationpages.moc"
