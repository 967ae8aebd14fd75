/*
 * Exposes a VLineEdit's inner QLineEdit as editable text and hides what its echo mode hides. The
 * name falls back to the owning widget's name, and the description falls back to the placeholder
 * text. Every change made through the accessible interfaces builds the whole new text and passes
 * it to edit(), which drops it unless the validator accepts it. Read methods give nothing piece by
 * piece while the echo mode is not Normal.
 */
#include "vaccessiblelineeditfield.h"

#include "vlineedit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace Vekta {
namespace Widget {

VAccessibleLineEditField::VAccessibleLineEditField(QWidget *edit)
    : VAccessibleWidget(edit, QAccessible::EditableText)
{
}

bool VAccessibleLineEditField::isField(const QWidget *widget)
{
    // Only the edit that a VLineEdit returns as its own counts; a QLineEdit with no parent, or
    // some other child, gives false.
    const auto *owner = qobject_cast<const VLineEdit *>(widget->parentWidget());
    return owner && owner->lineEdit() == widget;
}

QLineEdit *VAccessibleLineEditField::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

bool VAccessibleLineEditField::textShown() const
{
    // NoEcho, Password and PasswordEchoOnEdit all count as hidden text.
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

QString VAccessibleLineEditField::text(QAccessible::Text textType) const
{
    const QLineEdit *edit = lineEdit();
    switch (textType) {
    case QAccessible::Name: {
        const QString name = edit->accessibleName();
        return name.isEmpty() ? edit->parentWidget()->accessibleName() : name;
    }
    case QAccessible::Description: {
        const QString description = VAccessibleWidget::text(textType);
        return description.isEmpty() ? edit->placeholderText() : description;
    }
    case QAccessible::Value:
        if (textShown())
            return edit->text();
        // A hidden value reads as one star per character, so a 5-character password gives "*****".
        // NoEcho gives an empty string, so not even the length shows.
        return edit->echoMode() == QLineEdit::NoEcho ? QString() : QString(edit->text().size(), QLatin1Char('*'));
    default:
        return VAccessibleWidget::text(textType);
    }
}

void VAccessibleLineEditField::setText(QAccessible::Text textType, const QString &text)
{
    if (textType == QAccessible::Value)
        edit(text);
    else
        VAccessibleWidget::setText(textType, text);
}

void VAccessibleLineEditField::edit(const QString &text)
{
    // The validator may change its argument while checking, so the checked copy is what gets set.
    // Anything short of Acceptable, Intermediate included, leaves the text as it was; without a
    // validator any text is set.
    QString accepted = text;
    int position = 0;
    if (const QValidator *validator = lineEdit()->validator();
        validator && validator->validate(accepted, position) != QValidator::Acceptable)
        return;
    lineEdit()->setText(accepted);
}

QAccessible::State VAccessibleLineEditField::state() const
{
    QAccessible::State state = VAccessibleWidget::state();
    state.readOnly = lineEdit()->isReadOnly();
    state.editable = !state.readOnly;
    // Any echo mode other than Normal marks the field as a password edit.
    state.passwordEdit = !textShown();
    state.selectableText = true;
    return state;
}

void *VAccessibleLineEditField::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return VAccessibleWidget::interface_cast(type);
}

void VAccessibleLineEditField::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    // There is at most one selection; both offsets stay 0 for any other index or when nothing is
    // selected.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int VAccessibleLineEditField::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void VAccessibleLineEditField::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void VAccessibleLineEditField::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void VAccessibleLineEditField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int VAccessibleLineEditField::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void VAccessibleLineEditField::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString VAccessibleLineEditField::text(int startOffset, int endOffset) const
{
    // For example, "hello" with offsets 1 and 4 gives "ell"; hidden text or reversed offsets give
    // nothing.
    if (!textShown() || startOffset < 0 || endOffset < startOffset)
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

// A password is not read out piece by piece either.
QString VAccessibleLineEditField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                   int *startOffset, int *endOffset) const
{
    if (!textShown()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString VAccessibleLineEditField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                  int *startOffset, int *endOffset) const
{
    if (!textShown()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString VAccessibleLineEditField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    if (!textShown()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int VAccessibleLineEditField::characterCount() const
{
    // Counts the real text even when hidden, matching the number of stars the value shows.
    return int(lineEdit()->text().size());
}

// The edit tells where its cursor stands; a character lies as far from it
// as the text between them is wide.
QRect VAccessibleLineEditField::characterRect(int offset) const
{
    const QLineEdit *edit = lineEdit();
    // Widths are measured on the displayed text, so for a password they are the widths of its mask
    // characters.
    const QString shown = edit->displayText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QFontMetrics metrics(edit->font());
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // For example, with the cursor centred at x 40 and standing at position 3, offset 1 lies at 40
    // + width of the first character − width of the first three, left of the cursor.
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    return QRect(edit->mapToGlobal(QPoint(x, cursor.top())),
                 QSize(metrics.horizontalAdvance(shown.at(offset)), metrics.height()));
}

int VAccessibleLineEditField::offsetAtPoint(const QPoint &point) const
{
    // The point arrives in screen coordinates and is mapped into the edit before asking for the
    // cursor position there.
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void VAccessibleLineEditField::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor scrolls the edit to show it, so visiting the end first and then the start
    // leaves the cursor at startIndex.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// A line edit has one style for all its text.
QString VAccessibleLineEditField::attributes(int offset, int *startOffset, int *endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    // The single run covers the whole text, for example 0 to 7 for a 7-character text, with no
    // attributes.
    return QString();
}

void VAccessibleLineEditField::deleteText(int startOffset, int endOffset)
{
    // Each edit builds the whole new text from a copy and hands it to edit(), so a rejected change
    // leaves the field untouched. For example, deleting 1 to 3 from "abcdef" gives "adef".
    edit(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void VAccessibleLineEditField::insertText(int offset, const QString &text)
{
    edit(lineEdit()->text().insert(offset, text));
}

void VAccessibleLineEditField::replaceText(int startOffset, int endOffset, const QString &text)
{
    edit(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace Widget
} // namespace Vekta
