#pragma once

#include "vaccessiblewidget.h"

namespace Vekta {
namespace Widget {

/**
 * A widget that shows a text of its own (a label, a button): assistive
 * technology reads that text through the text interface, and also finds it
 * as the description where the accessible name given to the widget hides
 * it from the name. So a label named "ResultWidgetV2_resultText" keeps that
 * name, by which tests and tools find it, and is still read as "Backup
 * successful!".
 *
 * The name is the accessible name given to the widget, else the text shown,
 * else the tool tip (a button that shows only an icon is known by its tool
 * tip). The description is the accessible description given to the widget,
 * else the text shown when a given name hides it, else the tool tip when it
 * is not the name already.
 */
class VAccessibleTextWidget : public VAccessibleWidget, public QAccessibleTextInterface
{
public:
    VAccessibleTextWidget(QWidget *widget, QAccessible::Role role);

    /// The text the widget shows, as plain text.
    virtual QString shownText() const = 0;

    QString text(QAccessible::Text textType) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
};

} // namespace Widget
} // namespace Vekta
