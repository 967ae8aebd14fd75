#pragma once

#include "vlabel.h"

namespace Vekta {
namespace Widget {

/**
 * A label for secondary text: painted in the tip-text colour type of its
 * toolkit palette, read at every paint, so that setting that colour type
 * through VPaletteHelper (e.g. to red for an error) shows at once.
 */
class VTipLabel : public VLabel
{
    Q_OBJECT

public:
    explicit VTipLabel(const QString &text = QString(), QWidget *parent = nullptr);
};

} // namespace Widget
} // namespace Vekta
