#include "notelengthlimit.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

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
    const int excess = length - m_maxLength;
    QTextCursor cursor = m_editor->textCursor();
    const int position = cursor.position();
    const int beforeCursor = qMin(excess, position);

    cursor.beginEditBlock();
    if (beforeCursor > 0) {
        cursor.setPosition(position - beforeCursor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (excess > beforeCursor) {
        // The document's last position stands after its final character.
        cursor.movePosition(QTextCursor::End);
        const int end = cursor.position();
        cursor.setPosition(end - (excess - beforeCursor), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    cursor.setPosition(position - beforeCursor);
    m_editor->setTextCursor(cursor);
    return m_maxLength;
}

int NoteLengthLimit::cutLineEdit(int length)
{
    const int excess = length - m_maxLength;
    const int position = m_lineEditor->cursorPosition();
    const int beforeCursor = qMin(excess, position);
    QString text = m_lineEditor->text();
    text.remove(position - beforeCursor, beforeCursor);
    // Fewer characters than the excess before the cursor: the end goes.
    text.truncate(m_maxLength);
    m_lineEditor->setText(text);
    m_lineEditor->setCursorPosition(position - beforeCursor);
    return m_maxLength;
}
