#include "vpalettehelper.h"

#include "vguiapplicationhelper.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace Vekta {
namespace Widget {

using Gui::VGuiApplicationHelper;
using Gui::VPalette;

VPaletteHelper::VPaletteHelper(QObject *parent)
    : QObject(parent)
{
}

VPaletteHelper *VPaletteHelper::instance()
{
    static QPointer<VPaletteHelper> helper;
    if (!helper)
        helper = new VPaletteHelper(QCoreApplication::instance());
    return helper;
}

VPalette VPaletteHelper::palette(const QWidget *widget) const
{
    const VPalette theme = VGuiApplicationHelper::instance()->applicationPalette();
    if (!widget)
        return theme;
    VPalette own = m_palettes.value(widget);
    // Keep only the colour types of the stored palette: the Qt part is the
    // widget's current one.
    VPalette result(widget->palette());
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int t = VPalette::NoType + 1; t < VPalette::NColorTypes; ++t) {
            const auto group = QPalette::ColorGroup(g);
            const auto type = VPalette::ColorType(t);
            if (own.isTypeSet(group, type))
                result.setBrush(group, type, own.brush(group, type));
        }
    }
    return result.resolvedTypes(theme);
}

void VPaletteHelper::setPalette(QWidget *widget, const VPalette &palette)
{
    if (!widget)
        return;
    if (!m_palettes.contains(widget))
        connect(widget, &QObject::destroyed, this, &VPaletteHelper::forget);
    m_palettes.insert(widget, palette);
    // Hand the Qt part over only when it changed: setting it marks every
    // role as the widget's own, and the widget would stop following the
    // theme for roles the caller never meant to touch.
    if (!(static_cast<const QPalette &>(palette) == widget->palette()))
        widget->setPalette(palette);
    widget->update();
}

void VPaletteHelper::forget(QObject *widget)
{
    m_palettes.remove(widget);
}

} // namespace Widget
} // namespace Vekta
