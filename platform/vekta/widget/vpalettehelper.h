#pragma once

#include "vpalette.h"

#include <QHash>
#include <QObject>

class QWidget;

namespace Vekta {
namespace Widget {

/**
 * The toolkit palettes of single widgets: a widget's Qt palette together
 * with its colour types. Colour types that were set for a widget stay with
 * it until it is destroyed; all others follow the theme.
 */
class VPaletteHelper : public QObject
{
    Q_OBJECT

public:
    static VPaletteHelper *instance();

    /// @p widget's palette with its own colour types, the theme's elsewhere.
    Gui::VPalette palette(const QWidget *widget) const;
    /// Keeps the colour types set on @p palette for @p widget, gives the
    /// widget the Qt part and repaints it.
    void setPalette(QWidget *widget, const Gui::VPalette &palette);

private:
    explicit VPaletteHelper(QObject *parent);
    void forget(QObject *widget);

    QHash<const QObject *, Gui::VPalette> m_palettes;
};

} // namespace Widget
} // namespace Vekta
