#pragma once

#include "vpalette.h"

#include <QLabel>

namespace Vekta {
namespace Widget {

/**
 * A QLabel that can paint its text in one of the toolkit's colour types and
 * elide a text that does not fit.
 *
 * Without a colour type and without an elide mode it paints exactly as
 * QLabel. A style sheet on the label itself wins over its colour type.
 * Settings of the palette's BrightText role have no visible effect.
 */
class VLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VLabel(QWidget *parent = nullptr);
    explicit VLabel(const QString &text, QWidget *parent = nullptr);

    using QWidget::setForegroundRole;
    void setForegroundRole(Gui::VPalette::ColorType type);
    Gui::VPalette::ColorType foregroundColorType() const;

    /// With a mode other than Qt::ElideNone a text wider than the label is
    /// painted on one line, elided.
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool paintsTextItself() const;

    Gui::VPalette::ColorType m_colorType = Gui::VPalette::NoType;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};

} // namespace Widget
} // namespace Vekta
