#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

/**
 * Client of a running simulator's control interface: replaces or extends its
 * script, makes it emit signals and reads the calls it has recorded.
 */
class SimControl
{
public:
    SimControl(const QString &serviceName, bool systemBus = true);

    bool setScript(const QJsonObject &script);
    /// Merges @p methods (member key -> answer) into the current script.
    bool updateScript(const QJsonObject &methods);
    bool emitSignal(const QString &signal, const QJsonArray &args, const QString &path = QString(),
                    const QString &interface = QString());
    /// Clears the call log, goes back to the start script and drops the
    /// signals still to come from earlier answers.
    bool reset();

    /// Every call recorded so far, or only those of @p member.
    QJsonArray calls(const QString &member = QString()) const;
    /// Waits, running the event loop, until @p member has been called
    /// @p count times; false on time-out.
    bool waitForCall(const QString &member, int timeoutMs = 5000, int count = 1) const;

private:
    bool call(const QString &method, const QString &argument, QString *result = nullptr) const;

    QString m_serviceName;
    bool m_systemBus;
};
