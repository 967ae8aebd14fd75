/*
 * Makes a label that paints its text in the toolkit palette's tip-text role.
 */
#include "vtiplabel.h"

namespace Vekta {
namespace Widget {

VTipLabel::VTipLabel(const QString &text, QWidget *parent)
    : VLabel(text, parent)
{
    setForegroundRole(Gui::VPalette::TipText);
}

} // namespace Widget
} // namespace Vekta
