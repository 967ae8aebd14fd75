#pragma once

namespace Vekta {
namespace Widget {

/**
 * Accessibility for the toolkit's own widgets, so that assistive technology
 * finds each by its accessible name with a fitting role, and can press the
 * clickable ones:
 *
 *   VFrame           a button with a press action when it is clickable (its
 *                    class has a clicked signal, or it is a card on an item
 *                    view), else a grouping
 *   VSpinner         an animation, busy
 *   VWaterProgress   a progress bar with its value
 *   VTitlebar        a title bar
 *   VButtonBox       a page tab list of VButtonBoxButtons, page tabs with a
 *                    press action
 *   VListView        a list of list items, each with a press action that
 *                    clicks it as a pointer would (on its card, where the
 *                    view shows one), and a focus action that makes it the
 *                    current item
 *   VVerticalLine    a separator
 *   VBlurEffectWidget  a window as a popup of its own, else a pane
 *   VBackgroundGroup, VLineEdit   groupings
 *
 * Buttons, labels, edits and views keep Qt's own accessibility.
 */
class VAccessibleFactory
{
public:
    VAccessibleFactory() = delete;

    /// Installs the factory once; every widget with its own interface calls it.
    static void install();
};

} // namespace Widget
} // namespace Vekta
