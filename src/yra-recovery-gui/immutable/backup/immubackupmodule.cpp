/*
 * Carries the backup module's life cycle and its shared handlers. initialize() makes the start
 * page and OperationPages. It wires the start page's three requests to authorisation checks, and
 * the daemon's progress, error, space, check-space and success signals to the module's slots. A
 * granted authorisation is routed by its type to the page opener in the clone or data part.
 * Progress, success and error reports are first filtered by operation type and by the identifier
 * kept in m_curSysOpID or m_curUserOpID; only then do they move the progress page or open a result
 * page. The setters store the window's facts, and two of them also reach the start page.
 */
#include "immubackupmodule.h"

#include "operationid.h"

#include "authorityutils.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "immubackupwidget.h"
#include "immudatabackupwidget.h"
#include "immughostwidget.h"
#include "immusystembackupwidget.h"
#include "operationpages.h"
#include "resultwidgetv2.h"
#include "utils.h"

#include <QDebug>
#include <QJsonObject>

namespace {

// The administrator and ordinary-user authorisations the start page's
// cards ask for.
constexpr int ImmuSystemBackupAuthority = 13;
constexpr int SystemCloneAuthority = 3;
constexpr int DataBackupAuthority = 4;

// Reads an integer member and falls back to missing when the key is absent or not a number; each
// caller picks its own fallback (0 or -1).
int intValue(const QJsonObject &object, const char *key, int missing)
{
    return object.value(QLatin1String(key)).toInt(missing);
}

// An absent or non-string member gives an empty string.
QString textValue(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

} // namespace

ImmuBackupModule::ImmuBackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                                   QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
{
}

ImmuBackupModule::~ImmuBackupModule()
{
    // Pages the window showed belong to it; the others are still ours.
    if (m_backupWidget && !m_backupWidget->parent())
        delete m_backupWidget;
    if (m_systemBackupWidget && !m_systemBackupWidget->parent())
        delete m_systemBackupWidget;
    if (m_ghostWidget && !m_ghostWidget->parent())
        delete m_ghostWidget;
    if (m_dataBackupWidget && !m_dataBackupWidget->parent())
        delete m_dataBackupWidget;
    // The authorisation workers end their threads before they go.
    delete m_adminAuthority;
    // Deleting a null pointer does nothing, so workers that were never made need no check.
    delete m_commonAuthority;
}

void ImmuBackupModule::initialize()
{
    if (!m_backupWidget) {
        m_backupWidget = new ImmuBackupWidget;
        // Hands the start page the disk facts stored so far, since setters called before
        // initialize() had no page to forward to.
        m_backupWidget->setEncryptedOrLvm(m_encryptedOrLvm);
        m_backupWidget->setLvmOnCrypt(m_lvmOnCrypt);
    }
    if (!m_operationPages) {
        m_operationPages = new OperationPages(m_frameProxy, this, this);
        // When the result page reports done, the window returns to its first page.
        connect(m_operationPages, &OperationPages::resultDone, this, &ImmuBackupModule::onBackHome);
    }

    // Each card asks for its own authorisation type. The answer comes back carrying that same
    // type, which doAdminAuthorityTask and doCommonAuthorityTask use to pick the operation.
    connect(m_backupWidget, &ImmuBackupWidget::notifySystemBackup, this,
            [this] { checkAdminAuthority(ImmuSystemBackupAuthority); });
    connect(m_backupWidget, &ImmuBackupWidget::notifySystemClone, this,
            [this] { checkAdminAuthority(SystemCloneAuthority); });
    connect(m_backupWidget, &ImmuBackupWidget::notifyDataBackup, this,
            [this] { checkCommonUserAuthority(DataBackupAuthority); });

    // These connections last for the module's lifetime. Every handler filters the reports itself,
    // because the daemon's signals also carry other modules' and other clients' operations.
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportProgress, this, &ImmuBackupModule::updateProgress);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Error, this, &ImmuBackupModule::onError);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportSpace, this, &ImmuBackupModule::onSpaceChanged);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportCheckSpace, this,
            &ImmuBackupModule::onReportCheckSpace);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Success, this, &ImmuBackupModule::onSuccess);
}

QString ImmuBackupModule::name()
{
    return QStringLiteral("BackupModule");
}

QString ImmuBackupModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString ImmuBackupModule::text()
{
    return tr("Backup");
}

void ImmuBackupModule::active()
{
    // Popping everything first makes the module always open on its start page, however deep the
    // previous visit went.
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, m_backupWidget);
}

// --- Authorisation -----------------------------------------------------------

bool ImmuBackupModule::isAskingAuthority() const
{
    // Both workers are checked, so a pending request of either kind blocks new requests of both
    // kinds.
    return (m_adminAuthority && m_adminAuthority->isPending())
        || (m_commonAuthority && m_commonAuthority->isPending());
}

void ImmuBackupModule::checkAdminAuthority(int type)
{
    // A click while a request is pending is dropped, not queued.
    if (isAskingAuthority())
        return;
    // The worker is made and connected on the first administrator request, then reused for later
    // ones.
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this,
                &ImmuBackupModule::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void ImmuBackupModule::checkCommonUserAuthority(int type)
{
    if (isAskingAuthority())
        return;
    if (!m_commonAuthority) {
        m_commonAuthority = new AuthorityUtils;
        connect(m_commonAuthority, &AuthorityUtils::notifyCommonUserAuthority, this,
                &ImmuBackupModule::doCommonAuthorityTask);
    }
    m_commonAuthority->requestCommonUserAuthority(type);
}

void ImmuBackupModule::doAdminAuthorityTask(bool result, int type)
{
    // A refused authorisation leaves the start page as it is.
    if (!result)
        return;
    // Any other type is ignored.
    if (type == ImmuSystemBackupAuthority)
        onSystemBackup();
    else if (type == SystemCloneAuthority)
        onGhostBackup();
}

void ImmuBackupModule::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == DataBackupAuthority)
        onDataBackup();
}

// --- Progress and result -----------------------------------------------------

void ImmuBackupModule::onShowProgress(OperateType opType, const QString &mainTitle, const QString &subTitle,
                                      const QString &warning)
{
    Q_UNUSED(opType)
    // Read when an operation first shows its progress, not at start-up.
    if (m_progressIcon.isNull())
        m_progressIcon = Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/ghost_progress.png"), QSize(149, 149));
    m_operationPages->showProgress(m_progressIcon, mainTitle, subTitle, warning);
}

void ImmuBackupModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    // Clone results go through onGhostShowResult; other types are dropped without a page.
    if (operateType != SystemBackupType && operateType != DataBackupType && operateType != ImmuSystemBackupType)
        return;
    m_operationPages->showResult(operateType, success,
                                 success ? tr("Backup successful!") : tr("Sorry, backup failed!"), errorMsg,
                                 tr("OK", "button"));
}

void ImmuBackupModule::onShowResult(bool success, Response rsp)
{
    QString resultText = success ? tr("Backup successful!") : tr("Sorry, backup failed!");
    // For an immutable system backup, the generic line is replaced by the report's error-code
    // text.
    if (rsp.operateType == ImmuSystemBackupType)
        resultText = tr("Operation failed,error code: %1").arg(rsp.errCodeStr);
    m_operationPages->showResult(rsp.operateType, success, resultText, rsp.errMsg, tr("OK", "button"));
}

void ImmuBackupModule::onGhostShowResult(bool success, int operateType, const QString &errorMsg)
{
    if (operateType != SystemCloneType)
        return;
    m_operationPages->showResult(SystemCloneType, success,
                                 success ? tr("Creation successful!") : tr("Sorry, creation failed!"), errorMsg,
                                 tr("OK", "button"));
    // After showResult, the clone-specific parts are set on that same result page.
    ResultWidgetV2 *page = m_operationPages->resultPage();
    page->setViewButton(success, tr("View Image File"), QString());
    page->setIntroLabel(success,
                        tr("Please create a folder name 'clone' on the USB driver, and move the yimg file into the "
                           "folder. When installing the system, please select 'Install yimg', import the yimg file "
                           "for installation, the clone data will be installed on the other device."),
                        QString());
}

void ImmuBackupModule::updateProgress(const QString &progress)
{
    // A report is used only when its type belongs to this module and isKeptOperation accepts its
    // identifier against the one kept for that kind. Anything else returns early.
    const QJsonObject report = Utils::stringToJsonObject(progress);
    const int operateType = intValue(report, "operateType", 0);
    const QString operateID = textValue(report, "operateID");
    switch (operateType) {
    case SystemBackupType:
    case SystemCloneType:
    case ImmuSystemBackupType:
        if (!isKeptOperation(m_curSysOpID, operateID))
            return;
        break;
    case DataBackupType:
        if (!isKeptOperation(m_curUserOpID, operateID))
            return;
        break;
    default:
        return;
    }

    const int percent = intValue(report, "progress", 0);
    // When setProgress returns false, this report goes no further.
    if (!m_operationPages->setProgress(percent, intValue(report, "remainSecond", 0)))
        return;
    // Example: percent 99 only moves the bar. Percent 100 on a data backup (type 2) calls
    // onShowResult(true, 2). On a clone it calls onGhostShowResult instead.
    if (percent <= 99)
        return;
    if (operateType == SystemCloneType)
        onGhostShowResult(true, operateType, QString());
    else
        onShowResult(true, operateType, QString());
}

void ImmuBackupModule::onSuccess(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    const int operateType = intValue(report, "operateType", -1);
    switch (operateType) {
    case SystemCloneType:
    case V20FullBackupType:
    case V20SystemBackupType:
    case V20CancelBackupType:
    case ImmuSystemBackupType:
        break;
    default:
        return;
    }
    // Every accepted success type is matched against m_curSysOpID, the V20 types included.
    if (!isKeptOperation(m_curSysOpID, textValue(report, "operateID")))
        return;

    // Only the immutable system backup and the clone get a result page here; the V20 types only
    // restore navigation.
    if (operateType == ImmuSystemBackupType)
        onShowResult(true, operateType, QString());
    else if (operateType == SystemCloneType)
        onGhostShowResult(true, operateType, QString());
    m_operationPages->restoreNavigation();
}

void ImmuBackupModule::onError(const QString &errMsg)
{
    const QJsonObject report = Utils::stringToJsonObject(errMsg);
    Response response;
    // The parsed Response is used only for the immutable system backup's result page.
    readResponseJson(response, report);

    // "Unknown" stands in when the report has no errMsg key.
    const QString errorText = report.contains(QLatin1String("errMsg")) ? textValue(report, "errMsg")
                                                                       : QStringLiteral("Unknown");
    const int operateType = intValue(report, "operateType", -1);
    const QString operateID = textValue(report, "operateID");
    switch (operateType) {
    case DataBackupType:
    // The size check runs under the data backup's identifier, so it is matched against
    // m_curUserOpID.
    case DataSizeCheckType:
        if (!isKeptOperation(m_curUserOpID, operateID))
            return;
        break;
    case SystemCloneType:
    case ImmuSystemBackupType:
        if (!isKeptOperation(m_curSysOpID, operateID))
            return;
        break;
    default:
        return;
    }

    qCritical().noquote().nospace() << "BackupModule::onError, errMsg = " << errMsg;
    // Both kept identifiers are cleared after any accepted error, not only the one of its kind.
    m_curSysOpID.clear();
    m_curUserOpID.clear();

    // The size-check failure goes to its own handler, which makes the data page usable again
    // before the result shows.
    if (operateType == SystemCloneType)
        onGhostShowResult(false, operateType, errorText);
    else if (operateType == ImmuSystemBackupType)
        onShowResult(false, response);
    else if (operateType == DataSizeCheckType)
        onDataSizeCheckError(errorText);
    else
        onShowResult(false, operateType, errorText);
}

void ImmuBackupModule::onBack()
{
    // Both navigation slots do nothing without a frame proxy.
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void ImmuBackupModule::onBackHome()
{
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

// --- Facts from the window ---------------------------------------------------

void ImmuBackupModule::setDeviceRelease(bool deviceRelease)
{
    m_deviceRelease = deviceRelease;
}

void ImmuBackupModule::setSecurityEnhance(bool securityEnhance)
{
    m_securityEnhance = securityEnhance;
}

// The start page checks these two when the user picks a system clone; they
// reach a page that is made already too.
void ImmuBackupModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    // The value is stored for a start page made later in initialize(), and forwarded to one that
    // already exists.
    m_lvmOnCrypt = lvmOnCrypt;
    if (m_backupWidget)
        m_backupWidget->setLvmOnCrypt(lvmOnCrypt);
}

void ImmuBackupModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_encryptedOrLvm = encryptedOrLvm;
    if (m_backupWidget)
        m_backupWidget->setEncryptedOrLvm(encryptedOrLvm);
}

void ImmuBackupModule::setSupportV20BackupAndRestore(bool support)
{
    m_supportV20BackupAndRestore = support;
}

void ImmuBackupModule::setEncryptedPartition(bool encryptedPartition)
{
    m_encryptedPartition = encryptedPartition;
}

void ImmuBackupModule::setMajorVersion(int majorVersion)
{
    m_majorVersion = majorVersion;
}

void ImmuBackupModule::setMinorVersion(int minorVersion)
{
    m_minorVersion = minorVersion;
}

void ImmuBackupModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void ImmuBackupModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}
