#pragma once

#include "backupinfo.h"
#include "errorcode.h"
#include "frameproxyinterface.h"
#include "systemfacts.h"
#include "vmainwindow.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <memory>

class AdvancedModule;
class BackupFileManagerDialog;
class BackupModule;
class ComCorvelDaemonYrarecoveryInterface;
class LogDialog;
class ModuleInterface;
class PageStack;
class QAbstractButton;
class QHBoxLayout;
class RestoreModule;
class SelectPartitionDialog;

namespace Vekta {
namespace Widget {
class VButtonBox;
class VButtonBoxButton;
class VIconButton;
}
}

/// Object name and title-bar name by which a second start finds the window.
inline const QString CLASSIC_OBJECT_NAME = QStringLiteral("yra-recovery-gui-MainWindow-obj-name");
inline const QString CLASSIC_TITLEBAR_NAME = QStringLiteral("yra-recovery-gui-MainWindow-TitleBar");

/**
 * The classic window: the backup, restore and advanced modules of the older
 * releases under one title bar, switched by a three-button box in the title
 * bar ("Backup", "Restore", "Advanced"), with the menu entries "Logs" and
 * "Backup files" and a back button.
 *
 * On the first turn of the event loop it makes the daemon proxy and the
 * modules, shows the backup module, and only then checks the environment
 * (live medium, root UUID, backup device, recovery type); every start-up
 * dialog ends the program with status 0. The modules show their pages
 * through the window's page stack (FrameProxyInterface); the window adds
 * the backup-location chooser, the operation log and the backup-file
 * manager.
 *
 * Every daemon call waits for its reply on the GUI thread.
 */
class MainWindow : public Vekta::Widget::VMainWindow, public FrameProxyInterface
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // FrameProxyInterface
    void appendPage(ModuleInterface *module, QWidget *page) override;
    void popPage() override;
    void popAllPages() override;
    void popAndDeletePage() override;
    void goBack() override;
    void backToFirstPage() override;
    void setBackButtonVisible(bool visible) override;
    void setModuleSwitchEnabled(bool enabled) override;
    void emptyHook() override;
    void pushPage(ModuleInterface *module, QWidget *page) override;
    QObject *emptyQuery() override;
    void setMenuDisabled(bool disabled) override;
    void setQuitMenuDisabled(bool disabled) override;
    void setMenuActionEnabled(const QString &text, bool enabled) override;
    void setCloseEnabled(bool enabled) override;
    void showSettingDialog() override;
    void showLogDialog() override;
    void showBackupFileManagerDialog() override;

    ErrorCode initRecoveryType();

    /// Brings the window forward on the backup, restore or advanced module;
    /// the module changes only when no task of the daemon runs.
    void showBackupPage();
    void showRestorePage();
    void showSystemClonePage();

    /// The text of a deletion's OStreeState code; empty for an unknown code.
    static QString ostreeErrorMessage(int state);

public Q_SLOTS:
    void initAllModule();
    void onModuleChange(QAbstractButton *button);
    void onBackWardClick();
    void onDestPartitionChange(const QJsonObject &jsonObject);
    void onError(const QString &msg);
    void onCheckSpace(const QString &space);
    void onNewProcessInstance();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void initTitlebar();
    void initModuleSwitch();
    void createModules();
    bool checkEnvironment();
    void showLiveDialog(const QString &name, const QString &message, bool exitOnCancel);
    void showAppNotSupportDialog();
    void showModulePage(int position);
    void checkSwitchButtonOf(ModuleInterface *module);
    void onDeleteBackupInfo(const BackupInfo &backupInfo);
    void onSuccess(const QString &msg);
    void endDeletion(const QString &handledID);
    bool fillBackupFileManager(const char *caller);
    bool moveBackupLocation(const char *caller);

    LogDialog *m_logDialog = nullptr;
    BackupFileManagerDialog *m_backupFileManager = nullptr;
    Vekta::Widget::VButtonBox *m_switchBox = nullptr;
    Vekta::Widget::VButtonBoxButton *m_backupButton = nullptr;
    Vekta::Widget::VButtonBoxButton *m_restoreButton = nullptr;
    Vekta::Widget::VButtonBoxButton *m_advancedButton = nullptr;
    QHBoxLayout *m_pageLayout = nullptr;
    Vekta::Widget::VIconButton *m_backwardBtn = nullptr;
    std::unique_ptr<PageStack> m_pageStack;
    QList<ModuleInterface *> m_modules;
    BackupModule *m_backupModule = nullptr;
    RestoreModule *m_restoreModule = nullptr;
    AdvancedModule *m_advancedModule = nullptr;
    ComCorvelDaemonYrarecoveryInterface *m_interface = nullptr;
    QPointer<SelectPartitionDialog> m_selectPartitionDialog;
    QString m_destUUID;
    QJsonObject m_destPartition;
    /// The space check this window asked for with a chosen destination,
    /// until its report comes: its operate type (-1 when none is pending)
    /// and the partition it checks. Only its report moves the backup
    /// location, and only to that partition.
    int m_pendingCheckType = -1;
    QString m_pendingDestUUID;
    QJsonObject m_pendingDestPartition;
    /// The daemon's deletion reports reach the backup-file manager through
    /// connections made once, whatever becomes of the manager.
    bool m_deletionReportsConnected = false;
    /// The backup (its operateID) whose deletion this window asked the
    /// daemon for, until a report ends it; empty when none runs.
    QString m_deletingBackupID;
    bool m_isCommunityEdition = false;
    bool m_isGhostOnly = false;
    SystemFacts m_facts;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
};
