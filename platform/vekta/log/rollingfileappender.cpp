/*
 * Writes formatted lines to one file and renames that file when a later date period begins.
 * append() works out the period of each message, compares it with m_currentPeriod, calls
 * rollOver() when a later period starts, and then writes to the file, opening it when it is not
 * open. rollOver() calls removeOldFiles() to trim the renamed copies to the limit.
 */
#include "rollingfileappender.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Vekta {
namespace Core {

RollingFileAppender::RollingFileAppender(const QString &fileName)
    : m_file(fileName)
{
}

QString RollingFileAppender::fileName() const
{
    return m_file.fileName();
}

void RollingFileAppender::setDatePattern(DatePattern pattern)
{
    m_pattern = pattern;
}

RollingFileAppender::DatePattern RollingFileAppender::datePattern() const
{
    return m_pattern;
}

void RollingFileAppender::setLogFilesLimit(int limit)
{
    m_limit = limit;
}

int RollingFileAppender::logFilesLimit() const
{
    return m_limit;
}

QDate RollingFileAppender::periodStart(const QDate &date) const
{
    switch (m_pattern) {
    case DailyRollover:
        return date;
    case WeeklyRollover:
        // Weeks start on Monday: a Thursday (day 4) moves back 3 days.
        return date.addDays(1 - date.dayOfWeek());
    case MonthlyRollover:
        return QDate(date.year(), date.month(), 1);
    case NoRollover:
        break;
    }
    // NoRollover gives an invalid date, which append() never treats as a later period, so the file
    // is never renamed.
    return QDate();
}

QString RollingFileAppender::periodSuffix(const QDate &start) const
{
    return start.toString(m_pattern == MonthlyRollover ? QStringLiteral("yyyy-MM")
                                                       : QStringLiteral("yyyy-MM-dd"));
}

void RollingFileAppender::append(const QDateTime &time, QtMsgType type,
                                 const QMessageLogContext &context, const QString &message)
{
    const QDate period = periodStart(time.date());
    if (!m_currentPeriod.isValid()) {
        const QFileInfo existing(m_file.fileName());
        // A non-empty existing file keeps the period of its last modification, so a file left from
        // an earlier period is rolled over at the first write; an empty or missing file starts in
        // the current period.
        m_currentPeriod = existing.exists() && existing.size() > 0
            ? periodStart(existing.lastModified().date())
            : period;
    }
    // Only a later period rolls over: a clock set back keeps the file.
    if (period.isValid() && m_currentPeriod.isValid() && period > m_currentPeriod) {
        rollOver();
        m_currentPeriod = period;
    }
    if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    m_file.write(formattedString(time, type, context, message).toUtf8());
    m_file.flush();
}

void RollingFileAppender::rollOver()
{
    // Closed before the rename; the next append() reopens the original name as a new file.
    m_file.close();
    if (!QFileInfo::exists(m_file.fileName()))
        return;
    const QString base = m_file.fileName() + QLatin1Char('.') + periodSuffix(m_currentPeriod);
    QString target = base;
    // A name already taken gets "-1", then "-2" and so on appended until a free name is found.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    QFile::rename(m_file.fileName(), target);
    removeOldFiles();
}

void RollingFileAppender::removeOldFiles() const
{
    if (m_limit <= 0)
        return;
    const QFileInfo current(m_file.fileName());
    const QRegularExpression rolled(
        QStringLiteral("^%1\\.\\d{4}-\\d{2}(-\\d{2})?(-\\d+)?$")
            .arg(QRegularExpression::escape(current.fileName())));
    QDir dir = current.absoluteDir();
    QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::Reversed);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString &name) { return !rolled.match(name).hasMatch(); }),
                names.end());
    // Newest first; one place is the current file's.
    for (int i = m_limit - 1; i < names.size(); ++i)
        dir.remove(names.at(i));
}

} // namespace Core
} // namespace Vekta
