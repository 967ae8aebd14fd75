#pragma once

#include <QWidget>

namespace Vekta {
namespace Widget {

/**
 * A rounded panel for popups. With the translucent blend mode it paints the
 * window colour at about 90 % opacity (no real blur); with no blending it is
 * opaque. As a window it has a translucent background, so only the rounded
 * panel shows where the window system composites.
 */
class VBlurEffectWidget : public QWidget
{
    Q_OBJECT

public:
    enum BlendMode { NoBlend = 0, TranslucentBlend = 1 };
    Q_ENUM(BlendMode)

    explicit VBlurEffectWidget(QWidget *parent = nullptr);

    void setBlendMode(BlendMode mode);
    BlendMode blendMode() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BlendMode m_blendMode = NoBlend;
};

} // namespace Widget
} // namespace Vekta
