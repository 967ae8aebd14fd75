/*
 * Stores the colour types in a brush table per colour group next to QPalette's own roles, with one
 * bit per group and type in m_setTypes recording which entries were set. Every setter ends in
 * setBrush(group, type, brush), which expands All into each group. resolvedTypes() uses the bits
 * to fill only the unset entries from a default palette.
 */
#include "vpalette.h"

namespace Vekta {
namespace Gui {

VPalette::VPalette(const QPalette &palette)
    : QPalette(palette)
{
}

bool VPalette::isValid(ColorType type)
{
    return type > NoType && type < NColorTypes;
}

int VPalette::bit(ColorGroup group, ColorType type)
{
    // Bit index in m_setTypes: Inactive (2) with TipText (3) gives 2 * 12 + 3 = 27, and three
    // groups need at most 36 bits.
    return group * NColorTypes + type;
}

QColor VPalette::color(ColorGroup group, ColorType type) const
{
    return brush(group, type).color();
}

QColor VPalette::color(ColorType type) const
{
    return color(currentColorGroup(), type);
}

const QBrush &VPalette::brush(ColorGroup group, ColorType type) const
{
    static const QBrush none;
    // An invalid type gets a shared empty brush, so the returned reference stays valid.
    if (!isValid(type))
        return none;
    if (group == Current)
        group = currentColorGroup();
    // A group that is still out of range, such as All, reads the Active group.
    if (group < 0 || group >= NColorGroups)
        group = Active;
    return m_types[group][type];
}

const QBrush &VPalette::brush(ColorType type) const
{
    return brush(currentColorGroup(), type);
}

void VPalette::setBrush(ColorGroup group, ColorType type, const QBrush &brush)
{
    if (!isValid(type))
        return;
    if (group == All) {
        for (int g = 0; g < NColorGroups; ++g)
            setBrush(ColorGroup(g), type, brush);
        return;
    }
    if (group == Current)
        group = currentColorGroup();
    if (group < 0 || group >= NColorGroups)
        return;
    m_types[group][type] = brush;
    m_setTypes |= quint64(1) << bit(group, type);
}

void VPalette::setBrush(ColorType type, const QBrush &brush)
{
    setBrush(All, type, brush);
}

void VPalette::setColor(ColorGroup group, ColorType type, const QColor &color)
{
    setBrush(group, type, QBrush(color));
}

void VPalette::setColor(ColorType type, const QColor &color)
{
    setBrush(All, type, QBrush(color));
}

bool VPalette::isTypeSet(ColorGroup group, ColorType type) const
{
    if (!isValid(type) || group < 0 || group >= NColorGroups)
        return false;
    return m_setTypes & (quint64(1) << bit(group, type));
}

VPalette VPalette::resolvedTypes(const VPalette &defaults) const
{
    VPalette result(*this);
    for (int g = 0; g < NColorGroups; ++g) {
        // Types never set here take the defaults' brush of the same group; set ones keep this
        // palette's brush.
        for (int t = NoType + 1; t < NColorTypes; ++t) {
            const auto group = ColorGroup(g);
            const auto type = ColorType(t);
            if (!isTypeSet(group, type))
                result.m_types[g][t] = defaults.brush(group, type);
        }
    }
    return result;
}

} // namespace Gui
} // namespace Vekta
