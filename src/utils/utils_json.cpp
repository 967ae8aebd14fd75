#include "constants.h"
#include "utils.h"

#include <QJsonDocument>

#include <cmath>

namespace {

// 2^64: the first product of a size text that no quint64 can hold.
constexpr double QUINT64_LIMIT = 18446744073709551616.0;

// Truncates toward zero; what no quint64 can hold (negative, not finite,
// too large) gives 0, so a malformed size never turns into a huge one.
quint64 truncateToUnsigned(double value)
{
    if (!std::isfinite(value) || value <= 0.0 || value >= QUINT64_LIMIT)
        return 0;
    return static_cast<quint64>(value);
}

quint64 parseUnitText(const QString &text, const QString &unit, double unitBytes)
{
    QString number = text;
    number.remove(unit);
    // Sizes are read in single precision, as the texts were always read.
    const double value = static_cast<double>(number.trimmed().toFloat());
    return truncateToUnsigned(value * unitBytes);
}

} // namespace

QString Utils::formatBytes(quint64 bytes)
{
    const double value = static_cast<double>(bytes);
    if (value < 1024.0)
        return QString::asprintf("%llu Byte", static_cast<unsigned long long>(bytes));
    if (value < MIB_BYTES)
        return QString::asprintf("%.1f KB", value / 1024.0);
    if (value < GIB_BYTES)
        return QString::asprintf("%.1f MB", value / MIB_BYTES);
    return QString::asprintf("%.1f GB", value / GIB_BYTES);
}

quint64 Utils::parseSizeText(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (text.contains(QLatin1String("GB")))
        return parseUnitText(text, QStringLiteral("GB"), GIB_BYTES);
    if (text.contains(QLatin1String("MB")))
        return parseUnitText(text, QStringLiteral("MB"), MIB_BYTES);
    if (text.contains(QLatin1String("KB")))
        return parseUnitText(text, QStringLiteral("KB"), 1024.0);
    if (text.contains(QLatin1String("Byte"))) {
        QString number = text;
        number.remove(QStringLiteral("Byte"));
        bool ok = false;
        const uint bytes = number.trimmed().toUInt(&ok, 10);
        return ok ? bytes : 0;
    }
    return 0;
}

QString Utils::jsonObjectToString(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QByteArray Utils::jsonTextBytes(const QString &text)
{
    QByteArray bytes = text.toLocal8Bit();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

QJsonObject Utils::stringToJsonObject(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(jsonTextBytes(text));
    if (document.isNull())
        return QJsonObject();
    return document.object();
}

quint64 Utils::getRemainSeconds(const int &progress, const QTime &startTime)
{
    if (progress <= 0)
        return 1;
    // No time passed gives an infinite rate and so no time left; a negative
    // time (the clock passed midnight since the start) gives no estimate.
    const int elapsedMs = startTime.msecsTo(QTime::currentTime());
    if (elapsedMs <= 0)
        return 0;
    const double rate = progress * 1000.0 / elapsedMs;
    return truncateToUnsigned((100 - progress) / rate);
}
