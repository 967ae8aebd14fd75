// The backup-file manager of the classic window: the user's backups in three
// lists, their deletion, and the daemon's deletion results.
#include "mainwindow.h"

#include "backupfilemanagerdialog.h"
#include "backuplistjson.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "ghostloginfo.h"
#include "ghostlogquery.h"
#include "operatetype.h"
#include "taskconflict.h"
#include "userdatarestorerequest.h"
#include "utils.h"

#include <QDebug>
#include <QJsonArray>
#include <QUuid>

#include <optional>
#include <utility>

namespace {

const QLatin1String OperateTypeKey("operateType");
const QLatin1String OperateIdKey("operateId");
const QLatin1String ErrMsgKey("errMsg");
const QLatin1String OStreeStateKey("OStreeState");

// The backups of a list reply; nothing, with a log line, when the daemon
// did not answer.
std::optional<QList<BackupInfo>> backupList(QDBusPendingReply<QString> reply, const char *caller)
{
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << caller << reply.error();
        return std::nullopt;
    }
    return BackupListJson::read(reply.value());
}

// The report of a deletion: a non-empty object whose "operateType" is 4.
bool isDeletionReport(const QJsonObject &report)
{
    return !report.isEmpty() && report.contains(OperateTypeKey)
        && report.value(OperateTypeKey).toInt(-1) == DeleteBackupType;
}

} // namespace

void MainWindow::showBackupFileManagerDialog()
{
    if (!m_interface)
        return;
    if (m_backupFileManager) {
        m_backupFileManager->activateWindow();
        m_backupFileManager->raise();
    } else {
        m_backupFileManager = new BackupFileManagerDialog;
        connect(m_backupFileManager, &BackupFileManagerDialog::notifyDeleteBackupInfo, m_backupFileManager,
                [this](const BackupInfo &backupInfo) { onDeleteBackupInfo(backupInfo); }, Qt::DirectConnection);
    }
    // The proxy outlives every manager: connected more than once, a
    // reopened manager would show each error twice and remove rows twice.
    if (!m_deletionReportsConnected) {
        connect(m_interface, &ComCorvelDaemonYrarecoveryInterface::Success, m_interface,
                [this](const QString &msg) { onSuccess(msg); }, Qt::DirectConnection);
        connect(m_interface, &ComCorvelDaemonYrarecoveryInterface::Error, this, &MainWindow::onError);
        m_deletionReportsConnected = true;
    }

    if (fillBackupFileManager(Q_FUNC_INFO))
        m_backupFileManager->showDialog();
}

// The three lists; false when a list the manager needs could not be had.
bool MainWindow::fillBackupFileManager(const char *caller)
{
    const QString user = Utils::getCurrentUserName();
    const bool admin = Utils::isAdminUser(user);

    const std::optional<QList<BackupInfo>> dataBackups = backupList(m_interface->ListUserDataBackup(user), caller);
    if (!dataBackups)
        return false;
    m_backupFileManager->setDataBackupInfoList(*dataBackups);

    GhostLogQuery query;
    query.queryType = 0;
    query.startTime = 0;
    query.endTime = 0;
    query.username = user;
    query.flag = true;
    QDBusPendingReply<QString> ghostReply = m_interface->QueryYImgBackup(query);
    ghostReply.waitForFinished();
    QString ghostLogs;
    if (ghostReply.isValid())
        ghostLogs = ghostReply.value();
    else
        qCritical() << "QueryYImgBackup err: " << ghostReply.error();
    QList<BackupInfo> cloneImages;
    const QJsonArray logs = Utils::stringToJsonObject(ghostLogs).value(QLatin1String("logs")).toArray();
    for (const QJsonValue &value : logs) {
        GhostLogInfo ghost;
        readGhostLogJson(ghost, value.toObject());
        cloneImages.append(cloneImageRecord(ghost));
    }
    m_backupFileManager->setGhostBackupInfoList(cloneImages);

    if (!admin)
        return true;
    const std::optional<QList<BackupInfo>> systemBackups = backupList(m_interface->ListSystemBackup(), caller);
    if (!systemBackups)
        return false;
    QList<BackupInfo> labelled;
    for (BackupInfo info : *systemBackups) {
        info.username = tr("Administrator");
        const bool initial = (info.recoveryType == 1 && info.SubmissionType == 2)
            || (info.operateType == ImmuSystemBackupType && info.SubmissionType == 2 && info.recoveryType == 5);
        if (info.recoveryType == 1 && info.SubmissionType == 0) {
            info.remark = tr("Automatical backup before system updates");
        } else if (initial) {
            info.remark = tr("Initial backup during system installation");
            info.SystemVersion = tr("Initial backup");
        }
        labelled.append(info);
    }
    m_backupFileManager->setSystemBackupInfoList(labelled);
    return true;
}

void MainWindow::onDeleteBackupInfo(const BackupInfo &backupInfo)
{
    // A failed IsRunning is no conflict with a task of nobody: the deletion
    // is simply not sent.
    DaemonReply<bool> running = m_interface->IsRunning();
    running.waitForFinished();
    QString refusal;
    if (running.isError()) {
        qCritical() << Q_FUNC_INFO << "IsRunning failed, error: " << running.error();
        refusal = tr("DBus error, please try again");
    } else if (running.value()) {
        refusal = TaskConflict::runningTask(
            m_interface, Q_FUNC_INFO,
            {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    }
    if (!refusal.isEmpty()) {
        if (m_backupFileManager) {
            m_backupFileManager->setDeleteWidgetStatus(true, false, backupInfo.operateID);
            m_backupFileManager->showErrorDialog(refusal);
        }
        return;
    }

    UserDataRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = QUuid::createUuid().toString();
    request.backupInfo = backupInfo;
    m_deletingBackupID = backupInfo.operateID;
    QDBusPendingReply<int> reply = m_interface->RemoveBackupInfo(request);
    reply.waitForFinished();
    if (reply.isValid() && reply.value() == NoError)
        return;
    if (reply.isValid())
        qCritical() << Q_FUNC_INFO << "RemoveBackupInfo failed, retCode = " << reply.value();
    else
        qCritical() << Q_FUNC_INFO << "RemoveBackupInfo removeReply isInvalid, error: " << reply.error();
    m_deletingBackupID.clear();
    if (m_backupFileManager)
        m_backupFileManager->setDeleteWidgetStatus(true, false, backupInfo.operateID);
}

void MainWindow::onSuccess(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    if (!isDeletionReport(report) || !m_backupFileManager)
        return;
    const QString deletedID = report.value(OperateIdKey).toString();
    m_backupFileManager->removeBackupInfo(deletedID);
    endDeletion(deletedID);
}

// A deletion report ends the deletion this window asked for, whichever
// backup it names: unless the report has already dealt with that backup's
// row (@p handledID), the row gets its delete button back and the manager's
// rows take presses again.
void MainWindow::endDeletion(const QString &handledID)
{
    const QString deletingID = std::exchange(m_deletingBackupID, QString());
    if (!deletingID.isEmpty() && deletingID != handledID && m_backupFileManager)
        m_backupFileManager->setDeleteWidgetStatus(true, false, deletingID);
}

void MainWindow::onError(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    if (!isDeletionReport(report))
        return;

    const QString title = tr("File deletion error: the backup file cannot be deleted.");
    const QString operateId = report.contains(OperateIdKey) ? report.value(OperateIdKey).toString() : QString();
    // A state without a text of its own leaves the daemon's errMsg, and an
    // empty one the generic text: the dialog never comes up empty.
    QString message = report.value(ErrMsgKey).toString();
    if (report.contains(OStreeStateKey)) {
        const QString stateText = ostreeErrorMessage(report.value(OStreeStateKey).toInt(0));
        if (!stateText.isEmpty())
            message = stateText;
    }
    if (message.isEmpty())
        message = tr("Unkown Error");
    if (message.contains(QLatin1String("cannot delete the initial snapshot")))
        message = title;

    if (!m_backupFileManager)
        return;
    m_backupFileManager->showErrorDialog(message);
    if (!operateId.isEmpty() && m_backupFileManager)
        m_backupFileManager->setDeleteWidgetStatus(true, false, operateId);
    endDeletion(operateId);
}

QString MainWindow::ostreeErrorMessage(int state)
{
    switch (state) {
    case -1:
    case -2:
        return tr("System backup error: the storage path does not exist.");
    case -3:
        return tr("System backup error: failed to update the grub.");
    case -4:
        return tr("System backup error: failed to mount and unmount the disk.");
    case -5:
        return tr("System backup error: initialization failed.");
    case -6:
        return tr("System backup error: failed to submit the backup.");
    case -7:
        return tr("System backup error: failed to check out the version.");
    case -8:
        return tr("File deletion error: the backup file cannot be deleted.");
    default:
        return QString();
    }
}
