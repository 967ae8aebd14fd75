/*
 * Sends each request to the simulator's control object as a blocking D-Bus call on the system or
 * session bus, passing scripts and signal requests as JSON text. calls() fetches the whole call
 * log and filters it here; waitForCall() polls that until enough calls of one member are seen.
 */
#include "simcontrol.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>

SimControl::SimControl(const QString &serviceName, bool systemBus)
    : m_serviceName(serviceName)
    , m_systemBus(systemBus)
{
}

bool SimControl::call(const QString &method, const QString &argument, QString *result) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(m_serviceName, QStringLiteral("/com/corvel/test/Control"),
                                                          QStringLiteral("com.corvel.test.Control"), method);
    // A null argument sends a call with no arguments, as Reset and Calls take; an empty but
    // non-null string is still sent.
    if (!argument.isNull())
        message << argument;
    const QDBusConnection bus = m_systemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    // Waits up to ten seconds; an error reply or time-out is logged with the method name and
    // reported as false.
    const QDBusMessage reply = bus.call(message, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("SimControl::%s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        return false;
    }
    // Only the reply's first argument is handed back, as text.
    if (result && !reply.arguments().isEmpty())
        *result = reply.arguments().constFirst().toString();
    return true;
}

bool SimControl::setScript(const QJsonObject &script)
{
    return call(QStringLiteral("SetScript"), QString::fromUtf8(QJsonDocument(script).toJson()));
}

bool SimControl::updateScript(const QJsonObject &methods)
{
    // Wrapped under "methods", unlike setScript(), which sends the whole script as given.
    const QJsonObject script{{QStringLiteral("methods"), methods}};
    return call(QStringLiteral("UpdateScript"), QString::fromUtf8(QJsonDocument(script).toJson()));
}

bool SimControl::emitSignal(const QString &signal, const QJsonArray &args, const QString &path,
                            const QString &interface)
{
    QJsonObject request{{QStringLiteral("signal"), signal}, {QStringLiteral("args"), args}};
    if (!path.isEmpty())
        request.insert(QStringLiteral("path"), path);
    if (!interface.isEmpty())
        request.insert(QStringLiteral("interface"), interface);
    return call(QStringLiteral("Emit"), QString::fromUtf8(QJsonDocument(request).toJson()));
}

bool SimControl::reset()
{
    return call(QStringLiteral("Reset"), QString());
}

QJsonArray SimControl::calls(const QString &member) const
{
    QString text;
    // A failed call, or text that is no JSON array, gives an empty array, so a waiting caller
    // simply sees no calls yet.
    if (!call(QStringLiteral("Calls"), QString(), &text))
        return QJsonArray();
    const QJsonArray all = QJsonDocument::fromJson(text.toUtf8()).array();
    if (member.isEmpty())
        return all;
    QJsonArray matching;
    for (const QJsonValue &entry : all) {
        if (entry.toObject().value(QLatin1String("member")).toString() == member)
            matching.append(entry);
    }
    return matching;
}

bool SimControl::waitForCall(const QString &member, int timeoutMs, int count) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Counts every recorded call of the member, earlier ones included, until reset() clears the
    // log; each poll is a D-Bus round trip, and qWait keeps the event loop running for 20 ms
    // between polls.
    while (calls(member).size() < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}
