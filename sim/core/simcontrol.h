/*
 * Declares the control object that SimService registers with all its public slots exported, so the
 * slot names are the method names tests call.
 */
#pragma once

#include <QDBusContext>
#include <QObject>

class SimService;

/// The control interface through which tests script a running simulator.
class SimControlObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.corvel.test.Control")

public:
    // Registered by SimService::start before the service name is requested.
    static constexpr const char *ObjectPath = "/com/corvel/test/Control";

    explicit SimControlObject(SimService *service);

public Q_SLOTS:
    void SetScript(const QString &json);
    void UpdateScript(const QString &json);
    void Emit(const QString &json);
    QString Calls();
    void Reset();

private:
    bool parse(const QString &json, QJsonObject &object);

    SimService *m_service;
};
