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
    , m_lineEdit(editor)
    , m_maxLength(maxLength)
{
}

NoteLengthLimit::Cut NoteLengthLimit::cutFor(int length, int position) const
{
    Cut cut;
    const int excess = length - m_maxLength;
    cut.beforeCursor = qMin(excess, position);
    cut.fromEnd = excess - cut.beforeCursor;
    return cut;
}

int NoteLengthLimit::enforce()
{
    const int length = int(m_editor ? m_editor->toPlainText().length() : m_lineEdit->text().length());
    if (m_cutting || length <= m_maxLength)
        return qMin(length, m_maxLength);

    m_cutting = true;
    const int position = m_editor ? m_editor->textCursor().position() : m_lineEdit->cursorPosition();
    const Cut cut = cutFor(length, position);
    if (m_editor)
        enforceOn(m_editor, cut, position);
    else
        enforceOn(m_lineEdit, cut, position);
    m_cutting = false;
    return m_maxLength;
}

void NoteLengthLimit::enforceOn(QTextEdit *editor, const Cut &cut, int position)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    if (cut.beforeCursor > 0) {
        cursor.setPosition(position - cut.beforeCursor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (cut.fromEnd > 0) {
        // The document's last position stands after its final character.
        cursor.movePosition(QTextCursor::End);
        const int end = cursor.position();
        cursor.setPosition(end - cut.fromEnd, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    cursor.setPosition(position - cut.beforeCursor);
    editor->setTextCursor(cursor);
}

void NoteLengthLimit::enforceOn(QLineEdit *editor, const Cut &cut, int position)
{
    QString text = editor->text();
    text.remove(position - cut.beforeCursor, cut.beforeCursor);
    text.chop(cut.fromEnd);
    editor->setText(text);
    editor->setCursorPosition(position - cut.beforeCursor);
}
