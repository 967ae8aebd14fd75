/*
 * Builds the toolkit style on Fusion through QProxyStyle. It overrides a few metrics, one hint and
 * several standard icons, and paints command buttons, line-edit panels and progress bars itself;
 * everything it does not match goes to Fusion. Each custom shape goes through drawRoundedPanel,
 * coloured from the option's palette, often the text colour at low alpha or mixed with blendColor.
 * The static helpers also serve other widgets.
 */
#include "vstyle.h"

#include "vglyphiconengine.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>
#include <QWidget>

namespace Vekta {
namespace Widget {

namespace {

constexpr int FrameRadius = 8;
constexpr int ContentsMargin = 10;
// Corner radius of buttons, line edits and flat-button highlights, smaller than the cards'
// FrameRadius.
constexpr int ControlRadius = 6;

int clampComponent(int value, int maximum)
{
    return qBound(0, value, maximum);
}

} // namespace

VStyle::VStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("opaline"));
}

int VStyle::pixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                        const QWidget *widget) const
{
    // The cast to unsigned is needed because PM_FrameRadius and PM_ContentsMargins belong to
    // VStyle::PixelMetric, not QStyle::PixelMetric; comparing as integers lets both kinds of case
    // label share one switch.
    switch (static_cast<unsigned>(metric)) {
    case PM_FrameRadius:
        return FrameRadius;
    case PM_ContentsMargins:
        return ContentsMargin;
    case QStyle::PM_ButtonMargin:
        return 8;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int VStyle::styleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *returnData) const
{
    // Zero keeps icons off the buttons of dialog button boxes.
    if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon VStyle::standardIcon(QStyle::StandardPixmap standardIcon, const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (static_cast<unsigned>(standardIcon)) {
    case SP_IncreaseElement:
        return VGlyphIconEngine::icon(VGlyphIconEngine::Plus);
    case QStyle::SP_ArrowBack:
        return VGlyphIconEngine::icon(VGlyphIconEngine::ArrowBack);
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_DockWidgetCloseButton:
        return VGlyphIconEngine::icon(VGlyphIconEngine::Close);
    case QStyle::SP_TitleBarMinButton:
        return VGlyphIconEngine::icon(VGlyphIconEngine::Minimize);
    case QStyle::SP_TitleBarMaxButton:
        return VGlyphIconEngine::icon(VGlyphIconEngine::Maximize);
    case QStyle::SP_TitleBarNormalButton:
        return VGlyphIconEngine::icon(VGlyphIconEngine::Restore);
    case QStyle::SP_TitleBarMenuButton:
        return VGlyphIconEngine::icon(VGlyphIconEngine::Menu);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

QPixmap VStyle::standardPixmap(QStyle::StandardPixmap standardPixmap, const QStyleOption *option,
                               const QWidget *widget) const
{
    // Only the custom plus sign is rendered here, from its glyph icon at the small icon size that
    // pixelMetric passes on from Fusion.
    if (static_cast<unsigned>(standardPixmap) == SP_IncreaseElement) {
        const int size = pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        return standardIcon(standardPixmap, option, widget).pixmap(size, size);
    }
    return QProxyStyle::standardPixmap(standardPixmap, option, widget);
}

void VStyle::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                           QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case QStyle::PE_PanelButtonCommand:
        drawButtonPanel(option, painter);
        return;
    case QStyle::PE_PanelLineEdit:
        // Only a framed edit, with lineWidth above 0, gets the filled, outlined panel; a frameless
        // one falls through to Fusion.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->lineWidth > 0) {
            drawLineEditPanel(option, painter, true);
            return;
        }
        break;
    case QStyle::PE_FrameLineEdit:
        drawLineEditPanel(option, painter, false);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void VStyle::drawControl(QStyle::ControlElement element, const QStyleOption *option,
                         QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case QStyle::CE_PushButtonBevel:
        // Flat buttons always return from this branch, so Fusion never draws their bevel. Enabled
        // ones get a ButtonText fill at alpha 40 when pressed or checked and 22 when only hovered;
        // idle or disabled ones get nothing.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            button && button->features.testFlag(QStyleOptionButton::Flat)) {
            // Flat buttons show a faint rounded fill only under the pointer.
            if (button->state.testFlag(QStyle::State_Enabled)
                && button->state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On)) {
                QColor fill = button->palette.color(QPalette::ButtonText);
                fill.setAlpha(button->state & (QStyle::State_Sunken | QStyle::State_On) ? 40 : 22);
                drawRoundedPanel(painter, QRectF(button->rect), fill, QColor(), ControlRadius);
            }
            return;
        }
        break;
    case QStyle::CE_ProgressBarGroove:
        drawProgressGroove(option, painter);
        return;
    case QStyle::CE_ProgressBarContents:
        drawProgressContents(option, painter);
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void VStyle::drawRoundedPanel(QPainter *painter, const QRectF &rect, const QBrush &fill,
                              const QColor &border, qreal radius)
{
    // save() and restore() leave the caller's pen, brush and hints as they were.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    painter->setBrush(fill);
    // With a border, the rect is inset by half a pixel so the 1-pixel pen falls on pixel centres
    // inside it: a 0,0 100x30 rect is stroked along 0.5 to 99.5 and 0.5 to 29.5.
    painter->drawRoundedRect(border.isValid() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect, radius, radius);
    painter->restore();
}

int VStyle::frameRadius(const QWidget *widget)
{
    const QStyle *style = widget ? widget->style() : nullptr;
    // A non-positive radius counts as unknown and gives 8. A null widget or one without a style
    // also gives 8.
    const int radius = style ? style->pixelMetric(QStyle::PixelMetric(PM_FrameRadius), nullptr, widget) : 0;
    return radius > 0 ? radius : FrameRadius;
}

QColor VStyle::frameBorderColor(const QPalette &palette)
{
    QColor border = palette.color(QPalette::WindowText);
    border.setAlpha(38);
    return border;
}

void VStyle::drawButtonPanel(const QStyleOption *option, QPainter *painter) const
{
    const QPalette &pal = option->palette;
    const bool enabled = option->state.testFlag(QStyle::State_Enabled);
    // Checked buttons count as down even when disabled; hover needs the button to be enabled.
    const bool down = option->state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hover = enabled && option->state.testFlag(QStyle::State_MouseOver);
    QColor fill = pal.color(QPalette::Button);
    const QColor text = pal.color(QPalette::ButtonText);
    if (down)
        fill = blendColor(fill, QColor(text.red(), text.green(), text.blue(), 36));
    else if (hover)
        fill = blendColor(fill, QColor(text.red(), text.green(), text.blue(), 16));

    const bool focus = option->state.testFlag(QStyle::State_HasFocus);
    drawRoundedPanel(painter, QRectF(option->rect), fill,
                     focus ? pal.color(QPalette::Highlight) : frameBorderColor(pal), ControlRadius);
}

void VStyle::drawLineEditPanel(const QStyleOption *option, QPainter *painter, bool fill) const
{
    const QPalette &pal = option->palette;
    const bool focus = option->state.testFlag(QStyle::State_HasFocus);
    drawRoundedPanel(painter, QRectF(option->rect), fill ? pal.brush(QPalette::Base) : QBrush(Qt::NoBrush),
                     focus ? pal.color(QPalette::Highlight) : frameBorderColor(pal), ControlRadius);
}

void VStyle::drawProgressGroove(const QStyleOption *option, QPainter *painter) const
{
    QColor groove = option->palette.color(QPalette::WindowText);
    groove.setAlpha(26);
    const QRectF rect(option->rect);
    // The radius is half the shorter side, capped at 6: a 200x8 groove gets 4 and reads as a pill,
    // and a 200x20 one gets 6.
    const qreal radius = qMin(rect.height(), rect.width()) / 2.0;
    drawRoundedPanel(painter, rect, groove, QColor(), qMin(radius, 6.0));
}

void VStyle::drawProgressContents(const QStyleOption *option, QPainter *painter) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return;
    // Subtracting in qint64 keeps a range such as INT_MIN..INT_MAX from overflowing int.
    const qint64 span = qint64(bar->maximum) - bar->minimum;
    if (span <= 0) {
        // Busy indicator: a third of the groove, not animated.
        QStyleOptionProgressBar busy(*bar);
        // Progress 1 of 0..3 gives a fraction of 1/3, and the recursive call ends because this
        // span is positive.
        busy.minimum = 0;
        busy.maximum = 3;
        busy.progress = 1;
        drawProgressContents(&busy, painter);
        return;
    }
    // Out-of-range progress is clamped: with a range of 0..100 and progress 25, the fraction is
    // 0.25 and a 200-wide bar fills 50.
    const qreal fraction = qBound(0.0, qreal(qint64(bar->progress) - bar->minimum) / span, 1.0);
    const bool horizontal = bar->state.testFlag(QStyle::State_Horizontal);
    QRectF rect(bar->rect);
    if (horizontal) {
        const qreal width = rect.width() * fraction;
        // The fill hangs from the right edge when exactly one of inverted appearance and
        // right-to-left holds; both together cancel out.
        if (bar->invertedAppearance != (bar->direction == Qt::RightToLeft))
            rect.setLeft(rect.right() - width);
        else
            rect.setWidth(width);
    } else {
        rect.setTop(rect.bottom() - rect.height() * fraction);
    }
    // At zero progress the rect is empty and nothing is drawn.
    if (rect.isEmpty())
        return;
    // This is the groove's radius, capped again at half the fill's shorter side so a short fill
    // keeps round ends: a 200x8 bar filled 5 wide gets min(4, 2.5) = 2.5.
    const qreal radius = qMin(qMin(QRectF(bar->rect).height(), QRectF(bar->rect).width()) / 2.0, 6.0);
    drawRoundedPanel(painter, rect, bar->palette.brush(QPalette::Highlight), QColor(),
                     qMin(radius, qMin(rect.width(), rect.height()) / 2));
}

QColor VStyle::adjustColor(const QColor &base, qint8 hue, qint8 saturation, qint8 lightness,
                           qint8 red, qint8 green, qint8 blue, qint8 alpha)
{
    QColor color = base;
    // The HSL round trip only runs when a hue, saturation or lightness shift is asked for;
    // otherwise the colour keeps its own spec and values.
    if (hue || saturation || lightness) {
        const QColor hsl = base.toHsl();
        int h = hsl.hslHue() < 0 ? 0 : hsl.hslHue();
        // An achromatic hue of -1 is taken as 0. The shift is a percent of 359 with truncating
        // division, wrapped into 0..359 even when negative: hue -10 gives -35, and a hue of 20
        // becomes (20 - 35) mod 360 = 345.
        h = ((h + hue * 359 / 100) % 360 + 360) % 360;
        // Saturation and lightness move by a percent of 255 and are clamped, not wrapped; the base
        // alpha is carried through unchanged.
        const int s = clampComponent(hsl.hslSaturation() + saturation * 255 / 100, 255);
        const int l = clampComponent(hsl.lightness() + lightness * 255 / 100, 255);
        color = QColor::fromHsl(h, s, l, base.alpha()).toRgb();
    }
    if (red || green || blue || alpha) {
        // The RGBA shifts apply after the HSL step, each a percent of 255 and clamped to 0..255:
        // red 20 adds 51.
        color.setRgb(clampComponent(color.red() + red * 255 / 100, 255),
                     clampComponent(color.green() + green * 255 / 100, 255),
                     clampComponent(color.blue() + blue * 255 / 100, 255),
                     clampComponent(color.alpha() + alpha * 255 / 100, 255));
    }
    return color;
}

QColor VStyle::blendColor(const QColor &base, const QColor &overlay)
{
    const qreal ao = overlay.alphaF();
    const qreal ab = base.alphaF();
    const qreal a = ao + ab * (1 - ao);
    // When both colours are fully transparent, the result is transparent black instead of a
    // division by zero.
    if (a <= 0)
        return QColor(0, 0, 0, 0);
    auto mix = [&](qreal o, qreal b) { return (o * ao + b * ab * (1 - ao)) / a; };
    QColor result;
    result.setRgbF(float(mix(overlay.redF(), base.redF())), float(mix(overlay.greenF(), base.greenF())),
                   float(mix(overlay.blueF(), base.blueF())), float(a));
    return result;
}

} // namespace Widget
} // namespace Vekta
