// The V20 system backup of the older releases: full or system backup into a
// directory, its cancellation and the reboot that applies it.
//
// The daemon only prepares a V20 backup; the backup itself runs while the
// machine restarts. A request the daemon refuses or that does not reach it
// ends the page's busy state with a message and never leads to the reboot.

#include "backupmodule.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "frameproxyinterface.h"
#include "operationid.h"
#include "operatetype.h"
#include "sysbackupwidgetv20.h"
#include "utils.h"
#include "v20calls.h"
#include "v20response.h"

#include <QDebug>
#include <QLocale>

void BackupModule::onManualBackupV20(const QString &path)
{
    m_v20SystemBackupPath.clear();
    sendBackupV20(V20Calls::backupRequest(V20FullBackupType, path, QLocale::system().name(), 1),
                  QStringLiteral("BackupModule::onManualBackupV20 dbus err: "));
}

void BackupModule::onSystemBackupV20(const QString &path)
{
    m_v20SystemBackupPath = path;
    sendBackupV20(V20Calls::backupRequest(V20SystemBackupType, path, QLocale::system().name(), 2),
                  QStringLiteral("BackupModule::onSystemBackupV20 dbus err: "));
}

void BackupModule::sendBackupV20(const V20BackupReq &request, const QString &logLabel)
{
    m_curSysOpID = request.operateID;
    const std::optional<int> answer =
        V20Calls::waitForAnswer(m_proxy->BackupV20(request), m_curSysOpID, m_pages, logLabel);
    if (!answer) {
        if (m_sysBackupWidgetV20)
            m_sysBackupWidgetV20->showBackupFailure(tr("DBus error, please try again"));
    } else if (*answer != 0) {
        showV20Refusal(*answer);
    }
}

void BackupModule::showV20Refusal(int code)
{
    if (!m_sysBackupWidgetV20)
        return;
    // The daemon's refusals share the codes of its error reports; one the
    // page has no text for still ends the wait with a message.
    const bool pageHasText = code >= V20InsufficientSpace && code <= V20UnusableDirectory && code != V20InvalidBackupFile;
    if (pageHasText)
        m_sysBackupWidgetV20->showBackupError(code);
    else
        m_sysBackupWidgetV20->showBackupFailure(tr("Sorry, backup failed!"));
}

void BackupModule::onCancelBackupV20()
{
    const V20BackupReq request = V20Calls::backupRequest(V20CancelBackupType, QString(), QString(), 6);
    // The page would otherwise wait for an answer that never comes.
    const bool sent = V20Calls::cancel(m_proxy, request, m_curSysOpID, m_pages,
                                       QStringLiteral("BackupModule::onCancelBackupV20, opID = "),
                                       QStringLiteral("BackupModule::onCancelBackupV20 dbus err: "));
    if (!sent && m_sysBackupWidgetV20)
        m_sysBackupWidgetV20->showBackupFailure(tr("DBus error, please try again"));
}

void BackupModule::onRequestRebootV20()
{
    if (m_v20SystemBackupPath.endsWith(QLatin1Char('#'))) {
        // The incremental backup replaces the earlier one: the daemon
        // removes it before the machine restarts.
        const V20BackupReq request =
            V20Calls::backupRequest(V20RemoveType, m_v20SystemBackupPath.chopped(1), QLocale::system().name(), 2);
        m_curSysOpID = request.operateID;
        QDBusPendingReply<int> reply = m_proxy->Remove(request);
        reply.waitForFinished();
        if (reply.isError() || reply.value() != 0) {
            m_curSysOpID.clear();
            if (reply.isError())
                qCritical().noquote() << "BackupModule::onRequestRebootV20 dbus err: " << reply.error().message();
            else
                qWarning().noquote() << "BackupModule::onRequestRebootV20 Remove refused with" << reply.value();
            if (m_sysBackupWidgetV20)
                m_sysBackupWidgetV20->showBackupFailure(reply.isError() ? tr("DBus error, please try again")
                                                                        : tr("Sorry, backup failed!"));
            return;
        }
    }
    Utils::reboot(true, false);
}

void BackupModule::showSysBackupWidgetV20()
{
    if (!m_sysBackupWidgetV20) {
        m_sysBackupWidgetV20 = new SysBackupWidgetV20(nullptr);
        connect(m_sysBackupWidgetV20, &SysBackupWidgetV20::requestSetManualBackupDirectory, this,
                &BackupModule::onManualBackupV20);
        connect(m_sysBackupWidgetV20, &SysBackupWidgetV20::requestSetSystemBackupDirectory, this,
                &BackupModule::onSystemBackupV20);
        connect(m_sysBackupWidgetV20, &SysBackupWidgetV20::cancelBackup, this, &BackupModule::onCancelBackupV20);
        connect(m_sysBackupWidgetV20, &SysBackupWidgetV20::requestReboot, this, &BackupModule::onRequestRebootV20);
    }
    if (m_isSecurityEnhance) {
        if (Common::isSysadmUser()) {
            m_sysBackupWidgetV20->setTipsVisible(false);
        } else {
            m_sysBackupWidgetV20->setControlsEnabled(false);
            m_sysBackupWidgetV20->setTips(tr("The system has enabled security management and the backup and "
                                             "restore function cannot be used. Please contact the administrator."));
            m_sysBackupWidgetV20->setTipsVisible(true);
        }
    }
    if (m_frameProxy)
        m_frameProxy->pushPage(this, m_sysBackupWidgetV20);
}

void BackupModule::onV20Success(const QJsonObject &report)
{
    const int operateType = report.value(QLatin1String("operateType")).toInt(-1);
    if (m_sysBackupWidgetV20) {
        if (operateType == V20FullBackupType || operateType == V20SystemBackupType)
            m_sysBackupWidgetV20->doSuccess();
        else if (operateType == V20CancelBackupType)
            m_sysBackupWidgetV20->resetBackupState();
    }
}

void BackupModule::onV20Error(const QJsonObject &report)
{
    V20Response response;
    readV20ResponseJson(response, report);
    if (!m_sysBackupWidgetV20 || !isKeptOperation(m_curSysOpID, response.operateID))
        return;
    m_curSysOpID.clear();
    // A cancellation the daemon could not carry out leaves the prepared
    // backup to run at the next reboot: the user learns it in the daemon's
    // words and gets "Back Up" back.
    if (response.operateType == V20CancelBackupType && !response.errMsg.isEmpty())
        m_sysBackupWidgetV20->showBackupFailure(response.errMsg);
    else
        m_sysBackupWidgetV20->showBackupError(response.retCode);
}
