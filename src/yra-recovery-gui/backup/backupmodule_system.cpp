// The classic system backup: the version and flag checks that choose the
// page, the conflict and space checks, and the backup request.

#include "backupmodule.h"

#include "backupcalls.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "errorcode.h"
#include "frameproxyinterface.h"
#include "operatetype.h"
#include "operationpages.h"
#include "systembackupwidget.h"
#include "taskconflict.h"
#include "utils.h"

#include <QDebug>

namespace {

// The release that brought the newer system backup, and the last release
// of the V20 line with its own.
constexpr int FirstNewerMajorVersion = 23;
constexpr int LastV20MajorVersion = 24;

// The daemon's reports of a system backup's space check name the kind of
// recovery: 0 and 1 for the classic system backup.
bool isClassicSystemRecovery(int recoveryType)
{
    return recoveryType == 0 || recoveryType == 1;
}

// Atomic updates keep their system backups where they are.
bool isAtomicSyncType(int syncType)
{
    return syncType == 1 || syncType == 5;
}

} // namespace

void BackupModule::onSystemBackup()
{
    // Releases up to 24 open the V20 page, except 23, which has the newer backup: major 20 or 24
    // gives the V20 page, while 23 or 25 gives the newer one.
    if (m_majorVersion <= LastV20MajorVersion && m_majorVersion != FirstNewerMajorVersion) {
        // An empty text means nothing stands in the way. Any other text is shown as the refusal
        // instead of the V20 page.
        const QString refusal = v20SystemBackupRefusal();
        if (refusal.isEmpty())
            showSysBackupWidgetV20();
        else
            showRefusal(refusal);
        return;
    }
    showSystemBackupWidget();
}

// The checks run in a fixed order, and the first that fits wins. An unsupported environment or a
// device release comes before any encryption text. Under encryption or LVM, the
// encrypted-partition flag picks the decrypt text. For example, m_isLvmOnCrypt true with
// m_isEncryptedPartition false gives the LVM text. An empty result means no refusal.
QString BackupModule::v20SystemBackupRefusal() const
{
    const QString decrypt = tr("The system contains encrypted partition, please decrypt it before using the backup "
                               "and restore function.");
    if (!m_isSupportV20BackupAndRestore || m_isDeviceRelease)
        return tr("System backup is not supported in the current environment.");
    if (m_isEncryptedOrLvm || m_isLvmOnCrypt) {
        return m_isEncryptedPartition
                   ? decrypt
                   : tr("System contains encrypted partition or lvm format partition, system backup is not "
                        "supported.");
    }
    if (m_isEncryptedPartition)
        return decrypt;
    return QString();
}

// The page is built once and then reused, so its signals are connected only once. Calling this
// again never duplicates the slots.
SystemBackupWidget *BackupModule::systemBackupPage()
{
    if (m_systemBackupWidget)
        return m_systemBackupWidget;

    m_systemBackupWidget = new SystemBackupWidget(nullptr);
    // Sync types 1 and 5 keep their backups in place, so the page does not let the user change the
    // location.
    if (isAtomicSyncType(m_systemSyncType))
        m_systemBackupWidget->setLocationChangeEnabled(false);
    connect(m_systemBackupWidget, &SystemBackupWidget::cancel, this, &BackupModule::onBack);
    connect(m_systemBackupWidget, &SystemBackupWidget::start, this, &BackupModule::onStartSystemBackup);
    connect(m_systemBackupWidget, &SystemBackupWidget::notifySetDestPartition, this,
            [this] { m_frameProxy->showSettingDialog(); });
    connect(m_systemBackupWidget, &SystemBackupWidget::notifyBackupManage, this,
            [this] { m_frameProxy->showBackupFileManagerDialog(); });
    return m_systemBackupWidget;
}

// Both D-Bus calls block the GUI thread until the daemon answers. The root UUID reply is only
// checked and logged. The device lookup takes the root UUID from the frame proxy.
void BackupModule::showSystemBackupWidget()
{
    SystemBackupWidget *page = systemBackupPage();

    QDBusPendingReply<QString> rootReply = m_proxy->GetRootUUID();
    rootReply.waitForFinished();
    if (!rootReply.isValid())
        qCritical() << Q_FUNC_INFO << "GetRootUUID failed, error:" << rootReply.error();

    // Clearing the tips first stops an earlier error from staying on the page. Only a failed
    // lookup below sets a new tip.
    page->setTips(QString());
    QDBusPendingReply<QString> deviceReply = m_proxy->GetBackupDeviceUUID(m_frameProxy->rootUUID());
    deviceReply.waitForFinished();
    if (!deviceReply.isValid()) {
        // No destination is known: the one shown last time may be another
        // now, and an empty one must not be sent. The user can still choose.
        qCritical() << Q_FUNC_INFO << "GetBackupDeviceUUID failed, error:" << deviceReply.error();
        m_destUUID.clear();
        page->clearDestPartition();
        page->setTips(tr("DBus error, please try again"));
    } else {
        // An empty UUID is a valid answer here; showDestPartition turns it into a cleared
        // partition field.
        m_destUUID = deviceReply.value();
        showDestPartition(page);
    }

    page->setNote(QString());
    m_frameProxy->pushPage(this, page);
}

// The stored m_destUUID is resolved to a partition description (a JSON string) for the page. Both
// an empty UUID and a failed lookup leave the field cleared.
void BackupModule::showDestPartition(SystemBackupWidget *page)
{
    if (m_destUUID.isEmpty()) {
        // No backup device yet: the user chooses one first.
        page->clearDestPartition();
        return;
    }
    QDBusPendingReply<QString> partitionReply = m_proxy->GetPartition(m_destUUID);
    partitionReply.waitForFinished();
    if (!partitionReply.isValid()) {
        qCritical() << "GetPartition failed, err: " << partitionReply.error();
        page->clearDestPartition();
        page->setTips(tr("DBus error, please try again"));
        return;
    }
    page->setDestPartition(Utils::stringToJsonObject(partitionReply.value()));
}

// The steps run in order: conflict check, window lock, request with a new operation id, then
// either an immediate backup on an immutable system or an asynchronous space check. In the
// space-check case, the backup itself only starts when onReportCheckSpace accepts the daemon's
// report.
void BackupModule::onStartSystemBackup(const QString &remark)
{
    // Without a built page there is nowhere to show tips, so the request is dropped.
    if (!m_systemBackupWidget)
        return;
    const QString conflict = TaskConflict::check(
        m_proxy, "onStartSystemBackup",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    // A conflict leaves the window unlocked and no operation id set, because both happen only
    // after this check.
    if (!conflict.isEmpty()) {
        m_systemBackupWidget->setTips(conflict);
        m_systemBackupWidget->setTipsStyleSheet(TaskConflict::tipStyleSheet());
        return;
    }

    m_pages->lockWindow();

    const SystemBackupRequest request =
        BackupCalls::systemBackupRequest(m_frameProxy->rootUUID(), m_destUUID, remark);
    // m_curSysOpID names the running operation. Every failure path below clears it so a later
    // report cannot match it.
    m_curSysOpID = request.operateID;
    m_systemBackupWidget->setTips(QString());

    // An immutable system skips the incremental space check and sends the request at once, with
    // its own operate type.
    if (Utils::isImmutableSystem()) {
        m_systemBackupRequest = request;
        startSystemBackup(ImmuSystemBackupType);
        return;
    }

    QDBusPendingReply<int> checkReply = m_proxy->CheckIncSystemBackupSpace(m_destUUID);
    checkReply.waitForFinished();
    if (!checkReply.isValid()) {
        m_curSysOpID.clear();
        qCritical() << Q_FUNC_INFO << "CheckIncSystemBackupSpace failed, error:" << checkReply.error();
        onShowResult(false, SystemBackupType, tr("DBus error, please try again"));
        return;
    }
    // InsufficientDiskSpace gets the clean-up text. Any other non-NoError code gets the general
    // failure text, and the window is unlocked here.
    if (checkReply.value() != NoError) {
        // No report follows a check the daemon did not take.
        m_curSysOpID.clear();
        qCritical() << Q_FUNC_INFO << "CheckIncSystemBackupSpace refused, errorCode =" << checkReply.value();
        m_pages->unlockWindow();
        m_systemBackupWidget->setTips(checkReply.value() == InsufficientDiskSpace
                                          ? tr("Insufficient disk space. Please clean up first.")
                                          : tr("Sorry, backup failed!"));
        return;
    }
    // The request is stored for startSystemBackup, and the pending mark is set only after the
    // daemon accepted the check. A report that arrives before that is ignored.
    m_systemBackupRequest = request;
    m_spaceCheckPending = true;
}

void BackupModule::onReportCheckSpace(const QString &space)
{
    if (!m_spaceCheckPending)
        return;
    const QJsonObject report = Utils::stringToJsonObject(space);
    // A missing key reads as -1, which fails the type checks below, so a malformed report is
    // dropped and the mark stays set.
    const int recoveryType = report.value(QLatin1String("recoveryType")).toInt(-1);
    const int errCode = report.value(QLatin1String("errCode")).toInt(-1);
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    // The report names no operation: the pending mark ties it to this
    // module's own check, not to the window's checks of a chosen destination.
    if (!isClassicSystemRecovery(recoveryType) || operateType != IncSystemSpaceCheckType)
        return;
    // Clearing the mark before starting means a second matching report cannot send the backup
    // twice.
    m_spaceCheckPending = false;
    systemBackup(operateType, errCode);
}

// Any error code from the report is shown as insufficient space. A zero code sends the stored
// request as a classic system backup.
void BackupModule::systemBackup(int operateType, int errCode)
{
    if (operateType != IncSystemSpaceCheckType)
        return;

    if (errCode != NoError) {
        m_curSysOpID.clear();
        m_pages->unlockWindow();
        if (m_systemBackupWidget)
            m_systemBackupWidget->setTips(tr("Insufficient disk space. Please clean up first."));
        qCritical() << "systemBackup failed! errorCode =" << errCode;
        return;
    }
    startSystemBackup(SystemBackupType);
}

// Sends m_systemBackupRequest, which onStartSystemBackup must have stored. operateType only
// selects the kind shown with a failed result. A NoError reply means the daemon took the request,
// and the page moves to progress.
void BackupModule::startSystemBackup(int operateType)
{
    QDBusPendingReply<int> reply = m_proxy->SystemBackup(m_systemBackupRequest);
    reply.waitForFinished();
    if (!reply.isValid()) {
        m_curSysOpID.clear();
        qCritical() << Q_FUNC_INFO << "SystemBackup failed, error:" << reply.error();
        onShowResult(false, operateType, tr("DBus error, please try again"));
        return;
    }
    if (reply.value() != NoError) {
        m_curSysOpID.clear();
        qInfo() << "SystemBackup replyValue =" << reply.value();
        onShowResult(false, operateType, tr("Sorry, backup failed!"));
        return;
    }
    onShowProgress(tr("Backing up..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}
