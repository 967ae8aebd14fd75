// The classic system and user-data restores: the listings, the version test
// that chooses the classic or the V20 page, the confirmation and the
// requests.

#include "restoremodule.h"

#include "backuplistjson.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "defaultdatarestorewidget.h"
#include "frameproxyinterface.h"
#include "operatetype.h"
#include "operationpages.h"
#include "systemrestorerequest.h"
#include "systemrestorewidget.h"
#include "taskconflict.h"
#include "userdatarestorerequest.h"
#include "userdatarestorewidget.h"
#include "utils.h"
#include "vdialog.h"

#include <QDebug>
#include <QUuid>

using Vekta::Widget::VDialog;

namespace {

// The older releases (the V20 line) restore the system their own way.
bool isV20Release(int majorVersion)
{
    // Only the major version decides the page: 20, 22 or 24 take the V20 page, while 23 and any
    // version of 25 or later take the classic list. Any value below 23, zero included, counts as
    // V20.
    return majorVersion == 24 || majorVersion < 23;
}

// Both V20 refusal branches in onSystemRestore use this text, so the decrypt notice reads the same
// in each.
QString encryptedPartitionText()
{
    return RestoreModule::tr("The system contains encrypted partition, please decrypt it before using the backup "
                             "and restore function.");
}

// The confirmation of a system restore; true for "Restore".
bool confirmSystemRestore()
{
    // The dialog is modal and run by exec(), so this function blocks until the user answers. Any
    // result other than the Restore button's index counts as a refusal.
    VDialog dialog;
    dialog.setAccessibleName(QStringLiteral("RestoreModule_SystemRestoreDialog"));
    dialog.setTitle(RestoreModule::tr("Restore"));
    dialog.setMessage(RestoreModule::tr("Your current system will be restored, and your data may be affected. "
                                        "Are you sure you want to restore your system?"));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    dialog.addButton(RestoreModule::tr("Cancel", "button"));
    dialog.moveToCenter();
    // addButton returns the new button's index, and exec() must give back exactly this value for a
    // yes.
    const int restore = dialog.addButton(RestoreModule::tr("Restore", "button"), true, VDialog::WarningButton);
    return dialog.exec() == restore;
}

} // namespace

// On V20 versions this only shows a notice or the V20 page and returns. Otherwise it builds the
// classic page once, fetches the backup list from the daemon while it blocks, filters and relabels
// the entries, and pushes the page.
void RestoreModule::onSystemRestore()
{
    if (isV20Release(m_osMajorVersion)) {
        // An unsupported environment or a device release takes precedence over every partition
        // condition. So a device release with encrypted disks still gets the unsupported notice.
        if (!m_isSupportV20 || m_isDeviceRelease) {
            showNotice(tr("System restore is not supported in the current environment."));
        } else if (m_isEncryptedOrLvm || m_isLvmOnCrypt) {
            // For encrypted or LVM layouts, an encrypted partition gets the decrypt notice, and
            // any other case gets the combined encrypted-or-LVM text.
            showNotice(m_isEncryptedPartition ? encryptedPartitionText()
                                              : tr("System contains encrypted partition or lvm format partition, "
                                                   "system restore is not supported."));
        } else if (m_isEncryptedPartition) {
            // This is reached only when neither layout flag is set but a partition is still
            // reported as encrypted.
            showNotice(encryptedPartitionText());
        } else {
            showSysRestoreWidgetV20();
        }
        return;
    }

    // The page and its signal connections are created only once, so later calls reuse the page
    // without connecting twice.
    if (!m_systemRestoreWidget) {
        m_systemRestoreWidget = new SystemRestoreWidget;
        connect(m_systemRestoreWidget, &SystemRestoreWidget::cancel, this, &RestoreModule::onBack);
        connect(m_systemRestoreWidget, &SystemRestoreWidget::start, this, &RestoreModule::onStartSystemRestore);
    }

    QDBusPendingReply<QString> reply = m_proxy->ListSystemBackup();
    // This blocks the GUI thread until the daemon answers. On failure only a log line is written
    // and no page is pushed.
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << "void RestoreModule::onSystemRestore()" << reply.error().message();
        return;
    }

    QList<BackupInfo> list;
    // info is taken by value, so the translated username and remark change only this copy, which
    // is then appended.
    for (BackupInfo info : BackupListJson::read(reply.value())) {
        // Entries with recoveryType 1 are shown under the administrator name. SubmissionType 0 or
        // 2 replaces the remark, and any other value keeps the remark read from the list.
        if (info.recoveryType == 1) {
            info.username = tr("Administrator");
            if (info.SubmissionType == 0)
                info.remark = tr("Automatical backup before system updates");
            else if (info.SubmissionType == 2)
                info.remark = tr("Initial backup during system installation");
        } else if (info.operateType == ImmuSystemBackupType && info.SubmissionType == 2 && info.recoveryType == 5) {
            // The immutable system's initial backup is the factory reset's.
            continue;
        }
        list.append(info);
    }

    // A restore that ended elsewhere may have left the page busy.
    m_systemRestoreWidget->setTips(QString());
    m_systemRestoreWidget->stopSpinner();
    m_systemRestoreWidget->setData(list);
    // The page is pushed even when the filtered list is empty.
    m_frameProxy->pushPage(this, m_systemRestoreWidget);
}

// Runs after a backup is picked on the classic page. It asks for confirmation, locks the window,
// sends SystemRestore, and then returns to wait, shows progress, or reboots.
void RestoreModule::onStartSystemRestore(const BackupInfo &backupInfo)
{
    // Ours: the page may be refilled while the question is open.
    const BackupInfo backup = backupInfo;
    // A refused dialog returns before anything is locked, changed or sent.
    if (!confirmSystemRestore())
        return;

    m_pages->lockWindow();
    if (m_systemRestoreWidget) {
        m_systemRestoreWidget->setTips(tr("Preparing for system restore..."));
        m_systemRestoreWidget->startSpinner();
    }

    SystemRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = QUuid::createUuid().toString();
    request.backupInfo = backup;
    // The ID is stored before the call and cleared on both failure paths. So afterwards it stays
    // set only for a restore the daemon accepted.
    m_curSysOpID = request.operateID;

    // If the call does not reach the daemon, the window is unlocked and the message stays on this
    // page instead of going to the result page.
    QDBusPendingReply<int> reply = m_proxy->SystemRestore(request);
    reply.waitForFinished();
    if (!reply.isValid()) {
        m_curSysOpID.clear();
        m_pages->unlockWindow();
        if (m_systemRestoreWidget) {
            m_systemRestoreWidget->setTips(tr("DBus error, please try again"));
            m_systemRestoreWidget->stopSpinner();
        }
        qCritical().noquote() << "void RestoreModule::onStartSystemRestore(BackupInfo&)" << reply.error().message();
        return;
    }
    // The daemon refused: nothing is restored, so nothing may say the
    // restore is ready or wait for its progress.
    if (reply.value() != 0) {
        m_curSysOpID.clear();
        qCritical().noquote() << "system restore error: " << reply.value();
        if (m_systemRestoreWidget) {
            m_systemRestoreWidget->setTips(QString());
            m_systemRestoreWidget->stopSpinner();
        }
        onShowResult(false, SystemRestoreType,
                     tr("Operation failed,error code: %1").arg(QString::number(reply.value())));
        return;
    }

    // An atomic-update restore ends with its progress of operate type 1.
    if (backup.recoveryType == 1)
        return;

    m_pages->unlockWindow();
    if (m_systemRestoreWidget) {
        m_systemRestoreWidget->setTips(QString());
        m_systemRestoreWidget->stopSpinner();
    }
    // Values above 24 here mean 25 or later, because 24 already went to the V20 page. Immutable
    // systems at those versions show progress instead of rebooting.
    if (m_osMajorVersion > 24 && Utils::isImmutableSystem()) {
        onShowProgress(tr("Restoring..."), tr("Time remaining: "),
                       tr("To avoid data loss, please do not use your computer during the process."));
        return;
    }
    // Every other accepted restore passes its operation ID to reboot.
    reboot(request.operateID);
}

// Refused while security management is active. Otherwise both pages are built once and the current
// user's backups are listed: an empty list shows the default page, and any other list shows the
// list page.
void RestoreModule::onDataRestore()
{
    // The refusal needs both the module flag and the live check to be true.
    if (m_isSecurityEnhance && Common::isSecurityEnhanceOpen()) {
        showNotice(tr("The system has enabled security management and the backup and restore function cannot be "
                      "used. Please contact the administrator."));
        return;
    }

    if (!m_userDataRestoreWidget) {
        m_userDataRestoreWidget = new UserDataRestoreWidget;
        connect(m_userDataRestoreWidget, &UserDataRestoreWidget::cancel, this, &RestoreModule::onBack);
        connect(m_userDataRestoreWidget, &UserDataRestoreWidget::start, this,
                &RestoreModule::onStartUserDataRestore);
    }
    if (!m_defaultDataRestoreWidget) {
        m_defaultDataRestoreWidget = new DefaultDataRestoreWidget;
        connect(m_defaultDataRestoreWidget, &DefaultDataRestoreWidget::cancel, this, &RestoreModule::onBack);
    }
    // Clears any tip left from an earlier attempt before the list is fetched.
    m_userDataRestoreWidget->setTips(QString(), true);

    QDBusPendingReply<QString> reply = m_proxy->ListUserDataBackup(Utils::getCurrentUserName());
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << "void RestoreModule::onDataRestore()" << reply.error().message();
        return;
    }

    const QList<BackupInfo> records = BackupListJson::read(reply.value());
    // Only an empty daemon list chooses the default page. A list whose records all have a status
    // other than 1 still shows the list page, with no entries.
    if (records.isEmpty()) {
        m_frameProxy->pushPage(this, m_defaultDataRestoreWidget);
        return;
    }
    QList<BackupInfo> list;
    for (const BackupInfo &info : records) {
        if (info.status == 1)
            list.append(info);
    }
    m_userDataRestoreWidget->setData(list);
    m_frameProxy->pushPage(this, m_userDataRestoreWidget);
}

// The running-task check comes first. A conflict or a failed check shows its text on the list
// page, and nothing is locked or sent.
void RestoreModule::onStartUserDataRestore(const BackupInfo &backupInfo)
{
    const QString conflict = TaskConflict::check(
        m_proxy, "onStartUserDataRestore",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        if (m_userDataRestoreWidget) {
            m_userDataRestoreWidget->setTips(conflict, true);
            m_userDataRestoreWidget->setTipsStyleSheet(TaskConflict::tipStyleSheet());
        }
        return;
    }

    m_pages->lockWindow();

    UserDataRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = QUuid::createUuid().toString();
    request.backupInfo = backupInfo;
    // The ID is stored before the call and cleared on both failure paths below.
    m_curUserDataOpID = request.operateID;
    // The data goes back into the system that runs, whichever made the backup.
    const QString rootUUID = m_frameProxy->rootUUID();
    // For example, a backup recorded with root UUID A, restored where the frame reports B, is sent
    // with B.
    if (request.backupInfo.rootUUID != rootUUID)
        request.backupInfo.rootUUID = rootUUID;

    QDBusPendingReply<int> reply = m_proxy->UserDataRestore(request);
    reply.waitForFinished();
    // Unlike the system restore, both failures go to the result page, and a daemon refusal passes
    // an empty message.
    if (!reply.isValid()) {
        m_curUserDataOpID.clear();
        qCritical().noquote() << "UserDataRestore failed, error: " << reply.error().message();
        onShowResult(false, DataRestoreType, tr("DBus error, please try again"));
        return;
    }
    if (reply.value() != 0) {
        m_curUserDataOpID.clear();
        qCritical().noquote() << "data restore error: " << reply.value();
        onShowResult(false, DataRestoreType, QString());
        return;
    }
    onShowProgress(tr("Restoring..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}
