/*
 * Implements the name and description rules of VAccessibleTextWidget and a read-only text
 * interface over shownText(), which each subclass supplies. The interface reports no selection and
 * a caret at zero. Text ranges and the character count read shownText() on every call, so they
 * follow the widget's current text.
 */
#include "vaccessibletextwidget.h"

#include <QWidget>

namespace Vekta {
namespace Widget {

VAccessibleTextWidget::VAccessibleTextWidget(QWidget *widget, QAccessible::Role role)
    : VAccessibleWidget(widget, role)
{
}

QString VAccessibleTextWidget::text(QAccessible::Text textType) const
{
    const QString name = widget()->accessibleName();
    switch (textType) {
    case QAccessible::Name:
        if (!name.isEmpty())
            return name;
        if (const QString shown = shownText(); !shown.isEmpty())
            return shown;
        return widget()->toolTip();
    case QAccessible::Description: {
        if (const QString description = widget()->accessibleDescription(); !description.isEmpty())
            return description;
        const QString shown = shownText();
        // The shown text becomes the description only when a given name hides it: a label named
        // "status" showing "Done" is described as "Done"; if it shows "status", the tool tip is
        // used instead.
        if (!name.isEmpty() && !shown.isEmpty() && shown != name)
            return shown;
        // With neither a name nor shown text, the name is already the tool tip, so the description
        // stays empty rather than repeating it.
        return name.isEmpty() && shown.isEmpty() ? QString() : widget()->toolTip();
    }
    default:
        return VAccessibleWidget::text(textType);
    }
}

void *VAccessibleTextWidget::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return VAccessibleWidget::interface_cast(type);
}

void VAccessibleTextWidget::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString VAccessibleTextWidget::text(int startOffset, int endOffset) const
{
    const QString shown = shownText();
    // Offsets out of range give an empty string; an end past the size is clipped by mid(): on
    // "Hello", (3, 10) gives "lo".
    if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size())
        return QString();
    return shown.mid(startOffset, endOffset - startOffset);
}

int VAccessibleTextWidget::characterCount() const
{
    return int(shownText().size());
}

QString VAccessibleTextWidget::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // Every offset lies in one run spanning the whole text, with no attributes.
    return QString();
}

} // namespace Widget
} // namespace Vekta
