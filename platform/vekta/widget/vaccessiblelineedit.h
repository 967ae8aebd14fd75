#pragma once

#include "vaccessiblewidget.h"

namespace Vekta {
namespace Widget {

/**
 * A VLineEdit: the editable text of its inner line edit under the name
 * given to the VLineEdit, so that the field can be found by that name and
 * typed into. Its texts, states and text interfaces are the inner edit's.
 * Its children are its widgets: first the inner edit
 * (VAccessibleLineEditField), which takes the focus and may carry a name
 * of its own, then the others (a file chooser's button).
 */
class VAccessibleLineEdit : public VAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit VAccessibleLineEdit(QWidget *lineEdit);

    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QString text(QAccessible::Text textType) const override;
    void setText(QAccessible::Text textType, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    /// The inner edit's interface.
    QAccessibleInterface *field() const;
    QAccessibleTextInterface *fieldText() const;
    QAccessibleEditableTextInterface *fieldEditing() const;
};

} // namespace Widget
} // namespace Vekta
