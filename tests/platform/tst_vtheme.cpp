/*
 * Exercises the toolkit's theme helper, palette helper and font size manager under the toolkit's
 * application object. Switching between the light and dark themes must signal once per real change
 * and recolour widgets. A foreign application palette is followed unless a theme has been forced.
 * Colour types set on one widget survive theme changes. Font sizes bound to widgets track the
 * application font, and cleanup returns the theme to its detected state between tests.
 */
#include "vektatestmain.h"

#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vpalettehelper.h"
#include "vtiplabel.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VTipLabel;

namespace {

// A shortcut for the theme helper's single instance, which every test shares and which cleanup
// resets.
VGuiApplicationHelper *theme()
{
    return VGuiApplicationHelper::instance();
}

// Whether any pixel of @p widget, as it paints itself, is close to @p color.
bool paintsColor(QWidget *widget, const QColor &color)
{
    // grab() renders the widget as it would paint itself. Each channel must be within 40 of the
    // colour, so antialiased text still counts as that colour.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) < 40 && qAbs(pixel.green() - color.green()) < 40
                && qAbs(pixel.blue() - color.blue()) < 40)
                return true;
        }
    }
    return false;
}

// Hears of a second start the way the program's windows do: connected by
// signature text to a slot without arguments.
class StartListener : public QObject
{
    Q_OBJECT

public:
    // Counts how many times the slot ran.
    int heard = 0;

public Q_SLOTS:
    // The slot takes no arguments, so a string-based connect from the two-argument signal is still
    // accepted.
    void onNewProcessInstance() { ++heard; }
};

} // namespace

class TestVTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void startsFromTheApplicationPalette();
    void newProcessInstanceConnectsBySignature();
    void switchingSignalsOnceAndRecolours();
    void foreignPaletteIsFollowedUnlessForced_data();
    void foreignPaletteIsFollowedUnlessForced();
    void applicationPaletteCarriesTheThemesColourTypes();
    void tipLabelShowsItsOwnTipColourAcrossThemes();
    void widgetPaletteKeepsOnlyTheTypesSetOnIt();
    void bindingChangesOnlyThePixelSize_data();
    void bindingChangesOnlyThePixelSize();
    void sizesFollowTheApplicationFont();
    void destroyedAndUnboundWidgetsAreForgotten();
};

void TestVTheme::cleanup()
{
    // The theme is set to light first so the light palette is back in place. Setting UnknownType
    // afterwards drops any forced theme, so the next test starts in detected mode, which the
    // "detected" row of foreignPaletteIsFollowedUnlessForced relies on.
    theme()->setThemeType(VGuiApplicationHelper::LightType);
    theme()->setThemeType(VGuiApplicationHelper::UnknownType);
}

void TestVTheme::startsFromTheApplicationPalette()
{
    // The offscreen platform's palette is light, and the application object
    // installed the light theme's palette.
    QCOMPARE(theme()->themeType(), VGuiApplicationHelper::LightType);
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             VGuiApplicationHelper::standardPalette(VGuiApplicationHelper::LightType)
                 .color(QPalette::Window));
}

void TestVTheme::newProcessInstanceConnectsBySignature()
{
    StartListener listener;
    // The connection uses the SIGNAL and SLOT text macros, so it only succeeds if the signal's
    // declared signature matches this text.
    QVERIFY(QObject::connect(theme(), SIGNAL(newProcessInstance(qint64, const QStringList &)),
                             &listener, SLOT(onNewProcessInstance())));
    // The pid and arguments only need to reach the signal; the listener ignores them.
    Q_EMIT theme()->newProcessInstance(4242, {QStringLiteral("yra-recovery-gui")});
    QCOMPARE(listener.heard, 1);
}

void TestVTheme::switchingSignalsOnceAndRecolours()
{
    QLabel label(QStringLiteral("text"));
    label.show();
    // The spy is created after the label is shown, so only the switches below are counted.
    QSignalSpy changed(theme(), &VGuiApplicationHelper::themeTypeChanged);

    theme()->setThemeType(VGuiApplicationHelper::DarkType);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).value<VGuiApplicationHelper::ColorType>(),
             VGuiApplicationHelper::DarkType);
    QCOMPARE(theme()->themeType(), VGuiApplicationHelper::DarkType);
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
    // In the dark theme the label's text colour becomes light, so the recolouring reaches existing
    // widgets.
    QVERIFY(label.palette().color(QPalette::WindowText).lightness() > 128);

    // Setting the theme it already has must not emit again, so the count stays at 1.
    theme()->setThemeType(VGuiApplicationHelper::DarkType);
    QCOMPARE(changed.count(), 1);

    theme()->setThemeType(VGuiApplicationHelper::LightType);
    QCOMPARE(changed.count(), 2);
    QVERIFY(label.palette().color(QPalette::WindowText).lightness() < 128);
}

void TestVTheme::foreignPaletteIsFollowedUnlessForced_data()
{
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("emissions");
    QTest::newRow("detected") << false << 1;
    QTest::newRow("forced") << true << 0;
}

void TestVTheme::foreignPaletteIsFollowedUnlessForced()
{
    QFETCH(bool, forced);
    QFETCH(int, emissions);
    // Forcing the light theme stops the helper from following later application palettes.
    if (forced)
        theme()->setThemeType(VGuiApplicationHelper::LightType);
    QSignalSpy changed(theme(), &VGuiApplicationHelper::themeTypeChanged);
    QPalette grey = QApplication::palette();
    // A Window grey of 127 has lightness 127, which is below 128, so in detected mode the theme
    // turns dark and emits once.
    grey.setColor(QPalette::Window, QColor(127, 127, 127));
    QApplication::setPalette(grey);
    QCOMPARE(changed.count(), emissions);
    QCOMPARE(theme()->themeType(),
             forced ? VGuiApplicationHelper::LightType : VGuiApplicationHelper::DarkType);

    // Lightness 128 is light: never anything but light or dark.
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    QApplication::setPalette(grey);
    QCOMPARE(theme()->themeType(), VGuiApplicationHelper::LightType);
    // Restores the standard light palette so later tests start from it.
    QApplication::setPalette(VGuiApplicationHelper::standardPalette(VGuiApplicationHelper::LightType));
}

void TestVTheme::applicationPaletteCarriesTheThemesColourTypes()
{
    const QList<VPalette::ColorType> types = {VPalette::ItemBackground, VPalette::TipText,
                                              VPalette::LivelyText, VPalette::FrameBorder,
                                              VPalette::PlaceholderColor, VPalette::StrongBackground};
    // The light palette is copied before switching, so the two copies can be compared afterwards.
    const VPalette light = theme()->applicationPalette();
    theme()->setThemeType(VGuiApplicationHelper::DarkType);
    const VPalette dark = theme()->applicationPalette();
    for (const VPalette::ColorType type : types) {
        QVERIFY(light.color(type).isValid());
        QVERIFY(dark.color(type).isValid());
        // Each listed colour type must be valid and must differ between the light and dark themes.
        QVERIFY(light.color(type) != dark.color(type));
    }
    // In the dark theme, LivelyText reuses the Highlight colour.
    QCOMPARE(dark.color(VPalette::LivelyText), dark.color(QPalette::Highlight));
    QCOMPARE(dark.color(QPalette::BrightText), QColor(Qt::white));
    QCOMPARE(light.color(QPalette::BrightText), QColor(Qt::black));
}

void TestVTheme::tipLabelShowsItsOwnTipColourAcrossThemes()
{
    VTipLabel tip(QStringLiteral("Insufficient disk space on the device"));
    QFont font = tip.font();
    // A large, heavy font gives the text enough pixels for paintsColor to find its colour.
    font.setPixelSize(24);
    font.setWeight(QFont::Black);
    tip.setFont(font);
    tip.show();
    // The default tip colour is not red, so the later red checks prove that the palette change
    // took effect.
    QVERIFY(!paintsColor(&tip, Qt::red));

    // The tip colour is changed through the palette helper, not through QWidget::setPalette.
    VPalette palette = VPaletteHelper::instance()->palette(&tip);
    palette.setBrush(VPalette::TipText, Qt::red);
    VPaletteHelper::instance()->setPalette(&tip, palette);
    QVERIFY(paintsColor(&tip, Qt::red));

    theme()->setThemeType(VGuiApplicationHelper::DarkType);
    // The red colour type set on the widget survives the switch to the dark theme.
    QVERIFY(paintsColor(&tip, Qt::red));

    // A style sheet on the label wins over its colour type.
    tip.setStyleSheet(QStringLiteral("QLabel {color: #0000ff;}"));
    QVERIFY(paintsColor(&tip, Qt::blue));
    QVERIFY(!paintsColor(&tip, Qt::red));
}

void TestVTheme::widgetPaletteKeepsOnlyTheTypesSetOnIt()
{
    QLabel label;
    VPalette palette = VPaletteHelper::instance()->palette(&label);
    palette.setColor(VPalette::TipText, Qt::red);
    VPaletteHelper::instance()->setPalette(&label, palette);
    // Only colour types changed: the widget keeps following the theme.
    QVERIFY(!label.testAttribute(Qt::WA_SetPalette));

    theme()->setThemeType(VGuiApplicationHelper::DarkType);
    // After the theme switch, TipText stays at the widget's own red, while the other types follow
    // the new application palette.
    const VPalette now = VPaletteHelper::instance()->palette(&label);
    QCOMPARE(now.color(VPalette::TipText), QColor(Qt::red));
    QCOMPARE(now.color(VPalette::ItemBackground),
             theme()->applicationPalette().color(VPalette::ItemBackground));
    QCOMPARE(now.color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

void TestVTheme::bindingChangesOnlyThePixelSize_data()
{
    QTest::addColumn<int>("weight");
    QTest::newRow("light") << int(QFont::Light);
    QTest::newRow("medium") << int(QFont::Medium);
    QTest::newRow("bold") << int(QFont::Bold);
}

void TestVTheme::bindingChangesOnlyThePixelSize()
{
    QFETCH(int, weight);
    const QFont appFont = QApplication::font();
    VFontSizeManager *sizes = VFontSizeManager::instance();
    QLabel label;
    QFont font = label.font();
    font.setWeight(QFont::Weight(weight));
    font.setItalic(true);
    font.setPixelSize(17);
    label.setFont(font);

    // Binding replaces only the pixel size; the weight, italic style and the earlier 17 px font
    // must not leak into the other attributes.
    sizes->bind(&label, VFontSizeManager::T4);
    QCOMPARE(label.font().pixelSize(), sizes->fontPixelSize(VFontSizeManager::T4));
    QCOMPARE(label.font().weight(), QFont::Weight(weight));
    QVERIFY(label.font().italic());

    // Weights set after binding stay too when the system font size changes.
    font = label.font();
    font.setWeight(QFont::DemiBold);
    label.setFont(font);
    QFont bigger = appFont;
    // Doubling the application font size makes the T4 size grow past the label's original 17 px.
    bigger.setPixelSize(QFontInfo(appFont).pixelSize() * 2);
    QApplication::setFont(bigger);
    QCOMPARE(label.font().pixelSize(), sizes->fontPixelSize(VFontSizeManager::T4));
    QVERIFY(label.font().pixelSize() > 17);
    // A weight set after binding is kept when the size is reapplied.
    QCOMPARE(label.font().weight(), QFont::DemiBold);
    // Restores the application font so later tests see the default sizes.
    QApplication::setFont(appFont);
}

void TestVTheme::sizesFollowTheApplicationFont()
{
    const QFont appFont = QApplication::font();
    VFontSizeManager *sizes = VFontSizeManager::instance();
    QFont fourteen = appFont;
    fourteen.setPixelSize(14);
    QApplication::setFont(fourteen);
    // With a 14 px application font, T6 equals 14 and the other levels sit around it.
    // expected.at(type - 1) works because T1 has the value 1.
    const QList<int> expected = {28, 24, 20, 18, 15, 14, 12, 11, 10, 9};
    for (int type = VFontSizeManager::T1; type <= VFontSizeManager::T10; ++type)
        QCOMPARE(sizes->fontPixelSize(VFontSizeManager::SizeType(type)), expected.at(type - 1));
    QFont twentyEight = appFont;
    twentyEight.setPixelSize(28);
    QApplication::setFont(twentyEight);
    QCOMPARE(sizes->fontPixelSize(VFontSizeManager::T6), 28);
    // The levels scale with the base size: at 28 px, T6 is 28 and T3 is 40, which is 20 scaled by
    // 28/14.
    QCOMPARE(sizes->fontPixelSize(VFontSizeManager::T3), 40);
    QApplication::setFont(appFont);
}

void TestVTheme::destroyedAndUnboundWidgetsAreForgotten()
{
    const QFont appFont = QApplication::font();
    VFontSizeManager *sizes = VFontSizeManager::instance();
    auto *gone = new QLabel;
    sizes->bind(gone, VFontSizeManager::T5);
    // The widget is deleted while still bound, so the next font change must not touch it.
    delete gone;
    QLabel unbound;
    sizes->bind(&unbound, VFontSizeManager::T5);
    // After unbinding, the label keeps the size it had, even across an application font change.
    sizes->unbind(&unbound);
    const int before = unbound.font().pixelSize();

    QFont bigger = appFont;
    bigger.setPixelSize(QFontInfo(appFont).pixelSize() + 6);
    QApplication::setFont(bigger);
    // The +6 px application font must leave the unbound label's size unchanged.
    QCOMPARE(unbound.font().pixelSize(), before);
    QApplication::setFont(appFont);
}

VEKTA_TEST_MAIN(TestVTheme)
#include "tst_vtheme.moc"
