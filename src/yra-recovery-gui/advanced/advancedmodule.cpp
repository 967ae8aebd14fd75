/*
 * Drives the system clone from the advanced pages through the daemon. The clone page's space
 * request becomes a blocking D-Bus call that locks the window until a space report arrives. Create
 * becomes a CreateYImg request whose operation identifier the module keeps once the daemon accepts
 * it. The daemon's progress, success and error signals are filtered by operation type and, for the
 * clone, by that kept identifier before they move the shared progress and result pages. Pages are
 * made on first use and made again when the window has deleted them; flags set before a page
 * exists are applied when it is made.
 */
#include "advancedmodule.h"

#include "advancedghostwidget.h"
#include "advancedwidget.h"
#include "clonedestination.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "operatetype.h"
#include "operationid.h"
#include "operationpages.h"
#include "progresswidget.h"
#include "response.h"
#include "resultwidget.h"
#include "systemclonerequest.h"
#include "taskconflict.h"
#include "utils.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>
#include <QUuid>

namespace {

// The result codes of the daemon's space check of a clone directory.
constexpr int EnoughSpace = 0;
// This code also clears the shown location; any other non-zero code keeps the location and shows
// the report's errMsg.
constexpr int InsufficientSpace = 2;

// A missing or non-numeric operateType reads as 0.
int operateTypeOf(const QJsonObject &report)
{
    return report.value(QLatin1String("operateType")).toInt();
}

} // namespace

AdvancedModule::AdvancedModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                               QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this, OperationPages::Style::Classic))
{
    // Leaving the result page resets the clone page and goes home; the result page's view button
    // opens the image's directory.
    connect(m_pages, &OperationPages::resultDone, this, &AdvancedModule::onBackHome);
    connect(m_pages, &OperationPages::resultViewClicked, this, &AdvancedModule::viewImageFile);
}

AdvancedModule::~AdvancedModule()
{
    // Pages the window never showed have no parent and are still ours.
    for (QWidget *page : {static_cast<QWidget *>(m_advancedWidget), static_cast<QWidget *>(m_ghostWidget)}) {
        // The QPointer is already null when the window deleted the page, so no page is deleted
        // twice.
        if (page && !page->parent())
            delete page;
    }
}

void AdvancedModule::initialize()
{
    // Both pages exist before the daemon's signals are connected. With no proxy the module gets no
    // reports at all.
    startPage();
    ghostPage();
    if (!m_proxy)
        return;
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportProgress, this, &AdvancedModule::updateProgress);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Error, this, &AdvancedModule::onError);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::ReportSpace, this, &AdvancedModule::onSpaceChanged);
    connect(m_proxy, &ComCorvelDaemonYrarecoveryInterface::Success, this, &AdvancedModule::onSuccess);
}

QString AdvancedModule::name()
{
    return QStringLiteral("AdvancedModule");
}

QString AdvancedModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString AdvancedModule::text()
{
    return tr("Advanced");
}

void AdvancedModule::active()
{
    if (!m_frameProxy)
        return;
    // Each activation starts from an empty page stack with the start page, which startPage() makes
    // again if the window deleted it.
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, startPage());
}

void AdvancedModule::setSecurityEnhance(bool securityEnhance)
{
    m_isSecurityEnhance = securityEnhance;
}

void AdvancedModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    // Kept so a start page made later gets the value too.
    m_isEncryptedOrLvm = encryptedOrLvm;
    if (m_advancedWidget)
        m_advancedWidget->setEncryptedOrLvm(encryptedOrLvm);
}

void AdvancedModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
    if (m_advancedWidget)
        m_advancedWidget->setLvmOnCrypt(lvmOnCrypt);
}

AdvancedWidget *AdvancedModule::startPage()
{
    // A page made anew after deletion gets the stored flags and its signal connection again.
    if (!m_advancedWidget) {
        m_advancedWidget = new AdvancedWidget;
        m_advancedWidget->setEncryptedOrLvm(m_isEncryptedOrLvm);
        m_advancedWidget->setLvmOnCrypt(m_isLvmOnCrypt);
        connect(m_advancedWidget, &AdvancedWidget::showGhostWidgetSignal, this, &AdvancedModule::onShowGhostWidget);
    }
    return m_advancedWidget;
}

AdvancedGhostWidget *AdvancedModule::ghostPage()
{
    if (!m_ghostWidget) {
        m_ghostWidget = new AdvancedGhostWidget;
        connect(m_ghostWidget, &AdvancedGhostWidget::cancelBtnSignal, this, &AdvancedModule::onBack);
        // Queued: the page has finished its own handling of the click.
        connect(m_ghostWidget, &AdvancedGhostWidget::checkSpaceSignal, this, &AdvancedModule::onCheckSpace,
                Qt::QueuedConnection);
        connect(m_ghostWidget, &AdvancedGhostWidget::startMakeBtnSignal, this, &AdvancedModule::onStartMake,
                Qt::QueuedConnection);
    }
    return m_ghostWidget;
}

void AdvancedModule::onShowGhostWidget()
{
    AdvancedGhostWidget *page = ghostPage();
    page->setLocation(QString());
    // Under security enhancement, showSecurityRefusal() shows the refusal and then disables both
    // buttons.
    if (m_isSecurityEnhance) {
        showSecurityRefusal();
    } else {
        // Also ends a busy state and disables Create: no location is left.
        page->showTips(QString(), false);
    }
    if (m_frameProxy)
        m_frameProxy->pushPage(this, page);
}

bool AdvancedModule::onCheckSpace(const QString &selectDir)
{
    // An empty directory is refused before any daemon call and leaves the page as it is.
    if (selectDir.isEmpty())
        return false;
    const QString conflict = TaskConflict::check(
        m_proxy, {"onCheckSpace", TaskConflict::WithUser},
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    // A conflict text is shown as a red tip and ends the page's busy state; no space check is
    // asked, and the window stays unlocked.
    if (!conflict.isEmpty()) {
        ghostPage()->showTips(conflict, false);
        return false;
    }

    QDBusPendingReply<int> reply = m_proxy->CheckGhostBackupDiskSpace(selectDir);
    // Blocks this thread until the daemon answers. The returned int is not read; only whether the
    // call succeeded decides.
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << "Space calculating failed, dbusErr: " << reply.error();
        ghostPage()->showTips(tr("Space calculating failed"), false);
        return false;
    }
    // Until the daemon's space report; it carries no identifier, and there
    // is no time-out.
    lockFrame();
    return true;
}

void AdvancedModule::onSpaceChanged(const QString &space)
{
    const QJsonObject report = Utils::stringToJsonObject(space);
    // Reports of other operations share this signal and are dropped here.
    if (operateTypeOf(report) != GhostSpaceCheckType)
        return;
    qDebug().noquote() << "AdvancedModule::onSpaceChanged, space = " << space;
    // The refused page asks for no check, so no report is its answer, and
    // none may give it a location or its buttons back.
    if (m_isSecurityEnhance)
        return;

    // Every clone space report counts, whichever client asked for it.
    AdvancedGhostWidget *page = ghostPage();
    // A missing errCode counts as enough space.
    const int errCode = report.value(QLatin1String("errCode")).toInt(EnoughSpace);
    const QString destDir = report.value(QLatin1String("destDir")).toString();
    if (errCode == InsufficientSpace) {
        page->setLocation(QString());
        page->showTips(tr("Insufficient space in the selected directory. Please reselect one."), false);
    } else if (errCode != EnoughSpace) {
        // Other errors keep the location shown before and show the daemon's own message.
        page->showTips(report.value(QLatin1String("errMsg")).toString(), false);
    } else {
        // A number or a decimal text.
        m_backupSizeBytes = report.value(QLatin1String("backupSizeBytes")).toVariant().toLongLong();
        page->setLocation(destDir);
        page->showTips(QString(), false);
        // Set after showTips() has cleared the tip line. The red warning appears only for an
        // external disk; otherwise the line stays hidden.
        page->setTips(CloneDestination::isOnExternalDisk(destDir)
                          ? tr("Choosing an external disk will reduce the production speed and success rate. "
                               "Please choose carefully.")
                          : QString(),
                      false);
    }

    // A report that another client caused must not hand the window back
    // while the clone runs.
    if (!isCloneRunning())
        unlockFrame();
}

void AdvancedModule::onStartMake(const QString &selectDir)
{
    // An empty location starts nothing and changes no page.
    if (selectDir.isEmpty())
        return;
    // Refused before any request is built or sent.
    if (m_isSecurityEnhance) {
        showSecurityRefusal();
        return;
    }
    SystemCloneRequest request;
    request.username = Utils::getCurrentUserName();
    // A fresh identifier for each request.
    request.operateID = QUuid::createUuid().toString();
    request.destPath = selectDir;
    const CloneDestination destination = CloneDestination::of(selectDir);
    request.destUUID = destination.destUUID;
    request.relativePath = destination.relativePath;
    request.operateType = SystemCloneType;
    // The size from the last successful space report; 0 when none came or its value could not be
    // read.
    request.totalSize = quint64(m_backupSizeBytes);
    const QString requestText = Utils::jsonObjectToString(writeSystemCloneRequestJson(request));

    const QString conflict = TaskConflict::check(
        m_proxy, {"onStartMake", TaskConflict::WithUser},
        {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
    if (!conflict.isEmpty()) {
        ghostPage()->showTips(conflict, false);
        return;
    }

    qWarning().noquote() << "AdvancedModule::onStartMake, req: " << requestText;
    // Blocks this thread until the daemon accepts or refuses.
    QDBusPendingReply<int> reply = m_proxy->CreateYImg(request);
    reply.waitForFinished();
    // A refusal starts nothing: no report would ever end a progress page.
    if (!reply.isValid() || reply.value() != 0) {
        // Logs -1 as the reply when the call itself failed.
        qCritical() << "CreateYImg failed, dbusErr: " << reply.error()
                    << ", reply: " << (reply.isValid() ? reply.value() : -1);
        onShowResult(false, SystemCloneType, tr("Failed to create the .yimg image file"));
        return;
    }
    // Stored only once the daemon has accepted; until then m_curOperateID keeps the previous
    // clone's identifier.
    m_curOperateID = request.operateID;
    onShowProgress(tr("Creating the .yimg image file"), tr("Time remaining:") + QLatin1Char(' '),
                   tr("Your system may be stuck in the process, please wait patiently"));
}

void AdvancedModule::showSecurityRefusal()
{
    AdvancedGhostWidget *page = ghostPage();
    page->showTips(tr("The system has enabled peripherals management, cannot use full machine backup."), false);
    // Must follow showTips(), which has just enabled Create whenever a location is shown.
    page->setButtonsEnabled(false);
}

void AdvancedModule::onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning)
{
    m_pages->showProgress(mainTitle, subTitle, warning);
}

QJsonObject AdvancedModule::cloneReport(const QString &payload) const
{
    const QJsonObject report = Utils::stringToJsonObject(payload);
    // An empty object means no match, so callers test isEmpty(); a payload that does not parse to
    // a JSON object is dropped the same way.
    if (operateTypeOf(report) != SystemCloneType
        || !isKeptOperation(m_curOperateID, report.value(QLatin1String("operateID")).toString()))
        return QJsonObject();
    return report;
}

void AdvancedModule::updateProgress(const QString &progress)
{
    const QJsonObject report = cloneReport(progress);
    if (report.isEmpty())
        return;
    Response response;
    readResponseJson(response, report);
    m_pages->setProgress(response.progress, response.remainSecond);
}

void AdvancedModule::onSuccess(const QString &msg)
{
    if (!cloneReport(msg).isEmpty())
        onShowResult(true, SystemCloneType);
}

void AdvancedModule::onError(const QString &errMsg)
{
    const QJsonObject report = Utils::stringToJsonObject(errMsg);
    // Unlike cloneReport(), this drops a report with no operateType explicitly and logs an
    // identifier that does not match.
    if (!report.contains(QLatin1String("operateType")) || operateTypeOf(report) != SystemCloneType)
        return;
    const QString operateID = report.value(QLatin1String("operateID")).toString();
    if (!isKeptOperation(m_curOperateID, operateID)) {
        qWarning().noquote() << "onError, m_curOperateID: " << m_curOperateID << ", operateID: " << operateID;
        return;
    }
    onShowResult(false, SystemCloneType);
}

void AdvancedModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    if (operateType != SystemCloneType)
        return;
    m_pages->showResult(operateType, success, success ? tr("Creation successful!") : tr("Sorry, creation failed!"),
                        errorMsg, tr("OK", "button"));
    // Without a classic result page, only showResult() applies.
    ResultWidget *page = m_pages->classicResultPage();
    if (!page)
        return;
    // The way to the image and what to do with it, after a success only.
    page->setViewButton(success, tr("View Image File"), QString());
    page->setIntroLabel(success,
                        tr("Please create a folder name 'clone' on the USB driver, and move the yimg file into the "
                           "folder. When installing the system, please select 'Install yimg', import the yimg file "
                           "for installation, the clone data will be installed on the other device."),
                        QString());
}

void AdvancedModule::viewImageFile()
{
    // fromLocalFile: "#", "?" and "%" in a directory's name are part of it.
    const QUrl url = QUrl::fromLocalFile(ghostPage()->location());
    if (!QDesktopServices::openUrl(url))
        qWarning() << "openUrl failed, url: " << url.toString();
}

void AdvancedModule::onBackHome()
{
    if (!m_frameProxy)
        return;
    AdvancedGhostWidget *page = ghostPage();
    // Clearing the location leaves Create disabled for the next visit.
    page->setLocation(QString());
    page->showTips(QString(), false);
    m_frameProxy->backToFirstPage();
}

void AdvancedModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void AdvancedModule::lockFrame()
{
    // The pages lock their own part of the window even when no frame proxy is set.
    m_pages->lockWindow();
    if (!m_frameProxy)
        return;
    m_frameProxy->setBackButtonVisible(false);
    m_frameProxy->setModuleSwitchEnabled(false);
}

void AdvancedModule::unlockFrame()
{
    m_pages->unlockWindow();
    if (!m_frameProxy)
        return;
    m_frameProxy->setBackButtonVisible(true);
    m_frameProxy->setModuleSwitchEnabled(true);
}

bool AdvancedModule::isCloneRunning() const
{
    // A visible progress page is the only sign that a clone runs; a hidden or missing page counts
    // as none.
    const QWidget *progress = m_pages->classicProgressPage();
    return progress && !progress->isHidden();
}
