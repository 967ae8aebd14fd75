#pragma once

#include "vframe.h"

#include <QColor>

class QHBoxLayout;
class SpaceItemFrame;

namespace Vekta {
namespace Widget {
class VColoredProgressBar;
class VLabel;
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * A storage card: the framed panel under a page's "Storage location:" row
 * with an icon, a title, a description, a usage bar that turns from green to
 * red at half full, a legend of a "Used" and an "Available" colour chip, and
 * a space text. The subclasses add their own widgets and arrange them.
 *
 * A card is complete only after its page has called initUI() and then
 * initLayout() on it, once, right after constructing it. The card follows
 * the desktop theme by itself; it talks to no daemon and holds no backup
 * state.
 */
class ImmuItemFrame : public Vekta::Widget::VFrame
{
    Q_OBJECT

public:
    /// @p iconPath is not shown: the page sets the icon with setIcon().
    ImmuItemFrame(const QString &title, const QString &description, const QString &iconPath,
                  QWidget *parent = nullptr);

    virtual void initUI() = 0;
    virtual void initLayout() = 0;

    void setIcon(const QString &path, const QSize &size);
    /// Ignored before initUI().
    void setSpaceText(const QString &text);
    /// The bar's value, and the Used chip: faint grey at 0 or less, green
    /// below 50, red from 50 on.
    void setUsagePercent(int percent);
    /// The Available chip's colour for the current theme.
    void updateAvailableColor();

    void setItemAccessibleName(const QString &name);
    void setTitleAccessibleName(const QString &name);
    void setDescriptionAccessibleName(const QString &name);
    void setIconAccessibleName(const QString &name);

protected:
    /// The legend row with the space text at its right end.
    QHBoxLayout *makeLegendRow();

    Vekta::Widget::VLabel *m_iconLabel;
    Vekta::Widget::VLabel *m_titleLabel;
    Vekta::Widget::VTipLabel *m_descLabel;
    Vekta::Widget::VColoredProgressBar *m_usageBar;
    Vekta::Widget::VTipLabel *m_spaceLabel = nullptr;
    SpaceItemFrame *m_usedChip;
    Vekta::Widget::VTipLabel *m_usedLabel;
    SpaceItemFrame *m_availableChip;
    Vekta::Widget::VTipLabel *m_availableLabel;
    QHBoxLayout *m_mainLayout = nullptr;
    QColor m_lowColor;
    QColor m_highColor;
};
