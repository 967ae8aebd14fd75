#include "immurestoremodule.h"

#include "backuplistjson.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "defaultemptyrestorewidget.h"
#include "frameproxyinterface.h"
#include "ghostloginfo.h"
#include "immurestorewidget.h"
#include "utils.h"

#include <QDebug>
#include <QJsonArray>

#include <optional>

namespace {

// The records of a backup list reply, once it has come; nothing when the
// call failed, which is logged with @p call.
std::optional<QList<BackupInfo>> backupRecords(QDBusPendingReply<QString> reply, const char *call)
{
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << call << "failed, error:" << reply.error();
        return std::nullopt;
    }
    return BackupListJson::read(reply.value());
}

// A clone image as the restore page lists it.
BackupInfo cloneImageRecord(const GhostLogInfo &ghost)
{
    BackupInfo info;
    info.operateID = ghost.operateID;
    info.username = ghost.userName;
    info.startTime = ghost.time;
    info.remark = ghost.deviceUUID;
    info.operateType = ghost.operateType;
    info.backupPath = ghost.path;
    info.backupDevUUID = ghost.deviceUUID;
    info.backupDeviceRemovable = ghost.isRemoveable;
    info.status = ghost.status;
    info.SystemVersion = ghost.path;
    return info;
}

} // namespace

ImmuRestoreModule::ImmuRestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                                     QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
{
}

ImmuRestoreModule::~ImmuRestoreModule()
{
    // Pages the window showed belong to it; the others are still ours.
    if (m_restoreWidget && !m_restoreWidget->parent())
        delete m_restoreWidget;
    if (m_emptyRestoreWidget && !m_emptyRestoreWidget->parent())
        delete m_emptyRestoreWidget;
}

void ImmuRestoreModule::initialize()
{
    if (!m_restoreWidget)
        m_restoreWidget = new ImmuRestoreWidget;
    if (!m_emptyRestoreWidget)
        m_emptyRestoreWidget = new DefaultEmptyRestoreWidget;
    m_progressIcon = Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/system_restore.png"), QSize(149, 149));

    loadBackupLists();

    // The window deletes the modules before the pages it holds: the module
    // is the context, so a page left behind reaches it no more.
    connect(m_restoreWidget, &ImmuRestoreWidget::notifyShowBackupPage, this,
            &ImmuRestoreModule::notifyShowBackupPage);
    connect(m_emptyRestoreWidget, &DefaultEmptyRestoreWidget::notifyShowBackupPage, this,
            &ImmuRestoreModule::notifyShowBackupPage);
}

QString ImmuRestoreModule::name()
{
    return QStringLiteral("ImmuRestoreModule");
}

QString ImmuRestoreModule::icon()
{
    return QStringLiteral(":/resources/icons/v25/restore_selected.svg");
}

QString ImmuRestoreModule::text()
{
    return tr("Restore");
}

void ImmuRestoreModule::active()
{
    m_frameProxy->popAllPages();
    if (m_backupCount < 1) {
        m_frameProxy->pushPage(this, m_emptyRestoreWidget);
        return;
    }
    m_frameProxy->pushPage(this, m_restoreWidget);
    m_restoreWidget->selectSystemBackupTab();
}

void ImmuRestoreModule::reset()
{
    loadBackupLists();
}

void ImmuRestoreModule::loadBackupLists()
{
    m_backupCount = 0;
    showDataBackupFiles();
    showSystemCloneBackupFiles();
    showSystemBackupFiles();
}

void ImmuRestoreModule::showSystemBackupFiles()
{
    // Only administrators restore the system.
    if (!Utils::isAdminUser(Utils::getCurrentUserName())) {
        m_restoreWidget->setData({});
        return;
    }

    const std::optional<QList<BackupInfo>> records =
        backupRecords(m_proxy->ListSystemBackup(), "ImmuRestoreModule::showSystemBackupFiles ListSystemBackup");
    if (!records)
        return;

    QList<BackupInfo> list;
    for (BackupInfo info : *records) {
        info.username = tr("Administrator");
        if (info.recoveryType == 1) {
            if (info.SubmissionType == 0) {
                info.remark = tr("Automatical backup before system updates");
            } else if (info.SubmissionType == 2) {
                info.remark = tr("Initial backup during system installation");
                info.SystemVersion = tr("Initial backup");
            }
        } else if (info.operateType == 23 && info.SubmissionType == 2 && info.recoveryType == 5) {
            // The immutable system's own initial backup is the factory
            // reset's, never a restore point of its own.
            continue;
        }
        list.append(info);
        ++m_backupCount;
    }
    m_restoreWidget->setSystemBackupInfoList(list);
    m_restoreWidget->setData(list);
}

void ImmuRestoreModule::showDataBackupFiles()
{
    const std::optional<QList<BackupInfo>> records = backupRecords(
        m_proxy->ListUserDataBackup(Utils::getCurrentUserName()),
        "ImmuRestoreModule::showDataBackupFiles ListUserDataBackup");
    if (!records)
        return;

    m_backupCount += int(records->size());
    m_restoreWidget->setDataBackupInfoList(*records);
    m_restoreWidget->setData(*records);
}

void ImmuRestoreModule::showSystemCloneBackupFiles()
{
    GhostLogQuery query;
    query.queryType = 0;
    query.startTime = 0;
    query.endTime = 0;
    query.username = Utils::getCurrentUserName();

    QDBusPendingReply<QString> reply = m_proxy->QueryYImgBackup(query);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "QueryYImgBackup err: " << reply.error();
        return;
    }

    QList<BackupInfo> list;
    const QJsonArray logs = Utils::stringToJsonObject(reply.value()).value(QLatin1String("logs")).toArray();
    for (const QJsonValue &value : logs) {
        GhostLogInfo ghost;
        readGhostLogJson(ghost, value.toObject());
        list.append(cloneImageRecord(ghost));
        ++m_backupCount;
    }
    m_restoreWidget->setGhostBackupInfoList(list);
}

void ImmuRestoreModule::setDeviceRelease(bool deviceRelease)
{
    m_deviceRelease = deviceRelease;
}

void ImmuRestoreModule::setSecurityEnhance(bool securityEnhance)
{
    m_securityEnhance = securityEnhance;
}

void ImmuRestoreModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_lvmOnCrypt = lvmOnCrypt;
}

void ImmuRestoreModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_encryptedOrLvm = encryptedOrLvm;
}

void ImmuRestoreModule::setEncryptedPartition(bool encryptedPartition)
{
    m_encryptedPartition = encryptedPartition;
}

void ImmuRestoreModule::setMajorVersion(int majorVersion)
{
    m_majorVersion = majorVersion;
}

void ImmuRestoreModule::setMinorVersion(int minorVersion)
{
    m_minorVersion = minorVersion;
}

void ImmuRestoreModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void ImmuRestoreModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}
