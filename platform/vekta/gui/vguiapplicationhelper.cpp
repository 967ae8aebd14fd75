/*
 * Keeps the application's light or dark theme type and the palettes that belong to it. The
 * constructor takes a forced type from the environment or detects one from the application
 * palette. setThemeType() and the event filter both lead into updateType(), which installs the
 * matching palette and emits the signal. m_forced decides whether palette changes made elsewhere
 * are followed, and m_applying lets the filter tell the helper's own installs from those of
 * others. standardPalette() builds every palette from lightColors() or darkColors().
 */
#include "vguiapplicationhelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

namespace Vekta {
namespace Gui {

namespace {

// Calm, neutral colours with one blue accent; text keeps a contrast of
// at least 7:1 against its background in both themes.
struct ThemeColors {
    // lightColors() and darkColors() fill this struct by aggregate initialisation, so their values
    // must stay in exactly this field order; inserting a field shifts every later colour.
    QColor window, windowText, base, alternateBase, text, button, buttonText;
    QColor highlight, highlightedText, brightText, placeholder, disabledText;
    QColor itemBackground, tipText, frameBorder, strongBackground, shadow;
};

ThemeColors lightColors()
{
    return {QColor(0xf5, 0xf6, 0xf8), QColor(0x1f, 0x23, 0x29), QColor(0xff, 0xff, 0xff),
            QColor(0xf0, 0xf2, 0xf5), QColor(0x1f, 0x23, 0x29), QColor(0xfd, 0xfd, 0xfe),
            QColor(0x1f, 0x23, 0x29), QColor(0x25, 0x63, 0xeb), QColor(0xff, 0xff, 0xff),
            QColor(0x00, 0x00, 0x00), QColor(0x86, 0x8c, 0x95), QColor(0xa3, 0xa8, 0xb0),
            QColor(0, 0, 0, 13), QColor(0x5f, 0x66, 0x70), QColor(0, 0, 0, 26),
            QColor(0, 0, 0, 31), QColor(0, 0, 0, 40)};
}

ThemeColors darkColors()
{
    return {QColor(0x1c, 0x1d, 0x20), QColor(0xe6, 0xe8, 0xeb), QColor(0x25, 0x27, 0x2b),
            QColor(0x2b, 0x2d, 0x32), QColor(0xe6, 0xe8, 0xeb), QColor(0x30, 0x33, 0x38),
            QColor(0xe6, 0xe8, 0xeb), QColor(0x3b, 0x7c, 0xf5), QColor(0xff, 0xff, 0xff),
            QColor(0xff, 0xff, 0xff), QColor(0x80, 0x86, 0x8f), QColor(0x6b, 0x70, 0x78),
            QColor(255, 255, 255, 15), QColor(0xa4, 0xaa, 0xb3), QColor(255, 255, 255, 26),
            QColor(255, 255, 255, 31), QColor(0, 0, 0, 90)};
}

// qEnvironmentVariableIntValue() gives 0 for an unset or non-numeric variable, so only "1" and "2"
// map to LightType and DarkType; anything else, such as "3", leaves the type to detection.
VGuiApplicationHelper::ColorType typeFromEnvironment()
{
    const int value = qEnvironmentVariableIntValue("YRA_THEME_TYPE");
    return value == 1 || value == 2 ? VGuiApplicationHelper::ColorType(value)
                                    : VGuiApplicationHelper::UnknownType;
}

} // namespace

VGuiApplicationHelper::VGuiApplicationHelper(QObject *parent)
    : QObject(parent)
    , m_forced(typeFromEnvironment())
{
    m_type = m_forced != UnknownType ? m_forced : detectedType();
    // Without an application object there is no parent and so no filter, and palette changes made
    // elsewhere are then never followed.
    if (parent)
        parent->installEventFilter(this);
}

VGuiApplicationHelper *VGuiApplicationHelper::instance()
{
    // The QPointer goes null when the helper is deleted together with its application object, so a
    // later call builds a fresh helper whose parent is the application current at that time.
    static QPointer<VGuiApplicationHelper> helper;
    if (!helper)
        helper = new VGuiApplicationHelper(QCoreApplication::instance());
    return helper;
}

VGuiApplicationHelper::ColorType VGuiApplicationHelper::themeType() const
{
    return m_type;
}

void VGuiApplicationHelper::setThemeType(ColorType type)
{
    m_forced = type;
    updateType(type != UnknownType ? type : detectedType());
}

void VGuiApplicationHelper::updateType(ColorType type)
{
    if (type == m_type)
        return;
    m_type = type;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Set around the install so that eventFilter() ignores the ApplicationPaletteChange this
        // very call causes instead of re-detecting the type from the new palette.
        m_applying = true;
        QGuiApplication::setPalette(standardPalette(type));
        // Widgets take a new application palette from posted events; deliver
        // them now, so that whoever hears of the new theme sees it everywhere.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
        m_applying = false;
    }
    Q_EMIT themeTypeChanged(type);
}

VGuiApplicationHelper::ColorType VGuiApplicationHelper::detectedType() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return LightType;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? DarkType
                                                                               : LightType;
}

bool VGuiApplicationHelper::eventFilter(QObject *watched, QEvent *event)
{
    // Someone else installed a new application palette: follow it unless a
    // theme was forced.
    if (event->type() == QEvent::ApplicationPaletteChange && !m_applying
        && m_forced == UnknownType) {
        // Reached only when nothing is forced and the change came from elsewhere; the type is read
        // again from the palette just installed.
        updateType(detectedType());
    }
    return QObject::eventFilter(watched, event);
}

VPalette VGuiApplicationHelper::applicationPalette() const
{
    // QGuiApplication::palette() becomes a VPalette with no colour types set, so resolvedTypes()
    // takes every colour type from the current theme's standard palette; without a GUI application
    // the Qt roles stay at their defaults.
    const VPalette app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? VPalette(QGuiApplication::palette())
        : VPalette();
    return app.resolvedTypes(standardPalette(m_type));
}

VPalette VGuiApplicationHelper::standardPalette(ColorType type)
{
    // Any type other than DarkType, UnknownType included, gets the light colours.
    const ThemeColors c = type == DarkType ? darkColors() : lightColors();
    VPalette p;
    p.setColor(QPalette::All, QPalette::Window, c.window);
    p.setColor(QPalette::All, QPalette::WindowText, c.windowText);
    p.setColor(QPalette::All, QPalette::Base, c.base);
    p.setColor(QPalette::All, QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::All, QPalette::Text, c.text);
    p.setColor(QPalette::All, QPalette::Button, c.button);
    p.setColor(QPalette::All, QPalette::ButtonText, c.buttonText);
    p.setColor(QPalette::All, QPalette::Highlight, c.highlight);
    p.setColor(QPalette::All, QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::All, QPalette::BrightText, c.brightText);
    p.setColor(QPalette::All, QPalette::PlaceholderText, c.placeholder);
    p.setColor(QPalette::All, QPalette::Link, c.highlight);
    p.setColor(QPalette::All, QPalette::LinkVisited, c.highlight.darker(120));
    p.setColor(QPalette::All, QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::All, QPalette::ToolTipText, c.text);
    // The bevel roles are shades of the button colour, so they follow it; lighter(115) raises its
    // brightness to 115%, darker(160) divides it by 1.6.
    p.setColor(QPalette::All, QPalette::Light, c.button.lighter(115));
    p.setColor(QPalette::All, QPalette::Midlight, c.button.darker(105));
    p.setColor(QPalette::All, QPalette::Mid, c.button.darker(125));
    p.setColor(QPalette::All, QPalette::Dark, c.button.darker(160));
    p.setColor(QPalette::All, QPalette::Shadow, c.shadow);
    p.setColor(QPalette::Inactive, QPalette::Highlight, c.highlight);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    // These calls come after the All calls, so they override only the Disabled group: disabled
    // text roles and the disabled highlight share one muted colour.
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.disabledText);

    // VPalette's own overloads set all three groups and mark each colour type as set, so
    // resolvedTypes() on this palette keeps these values.
    p.setColor(VPalette::ItemBackground, c.itemBackground);
    p.setColor(VPalette::TipText, c.tipText);
    p.setColor(VPalette::LivelyText, c.highlight);
    p.setColor(VPalette::FrameBorder, c.frameBorder);
    p.setColor(VPalette::PlaceholderColor, c.placeholder);
    p.setColor(VPalette::StrongBackground, c.strongBackground);
    p.setColor(QPalette::Disabled, VPalette::TipText, c.disabledText);
    return p;
}

} // namespace Gui
} // namespace Vekta
