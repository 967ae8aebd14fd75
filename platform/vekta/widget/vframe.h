#pragma once

#include "vpalette.h"

#include <QFrame>

namespace Vekta {
namespace Widget {

/**
 * A frame that can fill itself with one of the toolkit's colour types as a
 * rounded panel: the base of cards and panels.
 *
 * How it paints its background, in order:
 *  1. auto-fill on: Qt fills it with its Qt background role (QPalette::Base
 *     unless changed), nothing more;
 *  2. a colour type other than NoType: a rounded rectangle in that colour
 *     type of VPaletteHelper's palette for the frame;
 *  3. else, with a palette set on the frame itself: a rounded rectangle in
 *     that palette's Window brush;
 *  4. else nothing: the frame is transparent.
 * Then the frame's lines as QFrame draws them.
 *
 * Mouse presses are left to the parent, so a card on a list view lets the
 * view select its item.
 */
class VFrame : public QFrame
{
    Q_OBJECT

public:
    explicit VFrame(QWidget *parent = nullptr);

    using QWidget::setBackgroundRole;
    void setBackgroundRole(Gui::VPalette::ColorType type);
    Gui::VPalette::ColorType backgroundColorType() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    Gui::VPalette::ColorType m_colorType = Gui::VPalette::NoType;
};

} // namespace Widget
} // namespace Vekta
