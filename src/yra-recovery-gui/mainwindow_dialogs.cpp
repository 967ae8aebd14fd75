// The classic window's own dialogs: the backup-location chooser with the
// space check that completes a change of location, and the operation log.
#include "mainwindow.h"

#include "backupmodule.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "operatetype.h"
#include "selectpartitiondialog.h"
#include "utils.h"
#include "windowsetup.h"

#include <QDebug>

namespace {

const QLatin1String RecoveryTypeKey("recoveryType");
const QLatin1String ErrCodeKey("errCode");
const QLatin1String OperateTypeKey("operateType");

} // namespace

void MainWindow::showSettingDialog()
{
    if (!m_interface || !Utils::checkAdminAuthentication())
        return;

    QDBusPendingReply<QString> deviceReply = m_interface->GetBackupDeviceUUID(m_rootUUID);
    deviceReply.waitForFinished();
    if (!deviceReply.isValid()) {
        qCritical() << Q_FUNC_INFO << deviceReply.error();
        return;
    }
    m_destUUID = deviceReply.value();

    if (m_selectPartitionDialog) {
        m_selectPartitionDialog->setStatusText(QString());
        m_selectPartitionDialog->activateWindow();
        m_selectPartitionDialog->raise();
    } else {
        m_selectPartitionDialog = new SelectPartitionDialog(this);
        m_selectPartitionDialog->setWindowIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
        connect(m_selectPartitionDialog, &SelectPartitionDialog::destDeviceChange, this,
                &MainWindow::onDestPartitionChange, Qt::QueuedConnection);
    }

    QDBusPendingReply<QString> partitionReply = m_interface->ListPartition();
    partitionReply.waitForFinished();
    if (!partitionReply.isValid()) {
        qCritical() << Q_FUNC_INFO << partitionReply.error();
        return;
    }
    QString partitions = partitionReply.value();
    m_selectPartitionDialog->setData(partitions, m_destUUID);
    m_selectPartitionDialog->setCurrentUUID(m_destUUID);
    m_selectPartitionDialog->showDialog();
}

void MainWindow::onDestPartitionChange(const QJsonObject &jsonObject)
{
    if (!jsonObject.value(QLatin1String("fsTypeSupported")).toBool(false)) {
        if (m_selectPartitionDialog)
            m_selectPartitionDialog->onShowResult(UnsupportedFileSystem);
        return;
    }
    if (m_backupModule)
        m_backupModule->setSystemBackupTips(QString());

    const QString uuid = jsonObject.value(QLatin1String("uuid")).toString();
    // The partition that holds the backups already needs room for the next
    // increment only; another one a full backup.
    const bool current = uuid == m_backupDeviceUUID;
    QDBusPendingReply<int> reply = current ? m_interface->CheckIncSystemBackupSpace(uuid)
                                           : m_interface->CheckFullSystemBackupDiskSpace(m_rootUUID, uuid);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << Q_FUNC_INFO << reply.error();
        // No report will answer a check that was never asked for.
        if (m_selectPartitionDialog)
            m_selectPartitionDialog->onShowResult(DbusError);
        return;
    }
    m_destPartition = jsonObject;
    m_destUUID = uuid;
    m_pendingCheckType = current ? IncSystemSpaceCheckType : FullSystemSpaceCheckType;
    m_pendingDestUUID = uuid;
    m_pendingDestPartition = jsonObject;
}

void MainWindow::onCheckSpace(const QString &space)
{
    const QJsonObject report = Utils::stringToJsonObject(space);
    if (!report.contains(RecoveryTypeKey) || report.value(RecoveryTypeKey).toInt(-1) != 0)
        return;
    const int errCode = report.contains(ErrCodeKey) ? report.value(ErrCodeKey).toInt(-1) : -1;
    const int operateType = report.contains(OperateTypeKey) ? report.value(OperateTypeKey).toInt(-1) : -1;
    if (operateType != FullSystemSpaceCheckType && operateType != IncSystemSpaceCheckType)
        return;

    // The daemon's reports are broadcasts: only the answer to the check this
    // window asked for may move the backup location, and only to the
    // partition it checked.
    const bool answersOwnCheck = operateType == m_pendingCheckType && !m_pendingDestUUID.isEmpty();
    if (operateType == m_pendingCheckType)
        m_pendingCheckType = -1;
    const bool passedFullCheck = operateType == FullSystemSpaceCheckType && errCode == NoError;
    if (passedFullCheck && !answersOwnCheck)
        qWarning() << Q_FUNC_INFO << "a space report of a check this window did not ask for, location unchanged";

    // A new partition is the backup location only once the daemon took it;
    // until then the chooser may not call it set, and a failed call is the
    // chooser's daemon error, not its success.
    int result = errCode;
    if (passedFullCheck && answersOwnCheck && !moveBackupLocation(Q_FUNC_INFO))
        result = DbusError;
    if (m_selectPartitionDialog)
        m_selectPartitionDialog->onShowResult(result);
}

bool MainWindow::moveBackupLocation(const char *caller)
{
    QDBusPendingReply<int> reply = m_interface->SetBackupDeviceUUID(m_pendingDestUUID);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << caller << " SetBackupDeviceUUID failed! " << reply.error();
        return false;
    }
    m_backupDeviceUUID = m_pendingDestUUID;
    if (m_backupModule)
        m_backupModule->setDestPartition(m_pendingDestPartition);
    if (m_selectPartitionDialog)
        m_selectPartitionDialog->setCurrentUUID(m_pendingDestUUID);
    return true;
}

void MainWindow::showLogDialog()
{
    WindowSetup::showOperateLogs(m_logDialog, m_interface, Q_FUNC_INFO);
}
