#pragma once

#include "errorcode.h"
#include "systemfacts.h"

#include <QString>

class ComCorvelDaemonYrarecoveryInterface;
class LogDialog;
class QWidget;

namespace Vekta {
namespace Widget {
class VMainWindow;
}
}

/**
 * What the program's two windows do alike to set their modules up and to
 * serve them: the daemon proxy, the facts of the machine, the recovery
 * type, the start-up dialogs, the operation log, the window's locks and
 * its coming forward.
 *
 * Log lines begin with the text @p caller that the window passes, its own
 * function's signature.
 */
class WindowSetup
{
public:
    /// The daemon's proxy on the system bus, with its long call time-out.
    static ComCorvelDaemonYrarecoveryInterface *createDaemonProxy();

    /// "MajorVersion" and "MinorVersion" of "/etc/os-version" (0 when absent).
    static void readOsVersion(int &majorVersion, int &minorVersion);

    /// SELinux, the desktop edition, the encryption and LVM state of the
    /// system partitions from "/etc/fstab", and V20 support.
    static SystemFacts readSystemFacts();

    /// Sets the recovery type up with the daemon and reads both sync types;
    /// 6 without a proxy, 13 when a call failed, else the daemon's code.
    static ErrorCode initRecoveryType(ComCorvelDaemonYrarecoveryInterface *proxy, const QString &rootUUID,
                                      int &systemSyncType, int &userDataSyncType, const char *caller);

    /// A start-up warning on the window's centre; @p cancelText empty for a
    /// dialog with the exit button alone. Returns exec()'s result, and the
    /// exit button's index through @p exitIndex.
    static int execStartupDialog(QWidget *window, const QString &name, const QString &message,
                                 const QString &cancelText, const QString &exitText, int *exitIndex);

    /// Whether a task of the daemon runs. Without an answer a running
    /// operation's page must not be replaced: that counts as running.
    static bool isTaskRunning(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller);

    /// Opens the operation log (made once into @p dialog, raised later) and
    /// fills it with the current user's log, the whole log for an
    /// administrator; not shown when the daemon does not answer.
    static void showOperateLogs(LogDialog *&dialog, ComCorvelDaemonYrarecoveryInterface *proxy,
                                const char *caller);

    /// Enables the first entry of the title bar's menu whose text is @p text.
    static void setMenuActionEnabled(Vekta::Widget::VMainWindow *window, const QString &text, bool enabled);
    /// The window manager's close function and the title bar's close button.
    static void setCloseEnabled(Vekta::Widget::VMainWindow *window, bool enabled);

    /// Shows, activates and raises the first top-level window that carries
    /// @p objectName or whose title bar carries @p titlebarName.
    static void raiseNamedWindow(const QString &objectName, const QString &titlebarName);
    /// Raises @p window, shows it when it is minimised or hidden, activates it.
    static void bringForward(QWidget *window);
};
