#include "notelengthlimit.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Where a cut at @p position must begin so that it takes whole characters:
// one code unit earlier when @p position falls inside a surrogate pair, as
// deleting the previous character removes both halves.
int wholeCharacterStart(const QString &text, int position)
{
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate()
        && text.at(position - 1).isHighSurrogate())
        return position - 1;
    return position;
}

} // namespace

NoteLengthLimit::NoteLengthLimit(QTextEdit *editor, int maxLength)
    : QObject(editor)
    , m_editor(editor)
    , m_maxLength(maxLength)
{
}

NoteLengthLimit::NoteLengthLimit(QLineEdit *editor, int maxLength)
    : QObject(editor)
    , m_lineEditor(editor)
    , m_maxLength(maxLength)
{
}

int NoteLengthLimit::enforce()
{
    const int length = int(m_editor ? m_editor->toPlainText().length() : m_lineEditor->text().length());
    if (m_cutting || length <= m_maxLength)
        return qMin(length, m_maxLength);

    m_cutting = true;
    const int left = m_editor ? cutTextEdit(length) : cutLineEdit(length);
    m_cutting = false;
    return left;
}

int NoteLengthLimit::cutTextEdit(int length)
{
    // The plain text counts the document's positions one for one.
    QString text = m_editor->toPlainText();
    const int excess = length - m_maxLength;
    QTextCursor cursor = m_editor->textCursor();
    const int position = cursor.position();
    const int cutStart = wholeCharacterStart(text, position - qMin(excess, position));
    text.remove(cutStart, position - cutStart);
    const int keep = wholeCharacterStart(text, m_maxLength);

    cursor.beginEditBlock();
    if (cutStart < position) {
        cursor.setPosition(cutStart);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (keep < text.size()) {
        // Fewer characters than the excess before the cursor: the end goes.
        cursor.movePosition(QTextCursor::End);
        cursor.setPosition(keep, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    cursor.setPosition(cutStart);
    m_editor->setTextCursor(cursor);
    return int(qMin<qsizetype>(text.size(), keep));
}

int NoteLengthLimit::cutLineEdit(int length)
{
    QString text = m_lineEditor->text();
    const int excess = length - m_maxLength;
    const int position = m_lineEditor->cursorPosition();
    const int cutStart = wholeCharacterStart(text, position - qMin(excess, position));
    text.remove(cutStart, position - cutStart);
    // Fewer characters than the excess before the cursor: the end goes.
    text.truncate(wholeCharacterStart(text, m_maxLength));
    m_lineEditor->setText(text);
    m_lineEditor->setCursorPosition(cutStart);
    return int(text.size());
}
