#pragma once

#include "moduleinterface.h"
#include "operatetype.h"
#include "response.h"
#include "systembackuprequest.h"

#include <QJsonObject>
#include <QObject>
#include <QPixmap>

class AuthorityUtils;
class ImmuBackupWidget;
class ImmuDataBackupWidget;
class ImmuGhostWidget;
class ImmuSystemBackupWidget;
class OperationPages;

/**
 * The backup module of the window that runs: system backup, data backup
 * and system clone image. The window makes it once, calls initialize(),
 * hands it the machine's facts through the setters, and calls active()
 * whenever the user picks "Backup".
 *
 * Every operation starts with an authorisation (administrator type 13 for a
 * system backup, 3 for a clone; ordinary user type 4 for a data backup),
 * whose answer opens the operation's page, and ends on the progress and
 * result pages that OperationPages keeps for the module. The daemon's
 * reports count only when they carry the identifier the module keeps for
 * their kind: m_curSysOpID for system backups and clones, m_curUserOpID for
 * data backups. The pages are made on first use, never before.
 */
class ImmuBackupModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    ImmuBackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                     QObject *parent = nullptr);
    ~ImmuBackupModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;

    void setDeviceRelease(bool deviceRelease);
    void setSecurityEnhance(bool securityEnhance);
    /// Handed on to the start page, also when it is made already.
    void setLvmOnCrypt(bool lvmOnCrypt);
    /// Handed on to the start page, also when it is made already.
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setSupportV20BackupAndRestore(bool support);
    void setEncryptedPartition(bool encryptedPartition);
    void setMajorVersion(int majorVersion);
    void setMinorVersion(int minorVersion);
    void setSystemSyncType(int syncType);
    void setUserDataSyncType(int syncType);

public Q_SLOTS:
    void onShowProgress(OperateType opType, const QString &mainTitle, const QString &subTitle,
                        const QString &warning);
    /// The daemon's ReportProgress.
    void updateProgress(const QString &progress);
    /// Only for system backups (0, 23) and data backups (2).
    void onShowResult(bool success, int operateType, const QString &errorMsg = QString());
    /// The result of a daemon error report.
    void onShowResult(bool success, Response rsp);
    /// The administrator granted a system backup: opens its page.
    void onSystemBackup();
    /// "Start Backup" on the system backup page.
    void onStartSystemBackup(const QString &remark);
    /// The ordinary user was granted a data backup: opens its page, unless
    /// the security management forbids it.
    void onDataBackup();
    /// Starts a data backup; like "Start Backup", through the size check.
    void onStartDataBackup(const QString &remark);
    /// "Start Backup" on the data backup page: has the daemon measure the
    /// selection against the destination's free space.
    void onDataBackupCheckSpace(const QString &msg);
    /// The administrator granted a system clone: opens its page.
    void onGhostBackup();
    /// "Start Backup" on the clone page.
    void onStartGhostBackup(const QString &selectDir);
    void onBack();
    void onBackHome();
    /// The daemon's Error.
    void onError(const QString &errMsg);
    /// The daemon's ReportSpace: the size check of a data backup (type 8)
    /// or the space check of a clone directory (type 7, no identifier).
    void onSpaceChanged(const QString &space);
    /// The clone page's directory was chosen: has the daemon check its space.
    void onGhostCheckSpace(const QString &selectDir);
    /// The daemon's ReportCheckSpace: the answer to a system backup's space check.
    void onReportCheckSpace(const QString &space);
    /// The daemon's Success.
    void onSuccess(const QString &msg);
    void doAdminAuthorityTask(bool result, int type);
    void doCommonAuthorityTask(bool result, int type);

private:
    /// Starts the checked system backup when the space check of type 6 passed.
    void systemBackup(int operateType, int errCode);
    /// Starts the data backup whose size check found room.
    void doDataBackup(const QString &totalSizeBytes);
    void showSecurityRefusal();
    /// The data backup page usable again after its size check, with
    /// @p redTips on its tips line.
    void endDataSizeCheck(const QString &redTips);
    void onDataSpaceReport(const QJsonObject &report, const QString &space);
    /// The daemon reported the size check of the current data backup failed.
    void onDataSizeCheckError(const QString &errorText);
    /// The clone's result page, with the way to the image after a success.
    void onGhostShowResult(bool success, int operateType, const QString &errorMsg);
    /// Empties the clone page's chooser and its card's tip line.
    void resetGhostCard();
    void onGhostSpaceReport(const QJsonObject &report, const QString &space);
    /// Opens the clone's directory, the result page's "View Image File".
    void viewImageFile();
    /// Whether an authorisation request still waits for polkit; the start
    /// page asks once, so Next does nothing meanwhile.
    bool isAskingAuthority() const;
    void checkAdminAuthority(int type);
    void checkCommonUserAuthority(int type);

    ImmuBackupWidget *m_backupWidget = nullptr;
    ImmuSystemBackupWidget *m_systemBackupWidget = nullptr;
    ImmuDataBackupWidget *m_dataBackupWidget = nullptr;
    ImmuGhostWidget *m_ghostWidget = nullptr;
    OperationPages *m_operationPages = nullptr;
    AuthorityUtils *m_adminAuthority = nullptr;
    AuthorityUtils *m_commonAuthority = nullptr;
    QString m_curSysOpID;
    QString m_curUserOpID;
    QString m_destUUID;
    /// The exclude list of the last data size check, sent again with the backup.
    QStringList m_excludePaths;
    SystemBackupRequest m_systemBackupRequest;
    /// "backupSizeBytes" of the last clone space report that found room.
    qint64 m_backupSizeBytes = 0;
    /// The clone's space check locked the window and waits for its report.
    bool m_ghostCheckingSpace = false;
    QPixmap m_progressIcon;

    bool m_deviceRelease = false;
    bool m_securityEnhance = false;
    bool m_lvmOnCrypt = false;
    bool m_encryptedOrLvm = false;
    bool m_supportV20BackupAndRestore = false;
    bool m_encryptedPartition = false;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
};
