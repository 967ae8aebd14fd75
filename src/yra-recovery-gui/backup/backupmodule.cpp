/*
 * Wires the backup module together: it owns the shared progress and result pages, makes the start
 * page lazily, routes the start page's two cards to polkit requests and turns the daemon's D-Bus
 * reports into page changes. initialize() must run once, to make the start page and connect the
 * daemon's ReportProgress, Error, ReportSpace, ReportCheckSpace and Success signals. active() then
 * empties the window's stack and pushes the start page. Each report arrives as JSON text and is
 * filtered by operateType and by the operation identifier the module keeps before it may update
 * progress or show a result. Most setters only store facts read later by the flows.
 */
#include "backupmodule.h"

#include "authorityutils.h"
#include "backupwidget.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "databackupwidget.h"
#include "frameproxyinterface.h"
#include "operatetype.h"
#include "operationid.h"
#include "operationpages.h"
#include "sysbackupwidgetv20.h"
#include "systembackupwidget.h"
#include "userdatabackupselectwidget.h"
#include "userdatabackupwidget.h"
#include "utils.h"

#include <QDebug>

namespace {

// The authorisations the start page's two cards ask for.
constexpr int SystemBackupAuthority = 0;
// Matched again in doAdminAuthorityTask() and doCommonAuthorityTask(); a grant that carries any
// other type is ignored.
constexpr int DataBackupAuthority = 4;

// A missing key or a non-number value gives @p missing.
int intValue(const QJsonObject &object, const char *key, int missing)
{
    return object.value(QLatin1String(key)).toInt(missing);
}

// A missing key or a non-string value gives an empty string.
QString textValue(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// The three V20 operate types, which onError() and onSuccess() hand on to the V20 handlers.
bool isV20Operation(int operateType)
{
    return operateType == V20FullBackupType || operateType == V20SystemBackupType
           || operateType == V20CancelBackupType;
}

} // namespace

// Whichever path showed the result, resultDone takes the window back to its first page.
BackupModule::BackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                           QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this, OperationPages::Style::Classic))
{
    connect(m_pages, &OperationPages::resultDone, this, &BackupModule::onBackHome);
}

// QPointer makes a page the window has already deleted read as null here; a page that has a parent
// is left for that parent to delete.
BackupModule::~BackupModule()
{
    // The start page is ours until the window shows it.
    if (m_backupWidget && !m_backupWidget->parent())
        delete m_backupWidget;
    if (m_systemBackupWidget && !m_systemBackupWidget->parent())
        delete m_systemBackupWidget;
    if (m_dataBackupWidget && !m_dataBackupWidget->parent())
        delete m_dataBackupWidget;
    if (m_userDataBackupSelectWidget && !m_userDataBackupSelectWidget->parent())
        delete m_userDataBackupSelectWidget;
    if (m_userDataBackupWidget && !m_userDataBackupWidget->parent())
        delete m_userDataBackupWidget;
    if (m_sysBackupWidgetV20 && !m_sysBackupWidgetV20->parent())
        delete m_sysBackupWidgetV20;
    // Their destructors wait for their worker threads.
    delete m_adminAuthority;
    delete m_commonAuthority;
}

void BackupModule::initialize()
{
    startPage();

    // Connected once here; calling initialize() a second time would connect every slot again and
    // handle each report twice.
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportProgress, this, &BackupModule::updateProgress);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Error, this, &BackupModule::onError);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportSpace, this, &BackupModule::onSpaceChanged);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportCheckSpace, this,
            &BackupModule::onReportCheckSpace);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Success, this, &BackupModule::onSuccess);
}

// Made without a parent so the window can take it; if the window deleted it, the QPointer reads
// null and a new page with new connections is made.
BackupWidget *BackupModule::startPage()
{
    if (!m_backupWidget) {
        m_backupWidget = new BackupWidget(nullptr);
        connect(m_backupWidget, &BackupWidget::notifySystemBackup, this,
                [this] { requestAdminAuthority(SystemBackupAuthority); });
        connect(m_backupWidget, &BackupWidget::notifyDataBackup, this,
                [this] { requestCommonUserAuthority(DataBackupAuthority); });
    }
    return m_backupWidget;
}

QString BackupModule::name()
{
    return QStringLiteral("BackupModule");
}

QString BackupModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString BackupModule::text()
{
    return tr("Backup");
}

// Pops every page first, so choosing the module always starts from its start page, whatever page
// was on top before.
void BackupModule::active()
{
    if (!m_frameProxy)
        return;
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, startPage());
}

void BackupModule::setSecurityEnhance(bool securityEnhance)
{
    m_isSecurityEnhance = securityEnhance;
}

void BackupModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_isEncryptedOrLvm = encryptedOrLvm;
}

void BackupModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
}

void BackupModule::setDeviceRelease(bool deviceRelease)
{
    m_isDeviceRelease = deviceRelease;
}

void BackupModule::setSupportV20BackupAndRestore(bool support)
{
    m_isSupportV20BackupAndRestore = support;
}

void BackupModule::setEncryptedPartition(bool encryptedPartition)
{
    m_isEncryptedPartition = encryptedPartition;
}

void BackupModule::setMajorVersion(int majorVersion)
{
    m_majorVersion = majorVersion;
}

void BackupModule::setMinorVersion(int minorVersion)
{
    m_minorVersion = minorVersion;
}

void BackupModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void BackupModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}

void BackupModule::setSystemBackupTips(const QString &text)
{
    if (m_systemBackupWidget)
        m_systemBackupWidget->setTips(text);
}

// The uuid is stored even when no system backup page exists; a partition without "uuid" leaves the
// previous destination in place.
void BackupModule::setDestPartition(const QJsonObject &partition)
{
    if (m_systemBackupWidget)
        m_systemBackupWidget->setDestPartition(partition);
    if (partition.contains(QLatin1String("uuid")))
        m_destUUID = partition.value(QLatin1String("uuid")).toString();
}

void BackupModule::onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning)
{
    m_pages->showProgress(mainTitle, subTitle, warning);
}

// Follows only system backups (including the immutable type) and data backups, and only reports
// whose operateID isKeptOperation() accepts against the identifier kept for that kind; every other
// report is dropped.
void BackupModule::updateProgress(const QString &progress)
{
    const QJsonObject report = Utils::stringToJsonObject(progress);
    const int operateType = intValue(report, "operateType", 0);
    const QString operateID = textValue(report, "operateID");
    switch (operateType) {
    case SystemBackupType:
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

    // A missing "progress" counts as 0, and a missing "remainSecond" also counts as 0.
    const int percent = intValue(report, "progress", 0);
    // A report before the progress page exists (the space check still
    // runs) changes nothing.
    if (!m_pages->setProgress(percent, intValue(report, "remainSecond", 0)))
        return;
    // The success page is shown from the progress alone: for example, a report of 100 moves to the
    // result page, while 99 only updates the bar.
    if (percent >= 100)
        onShowResult(true, operateType);
}

// Only the classic system, immutable system and data backup types get a result page; any other
// operate type is ignored, with nothing shown.
void BackupModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    if (operateType != SystemBackupType && operateType != DataBackupType && operateType != ImmuSystemBackupType)
        return;
    m_pages->showResult(operateType, success, success ? tr("Backup successful!") : tr("Sorry, backup failed!"),
                        errorMsg, tr("OK", "button"));
}

void BackupModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void BackupModule::onBackHome()
{
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

void BackupModule::onError(const QString &errMsg)
{
    const QJsonObject report = Utils::stringToJsonObject(errMsg);
    // A report without operateType gives -1, which matches no branch; it is logged below but shows
    // no page.
    const int operateType = intValue(report, "operateType", -1);
    if (isV20Operation(operateType)) {
        m_pages->restoreNavigation();
        onV20Error(report);
        return;
    }

    if (operateType == DataBackupType || operateType == DataSizeCheckType) {
        if (!isKeptOperation(m_curUserOpID, textValue(report, "operateID")))
            return;
        // Only the data backup's own end forgets it: an error of another
        // kind, or of another client, leaves its reports ours.
        m_curUserOpID.clear();
        if (operateType == DataSizeCheckType) {
            qCritical().noquote().nospace() << "BackupModule::onError, errMsg = " << errMsg;
            // A size-check error without "errMsg" is shown as "Unknown".
            onDataSizeCheckError(report.contains(QLatin1String("errMsg")) ? textValue(report, "errMsg")
                                                                          : QStringLiteral("Unknown"));
            return;
        }
    }

    qCritical().noquote().nospace() << "BackupModule::onError, errMsg = " << errMsg;
    // Errors of a system backup (0, 23) are taken from any client.
    onShowResult(false, operateType,
                 report.contains(QLatin1String("errMsg")) ? textValue(report, "errMsg") : QStringLiteral("Unknown"));
}

// Handles only V20 and immutable system backup successes, and only for the kept system identifier;
// classic backups end through updateProgress() instead.
void BackupModule::onSuccess(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    const int operateType = intValue(report, "operateType", -1);
    if (!isV20Operation(operateType) && operateType != ImmuSystemBackupType)
        return;
    if (!isKeptOperation(m_curSysOpID, textValue(report, "operateID")))
        return;

    // The identifier stays: a later report of the same end shows the same page.
    if (operateType == ImmuSystemBackupType) {
        // For the immutable backup the result page is shown before navigation is handed back, the
        // reverse of the V20 order below.
        onShowResult(true, operateType);
        m_pages->restoreNavigation();
        return;
    }
    // Handed back before the reboot question: a cancellation chosen there
    // holds the window again until the daemon has cancelled.
    m_pages->restoreNavigation();
    onV20Success(report);
}

// Called when polkit answers; a refusal or a different type leaves the start page as it was.
void BackupModule::doAdminAuthorityTask(bool result, int type)
{
    if (result && type == SystemBackupAuthority)
        onSystemBackup();
}

void BackupModule::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == DataBackupAuthority) {
        qWarning() << "Authority end, show DataBackup";
        onDataBackup();
    }
}

// A pending request of either kind blocks both kinds, so the two cards can never open two prompts
// at once.
bool BackupModule::isAskingAuthority() const
{
    return (m_adminAuthority && m_adminAuthority->isPending())
        || (m_commonAuthority && m_commonAuthority->isPending());
}

void BackupModule::requestAdminAuthority(int type)
{
    if (isAskingAuthority())
        return;
    // Each authority object is made once and reused, connected to its matching notify signal;
    // neither has a parent, so the destructor deletes both.
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this, &BackupModule::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void BackupModule::requestCommonUserAuthority(int type)
{
    if (isAskingAuthority())
        return;
    if (!m_commonAuthority) {
        m_commonAuthority = new AuthorityUtils;
        connect(m_commonAuthority, &AuthorityUtils::notifyCommonUserAuthority, this,
                &BackupModule::doCommonAuthorityTask);
    }
    m_commonAuthority->requestCommonUserAuthority(type);
}

void BackupModule::showRefusal(const QString &text)
{
    m_pages->showRefusal(text, tr("OK", "button"));
}
