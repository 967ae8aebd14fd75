#pragma once

#include <QDBusContext>
#include <QObject>

class MainWindow;
class MainWindowSnipe;

/**
 * The program's service on the user's session bus
 * ("com.corvel.daemon.YraRecoverySession" at
 * "/com/corvel/daemon/YraRecoverySession"), through which other programs of
 * the desktop bring the running window forward on a given page. Made once,
 * after the window, with the window as its parent; a registration that
 * fails ends the process with status 1.
 *
 * Each method forwards to the window when the parent is of the kind it
 * needs, and does nothing otherwise.
 */
class RecoverySessionDbusService : public QObject, public QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.corvel.daemon.YraRecoverySession")

public:
    explicit RecoverySessionDbusService(QObject *parent = nullptr);

    /// Bring the window forward on the backup, restore or factory-reset
    /// module; the module changes only when no task of the daemon runs.
    Q_INVOKABLE void ShowNewBackupPage();
    Q_INVOKABLE void ShowNewRestorePage();
    Q_INVOKABLE void ShowNewFactoryRestorePage();
    /// Bring the classic window forward on its backup, restore or advanced
    /// module; the running program's window has none of them.
    Q_INVOKABLE void ShowBackupPage();
    Q_INVOKABLE void ShowRestorePage();
    Q_INVOKABLE void ShowSystemClonePage();

private:
    MainWindow *m_mainWindow = nullptr;
    MainWindowSnipe *m_mainWindowSnipe = nullptr;
};
