#pragma once

namespace Vekta {
namespace Widget {

/**
 * Accessibility for the toolkit's widgets and for the Qt widgets the
 * program shows, so that assistive technology finds each by its accessible
 * name with a fitting role, reads what it shows, and can press the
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
 *   VListView        a list of list items (VAccessibleItemView)
 *   QTreeView        a table, or a tree where items expand, of column
 *                    headers and cells (VAccessibleItemView)
 *   QLabel           static text (VAccessibleLabel)
 *   QPushButton, QCheckBox, QRadioButton   buttons (VAccessibleButton)
 *   VLineEdit        the editable text of its inner edit under its own name
 *                    (VAccessibleLineEdit), with the inner edit, named as
 *                    the VLineEdit unless it has a name of its own, as its
 *                    first child (VAccessibleLineEditField)
 *   VVerticalLine    a separator
 *   VBlurEffectWidget  a window as a popup of its own, else a pane
 *   VBackgroundGroup   a grouping
 *   QWidget          Qt's plain widget, whose parent is the item it stands
 *                    on when an item view shows it (VAccessibleWidget)
 *
 * Every item of a list or tree has the widget the view shows on it as its
 * child, so the buttons in a table's rows are found and pressed there.
 * Labels and buttons keep the accessible name given to them and give the
 * text they show through the text interface and, where the name hides it,
 * as their description. Other edits and views keep Qt's own accessibility.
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
