/*
 * Turns a log message into one line of text following a format string. setFormat() parses the
 * format once into tokens of literal text and fields. formattedString() walks those tokens for
 * each message and fills the fields from the time, type, context and calling thread. Subclasses
 * call it from their append().
 */
#include "abstractstringappender.h"

#include <QStringView>

#include <algorithm>
#include <unistd.h>

namespace Vekta {
namespace Core {

namespace {

constexpr const char *DefaultFormat = "%{time}{yyyy-MM-ddTHH:mm:ss.zzz} [%{type}] %{message}\n";

// The kernel's id of the calling thread: short, and the same number that
// ps and gdb show.
qint64 currentThreadNumber()
{
    // The id is read when the line is formatted, so it names whichever thread calls
    // formattedString().
    return qint64(gettid());
}

} // namespace

AbstractStringAppender::AbstractStringAppender()
{
    setFormat(QString::fromLatin1(DefaultFormat));
}

void AbstractStringAppender::setFormat(const QString &format)
{
    m_format = format;
    // Parsing here keeps formattedString() from reading the format string again for every message.
    m_tokens = parse(format);
}

QString AbstractStringAppender::format() const
{
    return m_format;
}

QString AbstractStringAppender::typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug");
    case QtInfoMsg:
        return QStringLiteral("Info");
    case QtWarningMsg:
        return QStringLiteral("Warning");
    case QtCriticalMsg:
        return QStringLiteral("Error");
    case QtFatalMsg:
        return QStringLiteral("Fatal");
    }
    // Any value outside the five Qt message types yields an empty name.
    return QString();
}

QList<AbstractStringAppender::Token> AbstractStringAppender::parse(const QString &format)
{
    static const QList<QPair<QString, Field>> names = {
        {QStringLiteral("time"), Field::Time},         {QStringLiteral("type"), Field::Type},
        {QStringLiteral("threadid"), Field::ThreadId}, {QStringLiteral("message"), Field::Message},
        {QStringLiteral("file"), Field::File},         {QStringLiteral("line"), Field::Line},
        {QStringLiteral("function"), Field::Function}, {QStringLiteral("category"), Field::Category},
    };

    QList<Token> tokens;
    QString text;
    int i = 0;
    while (i < format.size()) {
        // A placeholder starts only at "%{" that has a later "}"; anything else is copied as
        // literal text, one character at a time.
        const bool opens = QStringView(format).mid(i, 2) == QLatin1String("%{");
        const int close = opens ? format.indexOf(QLatin1Char('}'), i + 2) : -1;
        if (close < 0) {
            text += format.at(i++);
            continue;
        }
        const QString placeholder = format.mid(i + 2, close - i - 2);
        const QString name = placeholder.section(QLatin1Char(':'), 0, 0);
        const auto known = std::find_if(names.cbegin(), names.cend(),
                                        [&](const auto &n) { return n.first == name; });
        // An unknown name such as "%{foo}" is no error: its "%" is copied and scanning resumes at
        // "{", so the whole placeholder ends up verbatim in the text.
        if (known == names.cend()) {
            text += format.at(i++);
            continue;
        }
        // Pending literal text becomes its own token before the field, so text and fields keep
        // their order.
        if (!text.isEmpty())
            tokens.append({Field::Text, text, -1});
        text.clear();
        Token token{known->second, QString(), -1};
        if (placeholder.contains(QLatin1Char(':'))) {
            bool ok = false;
            const int width = placeholder.section(QLatin1Char(':'), 1).toInt(&ok);
            // Example: "%{type:3}" gives width 3 and prints "War" for a warning; "%{type:x}" or a
            // negative width falls back to -1, the whole name.
            token.width = ok && width >= 0 ? width : -1;
        }
        i = close + 1;
        // Only a time field takes a "{format}" right after its closing brace; without a matching
        // "}" the brace stays and is copied as text.
        if (token.field == Field::Time && i < format.size() && format.at(i) == QLatin1Char('{')) {
            const int end = format.indexOf(QLatin1Char('}'), i + 1);
            if (end > 0) {
                token.text = format.mid(i + 1, end - i - 1);
                i = end + 1;
            }
        }
        tokens.append(token);
    }
    if (!text.isEmpty())
        tokens.append({Field::Text, text, -1});
    return tokens;
}

QString AbstractStringAppender::formattedString(const QDateTime &time, QtMsgType type,
                                                const QMessageLogContext &context,
                                                const QString &message) const
{
    QString line;
    for (const Token &token : m_tokens) {
        switch (token.field) {
        case Field::Text:
            line += token.text;
            break;
        case Field::Time:
            line += token.text.isEmpty() ? time.toString(Qt::ISODateWithMs)
                                         : time.toString(token.text);
            break;
        case Field::Type:
            line += token.width < 0 ? typeName(type) : typeName(type).left(token.width);
            break;
        case Field::ThreadId:
            line += QString::number(currentThreadNumber());
            break;
        case Field::Message:
            line += message;
            break;
        case Field::File:
            line += QString::fromUtf8(context.file);
            break;
        case Field::Line:
            line += QString::number(context.line);
            break;
        case Field::Function:
            line += QString::fromUtf8(context.function);
            break;
        case Field::Category:
            line += QString::fromUtf8(context.category);
            break;
        }
    }
    return line;
}

} // namespace Core
} // namespace Vekta
