// The system clone image of ImmuBackupModule: the clone page, the daemon's
// space check of the chosen directory, the start and the way to the image.
#include "immubackupmodule.h"

#include "clonedestination.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "immughostwidget.h"
#include "operationpages.h"
#include "systemclonerequest.h"
#include "taskconflict.h"
#include "tipswidget.h"
#include "utils.h"

#include <QDebug>
#include <QDesktopServices>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

namespace {

// The daemon's space check of a clone directory: its result code.
constexpr int EnoughSpace = 0;
// Any code other than these two is treated as an error, and the report's errMsg is shown.
constexpr int InsufficientSpace = 2;

// A size of the space report, sent as a number or as a decimal text; 0 when
// it is missing.
qint64 sizeValue(const QJsonObject &report, const char *key)
{
    // toVariant covers both forms. A double such as 1.5e9 gives 1500000000, the text "4096" gives
    // 4096, and non-numeric text gives 0.
    return report.value(QLatin1String(key)).toVariant().toLongLong();
}

} // namespace

// The page and its connections are made once. The result page's view button is connected at the
// same time, so only one connection exists.
void ImmuBackupModule::onGhostBackup()
{
    if (!m_ghostWidget) {
        m_ghostWidget = new ImmuGhostWidget(nullptr);
        connect(m_ghostWidget, &ImmuGhostWidget::cancel, this, &ImmuBackupModule::onBack);
        // Queued: the page finishes its own handling of the choice first.
        connect(m_ghostWidget, &ImmuGhostWidget::checkSpaceSignal, this, &ImmuBackupModule::onGhostCheckSpace,
                Qt::QueuedConnection);
        connect(m_ghostWidget, &ImmuGhostWidget::start, this, &ImmuBackupModule::onStartGhostBackup);
        // Only a clone's result page shows its view button.
        connect(m_operationPages, &OperationPages::resultViewClicked, this, &ImmuBackupModule::viewImageFile);
    }

    // Every opening clears the tips, the space bar, the start button and the card, so a new visit
    // never inherits the last directory's outcome.
    m_ghostWidget->setTipsAndEnableChooser(QString(), false);
    m_ghostWidget->setSpaceInfo(0, 0);
    m_ghostWidget->setStartButtonEnabled(false);
    resetGhostCard();
    m_frameProxy->pushPage(this, m_ghostWidget);
}

void ImmuBackupModule::resetGhostCard()
{
    m_ghostWidget->resetDirChooser();
    m_ghostWidget->setCardTipsText(tr("Select a directory to save the .yimg image file"));
    m_ghostWidget->setCardTipsStatus(TipsWidget::TextOnly);
    m_ghostWidget->setCardTipsIcon(ImmuGhostWidget::NoIcon);
}

// A conflicting task also resets the card, so the user must choose the directory again.
void ImmuBackupModule::onGhostCheckSpace(const QString &selectDir)
{
    const QString conflict = TaskConflict::check(
        m_proxy, "onGhostCheckSpace",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_ghostWidget->setTipsAndEnableChooser(conflict, false);
        resetGhostCard();
        return;
    }

    // The call blocks until the daemon answers. Only its validity is checked; the space result
    // arrives later as a ReportSpace that onGhostSpaceReport handles.
    QDBusPendingReply<int> reply = m_proxy->CheckGhostBackupDiskSpace(selectDir);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "Space calculating failed, dbusErr: " << reply.error();
        m_ghostWidget->setTipsAndEnableChooser(tr("Space calculating failed"), false);
        resetGhostCard();
        return;
    }
    // Until the daemon's space report the user can do nothing else; the
    // answer carries no identifier.
    m_ghostCheckingSpace = true;
    // These three locks are undone together at the end of onGhostSpaceReport.
    m_operationPages->lockWindow();
    m_frameProxy->setBackButtonVisible(false);
    m_frameProxy->setModuleSwitchEnabled(false);
}

void ImmuBackupModule::onSpaceChanged(const QString &space)
{
    const QJsonObject report = Utils::stringToJsonObject(space);
    // A missing type gives -1; types other than the two space checks are ignored.
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    if (operateType == GhostSpaceCheckType)
        onGhostSpaceReport(report, space);
    else if (operateType == DataSizeCheckType)
        onDataSpaceReport(report, space);
}

void ImmuBackupModule::onGhostSpaceReport(const QJsonObject &report, const QString &space)
{
    qWarning().noquote() << "onSpaceChanged, space: " << space;
    // Nothing to show the report on before the first clone.
    if (!m_ghostWidget)
        return;
    // A report without errCode counts as enough space.
    const int errCode = report.value(QLatin1String("errCode")).toInt(EnoughSpace);
    const QString destDir = report.value(QLatin1String("destDir")).toString();
    const qint64 totalBytes = sizeValue(report, "totalSizeBytes");
    const qint64 usedBytes = sizeValue(report, "usedSizeBytes");

    m_ghostWidget->setCardTipsStatus(TipsWidget::WithIcon);
    if (errCode == EnoughSpace) {
        // Kept as the size that onStartGhostBackup sends as the request's totalSize.
        m_backupSizeBytes = sizeValue(report, "backupSizeBytes");
        m_ghostWidget->setSpaceInfo(quint64(usedBytes), quint64(totalBytes));
        m_ghostWidget->setTipsAndEnableChooser(QString(), false);
        m_ghostWidget->setStartButtonEnabled(true);
        m_ghostWidget->setTips(CloneDestination::isOnExternalDisk(destDir)
                                   ? tr("Choosing an external disk will reduce the production speed and success "
                                        "rate. Please choose carefully.")
                                   : QString(),
                               false);
        m_ghostWidget->setCardTipsText(tr("Enough available space in selected directory"));
        m_ghostWidget->setCardTipsIcon(ImmuGhostWidget::SuccessIcon);
    } else {
        if (errCode == InsufficientSpace) {
            // Insufficient space passes 0 and the total to setSpaceInfo. Other codes instead show
            // the daemon's errMsg in the tips and pass the total as both arguments.
            m_ghostWidget->setSpaceInfo(0, quint64(totalBytes));
            m_ghostWidget->setTipsAndEnableChooser(QString(), false);
        } else {
            m_ghostWidget->setTipsAndEnableChooser(report.value(QLatin1String("errMsg")).toString(), false);
            m_ghostWidget->setSpaceInfo(quint64(totalBytes), quint64(totalBytes));
        }
        m_ghostWidget->setStartButtonEnabled(false);
        m_ghostWidget->setCardTipsText(tr("Insufficient space in the selected directory. Please reselect one."));
        m_ghostWidget->setCardTipsIcon(ImmuGhostWidget::WarningIcon);
    }

    // A report that another client caused must not unlock the window while
    // an operation of this module runs.
    if (!m_ghostCheckingSpace)
        return;
    // Only the check this module started unlocks the window and gives back navigation.
    m_ghostCheckingSpace = false;
    m_operationPages->unlockWindow();
    m_frameProxy->setBackButtonVisible(true);
    m_frameProxy->setModuleSwitchEnabled(true);
}

void ImmuBackupModule::onStartGhostBackup(const QString &selectDir)
{
    SystemCloneRequest request;
    request.username = Utils::getCurrentUserName();
    // Each start gets a fresh identifier. It is kept in m_curSysOpID only after the daemon
    // accepts, so reports of a refused attempt never match.
    request.operateID = QUuid::createUuid().toString();
    request.destPath = selectDir;
    const CloneDestination destination = CloneDestination::of(selectDir);
    request.destUUID = destination.destUUID;
    request.relativePath = destination.relativePath;
    request.operateType = SystemCloneType;
    // The size comes from the last space report that found room, and is 0 if none has.
    request.totalSize = quint64(m_backupSizeBytes);

    const QString conflict = TaskConflict::check(
        m_proxy, "onStartGhostBackup",
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        m_ghostWidget->setTipsAndEnableChooser(conflict, false);
        return;
    }

    QDBusPendingReply<int> reply = m_proxy->CreateYImg(request);
    reply.waitForFinished();
    // An invalid reply and a non-zero return code both lead to the failure result. The log shows
    // -1 when there is no reply value.
    if (!reply.isValid() || reply.value() != 0) {
        qCritical() << "onStartGhostBackup failed, dbusErr: " << reply.error()
                    << ", reply: " << (reply.isValid() ? reply.value() : -1);
        onGhostShowResult(false, SystemCloneType, tr("Failed to create the .yimg image file"));
        return;
    }
    m_curSysOpID = request.operateID;
    onShowProgress(SystemCloneType, tr("Creating the .yimg image file"), tr("Time remaining:") + QLatin1Char(' '),
                   tr("Your system may be stuck in the process, please wait patiently"));
}

void ImmuBackupModule::viewImageFile()
{
    // fromLocalFile: "#", "?" and "%" in a name are part of the path.
    const QUrl url = QUrl::fromLocalFile(m_ghostWidget->selectedDir());
    // A failure to open is only logged; the result page stays.
    if (!QDesktopServices::openUrl(url))
        qWarning() << "openUrl failed, url: " << url.toString();
}
