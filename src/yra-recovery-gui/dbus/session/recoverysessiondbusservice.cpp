#include "recoverysessiondbusservice.h"

#include "mainwindowsnipe.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDebug>

#include <cstdlib>

namespace {

const QString SESSION_SERVICE_NAME = QStringLiteral("com.corvel.daemon.YraRecoverySession");
const QString SESSION_OBJECT_PATH = QStringLiteral("/com/corvel/daemon/YraRecoverySession");

} // namespace

RecoverySessionDbusService::RecoverySessionDbusService(QObject *parent)
    : QObject(parent)
    , QDBusContext()
    , m_mainWindowSnipe(qobject_cast<MainWindowSnipe *>(parent))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerService(SESSION_SERVICE_NAME)) {
        qCritical().noquote() << "registerService: " + bus.lastError().message();
        std::exit(1);
    }
    if (!bus.registerObject(SESSION_OBJECT_PATH, this, QDBusConnection::ExportAllContents)) {
        qCritical().noquote() << "registerObject: " + bus.lastError().message();
        std::exit(1);
    }
}

void RecoverySessionDbusService::ShowNewBackupPage()
{
    if (m_mainWindowSnipe)
        m_mainWindowSnipe->showNewBackupPage();
}

void RecoverySessionDbusService::ShowNewRestorePage()
{
    if (m_mainWindowSnipe)
        m_mainWindowSnipe->showNewRestorePage();
}

void RecoverySessionDbusService::ShowNewFactoryRestorePage()
{
    if (m_mainWindowSnipe)
        m_mainWindowSnipe->showNewFactoryRestorePage();
}

void RecoverySessionDbusService::ShowBackupPage()
{
}

void RecoverySessionDbusService::ShowRestorePage()
{
}

void RecoverySessionDbusService::ShowSystemClonePage()
{
}
