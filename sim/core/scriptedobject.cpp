/*
 * Forwards every message for its path to the SimService together with this object's interfaces,
 * and answers Introspect with the same interface XML for every sub-path.
 */
#include "scriptedobject.h"

#include "introspection.h"
#include "simservice.h"

ScriptedObject::ScriptedObject(SimService *service, const Introspection *interfaces)
    : m_service(service)
    , m_interfaces(interfaces)
{
}

bool ScriptedObject::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    return m_service->handleCall(*m_interfaces, message);
}

QString ScriptedObject::introspect(const QString &) const
{
    return m_interfaces->interfaceXml();
}
