#pragma once

#include "backupinfo.h"
#include "moduleinterface.h"
#include "v20restorereq.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <optional>

class AuthorityUtils;
class DefaultDataRestoreWidget;
class InitializeRestoreZem;
class OperationPages;
class RestoreWidget;
class SysRestoreWidgetV20;
class SystemRestoreWidget;
class UserDataRestoreWidget;
class zemFileRestoreWidget;
struct V20Response;

/**
 * The restore module of the classic window: system and user-data restores,
 * the reset to factory settings on every kind of release, the V20 restore
 * from a directory or a restore point, and the restore from image files.
 *
 * The window makes it once, calls initialize(), hands it its facts through
 * the setters and calls active() whenever the user picks "Restore". The
 * start page's requests open after a polkit authorisation (administrator
 * type 1 for the system restore and 2 for the reset, ordinary user type 5
 * for the data restore); the image-file restore needs none.
 *
 * Progress of types 1, 11 and 24 counts whoever started it (a system
 * restore applies at the next boot, whoever asked for it); data restores
 * (type 3) count only under m_curUserDataOpID, and errors and the V20 ends
 * only under the identifier the module keeps for their kind.
 *
 * The pages are made on first use and held weakly: the classic window may
 * delete a page it took off (popAndDeletePage), and a deleted page is made
 * anew when it is needed again.
 *
 * The flows live in files of their own: restoremodule_classic.cpp (system
 * and data restore), restoremodule_reset.cpp (factory reset and the V20
 * reset page), restoremodule_v20.cpp (V20 restore and the V20 reset's
 * requests), restoremodule_imagefile.cpp
 * (restore from image files).
 */
class RestoreModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    RestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                  QObject *parent = nullptr);
    ~RestoreModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;

    void setSecurityEnhance(bool securityEnhance);
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setLvmOnCrypt(bool lvmOnCrypt);
    void setEncryptedPartition(bool encryptedPartition);
    void setDeviceRelease(bool deviceRelease);
    void setSupportV20BackupAndRestore(bool support);
    void setMajorVersion(int majorVersion);
    void setMinorVersion(int minorVersion);
    void setSystemSyncType(int syncType);
    void setUserDataSyncType(int syncType);

public Q_SLOTS:
    void onSystemRestore();
    /// The record is copied: the page may refill its table while the
    /// confirmation dialog is open.
    void onStartSystemRestore(const BackupInfo &backupInfo);
    void onDataRestore();
    void onStartUserDataRestore(const BackupInfo &backupInfo);
    void onZemFileRestore(const QString &zemFilePath);
    void onInitializeRestore();
    void onInitializeRestoreV20();
    void doInitializeRestoreV20(bool formatData);
    void onOtherRestore();
    void onBack();
    void onBackHome();
    void onShowResult(bool success, int operateType, const QString &errorMsg = QString());
    void onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning);
    void updateProgress(const QString &progress);
    void onError(const QString &errMsg);
    void onSpaceChanged(const QString &space);
    void onManualRestoreV20(const QString &path);
    void onCancelRestoreV20();
    void onCancelInitRestoreV20();
    void onSuccess(const QString &msg);
    void doAdminAuthorityTask(bool result, int type);
    void doCommonAuthorityTask(bool result, int type);

private:
    /// The start page, made anew when the window deleted it.
    RestoreWidget *startPage();
    /// The reboot question after a finished system restore; 0 unless the
    /// daemon's Reboot failed. Asked once for the restore @p operateID (a
    /// restore may end with both its last progress and its success), and
    /// never while the question is open already.
    int reboot(const QString &operateID = QString());
    /// The result page of @p operateType, and for a finished restore on an
    /// immutable system the reboot question of the restore @p operateID.
    void showResult(bool success, int operateType, const QString &errorMsg, const QString &operateID);
    /// The last progress of a restore of an atomic-update backup: the window
    /// and the system restore page are free again, and when the daemon says
    /// the restore is in place, the reboot question.
    void endAtomicUpdateRestore(const QJsonObject &report, const QString &operateID);
    /// The error dialog of a failed reset to factory settings.
    void showResetError(int retCode);
    /// Why the daemon refused or failed a reset to factory settings with
    /// @p retCode: no initial backup, an atomic upgrade running, or else a
    /// failed call.
    static QString resetErrorText(int retCode);
    /// The V20 restore page of the older releases, where onSystemRestore()
    /// leads them.
    void showSysRestoreWidgetV20();
    /// Whether the start page's authorisation request still waits for
    /// polkit; the start page asks once, so Next does nothing meanwhile.
    bool isAskingAuthority() const;
    void requestAdminAuthority(int type);
    void requestCommonUserAuthority(int type);
    /// Why an operation may not start, on the result page without its icon.
    void showNotice(const QString &text);
    /// The V20 ends (operate types 16 to 18, 20 and 21), which onSuccess()
    /// and onError() hand on after their own checks.
    void onV20Success(int operateType);
    void onV20Error(const V20Response &response);
    static V20RestoreReq v20RestoreRequest(int operateType, const QString &backupDir, bool formatData,
                                           int actionType);
    /// Sends a V20 restore request and keeps its identifier: the daemon's
    /// answer (0 accepted, navigation held), or none when the call failed.
    std::optional<int> sendRestoreV20(const V20RestoreReq &request, const QString &logLabel);
    /// Sends the V20 cancellation of @p operateType, logged in the caller's
    /// words (V20Calls::cancel()); false when the call failed.
    bool sendCancelV20(int operateType, const QString &sentLog, const QString &errorLog);

    /// The factory reset's question; true when the user confirmed.
    bool confirmFactoryReset();
    /// The factory reset's roads after the confirmation.
    void resetFromInitialImage();
    void resetAtomicUpdate();
    void resetImmutableSystem();
    /// A red message on the start page's tips line.
    void showStartPageError(const QString &text);

    /// The busy state and text of whichever page of the image-file restore
    /// is shown: the start page, else the image-file page.
    void setImageFileTips(bool busy, const QString &text);
    /// Ends the wait for the image-file space check with @p text and hands
    /// the window back.
    void endImageFileWait(const QString &text);
    /// Whether @p reported (a report's "zemFilePath") names the images whose
    /// space check is awaited, or a file inside them.
    bool isAwaitedImages(const QString &reported) const;
    /// The daemon's error of an image-file space check.
    void onImageFileCheckError(const QJsonObject &report);

    QPointer<RestoreWidget> m_restoreWidget;
    QPointer<SystemRestoreWidget> m_systemRestoreWidget;
    QPointer<SysRestoreWidgetV20> m_sysRestoreWidgetV20;
    QPointer<UserDataRestoreWidget> m_userDataRestoreWidget;
    QPointer<DefaultDataRestoreWidget> m_defaultDataRestoreWidget;
    QPointer<zemFileRestoreWidget> m_zemFileRestoreWidget;
    /// The progress and result pages, shared by every flow.
    OperationPages *m_pages;
    QPointer<InitializeRestoreZem> m_initializeRestoreZem;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
    QString m_imgFilePath;
    /// The images sent to the daemon's space check, while its answer is
    /// awaited.
    QString m_zemFilePath;
    QString m_curSysOpID;
    QString m_curUserDataOpID;
    AuthorityUtils *m_adminAuthority = nullptr;
    AuthorityUtils *m_commonAuthority = nullptr;
    bool m_parseSucceeded = false;
    bool m_isSecurityEnhance = false;
    bool m_isEncryptedOrLvm = false;
    bool m_isLvmOnCrypt = false;
    bool m_isDeviceRelease = false;
    bool m_isSupportV20 = false;
    bool m_isEncryptedPartition = false;
    int m_osMajorVersion = -1;
    int m_osMinorVersion = -1;
    /// The restore whose reboot question was asked.
    QString m_rebootAskedOpID;
};
