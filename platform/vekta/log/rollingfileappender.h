#pragma once

#include "abstractstringappender.h"

#include <QDate>
#include <QFile>

namespace Vekta {
namespace Core {

/**
 * Writes each formatted message to a file and starts a new file when a new
 * period begins.
 *
 * At the first write of a new period the current file is renamed to
 * "<file name>.<start of its period>" (yyyy-MM-dd, or yyyy-MM for monthly
 * periods) and a new file is started; then rolled-over files beyond the
 * limit (the current file counted) are deleted, oldest first. The period of
 * a file found at start is taken from its modification time.
 *
 * The file is opened for appending at the first write and flushed after
 * every line. When it cannot be opened (for instance because its folder is
 * missing) messages are dropped silently and opening is tried again at the
 * next write.
 */
class RollingFileAppender : public AbstractStringAppender
{
public:
    enum DatePattern { NoRollover = 0, DailyRollover = 1, WeeklyRollover = 2, MonthlyRollover = 3 };

    explicit RollingFileAppender(const QString &fileName);

    QString fileName() const;

    void setDatePattern(DatePattern pattern);
    DatePattern datePattern() const;

    /// The number of files kept, the current one counted; 0 or less keeps all.
    void setLogFilesLimit(int limit);
    int logFilesLimit() const;

    void append(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
                const QString &message) override;

private:
    QDate periodStart(const QDate &date) const;
    QString periodSuffix(const QDate &start) const;
    void rollOver();
    void removeOldFiles() const;

    QFile m_file;
    DatePattern m_pattern = NoRollover;
    int m_limit = 0;
    QDate m_currentPeriod; ///< period of the current file; unknown until the first write
};

} // namespace Core
} // namespace Vekta
