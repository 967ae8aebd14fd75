#pragma once

#include "fileitem.h"
#include "moduleinterface.h"
#include "systembackuprequest.h"
#include "userdatabackuprequest.h"
#include "v20backupreq.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

class AuthorityUtils;
class BackupWidget;
class DataBackupWidget;
class OperationPages;
class SysBackupWidgetV20;
class SystemBackupWidget;
class UserDataBackupSelectWidget;
class UserDataBackupWidget;

/**
 * The backup module of the classic window: the classic system backup, the
 * data backup and, on the older releases, the V20 system backup with its
 * cancellation.
 *
 * The window makes it once, calls initialize(), hands it its facts through
 * the setters and calls active() whenever the user picks "Backup". Each
 * path opens after a polkit authorisation (administrator type 0 for the
 * system backup, ordinary user type 4 for the data backup) and ends on the
 * progress and result pages that OperationPages keeps for the module; a
 * path that may not open shows its refusal on the result page.
 *
 * The daemon's reports count only when they carry the identifier the module
 * keeps for their kind: m_curSysOpID for the system backup and every V20
 * request, m_curUserOpID for the data backup and its size check.
 *
 * The pages are made on first use and held weakly: the classic window may
 * delete a page it took off (popAndDeletePage), and a deleted page is made
 * anew when it is needed again.
 *
 * The flows live in files of their own: backupmodule_system.cpp (classic
 * system backup), backupmodule_data.cpp (data backup and the user-data
 * selection pages), backupmodule_v20.cpp (V20 backup).
 */
class BackupModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    BackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                 QObject *parent = nullptr);
    ~BackupModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;

    void setSecurityEnhance(bool securityEnhance);
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setLvmOnCrypt(bool lvmOnCrypt);
    void setDeviceRelease(bool deviceRelease);
    void setSupportV20BackupAndRestore(bool support);
    void setEncryptedPartition(bool encryptedPartition);
    void setMajorVersion(int majorVersion);
    void setMinorVersion(int minorVersion);
    void setSystemSyncType(int syncType);
    void setUserDataSyncType(int syncType);
    /// Passed on to the system backup page when it exists.
    void setSystemBackupTips(const QString &text);
    /// The destination the window chose; its "uuid" becomes the next
    /// backup's destination.
    void setDestPartition(const QJsonObject &partition);

public Q_SLOTS:
    void onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning);
    void updateProgress(const QString &progress);
    void onShowResult(bool success, int operateType, const QString &errorMsg = QString());
    void onSystemBackup();
    void onStartSystemBackup(const QString &remark);
    void onDataBackup();
    void onStartDataBackup(const QString &remark);
    void onBack();
    void onBackHome();
    void onError(const QString &errMsg);
    void onSpaceChanged(const QString &space);
    void onCheckSpace();
    void onDataBackupCheckSpace(const QString &msg);
    void onReportCheckSpace(const QString &space);
    void onSuccess(const QString &msg);
    void onManualBackupV20(const QString &path);
    void onSystemBackupV20(const QString &path);
    void onCancelBackupV20();
    void onRequestRebootV20();
    void doAdminAuthorityTask(bool result, int type);
    void doCommonAuthorityTask(bool result, int type);

private:
    /// The start page, made anew when the window deleted it.
    BackupWidget *startPage();
    void systemBackup(int operateType, int errCode);
    /// Why the V20 system backup may not open here; empty when it may.
    QString v20SystemBackupRefusal() const;
    /// The system backup page, made with its connections on first use.
    SystemBackupWidget *systemBackupPage();
    /// Asks the daemon for the backup device and shows the page with it.
    void showSystemBackupWidget();
    void showDestPartition(SystemBackupWidget *page);
    /// Sends the kept request; the failure page names @p operateType.
    void startSystemBackup(int operateType);
    void doDataBackup();
    void showUserDataBackupWidget(const QString &partitionText);
    /// A data backup request for the destination in m_destUUID, with a
    /// fresh operation identifier; paths left to the caller.
    UserDataBackupRequest newDataBackupRequest(const QString &remark) const;
    /// Sends a data backup and shows its progress or its failure.
    void sendDataBackup(const UserDataBackupRequest &request);
    /// The data backup page after its size check: the spinner stopped, the
    /// controls usable again and @p redTips (or nothing) on the tips line.
    void endDataSizeCheck(const QString &redTips);
    /// The daemon's Error report on the data size check this module waits
    /// for: the page usable again and the failure shown.
    void onDataSizeCheckError(const QString &errMsg);
    /// What the selection page's unticked entries leave out of a backup,
    /// after the browser's virtual folder.
    static QStringList excludePathsOf(const QList<FileItem> &excludeItems);
    void showSysBackupWidgetV20();
    /// Whether the start page's authorisation request still waits for
    /// polkit; the start page asks once, so Next does nothing meanwhile.
    bool isAskingAuthority() const;
    void requestAdminAuthority(int type);
    void requestCommonUserAuthority(int type);
    /// Why a path may not open, on the result page without its icon.
    void showRefusal(const QString &text);
    /// The V20 ends (operate types 14, 15 and 19), which onSuccess() and
    /// onError() hand on after their own checks: onSuccess() only with the
    /// kept m_curSysOpID, and both give back the back button, the module
    /// switch and the close function after (onSuccess) or before (onError)
    /// the call; the identifier check of an error is onV20Error()'s.
    void onV20Success(const QJsonObject &report);
    void onV20Error(const QJsonObject &report);
    /// Sends a V20 backup request and keeps its identifier; a refusal or a
    /// failed call hands the page back with a message.
    void sendBackupV20(const V20BackupReq &request, const QString &logLabel);
    void showV20Refusal(int code);

    QPointer<BackupWidget> m_backupWidget;
    QPointer<SystemBackupWidget> m_systemBackupWidget;
    QPointer<UserDataBackupSelectWidget> m_userDataBackupSelectWidget;
    QPointer<UserDataBackupWidget> m_userDataBackupWidget;
    QPointer<SysBackupWidgetV20> m_sysBackupWidgetV20;
    QPointer<DataBackupWidget> m_dataBackupWidget;
    /// The progress and result pages, shared by every path.
    OperationPages *m_pages;
    AuthorityUtils *m_adminAuthority = nullptr;
    AuthorityUtils *m_commonAuthority = nullptr;

    QList<FileItem> m_userDataItems;
    QList<FileItem> m_excludeItems;
    QStringList m_excludePaths;
    QString m_destUUID;
    QString m_curSysOpID;
    QString m_curUserOpID;
    QString m_v20SystemBackupPath;
    SystemBackupRequest m_systemBackupRequest;
    bool m_spaceCheckPending = false;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
    bool m_isSecurityEnhance = false;
    bool m_isEncryptedOrLvm = false;
    bool m_isLvmOnCrypt = false;
    bool m_isDeviceRelease = false;
    bool m_isSupportV20BackupAndRestore = false;
    bool m_isEncryptedPartition = false;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
};
