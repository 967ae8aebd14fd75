#pragma once

#include "introspection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <memory>

class ScriptedObject;

/**
 * A simulated D-Bus peer: serves the interfaces of its introspection XML on
 * one or more object paths, records every call and answers from a JSON
 * script that tests can replace at run time through the control object
 * "/com/corvel/test/Control" (interface "com.corvel.test.Control").
 *
 * A simulator program is a few lines around SimService::run(); see
 * sim/daemon for an example and the script format in simservice.cpp.
 */
class SimService : public QObject
{
    Q_OBJECT

public:
    using Configure = std::function<void(SimService &)>;

    SimService(const QDBusConnection &bus, const QString &serviceName, QObject *parent = nullptr);
    ~SimService() override;

    /// Parses the common options (--bus system|session, --script FILE),
    /// lets @p configure add objects and placeholders, registers everything
    /// and runs the event loop. The service name is taken last, so a name on
    /// the bus means the simulator is ready.
    static int run(int argc, char **argv, const QString &serviceName, const Configure &configure);

    /// Serves the interfaces of @p xmlFiles (paths or ":/" resources) at
    /// @p path, and at every path below it when @p subPaths is true.
    void addObject(const QString &path, const QStringList &xmlFiles, bool subPaths = false);

    /// "${name}" in replies and signals stands for the decoded argument at
    /// the path given per member ("0.1": second member of the first argument).
    void setPlaceholder(const QString &name, const QHash<QString, QString> &memberToArgumentPath);

    bool start();

    // The control interface's operations.
    void setStartScript(const QJsonObject &script);
    void setScript(const QJsonObject &script);
    void updateScript(const QJsonObject &script);
    bool emitSignal(const QJsonObject &request);
    QJsonArray calls() const { return m_calls; }
    void reset();

    /// Called by the served objects for every message they receive.
    bool handleCall(const Introspection &interfaces, const QDBusMessage &message);

private:
    struct Context {
        QString member;
        QString path;
        QJsonArray args;
    };

    QJsonObject pickAnswer(const Introspection::Method &method, const Context &context);
    QJsonObject resolveQueue(const QString &key, const QJsonObject &entry);
    void answer(const Introspection::Method &method, const QDBusMessage &message,
                const QJsonObject &answer, const Context &context);
    QDBusMessage reply(const Introspection::Method &method, const QDBusMessage &message,
                       const QJsonObject &answer, const Context &context) const;
    bool sendSignal(const Introspection &interfaces, const QString &interface, const QString &path,
                    const QJsonObject &step, const Context &context);
    QJsonValue substitute(const QJsonValue &value, const Context &context) const;
    const Introspection *objectAt(const QString &path) const;

    QDBusConnection m_bus;
    QString m_serviceName;
    struct Object {
        QString path;
        bool subPaths;
        std::shared_ptr<Introspection> interfaces;
        std::shared_ptr<ScriptedObject> handler;
    };
    QList<Object> m_objects;
    QHash<QString, QHash<QString, QString>> m_placeholders;
    QJsonObject m_startScript;
    QJsonObject m_script;
    QHash<QString, int> m_queuePositions;
    QJsonArray m_calls;
    // Context of the signals still to be sent after earlier answers; reset()
    // replaces it, so that a test's next case hears nothing of the last one.
    std::unique_ptr<QObject> m_pendingSignals = std::make_unique<QObject>();
};
