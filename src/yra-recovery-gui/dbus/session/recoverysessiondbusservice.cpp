/*
 * Serves the window's page switches on the session bus. The constructor claims the service name,
 * then exports this object, and ends the process if either step fails. Each exported method
 * forwards to whichever window type the parent turns out to be. A parent of neither type leaves
 * both pointers null, and every method then does nothing.
 */
#include "recoverysessiondbusservice.h"

#include "mainwindow.h"
#include "mainwindowsnipe.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDebug>

#include <cstdlib>

namespace {

const QString SESSION_SERVICE_NAME = QStringLiteral("com.corvel.daemon.YraRecoverySession");
const QString SESSION_OBJECT_PATH = QStringLiteral("/com/corvel/daemon/YraRecoverySession");

// Why the name could not be had. A name that another connection owns is no
// D-Bus error, so the connection keeps no error text for it.
QString registrationError(const QDBusConnection &bus)
{
    // A refused call leaves an error on the connection, and that message is the most specific
    // cause, so it is reported first.
    if (bus.lastError().isValid())
        return bus.lastError().message();
    if (!bus.isConnected())
        return QStringLiteral("not connected to the session bus");
    // Reached when the registration failed without a bus error. The bus daemon is asked who holds
    // the name, so the log shows which connection already runs the service.
    const QString owner = bus.interface()->serviceOwner(SESSION_SERVICE_NAME).value();
    return QStringLiteral("the name %1 is owned by %2").arg(SESSION_SERVICE_NAME, owner);
}

} // namespace

RecoverySessionDbusService::RecoverySessionDbusService(QObject *parent)
    : QObject(parent)
    , QDBusContext()
    , m_mainWindow(qobject_cast<MainWindow *>(parent))
    , m_mainWindowSnipe(qobject_cast<MainWindowSnipe *>(parent))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name is claimed before the object is exported. When the name is taken, this process
    // exits with status 1 rather than run without the service.
    if (!bus.registerService(SESSION_SERVICE_NAME)) {
        qCritical().noquote() << "registerService: " + registrationError(bus);
        std::exit(1);
    }
    // ExportAllContents includes the Q_INVOKABLE methods, so they are published under the
    // interface that Q_CLASSINFO names.
    if (!bus.registerObject(SESSION_OBJECT_PATH, this, QDBusConnection::ExportAllContents)) {
        qCritical().noquote() << "registerObject: " + bus.lastError().message();
        std::exit(1);
    }
}

// When the parent is no MainWindowSnipe this returns without effect, and the D-Bus caller still
// gets an empty, successful reply.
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
    if (m_mainWindow)
        m_mainWindow->showBackupPage();
}

void RecoverySessionDbusService::ShowRestorePage()
{
    if (m_mainWindow)
        m_mainWindow->showRestorePage();
}

void RecoverySessionDbusService::ShowSystemClonePage()
{
    if (m_mainWindow)
        m_mainWindow->showSystemClonePage();
}
