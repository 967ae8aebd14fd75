#pragma once

#include "simcontrol.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

/**
 * A simulator program run as a separate process on the test's private bus.
 * start() returns once the simulated service's name is on the bus; the
 * process is ended when the object is destroyed.
 *
 *   SimProcess daemon(QStringLiteral(YRA_DAEMON_SIM), QStringLiteral("com.corvel.yrarecovery"));
 *   daemon.setScript(script);
 *   QVERIFY(daemon.start());
 *   daemon.control().calls(QStringLiteral("SystemBackup"));
 */
class SimProcess
{
public:
    enum Bus { SystemBus, SessionBus };

    SimProcess(const QString &program, const QString &serviceName, Bus bus = SystemBus);
    ~SimProcess();

    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    /// The start script, written to a file and passed with --script.
    void setScript(const QJsonObject &script);
    void setArguments(const QStringList &arguments);

    bool start(int timeoutMs = 10000);
    /// Starts the simulator, or, when it runs already (kept from a test's
    /// earlier case), gives it the script afresh, clears its call log and
    /// drops the signals it still had to send.
    bool startOrRenew(int timeoutMs = 10000);
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    SimControl &control() { return m_control; }
    QString serviceName() const { return m_serviceName; }
    /// What the simulator printed on standard error so far.
    QString errorOutput();

private:
    QString m_program;
    QString m_serviceName;
    Bus m_bus;
    QJsonObject m_script;
    QStringList m_arguments;
    QTemporaryDir m_dir;
    QProcess m_process;
    SimControl m_control;
    QString m_errors;
};
