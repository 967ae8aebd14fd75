#pragma once

#include <QProxyStyle>

namespace Vekta {
namespace Widget {

/**
 * The toolkit's widget style ("opaline"): Qt's Fusion style with rounded,
 * flat panels, line-glyph icons and a few metrics of its own.
 */
class VStyle : public QProxyStyle
{
    Q_OBJECT

public:
    enum PixelMetric {
        PM_FrameRadius = QStyle::PM_CustomBase + 3,     ///< corner radius of cards and panels
        PM_ContentsMargins = QStyle::PM_CustomBase + 0x11 ///< margin inside cards and panels
    };
    enum StandardPixmap {
        SP_IncreaseElement = QStyle::SP_CustomBase + 3 ///< a plus sign
    };

    VStyle();

    int pixelMetric(QStyle::PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(QStyle::StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(QStyle::StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(QStyle::StandardPixmap standardPixmap, const QStyleOption *option,
                           const QWidget *widget = nullptr) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget = nullptr) const override;
    void drawControl(QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget = nullptr) const override;

    /**
     * @p base with each component moved by a percentage of its range: hue of
     * 359 degrees, saturation and lightness (HSL) of 100 %, red, green, blue
     * and alpha of 255. Hue wraps around; the others are clamped.
     */
    static QColor adjustColor(const QColor &base, qint8 hue, qint8 saturation, qint8 lightness,
                              qint8 red, qint8 green, qint8 blue, qint8 alpha);
    /// @p overlay painted over @p base (source-over by the overlay's alpha).
    static QColor blendColor(const QColor &base, const QColor &overlay);

    /// A rounded rectangle filled with @p fill and, when @p border is
    /// valid, outlined with it along the inside of @p rect.
    static void drawRoundedPanel(QPainter *painter, const QRectF &rect, const QBrush &fill,
                                 const QColor &border, qreal radius);

    /// The frame radius that @p widget's style gives, this style's own when
    /// the widget's style does not know the metric.
    static int frameRadius(const QWidget *widget);

    /// The outline colour of panels in @p palette: the text colour, faint.
    static QColor frameBorderColor(const QPalette &palette);

private:
    void drawButtonPanel(const QStyleOption *option, QPainter *painter) const;
    void drawLineEditPanel(const QStyleOption *option, QPainter *painter, bool fill) const;
    void drawProgressGroove(const QStyleOption *option, QPainter *painter) const;
    void drawProgressContents(const QStyleOption *option, QPainter *painter) const;
};

} // namespace Widget
} // namespace Vekta
