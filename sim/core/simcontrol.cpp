/*
 * Exposes the simulator's script operations as D-Bus slots. Each JSON argument is first parsed
 * into an object, and input that is not an object is answered with an InvalidArgs error instead of
 * reaching the service.
 */
#include "simcontrol.h"

#include "simservice.h"

#include <QDBusConnection>
#include <QJsonDocument>
#include <QJsonParseError>

SimControlObject::SimControlObject(SimService *service)
    : QObject(service)
    , m_service(service)
{
}

bool SimControlObject::parse(const QString &json, QJsonObject &object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (!document.isObject()) {
        // sendErrorReply comes from QDBusContext, so it needs a D-Bus call in progress; parse is
        // only reached from the slots below.
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("not a JSON object: ") + error.errorString());
        return false;
    }
    object = document.object();
    return true;
}

void SimControlObject::SetScript(const QString &json)
{
    QJsonObject script;
    if (parse(json, script))
        m_service->setScript(script);
}

void SimControlObject::UpdateScript(const QString &json)
{
    QJsonObject script;
    if (parse(json, script))
        m_service->updateScript(script);
}

void SimControlObject::Emit(const QString &json)
{
    QJsonObject request;
    // This also fails when the request names a path that no object serves.
    if (parse(json, request) && !m_service->emitSignal(request))
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("unknown signal: ") + json);
}

QString SimControlObject::Calls()
{
    // The recorded calls come back as one compact JSON array in text form.
    return QString::fromUtf8(QJsonDocument(m_service->calls()).toJson(QJsonDocument::Compact));
}

void SimControlObject::Reset()
{
    m_service->reset();
}
