/*
 * Stands for a VLineEdit by handing nearly every query to the accessible interface of its inner
 * line edit. Name and description are taken from the outer widget first. Setting any text other
 * than the value goes to the outer widget. All text and editable-text methods pass straight
 * through to the inner edit's interfaces.
 */
#include "vaccessiblelineedit.h"

#include "vlineedit.h"

#include <QLineEdit>

namespace Vekta {
namespace Widget {

VAccessibleLineEdit::VAccessibleLineEdit(QWidget *lineEdit)
    : VAccessibleWidget(lineEdit, QAccessible::EditableText)
{
}

QAccessibleInterface *VAccessibleLineEdit::field() const
{
    // Looked up again on every call and never kept, so the answer is always the interface of
    // whatever lineEdit() returns at that moment.
    return QAccessible::queryAccessibleInterface(static_cast<VLineEdit *>(widget())->lineEdit());
}

QAccessibleTextInterface *VAccessibleLineEdit::fieldText() const
{
    // The inner interface must offer a text interface, because every text method below uses this
    // result directly.
    return field()->textInterface();
}

QAccessibleEditableTextInterface *VAccessibleLineEdit::fieldEditing() const
{
    return field()->editableTextInterface();
}

QString VAccessibleLineEdit::text(QAccessible::Text textType) const
{
    QString text;
    // A name or description set on the VLineEdit wins. When it is empty, and for every other text
    // type such as the value, the inner edit answers, so an unnamed VLineEdit reports the name its
    // field reports.
    if (textType == QAccessible::Name)
        text = widget()->accessibleName();
    else if (textType == QAccessible::Description)
        text = widget()->accessibleDescription();
    return text.isEmpty() ? field()->text(textType) : text;
}

void VAccessibleLineEdit::setText(QAccessible::Text textType, const QString &text)
{
    // Only the value is written into the inner edit's interface; a name or description is set on
    // the VLineEdit itself.
    if (textType == QAccessible::Value)
        field()->setText(textType, text);
    else
        VAccessibleWidget::setText(textType, text);
}

QAccessible::State VAccessibleLineEdit::state() const
{
    // The whole state is the inner edit's, so focus, read-only and password flags come from it and
    // not from the VLineEdit.
    return field()->state();
}

void *VAccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    // Answers for both text interfaces itself, so a client holding the VLineEdit's interface reads
    // and edits the inner field's text through the forwarding methods below.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return VAccessibleWidget::interface_cast(type);
}

void VAccessibleLineEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // Each text method from here on passes its arguments and results through unchanged, so offsets
    // are those of the inner edit's text.
    fieldText()->selection(selectionIndex, startOffset, endOffset);
}

int VAccessibleLineEdit::selectionCount() const
{
    return fieldText()->selectionCount();
}

void VAccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    fieldText()->addSelection(startOffset, endOffset);
}

void VAccessibleLineEdit::removeSelection(int selectionIndex)
{
    fieldText()->removeSelection(selectionIndex);
}

void VAccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    fieldText()->setSelection(selectionIndex, startOffset, endOffset);
}

int VAccessibleLineEdit::cursorPosition() const
{
    return fieldText()->cursorPosition();
}

void VAccessibleLineEdit::setCursorPosition(int position)
{
    fieldText()->setCursorPosition(position);
}

QString VAccessibleLineEdit::text(int startOffset, int endOffset) const
{
    return fieldText()->text(startOffset, endOffset);
}

QString VAccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int *startOffset, int *endOffset) const
{
    return fieldText()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString VAccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return fieldText()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString VAccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    return fieldText()->textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int VAccessibleLineEdit::characterCount() const
{
    return fieldText()->characterCount();
}

QRect VAccessibleLineEdit::characterRect(int offset) const
{
    return fieldText()->characterRect(offset);
}

int VAccessibleLineEdit::offsetAtPoint(const QPoint &point) const
{
    return fieldText()->offsetAtPoint(point);
}

void VAccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    fieldText()->scrollToSubstring(startIndex, endIndex);
}

QString VAccessibleLineEdit::attributes(int offset, int *startOffset, int *endOffset) const
{
    return fieldText()->attributes(offset, startOffset, endOffset);
}

void VAccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    // Edits go through the inner edit's editable-text interface, so any check that interface makes
    // on new text applies here as well.
    fieldEditing()->deleteText(startOffset, endOffset);
}

void VAccessibleLineEdit::insertText(int offset, const QString &text)
{
    fieldEditing()->insertText(offset, text);
}

void VAccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString &text)
{
    fieldEditing()->replaceText(startOffset, endOffset, text);
}

} // namespace Widget
} // namespace Vekta
