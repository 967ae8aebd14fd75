#pragma once

#include "abstractappender.h"

#include <QList>
#include <QMutex>

namespace Vekta {
namespace Core {

/**
 * The process's logger. From the first registerAppender() on, every Qt
 * message (qDebug, qInfo, qWarning, qCritical, qFatal) of every thread goes
 * to all registered appenders, one message at a time; before that Qt's own
 * message handler prints them. A message logged by an appender while it
 * writes goes to Qt's own handler, so an appender cannot deadlock itself.
 */
class Logger
{
public:
    static Logger *globalInstance();

    /// Adds @p appender, which the logger owns from now on and frees when the
    /// process ends.
    void registerAppender(AbstractAppender *appender);
    /// Takes @p appender out again; the caller owns it afterwards.
    void removeAppender(AbstractAppender *appender);

    /// Hands one message to every appender.
    void write(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
               const QString &message);

    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

private:
    Logger() = default;
    ~Logger();

    static void handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message);

    QMutex m_mutex;
    QList<AbstractAppender *> m_appenders;
    QtMessageHandler m_previousHandler = nullptr;
    bool m_handlerInstalled = false;
};

} // namespace Core
} // namespace Vekta
