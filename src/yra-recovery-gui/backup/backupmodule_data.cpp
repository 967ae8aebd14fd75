// The data backup: the page of files and folders of the home directory, the
// security and size checks, and the backup request; and the user-data
// selection pages.

#include "backupmodule.h"

#include "backupcalls.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "databackupwidget.h"
#include "device.h"
#include "frameproxyinterface.h"
#include "operatetype.h"
#include "operationid.h"
#include "operationpages.h"
#include "taskconflict.h"
#include "userdatabackupselectwidget.h"
#include "userdatabackupwidget.h"
#include "utils.h"

#include <QDebug>
#include <QJsonObject>

namespace {

// Style sheet for tips that report a failure, such as a read-only or full device.
const QString RedTips = QStringLiteral("QLabel {color: #FF5736;}");
// Style sheet for neutral tips, such as the size calculation on the data backup page.
const QString BlackTips = QStringLiteral("QLabel {color: #000000;}");

} // namespace

// Refuses only when the window set security enhancement and Common also reports it open. Otherwise
// it resets the existing page, or makes the page once with its connections, fills it with the
// daemon's partition list and pushes it.
void BackupModule::onDataBackup()
{
    if (m_isSecurityEnhance && Common::isSecurityEnhanceOpen()) {
        showRefusal(tr("The system has enabled security management and the backup and restore function cannot be "
                       "used. Please contact the administrator."));
        return;
    }

    if (m_dataBackupWidget) {
        m_dataBackupWidget->reset();
    } else {
        m_dataBackupWidget = new DataBackupWidget(nullptr);
        connect(m_dataBackupWidget, &DataBackupWidget::cancel, this, &BackupModule::onBack);
        connect(m_dataBackupWidget, &DataBackupWidget::start, this, &BackupModule::onDataBackupCheckSpace);
    }

    qWarning() << "onDataBackup, ListPartition";
    QDBusPendingReply<QString> reply = m_proxy->ListPartition(true);
    // Blocks the GUI thread until the daemon answers; on a failed call the failure page is shown
    // and the data page is not pushed.
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "ListPartition err, " << reply.error();
        onShowResult(false, DataBackupType, tr("DBus error, please try again"));
        return;
    }
    m_dataBackupWidget->setPartitionData(Utils::stringToJsonObject(reply.value()));
    m_frameProxy->pushPage(this, m_dataBackupWidget);
    qWarning() << "onDataBackup, m_curUserOpID: " << m_curUserOpID;
}

UserDataBackupRequest BackupModule::newDataBackupRequest(const QString &remark) const
{
    return BackupCalls::dataBackupRequest(m_frameProxy->rootUUID(), m_destUUID, remark);
}

// Step one of a data backup: checks for a task conflict, keeps a new identifier, locks the window
// and asks the daemon for a size check. The answer arrives later as ReportSpace (onSpaceChanged)
// or Error (onError), each matched against the m_curUserOpID set here. @p msg is only the remark
// of the check request; doDataBackup() builds the backup request with the page's note.
void BackupModule::onDataBackupCheckSpace(const QString &msg)
{
    if (!m_dataBackupWidget)
        return;
    const QStringList paths = m_dataBackupWidget->getSelectedPaths();
    m_destUUID = m_dataBackupWidget->getDestUUID();
    // Without a chosen destination nothing happens and no tip is shown.
    if (m_destUUID.isEmpty())
        return;

    const QString conflict = TaskConflict::check(
        m_proxy, "onDataBackupCheckSpace",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_dataBackupWidget->setTips(conflict);
        m_dataBackupWidget->setTipsStyleSheet(TaskConflict::tipStyleSheet());
        return;
    }

    UserDataBackupRequest request = newDataBackupRequest(msg);
    request.excludePaths = BackupCalls::defaultExcludePaths();
    request.backupPaths = paths;
    // Kept before the call so this check's reports are accepted; sendDataBackup() later replaces
    // it with the backup's identifier.
    m_curUserOpID = request.operateID;

    // The window stays locked while the daemon checks; it is unlocked when ReportSpace arrives or,
    // below, when the device is read-only.
    m_pages->lockWindow();
    m_dataBackupWidget->setControlsEnabled(false);
    // The backup that follows the check leaves out the same.
    m_excludePaths = request.excludePaths;
    m_dataBackupWidget->setTips(tr("Calculating file size..."));
    m_dataBackupWidget->setTipsStyleSheet(BlackTips);
    m_dataBackupWidget->startSpinner();

    const BackupCalls::Answer answer = BackupCalls::checkDataBackupSpace(m_proxy, request, m_curUserOpID);
    if (answer == BackupCalls::Accepted)
        return; // the answer comes as the daemon's ReportSpace of type 8
    if (answer == BackupCalls::ReadOnlyDevice) {
        endDataSizeCheck(tr("Cannot back up data to the read-only device"));
        m_pages->unlockWindow();
        return;
    }
    endDataSizeCheck(QString());
    onShowResult(false, DataBackupType,
                 answer == BackupCalls::CallFailed ? tr("DBus error, please try again") : QString());
}

// An empty @p redTips clears the tips and leaves the current style sheet unchanged.
void BackupModule::endDataSizeCheck(const QString &redTips)
{
    if (!m_dataBackupWidget)
        return;
    m_dataBackupWidget->stopSpinner();
    m_dataBackupWidget->setControlsEnabled(true);
    m_dataBackupWidget->setTips(redTips);
    if (!redTips.isEmpty())
        m_dataBackupWidget->setTipsStyleSheet(RedTips);
}

// Only a DataSizeCheckType report with the kept data identifier counts. The window is unlocked
// first; "hasSpace" true goes straight on to the backup, while a missing or false "hasSpace" means
// not enough room.
void BackupModule::onSpaceChanged(const QString &space)
{
    const QJsonObject report = Utils::stringToJsonObject(space);
    const int operateType = report.value(QLatin1String("operateType")).toInt(0);
    if (operateType != DataSizeCheckType
        || !isKeptOperation(m_curUserOpID, report.value(QLatin1String("operateID")).toString()))
        return;
    qWarning().noquote() << "onSpaceChanged, space: " << space;
    m_pages->unlockWindow();

    if (report.value(QLatin1String("hasSpace")).toBool(false)) {
        // The backup reuses the m_excludePaths saved with the check and takes the paths selected
        // on the page now.
        doDataBackup();
        return;
    }
    endDataSizeCheck(tr("Insufficient disk space on the device"));
}

void BackupModule::onDataSizeCheckError(const QString &errMsg)
{
    // The check failed in the daemon: without this the window would stay
    // locked with the spinner turning and no way out.
    endDataSizeCheck(QString());
    onShowResult(false, DataBackupType, errMsg);
}

// Builds a new request with the page's note as remark, the exclusions kept from the check and the
// currently selected paths, then hands it to sendDataBackup().
void BackupModule::doDataBackup()
{
    if (!m_dataBackupWidget) {
        qCritical() << "doDataBackup, m_dataBackupWidget is nullptr";
        return;
    }
    UserDataBackupRequest request = newDataBackupRequest(m_dataBackupWidget->getNote());
    request.excludePaths = m_excludePaths;
    request.backupPaths = m_dataBackupWidget->getSelectedPaths();
    sendDataBackup(request);
}

// The identifier is recorded before the empty-destination test, so even a request that is not sent
// replaces the kept one. When the daemon accepts, the progress page is shown and its updates come
// through updateProgress().
void BackupModule::sendDataBackup(const UserDataBackupRequest &request)
{
    m_curUserOpID = request.operateID;
    if (m_destUUID.isEmpty())
        return;

    m_pages->lockWindow();
    const BackupCalls::Answer answer = BackupCalls::startDataBackup(m_proxy, request, m_curUserOpID);
    if (answer != BackupCalls::Accepted) {
        onShowResult(false, DataBackupType,
                     answer == BackupCalls::CallFailed ? tr("DBus error, please try again") : QString());
        return;
    }
    onShowProgress(tr("Backing up..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}

// The selection page's check runs the conflict, destination, mount point and read-only tests in
// the GUI first; each early return leaves the window unlocked, because the lock is taken only
// after them.
void BackupModule::onCheckSpace()
{
    // The selection page's size check; there is nothing to check without it.
    if (!m_userDataBackupSelectWidget) {
        qWarning() << "onCheckSpace, the user-data selection page does not exist";
        return;
    }
    const QString conflict = TaskConflict::check(
        m_proxy, {"onCheckSpace", TaskConflict::WithoutUser, QtInfoMsg},
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_userDataBackupSelectWidget->setTips(conflict);
        m_userDataBackupSelectWidget->setTipsStyleSheet(TaskConflict::tipStyleSheet());
        return;
    }

    m_destUUID = m_userDataBackupSelectWidget->getDestUUID();
    if (m_destUUID.isEmpty())
        return;
    QString mountPoint;
    if (!Device::getMountPointByUUID(m_destUUID, mountPoint)) {
        qWarning() << "onCheckSpace call getMountPointByUUID failed, m_destUUID = " << m_destUUID;
        return;
    }
    if (Device::isReadOnlyDir(mountPoint)) {
        m_userDataBackupSelectWidget->setTips(tr("Cannot back up data to the read-only device"));
        m_userDataBackupSelectWidget->setTipsStyleSheet(RedTips);
        return;
    }

    UserDataBackupRequest request = newDataBackupRequest(QString());
    m_excludeItems = m_userDataBackupSelectWidget->getExcludeItems();
    m_pages->lockWindow();
    m_userDataBackupSelectWidget->setControlsEnabled(false);
    m_excludePaths = excludePathsOf(m_excludeItems);
    request.excludePaths = m_excludePaths;
    m_userDataBackupSelectWidget->setTips(tr("Calculating file size..."));
    m_userDataBackupSelectWidget->setTipsStyleSheet(RedTips);
    m_userDataBackupSelectWidget->startSpinner();

    QDBusPendingReply<int> reply = m_proxy->CheckUserDataBackupSpace(request);
    reply.waitForFinished();
    // A zero answer means accepted, and the page waits for the daemon's report; any other answer
    // or a failed call undoes the spinner, tips, controls and lock below.
    if (reply.isValid() && reply.value() == 0)
        return;
    if (!reply.isValid())
        qCritical() << "CheckUserDataBackupSpace failed, err: " << reply.error();
    else
        qCritical() << "CheckUserDataBackupSpace failed, val = " << reply.value();
    m_userDataBackupSelectWidget->stopSpinner();
    m_userDataBackupSelectWidget->setTips(QString());
    m_userDataBackupSelectWidget->setControlsEnabled(true);
    // No page follows a refused check: the window must not stay locked.
    m_pages->unlockWindow();
    onShowResult(false, DataSizeCheckType, reply.isValid() ? QString() : tr("DBus error, please try again"));
}

// Starts from the default exclusions. An excluded file, or an excluded folder with no children, is
// left out whole; otherwise each listed child is left out instead of the folder. For example,
// "Music" with no children and folder "Documents" with children "a" and "b" add "/Music",
// "/Documents/a" and "/Documents/b".
QStringList BackupModule::excludePathsOf(const QList<FileItem> &excludeItems)
{
    QStringList paths = BackupCalls::defaultExcludePaths();
    for (const FileItem &item : excludeItems) {
        if (!item.isDirectory() || item.children.isEmpty()) {
            paths.append(QStringLiteral("/%1").arg(item.name));
            continue;
        }
        for (const FileItem &child : item.children)
            paths.append(QStringLiteral("/%1/%2").arg(item.name, child.name));
    }
    return paths;
}

// Shows the full item list less the exclusions: an excluded entry without children is removed
// whole; one with children stays, and only those children are removed from the matching item. The
// ListPartition reply is checked only for failure; the page gets @p partitionText.
void BackupModule::showUserDataBackupWidget(const QString &partitionText)
{
    if (!m_userDataBackupWidget) {
        m_userDataBackupWidget = new UserDataBackupWidget(nullptr);
        connect(m_userDataBackupWidget, &UserDataBackupWidget::cancel, this, &BackupModule::onBack);
        connect(m_userDataBackupWidget, &UserDataBackupWidget::start, this, &BackupModule::onStartDataBackup);
    }

    // Works on a copy, so m_userDataItems keeps the full list for later selections.
    QList<FileItem> items = m_userDataItems;
    for (const FileItem &excluded : std::as_const(m_excludeItems)) {
        if (excluded.children.isEmpty()) {
            items.removeAll(excluded);
            continue;
        }
        for (FileItem &item : items) {
            if (item != excluded)
                continue;
            for (const FileItem &child : excluded.children)
                item.children.removeAll(child);
        }
    }
    m_userDataBackupWidget->setItems(items);

    QDBusPendingReply<QString> reply = m_proxy->ListPartition(true);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "ListPartition err, " << reply.error();
        onShowResult(false, DataBackupType, tr("DBus error, please try again"));
        return;
    }
    m_userDataBackupWidget->setPartitionList(partitionText);
    m_userDataBackupWidget->setNote(QString());
    m_frameProxy->pushPage(this, m_userDataBackupWidget);
}

// Uses the exclusions saved by the last onCheckSpace(); this request sets no backup paths.
void BackupModule::onStartDataBackup(const QString &remark)
{
    if (!m_userDataBackupWidget) {
        qCritical() << "m_userDataBackupWidget is nullptr";
        return;
    }
    UserDataBackupRequest request = newDataBackupRequest(remark);
    request.excludePaths = m_excludePaths;
    sendDataBackup(request);
}
