/*
 * Runs a factory reset as a system restore of the initial backup and follows it to its result. The
 * reset page is made lazily in active(). Its click goes through the polkit request to
 * doAdminAuthorityTask(); factoryRestore() then confirms, lists the daemon's system backups
 * synchronously and sends SystemRestore with a fresh identifier kept in m_curSysOpID. The daemon's
 * ReportProgress, Success and Error signals are filtered by operation type and isCurrentReset()
 * before they drive the shared OperationPages progress and result pages. A successful result then
 * raises the reboot question.
 */
#include "immufactoryrestoremodule.h"

#include "operationid.h"

#include "authorityutils.h"
#include "backuplistjson.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "immufactoryrestorewidget.h"
#include "operatetype.h"
#include "operationpages.h"
#include "rebootquestion.h"
#include "restoreresulttext.h"
#include "systemrestorerequest.h"
#include "utils.h"
#include "v20response.h"

#include <QDebug>
#include <QJsonObject>
#include <QUuid>

#include <optional>

namespace {

// The administrator's authorisation of a factory reset.
constexpr int FactoryResetAuthority = 12;

// The backup the system made at installation: the first immutable system
// backup submitted by the installer, in the daemon's order.
std::optional<BackupInfo> initialBackup(const QList<BackupInfo> &records)
{
    // Returns a copy of the first match, so an earlier matching record wins over later ones. An
    // empty list, or one with no match, gives nullopt.
    for (const BackupInfo &info : records) {
        if (info.operateType == ImmuSystemBackupType && info.SubmissionType == 2)
            return info;
    }
    return std::nullopt;
}

} // namespace

ImmuFactoryRestoreModule::ImmuFactoryRestoreModule(FrameProxyInterface *frame,
                                                   ComCorvelDaemonYrarecoveryInterface *proxy, QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this))
{
    // Leaving any result page returns the window to its first page.
    connect(m_pages, &OperationPages::resultDone, this, &ImmuFactoryRestoreModule::onBackHome);
}

ImmuFactoryRestoreModule::~ImmuFactoryRestoreModule()
{
    // AuthorityUtils is made without a parent, so the module owns it; deleting it is a no-op when
    // no authorisation was ever asked.
    delete m_adminAuthority;
    // Pages the window showed belong to it; the others are still ours.
    if (m_factoryRestoreWidget && !m_factoryRestoreWidget->parent())
        delete m_factoryRestoreWidget;
}

// The page is made when the module is first shown: the window starts on
// the backup module, and a reset page built at start-up would only delay it.
void ImmuFactoryRestoreModule::initialize()
{
    // Each handler parses the JSON text and drops reports of other operation types or other
    // identifiers.
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportProgress, this,
            &ImmuFactoryRestoreModule::updateProgress);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Error, this, &ImmuFactoryRestoreModule::onError);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Success, this, &ImmuFactoryRestoreModule::onSuccess);
}

QString ImmuFactoryRestoreModule::name()
{
    return QStringLiteral("ImmuFactoryRestoreModule");
}

QString ImmuFactoryRestoreModule::icon()
{
    return QStringLiteral(":/resources/icons/v25/init_selected.svg");
}

QString ImmuFactoryRestoreModule::text()
{
    return tr("Reset to factory settings");
}

void ImmuFactoryRestoreModule::active()
{
    // The page is made without a parent; pushPage hands it to the window, and the destructor
    // checks this through parent().
    if (!m_factoryRestoreWidget) {
        m_factoryRestoreWidget = new ImmuFactoryRestoreWidget;
        connect(m_factoryRestoreWidget, &ImmuFactoryRestoreWidget::immuFactoryRestoreClicked, this,
                &ImmuFactoryRestoreModule::onImmuFactoryRestore);
    }
    // Clearing the stack first makes the reset page the only page, whichever module was shown
    // before.
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, m_factoryRestoreWidget);
}

void ImmuFactoryRestoreModule::onImmuFactoryRestore()
{
    checkAdminAuthority(FactoryResetAuthority);
}

void ImmuFactoryRestoreModule::checkAdminAuthority(int type)
{
    // The page asks once: "Start Restore" does nothing until polkit answered.
    if (m_adminAuthority && m_adminAuthority->isPending())
        return;
    // Made once and reused. Its answer reaches doAdminAuthorityTask() together with the requested
    // type.
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this,
                &ImmuFactoryRestoreModule::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void ImmuFactoryRestoreModule::doAdminAuthorityTask(bool result, int type)
{
    // A refusal, or an answer for another type, does nothing; the start button is still shown
    // because confirmReset() has not hidden it yet.
    if (result && type == FactoryResetAuthority)
        factoryRestore();
}

void ImmuFactoryRestoreModule::factoryRestore()
{
    // confirmReset() returns 0 only on "Confirm and Reset", and in that case it hides the button
    // itself. On cancel the button is shown again here.
    if (m_factoryRestoreWidget->confirmReset() != 0) {
        m_factoryRestoreWidget->setStartButtonVisible(true);
        return;
    }

    QDBusPendingReply<QString> list = m_proxy->ListSystemBackup();
    // A blocking call: nothing is decided until the list arrives.
    list.waitForFinished();
    if (!list.isValid()) {
        qCritical().noquote() << "ImmuFactoryRestoreModule::factoryRestore ListSystemBackup failed, error:"
                              << list.error().message();
        stopWithTip(tr("DBus error, please try again"));
        return;
    }
    const std::optional<BackupInfo> initial = initialBackup(BackupListJson::read(list.value()));
    // When no record qualifies, including an empty list, the module stops with a tip rather than
    // restoring some other backup.
    if (!initial) {
        stopWithTip(tr("Cannot find the initial backup file"));
        return;
    }

    // The window stays locked only for the blocking SystemRestore call. It is unlocked before the
    // reply is examined, whether the call succeeded or failed.
    m_pages->lockWindow();
    SystemRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = QUuid::createUuid().toString();
    request.backupInfo = *initial;
    // The identifier is stored before the call so the daemon's reports can be matched. Both
    // failure paths below clear it again, so no later report counts as this reset's.
    m_curSysOpID = request.operateID;

    QDBusPendingReply<int> reply = m_proxy->SystemRestore(request);
    reply.waitForFinished();
    m_pages->unlockWindow();
    if (!reply.isValid()) {
        m_curSysOpID.clear();
        stopWithTip(tr("DBus error, please try again"));
        qCritical().noquote() << "ImmuFactoryRestoreModule::factoryRestore SystemRestore failed, error:"
                              << reply.error().message();
        return;
    }
    // The daemon refused: nothing will report on this reset, so no progress
    // page may wait for it.
    if (reply.value() != 0) {
        m_curSysOpID.clear();
        stopWithTip(tr("Operation failed,error code: %1").arg(QString::number(reply.value())));
        qCritical().noquote() << "ImmuFactoryRestoreModule::factoryRestore SystemRestore refused, retCode ="
                              << reply.value();
        return;
    }

    // Only an accepted request, one returning 0, reaches the progress page. The result comes later
    // through updateProgress(), onSuccess() or onError().
    onShowProgress(tr("Restoring..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}

void ImmuFactoryRestoreModule::stopWithTip(const QString &text)
{
    // confirmReset() hid and emptied the tip label, so it is shown again here with the new text.
    m_factoryRestoreWidget->setTipsText(text);
    m_factoryRestoreWidget->setTipsVisible(true);
    m_factoryRestoreWidget->setStartButtonVisible(true);
}

bool ImmuFactoryRestoreModule::isCurrentReset(const QString &operateID) const
{
    return isKeptOperation(m_curSysOpID, operateID);
}

void ImmuFactoryRestoreModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void ImmuFactoryRestoreModule::onBackHome()
{
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

void ImmuFactoryRestoreModule::onShowProgress(const QString &mainTitle, const QString &subTitle,
                                              const QString &warning)
{
    // Read when a reset first shows its progress, not at start-up.
    if (m_progressIcon.isNull())
        m_progressIcon =
            Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/initialize_restore_v25.png"), QSize(149, 149));
    m_pages->showProgress(m_progressIcon, mainTitle, subTitle, warning);
}

void ImmuFactoryRestoreModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    // Only a system restore, the reset's own type, gets a result page; calls for any other type
    // return without showing anything.
    if (operateType != ImmuSystemRestoreType)
        return;
    const QString resultText = RestoreResultText{tr("Restore successful!"), tr("Sorry, restore failed!")}
                                   .forOperation(ImmuSystemRestoreType, success);
    m_pages->showResult(ImmuSystemRestoreType, success, resultText, errorMsg, tr("OK", "button"));
    // Only a successful reset asks about rebooting.
    if (success)
        reboot();
}

void ImmuFactoryRestoreModule::onShowResult(bool success, Response rsp)
{
    if (rsp.operateType != ImmuSystemRestoreType)
        return;
    // The daemon's error code string goes into the text, and rsp.errMsg is passed on as the
    // detail.
    const QString resultText = tr("Operation failed,error code: %1").arg(rsp.errCodeStr);
    m_pages->showResult(ImmuSystemRestoreType, success, resultText, rsp.errMsg, tr("OK", "button"));
    // A failed reset may be tried again from the page beneath.
    if (!success)
        m_factoryRestoreWidget->setStartButtonVisible(true);
}

void ImmuFactoryRestoreModule::updateProgress(const QString &progress)
{
    const QJsonObject report = Utils::stringToJsonObject(progress);
    // Progress of another operation type, or of another request, is ignored.
    if (report.value(QLatin1String("operateType")).toInt() != ImmuSystemRestoreType)
        return;
    if (!isCurrentReset(report.value(QLatin1String("operateID")).toString()))
        return;

    const int percent = report.value(QLatin1String("progress")).toInt();
    const int remainSecond = report.value(QLatin1String("remainSecond")).toInt();
    // The result page appears from the progress stream only when setProgress() returns true and
    // the percentage has reached 100. For example, an accepted 100 shows success, while 99 only
    // updates the bar.
    if (m_pages->setProgress(percent, remainSecond) && percent >= 100)
        onShowResult(true, ImmuSystemRestoreType);
}

void ImmuFactoryRestoreModule::onSuccess(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    // A report without operateType reads as -1 and is dropped.
    if (report.value(QLatin1String("operateType")).toInt(-1) != ImmuSystemRestoreType)
        return;
    // A report without an identifier keeps the fresh one of the record, and
    // so is nobody's.
    V20Response response;
    readV20ResponseJson(response, report);
    if (!isCurrentReset(response.operateID))
        return;

    qWarning().noquote() << "ImmuFactoryRestoreModule::onSuccess, msg: " + msg;
    m_pages->restoreNavigation();
    onShowResult(true, ImmuSystemRestoreType);
}

void ImmuFactoryRestoreModule::onError(const QString &errMsg)
{
    const QJsonObject report = Utils::stringToJsonObject(errMsg);
    Response response;
    readResponseJson(response, report);
    const QString message = report.contains(QLatin1String("errMsg"))
                                ? report.value(QLatin1String("errMsg")).toString()
                                : QStringLiteral("Unknown");
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    const QString operateID = report.value(QLatin1String("operateID")).toString();

    // Two types are settled before the identifier check below. A V20 initial restore that carries
    // this reset's identifier only gives navigation back, without a result page.
    switch (operateType) {
    case OStreeFactoryRestoreType:
        // The reset of this module runs as a system restore (24); the older
        // reset's reports are nobody's here.
        return;
    case V20InitRestoreType:
        if (isCurrentReset(operateID))
            m_pages->restoreNavigation();
        return;
    default:
        break;
    }

    // Every remaining type must carry this reset's identifier. A system restore error goes to the
    // Response overload, which shows the daemon's error code and offers "Start Restore" again.
    if (!isCurrentReset(operateID))
        return;
    if (operateType == ImmuSystemRestoreType)
        onShowResult(false, response);
    else
        onShowResult(false, operateType, message);
}

int ImmuFactoryRestoreModule::reboot()
{
    // The asked and current identifiers together limit the question to one per reset. The last
    // argument names this function.
    return RebootQuestion::askOnce(
        m_rebootAskedOpID, m_curSysOpID, nullptr, m_proxy,
        {tr("Restore"), tr("System restore is ready. Do you want to reboot and restore your system now?"),
         tr("Reboot Later"), tr("Reboot and Restore")},
        "int ImmuFactoryRestoreModule::reboot()");
}
