#include "notelengthlimit.h"

#include <QTextCursor>
#include <QTextEdit>

NoteLengthLimit::NoteLengthLimit(QTextEdit *editor, int maxLength)
    : QObject(editor)
    , m_editor(editor)
    , m_maxLength(maxLength)
{
}

int NoteLengthLimit::enforce()
{
    const int length = int(m_editor->toPlainText().length());
    if (m_cutting || length <= m_maxLength)
        return qMin(length, m_maxLength);

    m_cutting = true;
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
    m_cutting = false;
    return m_maxLength;
}
