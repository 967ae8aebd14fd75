// The V20 system restore of the older releases: from a backup directory or
// a restore point, its cancellation and the reboot that applies it; and the
// requests and answers of the V20 reset, whose page restoremodule_reset.cpp
// shows.
//
// The daemon only prepares a V20 restore; the restore itself runs while the
// machine restarts. A request the daemon refuses or that does not reach it
// ends the page's busy state with a message and never leads to the reboot.

#include "restoremodule.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "frameproxyinterface.h"
#include "errortype.h"
#include "initializerestorezem.h"
#include "operatetype.h"
#include "sysrestorewidgetv20.h"
#include "utils.h"
#include "v20calls.h"
#include "v20response.h"
#include "v20restorereq.h"

#include <QDebug>
#include <QLocale>

namespace {

// What a V20 page (the restore page or the reset page) shows for the
// daemon's answer to its restore request: nothing while an accepted request
// waits for the daemon's report, the page's own text for the codes it has
// one for, and otherwise why the restore did not start.
template<class Page>
void showRestoreAnswer(Page *page, const std::optional<int> &answer)
{
    if (!page || answer == 0)
        return;
    if (!answer)
        page->showFailure(RestoreModule::tr("DBus error, please try again"));
    else if (*answer == V20InvalidPath || *answer == V20InvalidBackupFile)
        page->showError(*answer);
    else
        page->showFailure(RestoreModule::tr("Sorry, restore failed!"));
}

// A cancellation that did not get through: the page waits in its busy state
// for the cancellation's answer, which cannot come, and must not stay there.
template<class Page>
void showCancelFailure(Page *page)
{
    if (page)
        page->showFailure(RestoreModule::tr("DBus error, please try again"));
}

// A cancellation the daemon could not carry out: the prepared restore may
// still run at the next reboot, which the user learns in the daemon's words.
// The page is handed back in any case.
template<class Page>
void showCancelError(Page *page, const V20Response &response)
{
    if (!page)
        return;
    if (response.errMsg.isEmpty())
        page->showError(response.retCode);
    else
        page->showFailure(response.errMsg);
}

} // namespace

V20RestoreReq RestoreModule::v20RestoreRequest(int operateType, const QString &backupDir, bool formatData,
                                               int actionType)
{
    V20RestoreReq request;
    request.userName = Utils::getCurrentUserName();
    request.operateType = operateType;
    request.backupDir = backupDir;
    request.language = QLocale::system().name();
    request.formatData = formatData;
    request.actionType = actionType;
    return request;
}

std::optional<int> RestoreModule::sendRestoreV20(const V20RestoreReq &request, const QString &logLabel)
{
    m_curSysOpID = request.operateID;
    return V20Calls::waitForAnswer(m_proxy->SystemRestoreV20(request), m_curSysOpID, m_pages, logLabel);
}

bool RestoreModule::sendCancelV20(int operateType, const QString &sentLog, const QString &errorLog)
{
    return V20Calls::cancel(m_proxy, V20Calls::backupRequest(operateType, QString(), QString(), 7), m_curSysOpID,
                            m_pages, sentLog, errorLog);
}

void RestoreModule::onManualRestoreV20(const QString &path)
{
    showRestoreAnswer(m_sysRestoreWidgetV20.data(),
                      sendRestoreV20(v20RestoreRequest(V20RestoreType, path, false, 3),
                                     QStringLiteral("RestoreModule::onManualRestoreV20 dbus err: ")));
}

void RestoreModule::onCancelRestoreV20()
{
    if (!sendCancelV20(V20CancelRestoreType, QStringLiteral("onCancelRestoreV20, operateID = "),
                       QStringLiteral("RestoreModule::onCancelRestoreV20 dbus err: ")))
        showCancelFailure(m_sysRestoreWidgetV20.data());
}

void RestoreModule::doInitializeRestoreV20(bool formatData)
{
    showRestoreAnswer(m_initializeRestoreZem.data(),
                      sendRestoreV20(v20RestoreRequest(V20InitRestoreType, QString(), formatData, 4),
                                     QStringLiteral("RestoreModule::doInitializeRestoreV20 dbus err: ")));
}

void RestoreModule::onCancelInitRestoreV20()
{
    if (!sendCancelV20(V20CancelInitRestoreType, QStringLiteral("onCancelInitRestoreV20, opID = "),
                       QStringLiteral("RestoreModule::onCancelInitRestoreV20 dbus err: ")))
        showCancelFailure(m_initializeRestoreZem.data());
}

void RestoreModule::onV20Success(int operateType)
{
    switch (operateType) {
    case V20RestoreType:
        if (m_sysRestoreWidgetV20)
            m_sysRestoreWidgetV20->doSuccess();
        break;
    case V20InitRestoreType:
        if (m_initializeRestoreZem)
            m_initializeRestoreZem->doSuccess();
        break;
    case V20CancelRestoreType:
        if (m_sysRestoreWidgetV20) {
            m_sysRestoreWidgetV20->onCancelSuccess();
            m_sysRestoreWidgetV20->refreshRestorePoints();
        }
        break;
    case V20CancelInitRestoreType:
        if (m_initializeRestoreZem)
            m_initializeRestoreZem->onCancelSuccess();
        break;
    default:
        break;
    }
}

void RestoreModule::onV20Error(const V20Response &response)
{
    switch (response.operateType) {
    case V20RestoreType:
    case V20RestoreErrorType:
        if (m_sysRestoreWidgetV20)
            m_sysRestoreWidgetV20->showError(response.retCode);
        break;
    case V20CancelRestoreType:
        showCancelError(m_sysRestoreWidgetV20.data(), response);
        break;
    case V20InitRestoreType:
        if (m_initializeRestoreZem)
            m_initializeRestoreZem->showError(response.retCode);
        break;
    case V20CancelInitRestoreType:
        showCancelError(m_initializeRestoreZem.data(), response);
        break;
    default:
        break;
    }
}

void RestoreModule::showSysRestoreWidgetV20()
{
    if (!m_sysRestoreWidgetV20) {
        m_sysRestoreWidgetV20 = new SysRestoreWidgetV20(nullptr);
        connect(m_sysRestoreWidgetV20, &SysRestoreWidgetV20::requestManualRestore, this,
                &RestoreModule::onManualRestoreV20);
        connect(m_sysRestoreWidgetV20, &SysRestoreWidgetV20::cancelRestore, this, &RestoreModule::onCancelRestoreV20);
    }
    if (m_isSecurityEnhance) {
        if (Common::isSysadmUser()) {
            m_sysRestoreWidgetV20->setTipsVisible(false);
        } else {
            m_sysRestoreWidgetV20->setOptionsEnabled(false);
            m_sysRestoreWidgetV20->setLockTips(tr("The system has enabled security management and the backup and "
                                                  "restore function cannot be used. Please contact the "
                                                  "administrator."));
            m_sysRestoreWidgetV20->setTipsVisible(true);
        }
    }
    m_sysRestoreWidgetV20->resetChooser();
    if (m_frameProxy)
        m_frameProxy->pushPage(this, m_sysRestoreWidgetV20);
}
