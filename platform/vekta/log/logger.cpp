/*
 * Routes Qt's messages to a list of appenders. The first registerAppender() installs
 * handleMessage() as Qt's message handler and keeps the previous handler. handleMessage() passes
 * each message to write(), which calls every appender under one mutex so appends never overlap.
 * The destructor puts the previous handler back and deletes the appenders still registered.
 */
#include "logger.h"

namespace Vekta {
namespace Core {

namespace {
// Per-thread flag that is true while this thread is inside write().
thread_local bool t_writing = false;
} // namespace

Logger *Logger::globalInstance()
{
    static Logger logger;
    return &logger;
}

Logger::~Logger()
{
    QMutexLocker lock(&m_mutex);
    if (m_handlerInstalled)
        qInstallMessageHandler(m_previousHandler);
    qDeleteAll(m_appenders);
    m_appenders.clear();
}

void Logger::registerAppender(AbstractAppender *appender)
{
    if (!appender)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_appenders.contains(appender))
        m_appenders.append(appender);
    if (!m_handlerInstalled) {
        // The handler stays installed after every appender is removed; handleMessage() then
        // forwards messages to the previous handler.
        m_previousHandler = qInstallMessageHandler(&Logger::handleMessage);
        m_handlerInstalled = true;
    }
}

void Logger::removeAppender(AbstractAppender *appender)
{
    QMutexLocker lock(&m_mutex);
    m_appenders.removeAll(appender);
}

void Logger::write(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
                   const QString &message)
{
    QMutexLocker lock(&m_mutex);
    t_writing = true;
    for (AbstractAppender *appender : std::as_const(m_appenders))
        appender->append(time, type, context, message);
    t_writing = false;
}

void Logger::handleMessage(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    Logger *logger = globalInstance();
    bool empty;
    {
        QMutexLocker lock(&logger->m_mutex);
        empty = logger->m_appenders.isEmpty();
    }
    if (t_writing || empty) {
        if (logger->m_previousHandler)
            logger->m_previousHandler(type, context, message);
        return;
    }
    // The timestamp is taken here, when the message is handled.
    logger->write(QDateTime::currentDateTime(), type, context, message);
}

} // namespace Core
} // namespace Vekta
