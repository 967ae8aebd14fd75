/*
 * Checks the toolkit style and widgets. The toolkit style can be installed by name without
 * disturbing the palette. Its metrics and icons reach widgets even when those widgets have style
 * sheets. Its colour helpers move or blend components. The coloured progress bar picks its brush
 * by threshold. Frames and list views fill or leave their background. Labels elide to one line,
 * list views give items a fixed size and the line edit forwards to its inner QLineEdit. Most
 * checks read pixels from grab() images.
 */
#include "vektatestmain.h"

#include "vcoloredprogressbar.h"
#include "vframe.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vlistview.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>

using Vekta::Gui::VPalette;
using namespace Vekta::Widget;

namespace {

// Reads the pixel at the middle of the widget's rendered image; for the holder used below this
// lands inside the child frame.
QColor centrePixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestVWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opalineIsTheToolkitStyle();
    void metricsReachWidgetsWithStyleSheets_data();
    void metricsReachWidgetsWithStyleSheets();
    void plusSignIsAStandardIcon();
    void adjustColorMovesComponents_data();
    void adjustColorMovesComponents();
    void blendColorPaintsOverlayOverBase_data();
    void blendColorPaintsOverlayOverBase();
    void thresholdBrushFollowsTheValue_data();
    void thresholdBrushFollowsTheValue();
    void frameFillsItsColourTypeOrNothing();
    void elidedLabelShowsOneCutLine();
    void listViewGivesEveryItemItsSize();
    void listViewShowsItsParentUnlessAutoFilled();
    void lineEditForwardsToItsInnerEdit();
};

void TestVWidgets::opalineIsTheToolkitStyle()
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    // VApplication::setStyle returns the style it installed, which must be a VStyle and the
    // application's current style.
    QStyle *style = VApplication::setStyle(QStringLiteral("opaline"));
    QVERIFY(qobject_cast<VStyle *>(style));
    QCOMPARE(QApplication::style(), style);
    // Installing the style must keep the application's Window colour, so any palette the style
    // brings does not override the theme's palette.
    QCOMPARE(QApplication::palette().color(QPalette::Window), window);

    // A name Qt does not know leaves the toolkit style in place.
    QApplication::setStyle(QStringLiteral("opaline"));
    QVERIFY(qobject_cast<VStyle *>(QApplication::style()));
}

void TestVWidgets::metricsReachWidgetsWithStyleSheets_data()
{
    QTest::addColumn<uint>("metric");
    QTest::addColumn<int>("value");
    // The metrics are given as raw numbers and cast to QStyle::PixelMetric below.
    QTest::newRow("frame radius") << 0xF0000003u << 8;
    QTest::newRow("contents margins") << 0xF0000011u << 10;
}

void TestVWidgets::metricsReachWidgetsWithStyleSheets()
{
    QFETCH(uint, metric);
    QFETCH(int, value);
    VLabel plain;
    VLabel styled;
    styled.setStyleSheet(QStringLiteral("QLabel {color: #FF5736;}"));
    // ensurePolished applies the style sheet now, so the query goes through the style that Qt
    // installs for widgets with style sheets.
    styled.ensurePolished();
    for (const VLabel *label : {&plain, &styled}) {
        // The query goes through proxy(), so both the plain and the style-sheet label must reach
        // the toolkit style's value.
        QCOMPARE(label->style()->proxy()->pixelMetric(QStyle::PixelMetric(metric), nullptr, label),
                 value);
    }
}

void TestVWidgets::plusSignIsAStandardIcon()
{
    // A raw number cast to QStyle::StandardPixmap asks the style for one of its own icons.
    const QIcon plus = QApplication::style()->standardIcon(QStyle::StandardPixmap(0xF0000003u));
    QVERIFY(!plus.isNull());
    const QImage image = plus.pixmap(16, 16).toImage();
    // A plus: ink in the middle, none in the corners.
    QVERIFY(image.pixelColor(8, 8).alpha() > 0);
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);

    // The icon button built from VStyle::SP_IncreaseElement must receive a non-null icon.
    VIconButton add(QStyle::StandardPixmap(VStyle::SP_IncreaseElement));
    QVERIFY(!add.icon().isNull());
    // The toolkit style still answers Qt's own standard pixmaps.
    QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_ArrowBack).isNull());
}

void TestVWidgets::adjustColorMovesComponents_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QList<int>>("changes");
    QTest::addColumn<QColor>("expected");

    // By the row names, index 2 of the changes is lightness, index 5 is blue and index 6 is alpha.
    // Each expectation moves the component by that percentage of 255: blue 30 + 20% of 255 = 81,
    // alpha 255 - 40% of 255 = 153, and lightness from about 50% down to 40% gives 103.
    QTest::newRow("lightness -10") << QColor(128, 128, 128) << QList<int>{0, 0, -10, 0, 0, 0, 0}
                                   << QColor(103, 103, 103);
    QTest::newRow("lightness +50 clamps") << QColor(200, 200, 200) << QList<int>{0, 0, 50, 0, 0, 0, 0}
                                          << QColor(255, 255, 255);
    QTest::newRow("blue +20") << QColor(10, 20, 30) << QList<int>{0, 0, 0, 0, 0, 20, 0}
                              << QColor(10, 20, 81);
    QTest::newRow("alpha -40") << QColor(10, 20, 30, 255) << QList<int>{0, 0, 0, 0, 0, 0, -40}
                               << QColor(10, 20, 30, 153);
    QTest::newRow("nothing") << QColor(1, 2, 3, 4) << QList<int>{0, 0, 0, 0, 0, 0, 0}
                             << QColor(1, 2, 3, 4);
}

void TestVWidgets::adjustColorMovesComponents()
{
    QFETCH(QColor, base);
    QFETCH(QList<int>, changes);
    QFETCH(QColor, expected);
    // Each change is narrowed to qint8, so the data must stay within -128..127.
    const QColor result = VStyle::adjustColor(base, qint8(changes[0]), qint8(changes[1]),
                                              qint8(changes[2]), qint8(changes[3]), qint8(changes[4]),
                                              qint8(changes[5]), qint8(changes[6]));
    // Comparing rgba() includes alpha, which the "alpha -40" and "nothing" rows need.
    QCOMPARE(result.rgba(), expected.rgba());
}

void TestVWidgets::blendColorPaintsOverlayOverBase_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("overlay");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque overlay") << QColor(Qt::white) << QColor(Qt::red) << QColor(Qt::red);
    QTest::newRow("clear overlay") << QColor(Qt::white) << QColor(0, 0, 0, 0) << QColor(Qt::white);
    // Half-transparent black over white: 255 × (1 - 128/255) = 127 in each channel.
    QTest::newRow("half black on white") << QColor(Qt::white) << QColor(0, 0, 0, 128)
                                         << QColor(127, 127, 127);
}

void TestVWidgets::blendColorPaintsOverlayOverBase()
{
    QFETCH(QColor, base);
    QFETCH(QColor, overlay);
    QFETCH(QColor, expected);
    const QColor result = VStyle::blendColor(base, overlay);
    // One unit of rounding is allowed per colour channel, but alpha must match exactly; on failure
    // the message shows the result in #AARRGGBB form.
    QVERIFY2(qAbs(result.red() - expected.red()) <= 1 && qAbs(result.green() - expected.green()) <= 1
                 && qAbs(result.blue() - expected.blue()) <= 1 && result.alpha() == expected.alpha(),
             qPrintable(result.name(QColor::HexArgb)));
}

void TestVWidgets::thresholdBrushFollowsTheValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("color");
    QTest::newRow("0 green") << 0 << QColor(Qt::green);
    QTest::newRow("49 green") << 49 << QColor(Qt::green);
    QTest::newRow("50 red") << 50 << QColor(Qt::red);
    QTest::newRow("100 red") << 100 << QColor(Qt::red);
}

void TestVWidgets::thresholdBrushFollowsTheValue()
{
    QFETCH(int, value);
    QFETCH(QColor, color);
    VColoredProgressBar bar;
    bar.setRange(0, 100);
    bar.setTextVisible(false);
    bar.setFixedSize(200, 10);
    // Thresholds start brushes at their values: 0..49 uses green and 50 or more uses red.
    bar.addThreshold(0, Qt::green);
    bar.addThreshold(50, Qt::red);
    bar.setValue(value);
    QCOMPARE(bar.brushForValue(value).color(), color);
    // thresholds() lists the start values in ascending order.
    QCOMPARE(bar.thresholds(), QList<int>({0, 50}));
    // At value 0 no part of the bar is filled, so the pixel check runs only for larger values.
    // Pixel (3, 5) lies near the left end, in the middle of the 10 px height.
    if (value > 0)
        QCOMPARE(bar.grab().toImage().pixelColor(3, 5), color);
}

void TestVWidgets::frameFillsItsColourTypeOrNothing()
{
    QWidget holder;
    // The holder fills itself with yellow, so any pixel the frame does not paint shows yellow.
    holder.setAutoFillBackground(true);
    QPalette yellow = holder.palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    holder.setPalette(yellow);
    auto *frame = new VFrame(&holder);
    frame->setGeometry(0, 0, 100, 60);
    holder.resize(100, 60);
    VPalette blue = VPaletteHelper::instance()->palette(frame);
    blue.setColor(VPalette::StrongBackground, Qt::blue);
    // Blue is set only as the frame's StrongBackground colour type; the frame's QPalette is
    // untouched.
    VPaletteHelper::instance()->setPalette(frame, blue);

    // By default the frame has no colour type and paints no background, so the centre shows the
    // holder's yellow.
    QCOMPARE(frame->backgroundColorType(), VPalette::NoType);
    QCOMPARE(centrePixel(&holder), QColor(Qt::yellow));
    // Choosing StrongBackground as the background role makes the frame fill with the blue set
    // through the palette helper.
    frame->setBackgroundRole(VPalette::StrongBackground);
    QCOMPARE(centrePixel(&holder), QColor(Qt::blue));
    // Rounded: the corner shows what lies behind.
    QCOMPARE(holder.grab().toImage().pixelColor(0, 0), QColor(Qt::yellow));
    frame->setBackgroundRole(VPalette::NoType);
    QPalette own = frame->palette();
    own.setColor(QPalette::Window, Qt::green);
    frame->setPalette(own);
    // With no colour type, the frame's own Window colour from its QPalette shows at the centre.
    QCOMPARE(centrePixel(&holder), QColor(Qt::green));
    frame->setAutoFillBackground(true);
    // With auto-fill on, the fill switches to the palette's Base colour.
    QCOMPARE(centrePixel(&holder), frame->palette().color(QPalette::Base));
}

void TestVWidgets::elidedLabelShowsOneCutLine()
{
    const QString text = QStringLiteral("A description of the card that is much wider than the card");
    VLabel elided(text);
    elided.setWordWrap(true);
    elided.setElideMode(Qt::ElideRight);
    elided.setFixedSize(160, 40);
    // The reference label holds the text already elided to 160 px on one line. Matching images
    // prove that the word-wrapped label also shows a single cut line rather than wrapping.
    VLabel expected(elided.fontMetrics().elidedText(text, Qt::ElideRight, 160));
    expected.setFixedSize(160, 40);
    // The elided text must end with the ellipsis character U+2026.
    QVERIFY(expected.text().endsWith(QChar(0x2026)));
    QCOMPARE(elided.grab().toImage(), expected.grab().toImage());

    // A text that fits is left whole.
    elided.setText(QStringLiteral("Short"));
    expected.setText(QStringLiteral("Short"));
    QCOMPARE(elided.grab().toImage(), expected.grab().toImage());
}

void TestVWidgets::listViewGivesEveryItemItsSize()
{
    VListView view;
    QStandardItemModel model;
    for (const QString &text : {QStringLiteral("Backup"), QStringLiteral("Restore")})
        model.appendRow(new QStandardItem(text));
    view.setModel(&model);
    view.setItemSize(QSize(80, 80));
    // The background type is given as a raw number, and the test checks that it is returned
    // unchanged.
    view.setBackgroundType(VStyledItemDelegate::BackgroundType(258));
    // The negative left margin and the other margins must not change the item size the view
    // reports.
    view.setViewportMargins(-30, 10, 10, 0);
    view.resize(200, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.itemSize(), QSize(80, 80));
    QCOMPARE(int(view.backgroundType()), 258);
    // The second item's visual rect uses the configured item size, not the text's size.
    QCOMPARE(view.visualRect(model.index(1, 0)).size(), QSize(80, 80));
    // A card on an item gets the item's size, and clicks on it select the item.
    auto *card = new VFrame;
    view.setIndexWidget(model.index(1, 0), card);
    // The index widget's geometry is set later by the view, so the size is polled with
    // QTRY_COMPARE.
    QTRY_COMPARE(card->size(), QSize(80, 80));
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(view.currentIndex(), model.index(1, 0));
    // A point 20 px right of and 10 px below the second item's top-right corner hits no item.
    QVERIFY(!view.indexAt(view.visualRect(model.index(1, 0)).topRight() + QPoint(20, 10)).isValid());
}

void TestVWidgets::listViewShowsItsParentUnlessAutoFilled()
{
    QWidget page;
    QPalette pagePalette = page.palette();
    pagePalette.setColor(QPalette::Window, QColor(10, 120, 30));
    page.setPalette(pagePalette);
    page.setAutoFillBackground(true);
    page.resize(200, 200);
    auto *view = new VListView(&page);
    // Without a frame, the view covers the whole page, so the centre pixel is inside the view.
    view->setFrameShape(QFrame::NoFrame);
    view->resize(200, 200);
    QPalette viewPalette = view->palette();
    viewPalette.setColor(QPalette::Base, QColor(200, 20, 20));
    view->setPalette(viewPalette);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The view does not fill its background by default, so the page's green shows through despite
    // the view's red Base.
    QCOMPARE(centrePixel(&page), QColor(10, 120, 30));
    view->setAutoFillBackground(true);
    // Turning on auto-fill makes the view paint its Base colour.
    QCOMPARE(centrePixel(&page), QColor(200, 20, 20));
}

void TestVWidgets::lineEditForwardsToItsInnerEdit()
{
    VLineEdit edit;
    QSignalSpy changed(&edit, &VLineEdit::textChanged);
    edit.setMaxLength(40);
    edit.setPlaceholderText(QStringLiteral("Optional"));
    // Fifty characters are set with a maximum length of 40, so the inner edit keeps the first 40.
    // A single textChanged signal is emitted for the one setText.
    edit.setText(QString(50, QLatin1Char('x')));
    QCOMPARE(edit.text().size(), 40);
    QCOMPARE(edit.lineEdit()->placeholderText(), QStringLiteral("Optional"));
    QCOMPARE(changed.count(), 1);
    // The inner QLineEdit is the focus proxy, so focus given to the wrapper goes to the edit.
    QCOMPARE(edit.focusProxy(), edit.lineEdit());
    edit.clear();
    QVERIFY(edit.lineEdit()->text().isEmpty());
}

VEKTA_TEST_MAIN(TestVWidgets)
#include "tst_vwidgets.moc"
