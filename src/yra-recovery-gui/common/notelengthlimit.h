#pragma once

#include <QObject>

class QLineEdit;
class QTextEdit;

/**
 * Keeps the plain text of a note editor (a text edit or a one-line edit) at
 * a maximum length, counted in UTF-16 code units as the pages count it. The
 * page connects the editor's textChanged to a slot of its own that calls
 * enforce() and shows the count it returns:
 *
 *   m_noteLimit = new NoteLengthLimit(m_noteEdit, 40);
 *   connect(m_noteEdit, &QTextEdit::textChanged, this, &Page::onNoteTextChanged);
 *   void Page::onNoteTextChanged() { updateNoteCharNum(m_noteLimit->enforce()); }
 *
 * An over-long text loses the characters just before the text cursor: a
 * paste loses its end, a character typed into a full note is removed again.
 * When fewer characters than the excess stand before the cursor (a text set
 * by the program leaves the cursor at 0), the rest is cut from the end, so
 * the first characters stay. The cut is one edit whatever the excess, and
 * the textChanged it causes finds nothing more to cut.
 *
 * A cut never splits a character: where its edge falls between the two
 * halves of a surrogate pair (an emoji, say), the whole character goes, and
 * the note keeps one code unit fewer than the maximum.
 */
class NoteLengthLimit : public QObject
{
    Q_OBJECT

public:
    /// Becomes a child of @p editor.
    NoteLengthLimit(QTextEdit *editor, int maxLength);
    /// The same for a one-line edit; becomes a child of @p editor.
    NoteLengthLimit(QLineEdit *editor, int maxLength);

    int maxLength() const { return m_maxLength; }

    /// Cuts the editor's text to the maximum length; returns the length left
    /// (in code units, one below the maximum when a character was kept whole).
    int enforce();

private:
    int cutTextEdit(int length);
    int cutLineEdit(int length);

    QTextEdit *m_editor = nullptr;
    QLineEdit *m_lineEditor = nullptr;
    int m_maxLength;
    bool m_cutting = false;
};
