// The V20 system restore of the older releases: from a backup directory or
// a restore point, its cancellation and the reboot that applies it; and the
// answers of the V20 reset, whose page lives in restoremodule_reset.cpp.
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
#include "operationpages.h"
#include "sysrestorewidgetv20.h"
#include "utils.h"
#include "v20backupreq.h"
#include "v20restorereq.h"

#include <QDebug>
#include <QLocale>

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
    QDBusPendingReply<int> reply = m_proxy->SystemRestoreV20(request);
    reply.waitForFinished();
    if (reply.isError()) {
        m_curSysOpID.clear();
        qCritical().noquote() << logLabel << reply.error().message();
        return std::nullopt;
    }
    if (reply.value() != 0) {
        m_curSysOpID.clear();
        qWarning().noquote() << logLabel << "refused with" << reply.value();
    } else {
        m_pages->holdNavigation();
    }
    return reply.value();
}

bool RestoreModule::sendCancelV20(int operateType, const QString &logName)
{
    V20BackupReq request;
    request.userName = Utils::getCurrentUserName();
    request.operateType = operateType;
    request.actionType = 7;
    m_curSysOpID = request.operateID;
    qWarning().noquote() << logName + QStringLiteral(", opID = ") << m_curSysOpID << ", opType = " << operateType;
    QDBusPendingReply<int> reply = m_proxy->CancelBackupOrRestore20(request);
    reply.waitForFinished();
    if (reply.isError()) {
        m_curSysOpID.clear();
        qCritical().noquote() << QStringLiteral("RestoreModule::%1 dbus err: ").arg(logName)
                              << reply.error().message();
        return false;
    }
    m_pages->holdNavigation();
    return true;
}

void RestoreModule::onManualRestoreV20(const QString &path)
{
    const std::optional<int> answer =
        sendRestoreV20(v20RestoreRequest(V20RestoreType, path, false, 3),
                       QStringLiteral("RestoreModule::onManualRestoreV20 dbus err: "));
    if (!m_sysRestoreWidgetV20 || answer == 0)
        return;
    if (!answer)
        m_sysRestoreWidgetV20->showFailure(tr("DBus error, please try again"));
    else if (*answer == V20InvalidPath || *answer == V20InvalidBackupFile)
        m_sysRestoreWidgetV20->showError(*answer);
    else
        m_sysRestoreWidgetV20->showFailure(tr("Sorry, restore failed!"));
}

void RestoreModule::onCancelRestoreV20()
{
    // The page waits in its busy state for the cancellation's answer; one
    // that cannot come must not leave it there.
    if (!sendCancelV20(V20CancelRestoreType, QStringLiteral("onCancelRestoreV20")) && m_sysRestoreWidgetV20)
        m_sysRestoreWidgetV20->showFailure(tr("DBus error, please try again"));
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

void RestoreModule::onV20Error(int operateType, int retCode)
{
    switch (operateType) {
    case V20RestoreType:
    case V20RestoreErrorType:
    case V20CancelRestoreType:
        if (m_sysRestoreWidgetV20)
            m_sysRestoreWidgetV20->showError(retCode);
        break;
    case V20InitRestoreType:
    case V20CancelInitRestoreType:
        if (m_initializeRestoreZem)
            m_initializeRestoreZem->showError(retCode);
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
