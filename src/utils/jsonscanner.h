#pragma once

#include <QByteArrayView>
#include <QString>

/**
 * A forward-only reader of JSON text for the large replies of the backup
 * daemon, which are read far more often than anything else and would
 * otherwise be built into a whole QJsonDocument only to be copied out again.
 *
 * It reads a strict, common subset of JSON: strings without escape
 * sequences or control characters, whole numbers of at most 18 digits, the
 * three literals, and containers nested at most MaxDepth deep. Anything
 * outside that subset, valid JSON or not, stops the reader: ok() turns
 * false and every later call returns false. A caller then hands the text to
 * the full parser, which decides; within the subset both read the same.
 *
 * Containers are walked by the caller:
 *
 *     scanner.enterObject();
 *     QByteArrayView key;
 *     while (scanner.nextMember(&key))
 *         ... read or skip the member's value ...
 *     if (!scanner.atEnd()) ... leave it to the full parser ...
 */
class JsonScanner
{
public:
    enum class Type { Object, Array, String, Number, Bool, Null, Unsupported };

    static constexpr int MaxDepth = 64;

    explicit JsonScanner(QByteArrayView json);

    bool ok() const { return m_ok; }

    /// The type of the value that comes next.
    Type peek();

    bool enterObject();
    /// Moves to the next member of the object entered last and gives its key
    /// as it stands in the text (valid UTF-8, no escapes); the caller reads
    /// or skips its value. False at the object's end, which leaves it.
    bool nextMember(QByteArrayView *key);

    bool enterArray();
    /// Moves to the next element of the array entered last; the caller
    /// reads or skips it. False at the array's end, which leaves it.
    bool nextElement();

    /// Reads a string; @p text, when given, receives it.
    bool readString(QString *text);
    bool readInteger(qint64 *value);
    bool readBool(bool *value);
    bool readNull();
    /// Reads whatever value comes next, containers with all they hold.
    bool skipValue();

    /// True when the text was read whole: every container closed and
    /// nothing but white space after the last one.
    bool atEnd();

private:
    bool fail();
    void skipSpace();
    bool consume(char expected);
    bool consumeWord(QByteArrayView word);
    bool scanString(QByteArrayView *raw, bool *ascii);
    bool enter(char open);
    bool separateFromPrevious(char close, bool *closed);

    const char *m_pos;
    const char *m_end;
    int m_depth = 0;
    quint64 m_needsComma = 0; ///< one bit per open container
    bool m_ok = true;
};
