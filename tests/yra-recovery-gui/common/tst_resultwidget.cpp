// The two result pages: success and failure, the error line and its log,
// the optional view button and intro, the buttons' signals.

#include "resultwidget.h"
#include "resultwidgetv2.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vlabel.h"

#include <QPushButton>
#include <QSignalSpy>

using Vekta::Widget::VLabel;
using WidgetTest::find;

namespace {

// DBusError serves as the error line whenever a page is built with an error. Ok is the text of the
// main button.
const QString Success = QStringLiteral("Backup successful!");
const QString Failure = QStringLiteral("Sorry, backup failed!");
const QString DBusError = QStringLiteral("DBus error, please try again");
const QString Ok = QStringLiteral("OK");

// The page's part named @p element, for either page class.
template <typename T = VLabel>
T *part(QWidget *page, const char *element)
{
    // The object name is the page's accessible name, an underscore and the element. For example,
    // "ResultWidgetV2" and "resultIcon" give "ResultWidgetV2_resultIcon", so one helper serves
    // both page classes.
    return find<T>(page, page->accessibleName() + QLatin1Char('_') + QLatin1String(element));
}

// Whether the icon label shows the picture of @p path at @p size.
bool showsPicture(QWidget *page, const QString &path, int size)
{
    // Only two sample pixels are compared with the reference image scaled to the same size. For
    // size 148 these are (74, 37) and (37, 74), with a colour tolerance of 20. An empty pixmap
    // fails at once.
    const QImage shown = part(page, "resultIcon")->pixmap().toImage();
    const QImage wanted = QImage(path).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return !shown.isNull() && shown.size() == QSize(size, size)
        && WidgetTest::closeTo(shown.pixelColor(size / 2, size / 4), wanted.pixelColor(size / 2, size / 4), 20)
        && WidgetTest::closeTo(shown.pixelColor(size / 4, size / 2), wanted.pixelColor(size / 4, size / 2), 20);
}

// Collects the critical messages logged while it lives.
class CriticalLog
{
public:
    // The handler is a plain function pointer, so it reaches its state only through static
    // members. The constructor installs it and the destructor puts the previous handler back.
    // Non-critical messages still go to that previous handler.
    CriticalLog() { s_previous = qInstallMessageHandler(&CriticalLog::handle); }
    ~CriticalLog() { qInstallMessageHandler(s_previous); }
    // The list is not emptied by the constructor, so a test must clear it itself before counting.
    static QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtCriticalMsg)
            lines.append(message);
        else
            s_previous(type, context, message);
    }
    static QtMessageHandler s_previous;
};

QStringList CriticalLog::lines;
QtMessageHandler CriticalLog::s_previous = nullptr;

} // namespace

class TestResultWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesCarryTheirNamesAndDescriptions();
    void successAndFailureShowTheirIconsAndTexts_data();
    void successAndFailureShowTheirIconsAndTexts();
    void errorLineIsShownInRedAndLoggedOncePerSet();
    void buttonsEmitDoneAndViewBtnClicked();
    void viewButtonLastsOnTheClassicPageUntilHidden();
    void everySetClearsTheViewButtonAndIntroOfV2();
    void longSentenceWrapsInsideItsBoxAndThePageKeepsItsHeight();
};

// Both page classes must use the same string for their accessible name and description. The V2
// page also fixes its height at 600.
void TestResultWidget::pagesCarryTheirNamesAndDescriptions()
{
    ResultWidget classic(true, Success, QString(), Ok, false);
    QCOMPARE(classic.accessibleName(), QStringLiteral("ResultWidget"));
    QCOMPARE(classic.accessibleDescription(), QStringLiteral("ResultWidget"));
    ResultWidgetV2 page(23, true, Success, QString(), Ok, false);
    QCOMPARE(page.accessibleName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(page.accessibleDescription(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(page.height(), 600);

    // Every element name used by the other tests must resolve on both pages, and the main button
    // must be 200 pixels wide on each.
    for (QWidget *p : {static_cast<QWidget *>(&classic), static_cast<QWidget *>(&page)}) {
        for (const char *element : {"resultIcon", "resultText", "errorMsg", "introLabel"})
            QVERIFY2(part(p, element), element);
        QVERIFY(part<QPushButton>(p, "viewButton"));
        QCOMPARE(part<QPushButton>(p, "Button")->text(), Ok);
        QCOMPARE(part<QPushButton>(p, "Button")->width(), 200);
    }
}

// This adds three rows for each page class, six in all. The "without icon" rows set the last
// argument of set to true.
void TestResultWidget::successAndFailureShowTheirIconsAndTexts_data()
{
    QTest::addColumn<bool>("v2");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("hideIcon");

    for (bool v2 : {false, true}) {
        const char *page = v2 ? "V2" : "classic";
        QTest::addRow("%s success", page) << v2 << true << false;
        QTest::addRow("%s failure", page) << v2 << false << false;
        QTest::addRow("%s success without icon", page) << v2 << true << true;
    }
}

void TestResultWidget::successAndFailureShowTheirIconsAndTexts()
{
    QFETCH(bool, v2);
    QFETCH(bool, success);
    QFETCH(bool, hideIcon);

    // The pointer holds either page class, so the checks below run through the shared part helper.
    std::unique_ptr<QWidget> page;
    const QString text = success ? Success : Failure;
    // Made with the other outcome first: the page is refreshed, not rebuilt.
    const QString page0 = v2 ? QStringLiteral("ResultWidgetV2") : QStringLiteral("ResultWidget");
    // The constructor below is given DBusError and logs it as a critical message in the form
    // "<name> errorMsg = <error>". The expected message is declared first so it does not count as
    // a failure.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(page0 + QStringLiteral(" errorMsg = ") + DBusError));
    if (v2) {
        // The page is built with the opposite outcome, a different id, the Retry text and the
        // opposite icon flag. Only set is given the row's values, so every check below proves that
        // set overwrites what the constructor left.
        auto *result = new ResultWidgetV2(24, !success, Failure, DBusError, QStringLiteral("Retry"), !hideIcon);
        page.reset(result);
        result->set(23, success, text, QString(), Ok, hideIcon);
    } else {
        auto *result = new ResultWidget(!success, Failure, DBusError, QStringLiteral("Retry"), !hideIcon);
        page.reset(result);
        result->set(success, text, QString(), Ok, hideIcon);
    }
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    QCOMPARE(part(page.get(), "resultText")->text(), text);
    QVERIFY(part(page.get(), "errorMsg")->text().isEmpty());
    QCOMPARE(part<QPushButton>(page.get(), "Button")->text(), Ok);
    // isVisible is only meaningful because the page was shown above. On a hidden page it would be
    // false whatever the flag.
    QCOMPARE(part(page.get(), "resultIcon")->isVisible(), !hideIcon);
    const QString icon = v2 ? (success ? QStringLiteral(":/resources/icons/v25/operate_success.png")
                                       : QStringLiteral(":/resources/icons/v25/operate_failed.png"))
                            : (success ? QStringLiteral(":/resources/icons/success.svg")
                                       : QStringLiteral(":/resources/icons/fail.svg"));
    // The V2 page draws its icon at 148 pixels and the classic page at 128.
    QVERIFY(showsPicture(page.get(), icon, v2 ? 148 : 128));
}

void TestResultWidget::errorLineIsShownInRedAndLoggedOncePerSet()
{
    // The log is installed before the page is built so that the constructor's message is captured.
    CriticalLog log;
    CriticalLog::lines.clear();
    ResultWidgetV2 page(23, false, Failure, DBusError, Ok, false);
    QCOMPARE(CriticalLog::lines, QStringList{QStringLiteral("ResultWidgetV2 errorMsg = DBus error, please try again")});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    VLabel *error = part(&page, "errorMsg");
    QCOMPARE(error->text(), DBusError);
    QVERIFY(error->geometry().top() > part(&page, "resultText")->geometry().bottom());
    // The grabbed label is scanned for any pixel within 12 of the expected colour. Both loops stop
    // at the first hit.
    bool red = false;
    const QImage image = error->grab().toImage();
    for (int x = 0; x < image.width() && !red; ++x) {
        for (int y = 0; y < image.height() && !red; ++y)
            red = WidgetTest::closeTo(image.pixelColor(x, y), QColor(0xff, 0x57, 0x36), 12);
    }
    QVERIFY(red);

    // An empty error leaves the line empty and logs nothing.
    page.set(23, false, Failure, QString(), Ok, false);
    QVERIFY(error->text().isEmpty());
    // The count stays at 1: only the constructor's line from earlier.
    QCOMPARE(CriticalLog::lines.count(), 1);

    // The classic constructor and its set call each log the same line. mid(1) skips the V2 line,
    // so exactly these two must follow it.
    ResultWidget classic(false, Failure, QStringLiteral("Operation failed,error code: 7"), Ok, false);
    classic.set(false, Failure, QStringLiteral("Operation failed,error code: 7"), Ok, false);
    const QString line = QStringLiteral("ResultWidget errorMsg = Operation failed,error code: 7");
    QCOMPARE(CriticalLog::lines.mid(1), (QStringList{line, line}));
}

void TestResultWidget::buttonsEmitDoneAndViewBtnClicked()
{
    ResultWidgetV2 page(2, true, Success, QString(), Ok, false);
    ResultWidget classic(true, Success, QString(), Ok, false);
    for (QWidget *p : {static_cast<QWidget *>(&page), static_cast<QWidget *>(&classic)}) {
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
    }
    // The view button is made visible on both pages before the spies are attached.
    page.setViewButton(true, QStringLiteral("View backup"), QString());
    classic.setViewButton(true, QStringLiteral("View backup"), QString());
    QSignalSpy done(&page, &ResultWidgetV2::done);
    QSignalSpy viewed(&page, &ResultWidgetV2::viewBtnClicked);
    QSignalSpy classicDone(&classic, &ResultWidget::done);
    QSignalSpy classicViewed(&classic, &ResultWidget::viewBtnClicked);

    // The clicks are crosswise: the main button on V2 and the view button on classic, then the
    // other way round. This way each spy also proves that a button does not fire the other signal.
    QTest::mouseClick(part<QPushButton>(&page, "Button"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(&classic, "viewButton"), Qt::LeftButton);
    QCOMPARE(done.count(), 1);
    QCOMPARE(viewed.count(), 0);
    QCOMPARE(classicViewed.count(), 1);
    QCOMPARE(classicDone.count(), 0);

    QTest::mouseClick(part<QPushButton>(&page, "viewButton"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(&classic, "Button"), Qt::LeftButton);
    QCOMPARE(viewed.count(), 1);
    QCOMPARE(classicDone.count(), 1);
}

// On the classic page, set must leave an earlier view button and intro as they were. The V2 test
// below expects the opposite.
void TestResultWidget::viewButtonLastsOnTheClassicPageUntilHidden()
{
    ResultWidget page(true, Success, QString(), Ok, false);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *view = part<QPushButton>(&page, "viewButton");
    // A new page starts with the view button and intro hidden.
    QVERIFY(!view->isVisible());
    QVERIFY(!part(&page, "introLabel")->isVisible());

    const QString style = QStringLiteral("QPushButton {color: red;}");
    page.setViewButton(true, QStringLiteral("View log"), style);
    page.setIntroLabel(true, QStringLiteral("The backup lies in /backup."), QString());
    page.set(false, Failure, QString(), Ok, false);
    QVERIFY(view->isVisible());
    QCOMPARE(view->text(), QStringLiteral("View log"));
    QVERIFY(part(&page, "introLabel")->isVisible());

    // Empty text and style keep the previous ones.
    page.setViewButton(false, QString(), QString());
    QVERIFY(!view->isVisible());
    // Re-showing with empty text and style must bring back the earlier "View log" and red style.
    page.setViewButton(true, QString(), QString());
    QCOMPARE(view->text(), QStringLiteral("View log"));
    QCOMPARE(view->styleSheet(), style);
}

// Unlike the classic page, every set call on V2 must hide the view button and the intro again.
void TestResultWidget::everySetClearsTheViewButtonAndIntroOfV2()
{
    ResultWidgetV2 page(2, true, Success, QString(), Ok, false);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setViewButton(true, QStringLiteral("View"), QString());
    page.setIntroLabel(true, QStringLiteral("Intro"), QStringLiteral("QLabel {color: gray;}"));
    QVERIFY(part<QPushButton>(&page, "viewButton")->isVisible());
    QVERIFY(part(&page, "introLabel")->isVisible());
    QCOMPARE(part(&page, "introLabel")->text(), QStringLiteral("Intro"));

    page.set(2, true, Success, QString(), Ok, false);
    QVERIFY(!part<QPushButton>(&page, "viewButton")->isVisible());
    QVERIFY(!part(&page, "introLabel")->isVisible());
}

void TestResultWidget::longSentenceWrapsInsideItsBoxAndThePageKeepsItsHeight()
{
    // Twenty repetitions make the sentence far longer than one line at 800 pixels wide.
    ResultWidgetV2 page(2, false, QStringLiteral("The backup could not be completed. ").repeated(20), QString(),
                        Ok, false);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    VLabel *text = part(&page, "resultText");
    // The text box stays fixed at 620×100 however long the sentence is, so the page can keep its
    // 600-pixel height.
    QCOMPARE(text->size(), QSize(620, 100));
    QVERIFY(text->wordWrap());
    QCOMPARE(page.height(), 600);
    QVERIFY(qAbs(text->geometry().center().x() - page.width() / 2) <= 1);
    // With this long failure text the icon's top is expected at 120.
    QCOMPARE(part(&page, "resultIcon")->geometry().top(), 120);
}

VEKTA_TEST_MAIN(TestResultWidget)
#include "tst_resultwidget.moc"
