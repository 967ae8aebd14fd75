// The system backup of ImmuBackupModule: the page, the conflict and space
// checks, the start.
#include "immubackupmodule.h"

#include "backupcalls.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "immusystembackupwidget.h"
#include "operationpages.h"
#include "taskconflict.h"
#include "utils.h"

#include <QDebug>
#include <QJsonObject>

// Shows the system backup page, building the widget on the first call only and asking the daemon
// where the backup would go. Each daemon call waits for its answer, so the interface blocks until
// the daemon replies.
void ImmuBackupModule::onSystemBackup()
{
    // The signals are connected only when the widget is created. Connecting again on a later visit
    // would run each slot twice.
    if (!m_systemBackupWidget) {
        m_systemBackupWidget = new ImmuSystemBackupWidget;
        connect(m_systemBackupWidget, &ImmuSystemBackupWidget::cancel, this, &ImmuBackupModule::onBack);
        connect(m_systemBackupWidget, &ImmuSystemBackupWidget::start, this, &ImmuBackupModule::onStartSystemBackup);
        connect(m_systemBackupWidget, &ImmuSystemBackupWidget::notifySetDestPartition, this,
                [this] { m_frameProxy->showSettingDialog(); });
        connect(m_systemBackupWidget, &ImmuSystemBackupWidget::notifyBackupManage, this,
                [this] { m_frameProxy->showBackupFileManagerDialog(); });
    }

    // Only the success of this call is checked here. The UUID passed to the next call comes from
    // the frame proxy.
    QDBusPendingReply<QString> rootReply = m_proxy->GetRootUUID();
    rootReply.waitForFinished();
    if (!rootReply.isValid()) {
        qCritical() << Q_FUNC_INFO << "GetRootUUID failed, error:" << rootReply.error();
        onShowResult(false, SystemBackupType, tr("DBus error, please try again"));
        return;
    }

    QDBusPendingReply<QString> deviceReply = m_proxy->GetBackupDeviceUUID(m_frameProxy->rootUUID());
    deviceReply.waitForFinished();
    if (!deviceReply.isValid()) {
        qCritical() << Q_FUNC_INFO << "GetBackupDeviceUUID failed, error:" << deviceReply.error();
        onShowResult(false, SystemBackupType, tr("DBus error, please try again"));
        return;
    }
    m_destUUID = deviceReply.value();

    // An empty device UUID means no destination is set, and the page is shown without a partition.
    if (!m_destUUID.isEmpty()) {
        QDBusPendingReply<QString> partitionReply = m_proxy->GetPartition(m_destUUID);
        partitionReply.waitForFinished();
        // On failure the error is only logged, and the page is not pushed.
        if (!partitionReply.isValid()) {
            qCritical() << "GetPartition failed, err: " << partitionReply.error();
            return;
        }
        m_systemBackupWidget->setDestPartition(Utils::stringToJsonObject(partitionReply.value()));
    }

    // The note is cleared on every visit, so a remark from an earlier try does not carry over.
    m_systemBackupWidget->setNote(QString());
    m_frameProxy->pushPage(this, m_systemBackupWidget);
}

// Starts a system backup in two steps: it asks the daemon for a space check here, and systemBackup
// sends the real request once the check's report arrives. A task conflict stops it before the
// window is locked, and the page stays open with the conflict shown as a tip.
void ImmuBackupModule::onStartSystemBackup(const QString &remark)
{
    const QString conflict = TaskConflict::check(
        m_proxy, "onStartSystemBackup",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_systemBackupWidget->setTips(conflict);
        m_systemBackupWidget->setTipsStyleSheet(TaskConflict::tipStyleSheet());
        return;
    }

    // The window stays locked until systemBackup unlocks it after a failed space check, or until
    // the result or progress page takes over.
    m_operationPages->lockWindow();

    const SystemBackupRequest request =
        BackupCalls::systemBackupRequest(m_frameProxy->rootUUID(), m_destUUID, remark);
    // onReportCheckSpace uses this ID to recognise the report for this request. Clearing it on
    // failure makes a late report for the same request be ignored.
    m_curSysOpID = request.operateID;

    m_systemBackupWidget->setTips(QString());
    // Only decides the operation type the failure page names.
    const int failureType = Utils::isImmutableSystem() ? ImmuSystemBackupType : SystemBackupType;

    QDBusPendingReply<int> checkReply = m_proxy->CheckIncSystemBackupSpace(request);
    checkReply.waitForFinished();
    if (!checkReply.isValid()) {
        m_curSysOpID.clear();
        qCritical() << Q_FUNC_INFO << " checkSpaceReply isvalid!" << checkReply.error();
        onShowResult(false, failureType, tr("DBus error, please try again"));
        return;
    }
    // The check's answer comes as ReportCheckSpace; the call's own value
    // says nothing about the space.
    m_systemBackupRequest = request;
}

// Turns the daemon's JSON report into a call to systemBackup. It ignores reports that have no
// operateID, that belong to another recovery type, or whose operateID is not the current one. A
// field that is missing reads as -1. For example,
// {"operateID":"a1","recoveryType":5,"errCode":0,"operateType":T} with m_curSysOpID "a1" becomes
// systemBackup(T, 0).
void ImmuBackupModule::onReportCheckSpace(const QString &space)
{
    const QJsonObject report = Utils::stringToJsonObject(space);
    const QString operateID = report.value(QLatin1String("operateID")).toString();
    if (operateID.isEmpty())
        return;
    const int recoveryType = report.value(QLatin1String("recoveryType")).toInt(-1);
    const int errCode = report.value(QLatin1String("errCode")).toInt(-1);
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    // recoveryType 5: the space check of a system backup on snapshot storage.
    if (recoveryType != 5 || operateID != m_curSysOpID)
        return;
    systemBackup(operateType, errCode);
}

// Acts only on the incremental space check's report. A non-zero errCode means there is too little
// space: the window is unlocked so the user can clean up, and the page stays open. Otherwise the
// saved request is sent.
void ImmuBackupModule::systemBackup(int operateType, int errCode)
{
    if (operateType != IncSystemSpaceCheckType)
        return;

    if (errCode != 0) {
        m_operationPages->unlockWindow();
        m_systemBackupWidget->setTips(tr("Insufficient disk space. Please clean up first."));
        qCritical() << " systemBackup failed! errorCode = " << errCode;
        return;
    }

    QDBusPendingReply<int> reply = m_proxy->SystemBackup(m_systemBackupRequest);
    reply.waitForFinished();
    if (!reply.isValid()) {
        m_curSysOpID.clear();
        qCritical() << " SystemBackup isvalid!" << reply.error();
        onShowResult(false, ImmuSystemBackupType, tr("DBus error, please try again"));
        return;
    }
    // A valid reply with a non-zero value means the daemon refused the backup. Zero moves to the
    // progress page.
    if (reply.value() != 0) {
        qInfo() << "SystemBackup replayValue = " << reply.value();
        onShowResult(false, ImmuSystemBackupType, tr("Sorry, backup failed!"));
        return;
    }
    onShowProgress(ImmuSystemBackupType, tr("Backing up..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}
