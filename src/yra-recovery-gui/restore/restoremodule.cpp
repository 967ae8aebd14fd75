/*
 * Core of the restore module: it builds the start page, routes its requests through polkit
 * authorisation, and turns the daemon's JSON reports into pages on the shared OperationPages.
 * ReportProgress, Error and Success reports are each filtered by operate type. Where the kind
 * needs it, isKeptOperation() also checks the report's identifier against m_curSysOpID or
 * m_curUserDataOpID. A finished system restore leads to the reboot question, asked once per
 * identifier; a successful backup-file parse leads to it when the user goes back home. Reports are
 * handled only after initialize() has connected the proxy's signals.
 */
#include "restoremodule.h"

#include "authorityutils.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "defaultdatarestorewidget.h"
#include "frameproxyinterface.h"
#include "initializerestorezem.h"
#include "operatetype.h"
#include "operationid.h"
#include "operationpages.h"
#include "rebootquestion.h"
#include "response.h"
#include "restoreresulttext.h"
#include "restorewidget.h"
#include "sysrestorewidgetv20.h"
#include "systemrestorewidget.h"
#include "userdatarestorewidget.h"
#include "utils.h"
#include "v20response.h"
#include "vdialog.h"
#include "zemfilerestorewidget.h"

#include <QDebug>
#include <QJsonObject>

using Vekta::Widget::VDialog;

namespace {

// The V20 operations whose ends the V20 pages show.
bool isV20End(int operateType)
{
    // Type 19 is not in this set, so an Error report of type 19 falls through to the generic
    // branch at the end of onError().
    return operateType == 16 || operateType == 17 || operateType == 18 || operateType == 20
        || operateType == 21;
}

// The reboot question after a restore, in this module's words; @p later
// is the button that puts the reboot off.
RebootQuestion::Texts rebootQuestion(const QString &later)
{
    // The two callers differ only in @p later: onBackHome() passes "Cancel" and reboot() passes
    // "Reboot Later".
    return {RestoreModule::tr("Restore"),
            RestoreModule::tr("System restore is ready. Do you want to reboot and restore your system now?"), later,
            RestoreModule::tr("Reboot and Restore")};
}

} // namespace

// The shared progress and result pages are made here in the classic style. When a result page is
// done, onBackHome() decides whether to ask about rebooting before returning to the first page.
RestoreModule::RestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                             QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this, OperationPages::Style::Classic))
{
    connect(m_pages, &OperationPages::resultDone, this, &RestoreModule::onBackHome);
}

RestoreModule::~RestoreModule()
{
    // Their destructors wait for their worker threads.
    delete m_adminAuthority;
    delete m_commonAuthority;
    // Pages the window showed belong to it; the others are still ours.
    const QList<QWidget *> pages{m_restoreWidget.data(),        m_systemRestoreWidget.data(),
                                 m_userDataRestoreWidget.data(), m_defaultDataRestoreWidget.data(),
                                 m_sysRestoreWidgetV20.data(),   m_initializeRestoreZem.data(),
                                 m_zemFileRestoreWidget.data()};
    // A QPointer is null once its page was deleted elsewhere. A page with a parent is left for
    // that parent to delete, so no page is deleted twice.
    for (QWidget *page : pages) {
        if (page && !page->parent())
            delete page;
    }
}

// The start page exists before any report can arrive. A second call would connect every proxy
// signal again and handle each report twice.
void RestoreModule::initialize()
{
    startPage();
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportProgress, this, &RestoreModule::updateProgress);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Error, this, &RestoreModule::onError);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportSpace, this, &RestoreModule::onSpaceChanged);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Success, this, &RestoreModule::onSuccess);
}

// While the QPointer still holds the page, it is returned as is. After the window deleted it, a
// new page is made and its signals are connected again. Types 1 and 2 go to the administrator
// check and type 5 to the ordinary user's; the other restores ask for none.
RestoreWidget *RestoreModule::startPage()
{
    if (m_restoreWidget)
        return m_restoreWidget;
    m_restoreWidget = new RestoreWidget;
    connect(m_restoreWidget, &RestoreWidget::notifySystemRestore, this,
            [this] { requestAdminAuthority(1); });
    connect(m_restoreWidget, &RestoreWidget::notifyDataRestore, this,
            [this] { requestCommonUserAuthority(5); });
    connect(m_restoreWidget, &RestoreWidget::notifyInitializeRestore, this,
            [this] { requestAdminAuthority(2); });
    connect(m_restoreWidget, &RestoreWidget::notifyOtherRestore, this, &RestoreModule::onOtherRestore);
    return m_restoreWidget;
}

QString RestoreModule::name()
{
    return QStringLiteral("RestoreModule");
}

QString RestoreModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString RestoreModule::text()
{
    return tr("Restore");
}

// Without a frame nothing happens. Otherwise the window's stack is emptied and the start page
// becomes its only page.
void RestoreModule::active()
{
    if (!m_frameProxy)
        return;
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, startPage());
}

void RestoreModule::setSecurityEnhance(bool securityEnhance)
{
    m_isSecurityEnhance = securityEnhance;
}

void RestoreModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_isEncryptedOrLvm = encryptedOrLvm;
}

void RestoreModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
}

void RestoreModule::setEncryptedPartition(bool encryptedPartition)
{
    m_isEncryptedPartition = encryptedPartition;
}

void RestoreModule::setDeviceRelease(bool deviceRelease)
{
    m_isDeviceRelease = deviceRelease;
}

void RestoreModule::setSupportV20BackupAndRestore(bool support)
{
    m_isSupportV20 = support;
}

void RestoreModule::setMajorVersion(int majorVersion)
{
    m_osMajorVersion = majorVersion;
}

void RestoreModule::setMinorVersion(int minorVersion)
{
    m_osMinorVersion = minorVersion;
}

void RestoreModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void RestoreModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}

void RestoreModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

// The flag is cleared before asking, so a later return home does not ask again. A non-zero answer
// means the daemon's Reboot call failed, and the user sees a failed parse result instead of the
// first page.
void RestoreModule::onBackHome()
{
    // A parsed backup file is restored at the next boot.
    if (m_parseSucceeded) {
        m_parseSucceeded = false;
        const int result = RebootQuestion::ask(m_restoreWidget, m_proxy, rebootQuestion(tr("Cancel", "button")),
                                               "int RestoreModule::reboot()");
        if (result != 0) {
            onShowResult(false, BackupFileParseType, tr("DBus error, please try again"));
            return;
        }
    }
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

void RestoreModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    showResult(success, operateType, errorMsg, m_curSysOpID);
}

// An empty text from forOperation() means this type has no result page here: the method returns
// before m_parseSucceeded changes. m_parseSucceeded is set only by parse results, which is what
// onBackHome() reads.
void RestoreModule::showResult(bool success, int operateType, const QString &errorMsg, const QString &operateID)
{
    const RestoreResultText texts{tr("Restore successful!"), tr("Sorry, restore failed!"),
                                  tr("The backup file was parsed successfully"), tr("Failed to parse the backup file")};
    const QString text = texts.forOperation(operateType, success);
    if (text.isEmpty())
        return;
    if (operateType == BackupFileParseType)
        m_parseSucceeded = success;
    m_pages->showResult(operateType, success, text, errorMsg, tr("OK", "button"));
    // Only a restore that succeeded waits for the reboot.
    if (operateType == ImmuSystemRestoreType && success)
        reboot(operateID);
}

void RestoreModule::onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning)
{
    m_pages->showProgress(mainTitle, subTitle, warning);
}

// Reports of any other type are dropped. A system restore with progress above 99 and an
// OStreeOperate key ends through endAtomicUpdateRestore(), not through the progress page.
void RestoreModule::updateProgress(const QString &progress)
{
    const QJsonObject report = Utils::stringToJsonObject(progress);
    const int operateType = report.value(QLatin1String("operateType")).toInt();
    if (operateType != SystemRestoreType && operateType != DataRestoreType && operateType != BackupFileParseType
        && operateType != ImmuSystemRestoreType)
        return;

    // A system restore applies at the next boot whoever asked for it; a data
    // restore is this module's only while it keeps its identifier.
    const QString operateID = report.value(QLatin1String("operateID")).toString();
    if (operateType == DataRestoreType && !isKeptOperation(m_curUserDataOpID, operateID))
        return;

    const int value = report.value(QLatin1String("progress")).toInt();
    if (value > 99 && operateType == SystemRestoreType && report.contains(QLatin1String("OStreeOperate"))) {
        endAtomicUpdateRestore(report, operateID);
        return;
    }

    // The result page follows only when setProgress() returns true and the value has passed 99.
    // Example: a type 3 report with progress 100 under m_curUserDataOpID shows the success page.
    const int remainSecond = report.value(QLatin1String("remainSecond")).toInt();
    if (m_pages->setProgress(value, remainSecond) && value > 99)
        showResult(true, operateType, QString(), operateID);
}

// On every such report, the window is unlocked and the system page's spinner and tips are reset.
// The reboot question follows only when OStreeState is 0 and OStreeOperate is 2; a report without
// OStreeState, or with other values, ends here.
void RestoreModule::endAtomicUpdateRestore(const QJsonObject &report, const QString &operateID)
{
    m_pages->unlockWindow();
    if (m_systemRestoreWidget) {
        m_systemRestoreWidget->setTips(QString());
        m_systemRestoreWidget->stopSpinner();
    }
    if (!report.contains(QLatin1String("OStreeState")))
        return;
    const int ostreeOperate = report.value(QLatin1String("OStreeOperate")).toInt();
    if (report.value(QLatin1String("OStreeState")).toInt() == 0 && ostreeOperate == 2) {
        startPage()->setTips(false, QString());
        reboot(operateID);
    }
}

// Missing keys give the message "Unknown" and type -1. Type -1 reaches the last branch and is
// checked against m_curSysOpID.
void RestoreModule::onError(const QString &errMsg)
{
    const QJsonObject report = Utils::stringToJsonObject(errMsg);
    const QString errorMsg = report.contains(QLatin1String("errMsg"))
                                 ? report.value(QLatin1String("errMsg")).toString()
                                 : QStringLiteral("Unknown");
    const int operateType =
        report.contains(QLatin1String("operateType")) ? report.value(QLatin1String("operateType")).toInt() : -1;
    const QString operateID = report.value(QLatin1String("operateID")).toString();

    if (operateType == OStreeFactoryRestoreType) {
        // Whoever asked for the reset: its failure is the machine's.
        Response response;
        readResponseJson(response, report);
        // A retCode of 0 shows no dialog, but the start page's tips are cleared in either case.
        if (response.retCode != 0)
            showResetError(response.retCode);
        if (m_restoreWidget)
            m_restoreWidget->setTips(false, QString());
        return;
    }

    if (operateType == ZemFileCheckType) {
        onImageFileCheckError(report);
        return;
    }

    if (isV20End(operateType)) {
        V20Response response;
        readV20ResponseJson(response, report);
        // V20 ends count only under the kept system identifier; a matching one also hands
        // navigation back to the window.
        if (!isKeptOperation(m_curSysOpID, response.operateID))
            return;
        onV20Error(response);
        m_pages->restoreNavigation();
        return;
    }

    // Only data restores use m_curUserDataOpID; every other type, including -1, is matched against
    // m_curSysOpID.
    const QString &keptID = operateType == DataRestoreType ? m_curUserDataOpID : m_curSysOpID;
    if (isKeptOperation(keptID, operateID))
        showResult(false, operateType, errorMsg, operateID);
}

void RestoreModule::showResetError(int retCode)
{
    // exec() blocks until OK is pressed, so onError() returns only after the dialog closes.
    VDialog dialog;
    dialog.setAccessibleName(QStringLiteral("RestoreModule_ResetErrorDialog"));
    dialog.setTitle(tr("Reset to factory settings"));
    dialog.setMessage(resetErrorText(retCode));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    dialog.addButton(tr("OK", "button"), true);
    dialog.moveToCenter();
    dialog.exec();
}

// A missing operateType gives -1 and is dropped like any type outside the list. Navigation is
// handed back before either the result page or the V20 handling.
void RestoreModule::onSuccess(const QString &msg)
{
    const QJsonObject report = Utils::stringToJsonObject(msg);
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    if (operateType != ImmuSystemRestoreType && operateType != 16 && operateType != 18 && operateType != 20
        && operateType != 21)
        return;

    V20Response response;
    readV20ResponseJson(response, report);
    if (!isKeptOperation(m_curSysOpID, response.operateID))
        return;

    m_pages->restoreNavigation();
    if (operateType == ImmuSystemRestoreType)
        showResult(true, operateType, QString(), response.operateID);
    else
        onV20Success(operateType);
}

// A refused authorisation does nothing, and neither does a type other than 1 or 2.
void RestoreModule::doAdminAuthorityTask(bool result, int type)
{
    if (!result)
        return;
    if (type == 1)
        onSystemRestore();
    else if (type == 2)
        onInitializeRestore();
}

void RestoreModule::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == 5)
        onDataRestore();
}

// The last progress and the Success report of one restore can both call this. m_rebootAskedOpID is
// what askOnce() compares the new @p operateID with.
int RestoreModule::reboot(const QString &operateID)
{
    return RebootQuestion::askOnce(m_rebootAskedOpID, operateID, m_restoreWidget, m_proxy,
                                   rebootQuestion(tr("Reboot Later")), "int RestoreModule::reboot()");
}

// A pending request of either kind blocks both, so a second click on the start page is ignored
// whichever restore it asks for.
bool RestoreModule::isAskingAuthority() const
{
    return (m_adminAuthority && m_adminAuthority->isPending())
        || (m_commonAuthority && m_commonAuthority->isPending());
}

// The AuthorityUtils object is made and connected only on first use and reused afterwards, so
// doAdminAuthorityTask() runs once per answer.
void RestoreModule::requestAdminAuthority(int type)
{
    if (isAskingAuthority())
        return;
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this,
                &RestoreModule::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void RestoreModule::requestCommonUserAuthority(int type)
{
    if (isAskingAuthority())
        return;
    if (!m_commonAuthority) {
        m_commonAuthority = new AuthorityUtils;
        connect(m_commonAuthority, &AuthorityUtils::notifyCommonUserAuthority, this,
                &RestoreModule::doCommonAuthorityTask);
    }
    m_commonAuthority->requestCommonUserAuthority(type);
}

// The refusal uses the shared result page with this module's OK text.
void RestoreModule::showNotice(const QString &text)
{
    m_pages->showRefusal(text, tr("OK", "button"));
}
