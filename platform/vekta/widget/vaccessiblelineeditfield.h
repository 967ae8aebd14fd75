#pragma once

#include "vaccessiblewidget.h"

class QLineEdit;

namespace Vekta {
namespace Widget {

/**
 * The line edit inside a VLineEdit, where the focus goes when the field is
 * entered: the first child of the VLineEdit, with the role, states, texts
 * and text interfaces of an editable text. It is known by the accessible
 * name given to it, else by the VLineEdit's, so that the focus always lands
 * on a named field (a file chooser names both, a note only the VLineEdit).
 */
class VAccessibleLineEditField : public VAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface
{
public:
    explicit VAccessibleLineEditField(QWidget *edit);

    /// Whether @p widget is the inner edit of a VLineEdit.
    static bool isField(const QWidget *widget);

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
    QLineEdit *lineEdit() const;
    /// Whether the text may be read out: not a password.
    bool textShown() const;
    /// Replaces the text with @p text, unless the edit's validator refuses it.
    void edit(const QString &text);
};

} // namespace Widget
} // namespace Vekta
