/*
 * Runs a simulator as a child process and counts it as started only once its service name is on
 * the chosen bus. A set script goes into a private temporary folder and is passed with --script;
 * startOrRenew() reuses a running process through SimControl, and stop() ends it, by force if
 * needed.
 */
#include "simprocess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

SimProcess::SimProcess(const QString &program, const QString &serviceName, Bus bus)
    : m_program(program)
    , m_serviceName(serviceName)
    , m_bus(bus)
    , m_control(serviceName, bus == SystemBus)
{
}

SimProcess::~SimProcess()
{
    stop();
}

void SimProcess::setScript(const QJsonObject &script)
{
    m_script = script;
}

void SimProcess::setArguments(const QStringList &arguments)
{
    m_arguments = arguments;
}

bool SimProcess::start(int timeoutMs)
{
    QStringList arguments = m_arguments;
    arguments << QStringLiteral("--bus")
              << (m_bus == SystemBus ? QStringLiteral("system") : QStringLiteral("session"));
    if (!m_script.isEmpty()) {
        const QString scriptFile = m_dir.filePath(QStringLiteral("script.json"));
        QFile file(scriptFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QJsonDocument(m_script).toJson());
        // The QFile closes at the end of this block, before the process starts, so the whole
        // script is on disk when the simulator reads it.
        arguments << QStringLiteral("--script") << scriptFile;
    }

    // Standard output goes straight to the test's own; standard error stays in the pipe for
    // errorOutput().
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.start(m_program, arguments);
    // The simulator's standard input is closed at once, so it reads end-of-file there.
    m_process.closeWriteChannel();
    if (!m_process.waitForStarted(timeoutMs)) {
        qWarning("SimProcess: cannot start %s", qPrintable(m_program));
        return false;
    }

    const QDBusConnection bus = m_bus == SystemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    QDeadlineTimer deadline(timeoutMs);
    // The same timeout applies again here, so start() can take up to twice timeoutMs; a process
    // that exits ends the wait at once.
    while (!bus.interface()->isServiceRegistered(m_serviceName)) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            qWarning("SimProcess: %s did not take %s: %s", qPrintable(m_program), qPrintable(m_serviceName),
                     qPrintable(errorOutput()));
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

bool SimProcess::startOrRenew(int timeoutMs)
{
    if (!isRunning())
        return start(timeoutMs);
    return m_control.reset() && m_control.setScript(m_script);
}

void SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // SIGTERM first, then a kill after three more seconds.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString SimProcess::errorOutput()
{
    // readAllStandardError() empties the pipe, so the text is kept in m_errors and each call
    // returns everything printed so far.
    m_errors += QString::fromUtf8(m_process.readAllStandardError());
    return m_errors;
}
