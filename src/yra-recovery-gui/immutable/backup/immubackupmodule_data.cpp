// The data backup of ImmuBackupModule: the security refusal, the page with
// the removable partitions, the conflict check, the daemon's size check and
// the start.
#include "immubackupmodule.h"

#include "backupcalls.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "frameproxyinterface.h"
#include "immudatabackupwidget.h"
#include "operationpages.h"
#include "resultwidgetv2.h"
#include "taskconflict.h"
#include "utils.h"

#include <QDebug>
#include <QJsonObject>

namespace {

// The tips label's colours: red for refusals and errors, black while the size is being calculated.
const QString RedTips = QStringLiteral("QLabel {color: #FF5736;}");
const QString BlackTips = QStringLiteral("QLabel {color: #000000;}");

} // namespace

void ImmuBackupModule::onDataBackup()
{
    // Both conditions must hold: the window's fact and the live check at click time.
    if (m_securityEnhance && Common::isSecurityEnhanceOpen()) {
        showSecurityRefusal();
        return;
    }

    if (!m_dataBackupWidget) {
        m_dataBackupWidget = new ImmuDataBackupWidget;
        connect(m_dataBackupWidget, &ImmuDataBackupWidget::cancel, this, &ImmuBackupModule::onBack);
        connect(m_dataBackupWidget, &ImmuDataBackupWidget::start, this, &ImmuBackupModule::onDataBackupCheckSpace);
    } else {
        // The existing page is reused and reset on every opening.
        m_dataBackupWidget->reset();
    }

    // The call blocks until the partition list arrives. Without a valid reply, a failure result
    // shows instead of the page.
    QDBusPendingReply<QString> reply = m_proxy->ListPartition(true);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "ListPartition err, " << reply.error();
        onShowResult(false, DataBackupType, tr("DBus error, please try again"));
        return;
    }
    m_dataBackupWidget->setPartitionData(Utils::stringToJsonObject(reply.value()));
    m_frameProxy->pushPage(this, m_dataBackupWidget);
}

void ImmuBackupModule::showSecurityRefusal()
{
    const QString text = tr("The system has enabled security management and the backup and restore function cannot "
                            "be used. Please contact the administrator.");
    m_operationPages->showResult(DataBackupType, true, text, QString(), tr("OK", "button"));
    // The refusal is no result of an operation: no icon.
    m_operationPages->resultPage()->set(DataBackupType, true, text, QString(), tr("OK", "button"), true);
    // Gives the user navigation back after the refusal page.
    m_operationPages->restoreNavigation();
}

void ImmuBackupModule::onDataBackupCheckSpace(const QString &msg)
{
    const QStringList paths = m_dataBackupWidget->getSelectedPaths();
    m_destUUID = m_dataBackupWidget->getDestUUID();
    // Without a chosen destination, the click is ignored and the tips stay as they were.
    if (m_destUUID.isEmpty())
        return;

    const QString conflict = TaskConflict::check(
        m_proxy, {"onDataBackupCheckSpace", TaskConflict::WithUser},
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_dataBackupWidget->setTips(conflict);
        m_dataBackupWidget->setTipsStyleSheet(TaskConflict::tipStyleSheet());
        return;
    }

    UserDataBackupRequest request = BackupCalls::dataBackupRequest(m_frameProxy->rootUUID(), m_destUUID, msg);
    request.excludePaths = BackupCalls::defaultExcludePaths();
    request.backupPaths = paths;
    m_excludePaths = request.excludePaths;
    // The identifier is kept before the call, so that the ReportSpace of type 8 carrying it passes
    // onDataSpaceReport's check.
    m_curUserOpID = request.operateID;

    // The window lock, the disabled button and the spinner are undone by the report or error paths
    // below.
    m_operationPages->lockWindow();
    m_dataBackupWidget->setStartBackupEnabled(false);
    m_dataBackupWidget->setTips(tr("Calculating file size..."));
    m_dataBackupWidget->setTipsStyleSheet(BlackTips);
    m_dataBackupWidget->startSpinner();

    const BackupCalls::Answer answer = BackupCalls::checkDataBackupSpace(m_proxy, request, m_curUserOpID);
    if (answer == BackupCalls::Accepted)
        return; // the answer comes as the daemon's ReportSpace of type 8
    if (answer == BackupCalls::ReadOnlyDevice) {
        // Only the read-only answer unlocks the window here. Other refusals reset the page and
        // show a failure result, with the DBus text for CallFailed and an empty message otherwise.
        endDataSizeCheck(tr("Cannot back up data to the read-only device"));
        m_operationPages->unlockWindow();
        return;
    }
    endDataSizeCheck(QString());
    onShowResult(false, DataBackupType,
                 answer == BackupCalls::CallFailed ? tr("DBus error, please try again") : QString());
}

void ImmuBackupModule::endDataSizeCheck(const QString &redTips)
{
    // It can be reached from an error report before the data page exists.
    if (!m_dataBackupWidget)
        return;
    m_dataBackupWidget->stopSpinner();
    m_dataBackupWidget->setStartBackupEnabled(true);
    m_dataBackupWidget->setTips(redTips);
    // An empty text leaves the stylesheet as it was.
    if (!redTips.isEmpty())
        m_dataBackupWidget->setTipsStyleSheet(RedTips);
}

void ImmuBackupModule::onDataSpaceReport(const QJsonObject &report, const QString &space)
{
    // Only the size check this module waits for; its identifier is empty
    // when none runs.
    if (m_curUserOpID.isEmpty() || report.value(QLatin1String("operateID")).toString() != m_curUserOpID)
        return;
    qWarning().noquote() << "onSpaceChanged, space: " << space;
    m_operationPages->unlockWindow();

    // A report without hasSpace counts as no room.
    if (report.value(QLatin1String("hasSpace")).toBool(false)) {
        // The total size is passed on as text, the form the backup request carries.
        doDataBackup(report.value(QLatin1String("totalSizeBytes")).toString());
        return;
    }
    endDataSizeCheck(tr("Insufficient disk space on the device"));
}

void ImmuBackupModule::onDataSizeCheckError(const QString &errorText)
{
    // The check failed in the daemon: without this the window would stay
    // locked with the spinner turning and no way out.
    endDataSizeCheck(QString());
    onShowResult(false, DataBackupType, errorText);
}

void ImmuBackupModule::doDataBackup(const QString &totalSizeBytes)
{
    if (!m_dataBackupWidget) {
        qCritical() << "doDataBackup, m_dataBackupWidget is nullptr";
        return;
    }

    UserDataBackupRequest request =
        BackupCalls::dataBackupRequest(m_frameProxy->rootUUID(), m_destUUID, m_dataBackupWidget->getNote());
    // The backup sends the same excludes the size check used, and reads the selected paths from
    // the page again.
    request.excludePaths = m_excludePaths;
    request.backupPaths = m_dataBackupWidget->getSelectedPaths();
    request.totalSizeBytes = totalSizeBytes;
    // The backup's new identifier replaces the size check's, so its progress and errors are
    // matched from here on.
    m_curUserOpID = request.operateID;
    if (m_destUUID.isEmpty())
        return;

    m_operationPages->lockWindow();
    // On acceptance the window stays locked while the progress page shows.
    const BackupCalls::Answer answer = BackupCalls::startDataBackup(m_proxy, request, m_curUserOpID);
    if (answer != BackupCalls::Accepted) {
        onShowResult(false, DataBackupType,
                     answer == BackupCalls::CallFailed ? tr("DBus error, please try again") : QString());
        return;
    }
    onShowProgress(DataBackupType, tr("Backing up..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}

void ImmuBackupModule::onStartDataBackup(const QString &remark)
{
    // Nothing starts a data backup without its size check.
    onDataBackupCheckSpace(remark);
}
