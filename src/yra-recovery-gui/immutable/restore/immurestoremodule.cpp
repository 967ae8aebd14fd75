/*
 * Drives the restore page of the immutable-system module. It loads the system, data and
 * clone-image backup lists from the daemon over blocking D-Bus calls, chooses between the restore
 * page and the empty page, and turns the page's restore and delete requests into daemon calls.
 * Each call that starts an operation stores its ID in m_curSysOpID. The daemon's Success, Error
 * and ReportProgress signals carry JSON reports, and their operateID is checked through
 * isKeptOperation against that ID, or against m_curUserOpID for data restores, before
 * OperationPages shows progress or a result. initialize must run before active or reset, which use
 * the page it creates.
 */
#include "immurestoremodule.h"

#include "operationid.h"

#include "backuplistjson.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "defaultemptyrestorewidget.h"
#include "frameproxyinterface.h"
#include "ghostloginfo.h"
#include "immurestorewidget.h"
#include "operationpages.h"
#include "rebootquestion.h"
#include "restoreresulttext.h"
#include "systemrestorerequest.h"
#include "taskconflict.h"
#include "userdatarestorerequest.h"
#include "utils.h"

#include <QDebug>
#include <QJsonArray>
#include <QUuid>

#include <optional>

namespace {

// The records of a backup list reply, once it has come; nothing when the
// call failed, which is logged with @p call.
std::optional<QList<BackupInfo>> backupRecords(QDBusPendingReply<QString> reply, const char *call)
{
    // Blocks the caller until the daemon replies, so the list is complete when this returns.
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << call << "failed, error:" << reply.error();
        return std::nullopt;
    }
    // The reply is JSON text; BackupListJson::read turns it into records.
    return BackupListJson::read(reply.value());
}

// A fresh operation identifier: a braced UUID text.
QString newOperateID()
{
    return QUuid::createUuid().toString();
}

// The result page's words, in this module's own context.
RestoreResultText resultTexts()
{
    return {ImmuRestoreModule::tr("Restore successful!"), ImmuRestoreModule::tr("Sorry, restore failed!"),
            ImmuRestoreModule::tr("The backup file was parsed successfully"),
            ImmuRestoreModule::tr("Failed to parse the backup file")};
}

} // namespace

ImmuRestoreModule::ImmuRestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                                     QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this))
{
    // When OperationPages reports resultDone, the window goes back to its first page through
    // onBackHome.
    connect(m_pages, &OperationPages::resultDone, this, &ImmuRestoreModule::onBackHome);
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
    // Created without a parent; the destructor deletes it unless the window has taken it.
    if (!m_restoreWidget)
        m_restoreWidget = new ImmuRestoreWidget;
    // Loading here sets m_backupCount before active decides which page to push.
    loadBackupLists();

    connect(m_restoreWidget, &ImmuRestoreWidget::notifyImmuSystemRestoreClicked, this,
            &ImmuRestoreModule::onStartSystemRestore);
    connect(m_restoreWidget, &ImmuRestoreWidget::notifyImmuDataRestoreClicked, this,
            &ImmuRestoreModule::onStartUserDataRestore);
    connect(m_restoreWidget, &ImmuRestoreWidget::notifyDeleteBackupInfo, this, &ImmuRestoreModule::onDeleteBackupFiles);
    // The module is the context: the window deletes the modules before the
    // pages.
    connect(m_restoreWidget, &ImmuRestoreWidget::notifyShowBackupPage, this, &ImmuRestoreModule::notifyShowBackupPage);
    // Each daemon report is a JSON string; the handlers filter it by operateType and operation ID.
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Success, this, &ImmuRestoreModule::onSuccess);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Error, this, &ImmuRestoreModule::onError);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportProgress, this, &ImmuRestoreModule::updateProgress);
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
    // Clears the window's page stack so this module's page is the only one shown.
    m_frameProxy->popAllPages();
    // m_backupCount sums every backup kept by the last loadBackupLists across all three kinds;
    // with zero, the empty page is shown.
    if (m_backupCount < 1) {
        // Made the first time no backup is listed, not at start-up.
        if (!m_emptyRestoreWidget) {
            // Connected once, when first made; later activations reuse it.
            m_emptyRestoreWidget = new DefaultEmptyRestoreWidget;
            connect(m_emptyRestoreWidget, &DefaultEmptyRestoreWidget::notifyShowBackupPage, this,
                    &ImmuRestoreModule::notifyShowBackupPage);
        }
        m_frameProxy->pushPage(this, m_emptyRestoreWidget);
        return;
    }
    m_frameProxy->pushPage(this, m_restoreWidget);
    // Always opens on the system backup tab, whichever tab was shown before.
    m_restoreWidget->selectSystemBackupTab();
}

void ImmuRestoreModule::reset()
{
    // Reloads all three lists and recounts m_backupCount from zero.
    loadBackupLists();
}

void ImmuRestoreModule::loadBackupLists()
{
    // Each loader adds to this count, and a loader whose D-Bus call fails adds nothing. setData is
    // called by the data loader and then by the system loader, so the system list is passed last.
    m_backupCount = 0;
    showDataBackupFiles();
    showSystemCloneBackupFiles();
    showSystemBackupFiles();
}

void ImmuRestoreModule::showSystemBackupFiles()
{
    // Only administrators restore the system.
    if (!Utils::isAdminUser(Utils::getCurrentUserName())) {
        QList<BackupInfo> none;
        m_restoreWidget->setData(none);
        return;
    }

    const std::optional<QList<BackupInfo>> records =
        backupRecords(m_proxy->ListSystemBackup(), "ImmuRestoreModule::showSystemBackupFiles ListSystemBackup");
    // A failed call leaves the table as it was and adds nothing to the count.
    if (!records)
        return;

    QList<BackupInfo> list;
    // Each record is taken by value, so the labels set below change only the copy that goes into
    // the list.
    for (BackupInfo info : *records) {
        // Every system record shows the administrator as its owner.
        info.username = tr("Administrator");
        // For recoveryType 1 the remark depends on SubmissionType; other SubmissionType values
        // keep the daemon's remark.
        if (info.recoveryType == 1) {
            if (info.SubmissionType == 0) {
                info.remark = tr("Automatical backup before system updates");
            } else if (info.SubmissionType == 2) {
                info.remark = tr("Initial backup during system installation");
                // This initial backup shows "Initial backup" in place of its system version.
                info.SystemVersion = tr("Initial backup");
            }
        } else if (info.operateType == 23 && info.SubmissionType == 2 && info.recoveryType == 5) {
            // The immutable system's own initial backup is the factory
            // reset's, never a restore point of its own.
            continue;
        }
        list.append(info);
        // Only records kept in the list are counted.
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

    QList<BackupInfo> list = *records;
    // Every data record counts; none are filtered out.
    m_backupCount += int(list.size());
    m_restoreWidget->setDataBackupInfoList(list);
    m_restoreWidget->setData(list);
}

void ImmuRestoreModule::showSystemCloneBackupFiles()
{
    GhostLogQuery query;
    query.queryType = 0;
    query.startTime = 0;
    query.endTime = 0;
    query.username = Utils::getCurrentUserName();

    // The same blocking wait as in backupRecords, but this reply is a JSON object whose "logs"
    // array holds one entry per clone image.
    QDBusPendingReply<QString> reply = m_proxy->QueryYImgBackup(query);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "QueryYImgBackup err: " << reply.error();
        return;
    }

    QList<BackupInfo> list;
    // A missing "logs" key or a non-array value yields an empty array, so no records are added and
    // nothing is counted.
    const QJsonArray logs = Utils::stringToJsonObject(reply.value()).value(QLatin1String("logs")).toArray();
    for (const QJsonValue &value : logs) {
        GhostLogInfo ghost;
        readGhostLogJson(ghost, value.toObject());
        // Each log entry is turned into a backup record by cloneImageRecord.
        list.append(cloneImageRecord(ghost));
        ++m_backupCount;
    }
    // Clone images go only to their own list and are never passed to setData.
    m_restoreWidget->setGhostBackupInfoList(list);
}

void ImmuRestoreModule::onSystemRestore()
{
}

void ImmuRestoreModule::onStartSystemRestore(const BackupInfo &backupInfo)
{
    // Locks the window during the blocking call; only the success path below unlocks it here.
    lockWindow();

    SystemRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = newOperateID();
    request.backupInfo = backupInfo;
    // Stored before the call so that the daemon's reports for this ID are accepted. It is cleared
    // again when the call fails or the daemon refuses.
    m_curSysOpID = request.operateID;

    QDBusPendingReply<int> reply = m_proxy->SystemRestore(request);
    reply.waitForFinished();
    if (!reply.isValid()) {
        m_curSysOpID.clear();
        qCritical().noquote() << "ImmuRestoreModule::onStartSystemRestore SystemRestore failed, error:"
                              << reply.error().message();
        // A transport failure gives a generic D-Bus message; a refusal below shows the daemon's
        // return code instead.
        onShowResult(false, ImmuSystemRestoreType, tr("DBus error, please try again"));
        return;
    }
    // The daemon refused: nothing will be restored, so nothing may tell
    // the user that the restore is ready.
    if (reply.value() != 0) {
        m_curSysOpID.clear();
        qCritical().noquote() << "ImmuRestoreModule::onStartSystemRestore SystemRestore refused, retCode ="
                              << reply.value();
        onShowResult(false, ImmuSystemRestoreType,
                     tr("Operation failed,error code: %1").arg(QString::number(reply.value())));
        return;
    }

    unlockWindow();
    // With major version 25 on an immutable system, the restore's progress is shown; with 24, or
    // on a mutable system, the user is asked to reboot into the restore.
    if (m_majorVersion > 24 && Utils::isImmutableSystem())
        showRestoreProgress();
    else
        reboot();
}

void ImmuRestoreModule::onDataRestore()
{
}

void ImmuRestoreModule::onDeleteBackupFiles(const BackupInfo &backupInfo)
{
    // A non-empty result means another task is running or the check itself failed; the text is the
    // message to show.
    const QString conflict = TaskConflict::check(
        m_proxy, "ImmuRestoreModule::onDeleteBackupFiles",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        // The same call that ends a deletion in onError: the row gets its buttons back.
        m_restoreWidget->setDeleteWidgetStatus(true, false, backupInfo.operateID);
        m_restoreWidget->showErrorDialog(conflict);
        return;
    }

    UserDataRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = newOperateID();
    request.backupInfo = backupInfo;
    // The deletion's own ID replaces any restore's ID in m_curSysOpID, so onSuccess and onError
    // accept its reports. m_deletingBackupID records which row to update.
    m_curSysOpID = request.operateID;
    m_deletingBackupID = backupInfo.operateID;

    QDBusPendingReply<int> reply = m_proxy->RemoveBackupInfo(request);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << "RemoveBackupInfo removeReply isInvalid, error: " << reply.error().message();
        m_restoreWidget->setDeleteWidgetStatus(true, false, backupInfo.operateID);
        return;
    }
    // A zero return only starts the deletion; its outcome arrives later as a Success or Error
    // report.
    if (reply.value() != 0) {
        qCritical().noquote() << "RemoveBackupInfo failed, retCode = " << reply.value();
        m_restoreWidget->setDeleteWidgetStatus(true, false, backupInfo.operateID);
    }
}

void ImmuRestoreModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void ImmuRestoreModule::onBackHome()
{
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

void ImmuRestoreModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    // An empty text means this type has no result page here, so nothing is shown and no reboot is
    // offered.
    const QString resultText = resultTexts().forOperation(operateType, success);
    if (resultText.isEmpty())
        return;
    m_pages->showResult(operateType, success, resultText, errorMsg, tr("OK", "button"));
    // Both a progress report at 100 and onSuccess lead here for an immutable-system restore, so
    // its success always offers the reboot.
    if (operateType == ImmuSystemRestoreType && success)
        reboot();
}

// Unlike the other overload, this one never offers a reboot and shows the daemon's errMsg under
// the text.
void ImmuRestoreModule::onShowResult(bool success, Response rsp)
{
    // The daemon's answer to an immutable-system restore names its error code.
    const QString resultText = rsp.operateType == ImmuSystemRestoreType
                                   ? tr("Operation failed,error code: %1").arg(rsp.errCodeStr)
                                   : resultTexts().forOperation(rsp.operateType, success);
    if (resultText.isEmpty())
        return;
    m_pages->showResult(rsp.operateType, success, resultText, rsp.errMsg, tr("OK", "button"));
}

void ImmuRestoreModule::onShowProgress(OperateType opType, const QString &mainTitle, const QString &subTitle,
                                       const QString &warning)
{
    Q_UNUSED(opType)
    // Read when an operation first shows its progress, not at start-up.
    if (m_progressIcon.isNull())
        m_progressIcon = Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/system_restore.png"), QSize(149, 149));
    m_pages->showProgress(m_progressIcon, mainTitle, subTitle, warning);
}

void ImmuRestoreModule::showRestoreProgress()
{
    onShowProgress(ImmuSystemRestoreType, tr("Restoring..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}

void ImmuRestoreModule::updateProgress(const QString &progress)
{
    // Reports of other operation types are dropped, as are data or immutable-system reports whose
    // ID is not the one kept.
    const QJsonObject report = Utils::stringToJsonObject(progress);
    const int operateType = report.value(QLatin1String("operateType")).toInt();
    if (operateType != SystemRestoreType && operateType != DataRestoreType && operateType != BackupFileParseType
        && operateType != ImmuSystemRestoreType)
        return;

    const QString operateID = report.value(QLatin1String("operateID")).toString();
    if (operateType == DataRestoreType && !isKeptOperation(m_curUserOpID, operateID))
        return;
    if (operateType == ImmuSystemRestoreType && !isKeptOperation(m_curSysOpID, operateID))
        return;

    const int percent = report.value(QLatin1String("progress")).toInt();
    const int remainSecond = report.value(QLatin1String("remainSecond")).toInt();
    // A result page appears only when setProgress returns true and the report has reached 100; an
    // ImmuSystemRestoreType report at 100 shows success and offers the reboot.
    if (m_pages->setProgress(percent, remainSecond) && percent >= 100)
        onShowResult(true, operateType);
}

void ImmuRestoreModule::onError(const QString &errMsg)
{
    qCritical().noquote() << "ImmuRestoreModule::onError, errMsg: " << errMsg;
    const QJsonObject report = Utils::stringToJsonObject(errMsg);
    Response response;
    readResponseJson(response, report);

    // A missing errMsg is shown as "Unknown". The Response parsed from the same JSON supplies the
    // error code and the path check below.
    const QString message = report.contains(QLatin1String("errMsg"))
                                ? report.value(QLatin1String("errMsg")).toString()
                                : QStringLiteral("Unknown");
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    const QString operateID = report.value(QLatin1String("operateID")).toString();
    const int backupInfoType = report.value(QLatin1String("backupInfoType")).toInt(-1);
    const QString errorCodeText = tr("Operation failed,error code: %1").arg(response.errCodeStr);

    // Data restores are matched against the user's operation ID; every other type is matched
    // against m_curSysOpID.
    if (operateType == DataRestoreType) {
        if (!isKeptOperation(m_curUserOpID, operateID))
            return;
        // When a data backup's path is missing, the data list is reloaded before the failure page
        // appears.
        if (response.errMsg.startsWith(QLatin1String("path not exit,")))
            showDataBackupFiles();
        onShowResult(false, DataRestoreType, message);
        return;
    }

    if (!isKeptOperation(m_curSysOpID, operateID))
        return;
    switch (operateType) {
    case ImmuSystemRestoreType:
        onShowResult(false, response);
        break;
    case DeleteBackupType:
        // The deletion is over: its row gets its buttons back.
        m_restoreWidget->setDeleteWidgetStatus(true, false, m_deletingBackupID);
        m_deletingBackupID.clear();
        // Only a failed system-backup deletion gets an error dialog; other kinds only get their
        // buttons back.
        if (backupInfoType == ImmuSystemBackupType)
            m_restoreWidget->showErrorDialog(errorCodeText);
        break;
    default:
        // Any other type gets the generic failure page with the daemon's message.
        onShowResult(false, operateType, message);
        break;
    }
}

void ImmuRestoreModule::onSpaceChanged(const QString &space)
{
    Q_UNUSED(space)
}

void ImmuRestoreModule::onSuccess(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    // An empty or unparseable message is ignored.
    if (report.isEmpty())
        return;
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    // Only deletions and immutable-system restores are handled on success.
    if (operateType != DeleteBackupType && operateType != ImmuSystemRestoreType)
        return;

    qWarning().noquote() << "msg: " << msg;
    const QString operateID = report.value(QLatin1String("operateID")).toString();
    if (!isKeptOperation(m_curSysOpID, operateID)) {
        qWarning().noquote().nospace() << "m_curSysOpID: " << m_curSysOpID << ", operateID: " << operateID;
        return;
    }

    if (operateType == DeleteBackupType) {
        // The deleted backup's own identifier travels as "operateId". A
        // report that names no backup, or another one, must not leave the
        // row being deleted with its spinner and without buttons.
        const QString deletedID = report.value(QLatin1String("operateId")).toString();
        if (deletedID != m_deletingBackupID)
            m_restoreWidget->setDeleteWidgetStatus(true, false, m_deletingBackupID);
        // The row named by the report is removed, even when it differs from the row that was being
        // deleted.
        m_restoreWidget->removeBackupInfo(deletedID);
        m_deletingBackupID.clear();
    } else {
        onShowResult(true, ImmuSystemRestoreType);
    }
    // restoreNavigation runs after either kind of success.
    m_pages->restoreNavigation();
}

void ImmuRestoreModule::doAdminAuthorityTask(bool result, int type)
{
    if (result && type == 1)
        onSystemRestore();
}

void ImmuRestoreModule::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == 5)
        onDataRestore();
}

int ImmuRestoreModule::reboot()
{
    // Passes the last asked operation ID and the current one, the parent page, the proxy and the
    // dialog's title, question and two button texts, and returns whatever askOnce returns.
    return RebootQuestion::askOnce(
        m_rebootAskedOpID, m_curSysOpID, m_restoreWidget, m_proxy,
        {tr("Restore"), tr("System restore is ready. Do you want to reboot and restore your system now?"),
         tr("Reboot Later"), tr("Reboot and Restore")},
        "int ImmuRestoreModule::reboot()");
}

void ImmuRestoreModule::lockWindow()
{
    m_pages->lockWindow();
}

void ImmuRestoreModule::unlockWindow()
{
    m_pages->unlockWindow();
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

// Read in onStartSystemRestore: a major version above 24 on an immutable system shows progress
// instead of asking to reboot.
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
