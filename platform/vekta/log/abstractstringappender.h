#pragma once

#include "abstractappender.h"

#include <QList>

namespace Vekta {
namespace Core {

/**
 * An appender that writes each message as one formatted line. The format is
 * plain text with these placeholders:
 *
 *   %{time}{F}   the time, formatted with the QDateTime format F
 *                (without {F}: ISO 8601 with milliseconds)
 *   %{type}      Debug, Info, Warning, Error or Fatal; %{type:N} the first N letters
 *   %{threadid}  the numeric id of the writing thread
 *   %{message}   the text
 *   %{file} %{line} %{function} %{category}   from the message's context
 *
 * Anything else is copied as it stands.
 */
class AbstractStringAppender : public AbstractAppender
{
public:
    AbstractStringAppender();

    void setFormat(const QString &format);
    QString format() const;

    QString formattedString(const QDateTime &time, QtMsgType type,
                            const QMessageLogContext &context, const QString &message) const;

    static QString typeName(QtMsgType type);

private:
    enum class Field { Text, Time, Type, ThreadId, Message, File, Line, Function, Category };
    struct Token {
        Field field;
        QString text; ///< literal text, or the time format
        int width;    ///< for %{type:N}; -1 = whole name
    };

    static QList<Token> parse(const QString &format);

    QString m_format;
    QList<Token> m_tokens;
};

} // namespace Core
} // namespace Vekta
