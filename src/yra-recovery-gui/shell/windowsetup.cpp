/*
 * Static helpers that a main window calls to set up and serve its recovery modules: building the
 * D-Bus proxy to the recovery daemon, reading machine facts from files below the system root,
 * initialising the recovery type, showing start-up warnings and the operation log, and locking,
 * enabling or raising windows. No state is kept between calls; the proxy and the log dialog belong
 * to the caller and are passed in. Every daemon call here blocks on waitForFinished, so the
 * calling thread waits up to the time-out that createDaemonProxy sets. initRecoveryType and
 * showOperateLogs accept a null proxy and log it, while isTaskRunning uses its proxy unchecked.
 */
#include "windowsetup.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "daemonreply.h"
#include "device.h"
#include "fstab.h"
#include "logdialog.h"
#include "operateloginfo.h"
#include "operatelogquery.h"
#include "selinux.h"
#include "sysroot.h"
#include "utils.h"
#include "vdialog.h"
#include "vmainwindow.h"
#include "vtitlebar.h"
#include "vwindowmanagerhelper.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDebug>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

using Vekta::Gui::VWindowManagerHelper;
using Vekta::Widget::VDialog;
using Vekta::Widget::VMainWindow;

namespace {

// Read below the system root by readSystemFacts; only its Release/Type key is used.
const QString DesktopVersionFile = QStringLiteral("/usr/lib/corvel/desktop-version");
// The "Type" of the desktop edition file that names the device edition, and
// the edition a file without the key stands for.
const QString DeviceEdition = QStringLiteral("Device");
const QString DefaultEdition = QStringLiteral("Professional");

// 600000 ms is ten minutes; each blocking call through a proxy made by createDaemonProxy waits at
// most this long before failing with a time-out error.
constexpr int DaemonTimeoutMs = 600000;

// The answer of one of the daemon's sync-type queries, once it has come;
// false, with a log line naming @p method, when the call failed.
bool readSyncType(QDBusPendingReply<int> reply, const char *caller, const char *method, int &syncType)
{
    // Blocks until an answer or an error has come; isValid and value mean nothing before that.
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << caller << QStringLiteral(", %1 failed: ").arg(QLatin1String(method))
                              << reply.error();
        return false;
    }
    // Written only on success, so after a failure the caller's variable keeps its earlier value.
    syncType = reply.value();
    return true;
}

} // namespace

ComCorvelDaemonYrarecoveryInterface *WindowSetup::createDaemonProxy()
{
    // Heap-allocated without a parent: the caller owns the proxy and must delete it.
    auto *proxy = new ComCorvelDaemonYrarecoveryInterface(QStringLiteral("com.corvel.yrarecovery"),
                                                          QStringLiteral("/com/corvel/yrarecovery"),
                                                          QDBusConnection::systemBus());
    proxy->setTimeout(DaemonTimeoutMs);
    return proxy;
}

void WindowSetup::readOsVersion(int &majorVersion, int &minorVersion)
{
    const QSettings osVersion(SysRoot::path(QStringLiteral("/etc/os-version")), QSettings::IniFormat);
    // A missing file or key gives an invalid QVariant, which toInt turns into 0.
    majorVersion = osVersion.value(QStringLiteral("Version/MajorVersion")).toInt();
    minorVersion = osVersion.value(QStringLiteral("Version/MinorVersion")).toInt();
}

SystemFacts WindowSetup::readSystemFacts()
{
    SystemFacts facts;
    facts.securityEnhance = SELinux::isEnforcing();

    const QSettings desktopVersion(SysRoot::path(DesktopVersionFile), QSettings::IniFormat);
    // The default makes a file or key that is absent count as Professional, so only an explicit
    // Type=Device gives true.
    facts.deviceRelease =
        desktopVersion.value(QStringLiteral("Release/Type"), DefaultEdition).toString() == DeviceEdition;

    // The encryption state is judged only over the UUIDs of the system partitions that fstab
    // lists.
    const FSTabInfoList fstab = FSTab::getFSTabInfo(SysRoot::path(QStringLiteral("/etc/fstab")));
    const QStringList systemUuids = FSTab::getSystemUUIDList(fstab);
    DeviceInfoList cryptDevices;
    facts.encryptedOrLvm =
        Device::getSystemDiskEncryptState(systemUuids, facts.lvmOnCrypt, facts.encryptedPartition, cryptDevices);

    facts.supportV20 = Common::isSupportV20BackupAndRestore();
    return facts;
}

ErrorCode WindowSetup::initRecoveryType(ComCorvelDaemonYrarecoveryInterface *proxy, const QString &rootUUID,
                                        int &systemSyncType, int &userDataSyncType, const char *caller)
{
    if (!proxy) {
        qCritical().noquote() << caller << ", no daemon proxy";
        return DbusConnectionFailed;
    }

    // The sync types are only read once the daemon reports NoError for this set-up; any other code
    // is passed back to the caller as an ErrorCode unchanged.
    QDBusPendingReply<int> autoInit = proxy->AutoInitSystemRecoveryType(rootUUID);
    autoInit.waitForFinished();
    if (!autoInit.isValid()) {
        qCritical().noquote() << caller << autoInit.error();
        return DbusError;
    }
    if (autoInit.value() != NoError) {
        qCritical().noquote() << caller << "AutoInitSystemRecoveryType failed, retCode = " << autoInit.value();
        return ErrorCode(autoInit.value());
    }

    // Short-circuits: when the system query fails the user-data query is never sent and
    // userDataSyncType is left alone, while systemSyncType may already hold a new value if only
    // the second query fails.
    if (!readSyncType(proxy->GetSystemSyncType(), caller, "GetSystemSyncType", systemSyncType)
        || !readSyncType(proxy->GetUserDataSyncType(), caller, "GetUserDataSyncType", userDataSyncType))
        return DbusError;
    return NoError;
}

int WindowSetup::execStartupDialog(QWidget *window, const QString &name, const QString &message,
                                   const QString &cancelText, const QString &exitText, int *exitIndex)
{
    VDialog dialog(window);
    dialog.setAccessibleName(name);
    dialog.setMessage(message);
    // An empty cancelText adds no cancel button, which leaves the exit button as the only one.
    if (!cancelText.isEmpty()) {
        const int cancelIndex = dialog.addButton(cancelText, false, VDialog::NormalButton);
        dialog.getButton(cancelIndex)->setAccessibleName(name + QStringLiteral("Cancel"));
    }
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.move(window->geometry().center());
    dialog.moveToCenter();
    // The exit button is added last, so its index depends on whether a cancel button came first;
    // that is why it is handed back.
    const int exit = dialog.addButton(exitText, true, VDialog::WarningButton);
    dialog.getButton(exit)->setAccessibleName(name + QStringLiteral("Exit"));
    // exitIndex may be null when the caller does not need the index.
    if (exitIndex)
        *exitIndex = exit;
    return dialog.exec();
}

bool WindowSetup::isTaskRunning(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller)
{
    // proxy must not be null here: it is used without the check that initRecoveryType makes.
    DaemonReply<bool> reply = proxy->IsRunning();
    reply.waitForFinished();
    if (reply.isError()) {
        qWarning().noquote() << caller << "IsRunning failed, taken as a running task, error:" << reply.error();
        // Returning true keeps the caller from acting as if the daemon were idle when its state is
        // unknown.
        return true;
    }
    return reply.value();
}

void WindowSetup::showOperateLogs(LogDialog *&dialog, ComCorvelDaemonYrarecoveryInterface *proxy,
                                  const char *caller)
{
    // An existing dialog is brought forward instead of a second one being made; the pointer is
    // taken by reference so that the first call stores the new dialog in the caller's variable.
    if (dialog) {
        dialog->activateWindow();
        dialog->raise();
    } else {
        // No parent: the dialog is its own top-level window and the caller owns its deletion.
        dialog = new LogDialog(nullptr);
    }
    // The dialog is made before this check, so without a proxy it exists but is neither filled nor
    // shown.
    if (!proxy) {
        // Module set-up has not reached the daemon yet.
        qCritical().noquote() << caller << "no daemon proxy yet";
        return;
    }

    const QString userName = Utils::getCurrentUserName();
    OperateLogQuery query;
    // The query type depends only on whether the current user is an administrator; the user name
    // is sent either way.
    query.queryType = Utils::isAdminUser(userName) ? 0 : 8;
    query.startTime = 0;
    query.endTime = 0;
    query.username = userName;

    QDBusPendingReply<QString> reply = proxy->ListOperateLogs(query);
    reply.waitForFinished();
    // On a failed call the dialog is neither refilled nor shown; an existing one has already been
    // raised above.
    if (!reply.isValid()) {
        qCritical().noquote() << caller << reply.error();
        return;
    }
    dialog->setOperateLogs(readOperateLogs(reply.value()));
    dialog->showDialog();
}

void WindowSetup::setMenuActionEnabled(VMainWindow *window, const QString &text, bool enabled)
{
    // A window without a title bar or without a menu is left as it is.
    if (!window->titlebar() || !window->titlebar()->menu())
        return;
    const QList<QAction *> actions = window->titlebar()->menu()->actions();
    for (QAction *action : actions) {
        // Matched by the text as displayed, so the caller must pass it exactly as shown,
        // translated where it is; only the first match changes.
        if (action->text() == text) {
            action->setEnabled(enabled);
            return;
        }
    }
}

void WindowSetup::setCloseEnabled(VMainWindow *window, bool enabled)
{
    // Called only for its effect, so that the helper exists before its static function is used.
    VWindowManagerHelper::instance();
    VWindowManagerHelper::setMotifFunctions(window->windowHandle(), VWindowManagerHelper::FUNC_CLOSE, enabled);
    if (!window->titlebar())
        return;
    // Enabling passes the window's own flags without the close and minimise hints; disabling
    // passes the close hint alone.
    if (enabled)
        window->titlebar()->setDisableFlags(window->windowFlags()
                                            & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    else
        window->titlebar()->setDisableFlags(Qt::WindowCloseButtonHint);
}

void WindowSetup::raiseNamedWindow(const QString &objectName, const QString &titlebarName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        auto *window = qobject_cast<VMainWindow *>(widget);
        if (!window)
            continue;
        // A window matches by its object name or by its title bar's accessible name; the first
        // match in topLevelWidgets order wins and the rest are left alone.
        const bool named = window->objectName() == objectName
            || (window->titlebar() && window->titlebar()->accessibleName() == titlebarName);
        if (!named)
            continue;
        // A minimised or hidden window is restored first, so that activating and raising it act on
        // a visible window.
        if (window->isMinimized() || window->isHidden())
            window->showNormal();
        window->activateWindow();
        window->raise();
        return;
    }
}

void WindowSetup::bringForward(QWidget *window)
{
    window->raise();
    if (window->isMinimized() || !window->isVisible())
        window->showNormal();
    window->activateWindow();
}
