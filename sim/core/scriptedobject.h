#pragma once

#include <QDBusVirtualObject>

class Introspection;
class SimService;

/// Hands every message for one object path (and its sub-paths) to the
/// simulator, which answers from its script.
class ScriptedObject : public QDBusVirtualObject
{
    Q_OBJECT

public:
    ScriptedObject(SimService *service, const Introspection *interfaces);

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    QString introspect(const QString &path) const override;

private:
    SimService *m_service;
    const Introspection *m_interfaces;
};
