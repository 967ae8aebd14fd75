/*
 * Implements the reader as a cursor over the input bytes, a depth counter, and a bit mask with one
 * bit per open container that records whether a comma is due before the next entry. Every public
 * read checks m_ok first, so the first failure latches and every later call returns false. enter
 * and separateFromPrevious keep depth and mask in step. scanString checks strings in place and
 * hands out views into the input, so the input must outlive the scanner and any key it gave.
 */
#include "jsonscanner.h"

namespace {

// The largest 18-digit number, 999999999999999999, is below the qint64 maximum of about 9.22e18,
// so readInteger's accumulation cannot overflow. A 19-digit number fails even when it would fit.
constexpr int MaxDigits = 18; // every such number fits in qint64

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

JsonScanner::JsonScanner(QByteArrayView json)
    : m_pos(json.data())
    , m_end(json.data() + json.size())
{
}

bool JsonScanner::fail()
{
    m_ok = false;
    return false;
}

void JsonScanner::skipSpace()
{
    // Only the four JSON white-space characters are skipped. Anything else, such as a form feed,
    // stops here and fails at the next expected token.
    while (m_pos < m_end && (*m_pos == ' ' || *m_pos == '\n' || *m_pos == '\r' || *m_pos == '\t'))
        ++m_pos;
}

bool JsonScanner::consume(char expected)
{
    skipSpace();
    // consume does not check m_ok itself; the callers do before calling it.
    if (m_pos == m_end || *m_pos != expected)
        return fail();
    ++m_pos;
    return true;
}

bool JsonScanner::consumeWord(QByteArrayView word)
{
    if (!m_ok)
        return false;
    skipSpace();
    if (m_end - m_pos < word.size() || QByteArrayView(m_pos, word.size()) != word)
        return fail();
    m_pos += word.size();
    return true;
}

JsonScanner::Type JsonScanner::peek()
{
    if (!m_ok)
        return Type::Unsupported;
    skipSpace();
    if (m_pos == m_end)
        return Type::Unsupported;
    switch (*m_pos) {
    case '{':
        return Type::Object;
    case '[':
        return Type::Array;
    case '"':
        return Type::String;
    case 't':
    case 'f':
        return Type::Bool;
    case 'n':
        return Type::Null;
    default:
        return *m_pos == '-' || isDigit(*m_pos) ? Type::Number : Type::Unsupported;
    }
}

bool JsonScanner::enter(char open)
{
    if (!m_ok || !consume(open))
        return false;
    // Depth counts from 1, and MaxDepth equals the 64 bits of m_needsComma, so the shift below
    // stays between 0 and 63.
    if (++m_depth > MaxDepth)
        return fail();
    // The first entry of a new container needs no comma, even if an earlier sibling container at
    // the same depth left this bit set.
    m_needsComma &= ~(quint64(1) << (m_depth - 1));
    return true;
}

bool JsonScanner::enterObject()
{
    return enter('{');
}

bool JsonScanner::enterArray()
{
    return enter('[');
}

// Between two members or elements stands a comma; at the container's end,
// its closing bracket, which leaves it.
bool JsonScanner::separateFromPrevious(char close, bool *closed)
{
    *closed = false;
    // With no container open there is nothing to separate, so calling nextMember or nextElement
    // before entering a container fails.
    if (!m_ok || m_depth == 0)
        return fail();
    skipSpace();
    // A trailing comma is caught only afterwards. In "[1,]" the second call consumes the comma,
    // and the caller's value read then meets "]", which peek reports as Unsupported.
    if (m_pos < m_end && *m_pos == close) {
        ++m_pos;
        --m_depth;
        *closed = true;
        return true;
    }
    const quint64 bit = quint64(1) << (m_depth - 1);
    // In "[1 2]" the comma is due before "2", so consume(',') fails there.
    if ((m_needsComma & bit) && !consume(','))
        return false;
    m_needsComma |= bit;
    return true;
}

bool JsonScanner::nextMember(QByteArrayView *key)
{
    bool closed = false;
    if (!separateFromPrevious('}', &closed) || closed)
        return false;
    bool ascii = true;
    // The key is a raw view into the input; the scanned ASCII flag is not needed for it.
    return scanString(key, &ascii) && consume(':');
}

bool JsonScanner::nextElement()
{
    bool closed = false;
    return separateFromPrevious(']', &closed) && !closed;
}

bool JsonScanner::scanString(QByteArrayView *raw, bool *ascii)
{
    if (!consume('"'))
        return false;
    const char *begin = m_pos;
    *ascii = true;
    for (; m_pos < m_end; ++m_pos) {
        const auto c = static_cast<unsigned char>(*m_pos);
        if (c == '"')
            break;
        // A backslash would start an escape sequence, which is outside the subset. Raw control
        // characters are not valid JSON at all.
        if (c == '\\' || c < 0x20)
            return fail();
        if (c >= 0x80)
            *ascii = false;
    }
    if (m_pos == m_end)
        return fail();
    *raw = QByteArrayView(begin, m_pos - begin);
    ++m_pos;
    // Pure ASCII text skips the UTF-8 check.
    if (!*ascii && !raw->isValidUtf8())
        return fail();
    return true;
}

bool JsonScanner::readString(QString *text)
{
    if (!m_ok)
        return false;
    QByteArrayView raw;
    bool ascii = true;
    if (!scanString(&raw, &ascii))
        return false;
    if (text)
        *text = ascii ? QString::fromLatin1(raw.data(), raw.size()) : QString::fromUtf8(raw);
    return true;
}

bool JsonScanner::readInteger(qint64 *value)
{
    if (!m_ok)
        return false;
    skipSpace();
    const bool negative = m_pos < m_end && *m_pos == '-';
    const char *digits = negative ? m_pos + 1 : m_pos;
    const char *end = digits;
    while (end < m_end && isDigit(*end))
        ++end;
    const auto count = end - digits;
    // "007" fails on its leading zero and "-" fails with no digits. "0" reads as 0, and "-0" also
    // reads as 0.
    if (count == 0 || count > MaxDigits || (*digits == '0' && count > 1))
        return fail();
    // "1.5" and "2e3" are valid JSON but outside the subset, so they stop the reader.
    if (end < m_end && (*end == '.' || *end == 'e' || *end == 'E'))
        return fail();
    qint64 number = 0;
    for (const char *c = digits; c < end; ++c)
        number = number * 10 + (*c - '0');
    *value = negative ? -number : number;
    // The byte after the digits is not checked here. "12x" reads as 12, and the next separator or
    // atEnd fails on "x".
    m_pos = end;
    return true;
}

bool JsonScanner::readBool(bool *value)
{
    if (peek() != Type::Bool)
        return fail();
    *value = *m_pos == 't';
    return consumeWord(*value ? QByteArrayView("true") : QByteArrayView("false"));
}

bool JsonScanner::readNull()
{
    return consumeWord(QByteArrayView("null"));
}

bool JsonScanner::skipValue()
{
    switch (peek()) {
    case Type::Object: {
        QByteArrayView key;
        if (!enterObject())
            return false;
        // A failed skip clears m_ok, which ends the loop through nextMember, and m_ok is returned
        // as the result.
        while (nextMember(&key))
            skipValue();
        return m_ok;
    }
    case Type::Array:
        if (!enterArray())
            return false;
        while (nextElement())
            skipValue();
        // As with objects, a failure inside the loop ends it, and m_ok tells the outcome.
        return m_ok;
    case Type::String:
        return readString(nullptr);
    case Type::Number: {
        qint64 number = 0;
        return readInteger(&number);
    }
    case Type::Bool: {
        bool flag = false;
        return readBool(&flag);
    }
    case Type::Null:
        return readNull();
    case Type::Unsupported:
        break;
    }
    return fail();
}

bool JsonScanner::atEnd()
{
    if (!m_ok || m_depth != 0)
        return false;
    skipSpace();
    // Trailing white space is allowed; any other byte after the top-level value makes this false.
    return m_pos == m_end;
}
