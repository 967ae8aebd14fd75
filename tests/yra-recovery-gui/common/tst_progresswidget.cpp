// The two progress pages: remaining time and percentage as the modules feed
// them, the texts, and the page layout.

#include "progresswidget.h"
#include "progresswidgetv2.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vlabel.h"
#include "vwaterprogress.h"

#include <QProgressBar>

using Vekta::Widget::VLabel;
using Vekta::Widget::VWaterProgress;
using WidgetTest::find;

namespace {

// Every test in this file builds its pages from these three texts. The subtitle ends in a space so
// that the remaining time can follow it directly.
const QString Title = QStringLiteral("Backing up...");
const QString SubTitle = QStringLiteral("Time remaining: ");
const QString Warning = QStringLiteral("To avoid data loss, please do not use your computer during the process.");

// The label right of the main title: the one V2 label without a name.
VLabel *percentLabel(ProgressWidgetV2 *page)
{
    // The percentage label is found by where it sits rather than by a name: it is the first
    // unnamed label whose left edge lies past the right edge of the main title. The function
    // returns nullptr when no label matches. Geometry is only settled once the page has been laid
    // out, which is why both callers show the page first.
    VLabel *title = find<VLabel>(page, QStringLiteral("ProgressWidgetV2_mainTitle"));
    for (VLabel *label : page->findChildren<VLabel *>()) {
        if (label->accessibleName().isEmpty() && label->geometry().left() > title->geometry().right())
            return label;
    }
    return nullptr;
}

} // namespace

class TestProgressWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void remainingTimeIsHoursMinutesSeconds_data();
    void remainingTimeIsHoursMinutesSeconds();
    void percentageFollowsTheBar_data();
    void percentageFollowsTheBar();
    void freshPageShowsItsTextsAndNothingElse();
    void textsCanBeReplacedForTheNextOperation();
    void pageLaysOutIconTitleBarTimeAndWarning();
    void waterProgressShowsTheValueAndRuns();
};

// Each row pairs an estimate in seconds with the expected text. For example, 3725 s is 1 h (3600)
// plus 2 min (120) plus 5 s, giving "01:02:05".
void TestProgressWidget::remainingTimeIsHoursMinutesSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("59 s") << 59 << "00:00:59";
    QTest::newRow("mid") << 3725 << "01:02:05";
    QTest::newRow("a day") << 86399 << "23:59:59";
    // 360000 s is exactly 100 hours, so the hours field is expected to grow to three digits
    // instead of wrapping at 24 or 99.
    QTest::newRow("three hour digits") << 360000 << "100:00:00";
    // A negative estimate is none at all.
    QTest::newRow("unknown") << -1 << "--:--:--";
    // Any negative estimate is expected to show the placeholder, not only -1.
    QTest::newRow("far negative") << -3725 << "--:--:--";
}

void TestProgressWidget::remainingTimeIsHoursMinutesSeconds()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);

    // The classic page is never shown here because only label text is compared, not geometry. Both
    // page classes must format the time the same way.
    ProgressWidget classic(Title, SubTitle, Warning);
    classic.setRemainTime(seconds);
    QCOMPARE(find<VLabel>(&classic, QStringLiteral("ProgressWidget_remainTime"))->text(), text);

    ProgressWidgetV2 page(Title, SubTitle, Warning);
    page.setRemainTime(seconds);
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_remainTime"))->text(), text);
    // The caption stays.
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_subTitle"))->text(), SubTitle);
}

void TestProgressWidget::percentageFollowsTheBar_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("barValue");
    QTest::addColumn<QString>("text");

    QTest::newRow("start") << 0 << 0 << "0%";
    QTest::newRow("mid") << 42 << 42 << "42%";
    QTest::newRow("done") << 100 << 100 << "100%";
    // The text is built from the value as passed, whatever the bar took.
    QTest::newRow("beyond") << 120 << 42 << "120%";
}

void TestProgressWidget::percentageFollowsTheBar()
{
    QFETCH(int, value);
    QFETCH(int, barValue);
    QFETCH(QString, text);

    ProgressWidgetV2 page(Title, SubTitle, Warning);
    // The page is shown and exposed before any progress is set, because percentLabel depends on
    // the laid-out geometry.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The bar is first set to 42 so the "beyond" row can show what happens next. QProgressBar
    // ignores values outside its range, so after 120 the bar still holds 42, while the label still
    // reads "120%".
    page.setProgress(42);
    page.setProgress(value);

    auto *bar = find<QProgressBar>(&page, QStringLiteral("ProgressWidgetV2_progressBar"));
    QCOMPARE(bar->value(), barValue);
    QCOMPARE(percentLabel(&page)->text(), text);
}

// A page that has been given only its texts must leave the time and percentage labels empty. Its
// bar must sit at 0 with its own text hidden.
void TestProgressWidget::freshPageShowsItsTextsAndNothingElse()
{
    ProgressWidgetV2 page(Title, SubTitle, Warning);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(page.accessibleName(), QStringLiteral("ProgressWidgetV2"));
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_mainTitle"))->text(), Title);
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_subTitle"))->text(), SubTitle);
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_warning"))->text(), Warning);
    QVERIFY(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_remainTime"))->text().isEmpty());
    QVERIFY(percentLabel(&page)->text().isEmpty());
    auto *bar = find<QProgressBar>(&page, QStringLiteral("ProgressWidgetV2_progressBar"));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isTextVisible());

    // The classic page is checked without being shown, since only names and texts are read.
    ProgressWidget classic(Title, SubTitle, Warning);
    QCOMPARE(classic.accessibleName(), QStringLiteral("ProgressWidget"));
    QCOMPARE(find<VLabel>(&classic, QStringLiteral("ProgressWidget_mainTitle"))->text(), Title);
    QCOMPARE(find<VLabel>(&classic, QStringLiteral("ProgressWidget_warning"))->text(), Warning);
    QVERIFY(find<VLabel>(&classic, QStringLiteral("ProgressWidget_remainTime"))->text().isEmpty());
}

// Each setter must replace its label's text on both page classes, so one page can be reused from
// one operation to the next.
void TestProgressWidget::textsCanBeReplacedForTheNextOperation()
{
    ProgressWidgetV2 page(Title, SubTitle, Warning);
    page.setMainTitle(QStringLiteral("Restoring..."));
    page.setSubTitle(QStringLiteral("Left: "));
    page.setWarning(QStringLiteral("Keep the power on."));
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_mainTitle"))->text(), QStringLiteral("Restoring..."));
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_subTitle"))->text(), QStringLiteral("Left: "));
    QCOMPARE(find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_warning"))->text(), QStringLiteral("Keep the power on."));

    ProgressWidget classic(Title, SubTitle, Warning);
    classic.setMainTitle(QStringLiteral("Restoring..."));
    classic.setSubTitle(QStringLiteral("Left: "));
    classic.setWarning(QStringLiteral("Keep the power on."));
    QCOMPARE(find<VLabel>(&classic, QStringLiteral("ProgressWidget_mainTitle"))->text(), QStringLiteral("Restoring..."));
    QCOMPARE(find<VLabel>(&classic, QStringLiteral("ProgressWidget_subTitle"))->text(), QStringLiteral("Left: "));
    QCOMPARE(find<VLabel>(&classic, QStringLiteral("ProgressWidget_warning"))->text(), QStringLiteral("Keep the power on."));
}

void TestProgressWidget::pageLaysOutIconTitleBarTimeAndWarning()
{
    // The warning is repeated three times so it is long enough to force wrapping at the 700-pixel
    // width used below.
    ProgressWidgetV2 page(Title, SubTitle, Warning.repeated(3));
    // The 149×149 size is what identifies the icon label in the loop below. If another label had
    // the same size, the loop would keep the last one found.
    QPixmap icon(149, 149);
    icon.fill(Qt::blue);
    page.setIcon(icon);
    page.setRemainTime(61);
    page.setProgress(50);
    // The page is resized to 700×600, and the next check confirms that its layout keeps the height
    // at 600.
    page.resize(700, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(page.height(), 600);
    VLabel *iconLabel = nullptr;
    for (VLabel *label : page.findChildren<VLabel *>()) {
        if (label->size() == QSize(149, 149))
            iconLabel = label;
    }
    QVERIFY(iconLabel);
    QCOMPARE(iconLabel->pixmap().size(), QSize(149, 149));
    // The icon's top edge and the bar's size are fixed pixel values. Changing the page's margins
    // or spacing will change them.
    QCOMPARE(iconLabel->geometry().top(), 84);
    auto *bar = find<QProgressBar>(&page, QStringLiteral("ProgressWidgetV2_progressBar"));
    QCOMPARE(bar->size(), QSize(280, 8));
    // page.width() / 2 uses integer division, so the bar's centre is allowed to be one pixel off.
    QVERIFY(qAbs(bar->geometry().center().x() - page.width() / 2) <= 1);
    auto *title = find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_mainTitle"));
    auto *time = find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_remainTime"));
    auto *warning = find<VLabel>(&page, QStringLiteral("ProgressWidgetV2_warning"));
    // These four checks fix the vertical order: icon, title, bar, time, then warning, with no
    // overlap.
    QVERIFY(iconLabel->geometry().bottom() < title->geometry().top());
    QVERIFY(title->geometry().bottom() < bar->geometry().top());
    QVERIFY(bar->geometry().bottom() < time->geometry().top());
    QVERIFY(time->geometry().bottom() < warning->geometry().top());
    // A long warning wraps and stays centred.
    QVERIFY(warning->wordWrap());
    // Being taller than two lines of text shows that the warning really wrapped, not just that
    // word wrap is enabled.
    QVERIFY(warning->height() > 2 * warning->fontMetrics().height());
    QCOMPARE(warning->alignment(), Qt::AlignCenter);
    // QRect::bottom() is top + height - 1, so the trailing - 1 makes this the exact number of
    // pixels below the warning. That gap is expected to be 60.
    QCOMPARE(page.height() - warning->geometry().bottom() - 1, 50 + 10);
}

// The classic page's water indicator is 98×98 and starts at 0 with its text visible. The page's
// setValue, start and stop are expected to reach it directly.
void TestProgressWidget::waterProgressShowsTheValueAndRuns()
{
    ProgressWidget classic(Title, SubTitle, Warning);
    auto *water = find<VWaterProgress>(&classic, QStringLiteral("ProgressWidget_VWaterProgress"));
    QCOMPARE(water->size(), QSize(98, 98));
    QCOMPARE(water->value(), 0);
    QVERIFY(water->isTextVisible());

    classic.setValue(37);
    QCOMPARE(water->value(), 37);
    classic.start();
    QVERIFY(water->isPlaying());
    classic.stop();
    QVERIFY(!water->isPlaying());
}

VEKTA_TEST_MAIN(TestProgressWidget)
#include "tst_progresswidget.moc"
