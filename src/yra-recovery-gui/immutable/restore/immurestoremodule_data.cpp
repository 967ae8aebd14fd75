// The user-data restore of ImmuRestoreModule: the conflict check, the
// request with the running system's root UUID, and the start.
#include "immurestoremodule.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "immurestorewidget.h"
#include "taskconflict.h"
#include "userdatarestorerequest.h"
#include "utils.h"

#include <QDebug>
#include <QUuid>

namespace {

// The daemon's refusal of a data restore whose backup it no longer has as
// listed: the list is read again.
constexpr int DataRestoreRefused = 7;

} // namespace

void ImmuRestoreModule::onStartUserDataRestore(const BackupInfo &backupInfo)
{
    const QString conflict = TaskConflict::check(
        m_proxy, "onStartUserDataRestore",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_restoreWidget->showErrorDialog(conflict);
        return;
    }

    lockWindow();

    UserDataRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = QUuid::createUuid().toString();
    request.backupInfo = backupInfo;
    // The data goes back into the system that runs, whichever made the backup.
    const QString rootUUID = m_frameProxy->rootUUID();
    if (request.backupInfo.rootUUID != rootUUID)
        request.backupInfo.rootUUID = rootUUID;
    m_curUserOpID = request.operateID;

    QDBusPendingReply<int> reply = m_proxy->UserDataRestore(request);
    reply.waitForFinished();
    if (!reply.isValid()) {
        m_curUserOpID.clear();
        qCritical() << "UserDataRestore failed, error: " << reply.error();
        onShowResult(false, DataRestoreType, tr("DBus error, please try again"));
        return;
    }

    showDataRestoreProgress();
    if (reply.value() == 0)
        return;
    m_curUserOpID.clear();
    qCritical() << "data restore error: " << reply.value();
    if (reply.value() == DataRestoreRefused)
        showDataBackupFiles();
    onShowResult(false, DataRestoreType, QString());
}

void ImmuRestoreModule::showDataRestoreProgress()
{
    onShowProgress(DataRestoreType, tr("Restoring..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}
