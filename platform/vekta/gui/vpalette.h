#pragma once

#include <QPalette>

namespace Vekta {
namespace Gui {

/**
 * A QPalette that also carries the toolkit's colour types: colours with a
 * meaning (item background, tip text ...) rather than a widget part.
 *
 * Like QPalette's own roles, every colour type remembers whether it was set
 * on this palette; VPaletteHelper and VGuiApplicationHelper fill the types
 * that were never set from the current theme, so a widget that only changed
 * its tip text keeps following the theme for everything else.
 */
class VPalette : public QPalette
{
public:
    enum ColorType {
        NoType = 0,
        ItemBackground = 1,   ///< faint fill behind list items and cards
        TipText = 3,          ///< secondary text, e.g. descriptions and tips
        LivelyText = 5,       ///< text that stands out, e.g. selected rows
        FrameBorder = 8,      ///< separators and frame outlines
        PlaceholderColor = 9, ///< text shown when there is nothing to show
        StrongBackground = 11,///< a stronger fill, e.g. a hovered card
        NColorTypes = 12
    };

    VPalette() = default;
    VPalette(const QPalette &palette); // NOLINT: implicit on purpose, like QPalette's copies

    using QPalette::brush;
    using QPalette::color;
    using QPalette::setBrush;
    using QPalette::setColor;

    QColor color(ColorGroup group, ColorType type) const;
    QColor color(ColorType type) const;
    const QBrush &brush(ColorGroup group, ColorType type) const;
    const QBrush &brush(ColorType type) const;

    /// @p group may be QPalette::All; the overloads without a group set all groups.
    void setBrush(ColorGroup group, ColorType type, const QBrush &brush);
    void setBrush(ColorType type, const QBrush &brush);
    void setColor(ColorGroup group, ColorType type, const QColor &color);
    void setColor(ColorType type, const QColor &color);

    /// Whether @p type was set on this palette in @p group.
    bool isTypeSet(ColorGroup group, ColorType type) const;
    /// This palette's Qt part with every colour type it did not set taken
    /// from @p defaults.
    VPalette resolvedTypes(const VPalette &defaults) const;

private:
    static bool isValid(ColorType type);
    static int bit(ColorGroup group, ColorType type);

    QBrush m_types[NColorGroups][NColorTypes];
    quint64 m_setTypes = 0;
};

} // namespace Gui
} // namespace Vekta
