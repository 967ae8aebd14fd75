#pragma once

#include "errorcode.h"
#include "frameproxyinterface.h"
#include "systemfacts.h"
#include "vmainwindow.h"

#include <QList>
#include <QStringList>

#include <memory>

class ComCorvelDaemonYrarecoveryInterface;
class ImmuBackupModule;
class ImmuFactoryRestoreModule;
class ImmuRestoreModule;
class ItemFrame;
class LogDialog;
class ModuleInterface;
class NavigationListView;
class PageStack;
class QFrame;
class QHBoxLayout;
class QSplitter;
class QStandardItemModel;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VIconButton;
class VVerticalLine;
}
}

/// Object name and title-bar name by which a second start finds the window.
inline const QString SNIPE_OBJECT_NAME = QStringLiteral("yra-recovery-gui-MainWindowSnipe-obj-name");
inline const QString SNIPE_TITLEBAR_NAME = QStringLiteral("yra-recovery-gui-MainWindowSnipe-TitleBar");

/**
 * The window of the program: a title bar with the back button and the
 * "Logs" menu entry, the navigation column of the modules on the left and
 * the page area on the right.
 *
 * It sets its modules up on the first turn of the event loop, after it has
 * been shown: the environment checks, the daemon's root and backup-device
 * UUIDs and recovery type, then the backup, restore and factory-reset
 * modules. The modules show their pages through the window's page stack
 * (FrameProxyInterface).
 */
class MainWindowSnipe : public Vekta::Widget::VMainWindow, public FrameProxyInterface
{
    Q_OBJECT

public:
    explicit MainWindowSnipe(QWidget *parent = nullptr);
    ~MainWindowSnipe() override;

    void initUI();
    void updateTheme();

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

    /// Brings the window forward on the backup, restore or factory-reset
    /// module; the module changes only when no task of the daemon runs.
    void showNewBackupPage();
    void showNewRestorePage();
    void showNewFactoryRestorePage();

public Q_SLOTS:
    void initAllModule();
    void onItemChanged(bool checked);
    void onNewProcessInstance();
    void onBackWardClick();
    void ShowBackupPage();
    void ShowRestorePage();
    void ShowFactoryRestorePage();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showProductIcon();
    ErrorCode initRecoveryType();
    void createModules();
    /// Hands the machine's facts to the backup and restore modules.
    void setSystemFacts(const SystemFacts &facts);
    void initNavigationRows();
    void selectPage(int index);
    void showModulePage(int index);
    void setCardLook(int row, bool chosen);
    ItemFrame *navigationCard(int row) const;
    void showLiveDialog(const QString &name, const QString &message);
    bool showAppNotSupportDialog();

    ComCorvelDaemonYrarecoveryInterface *m_interface = nullptr;
    QHBoxLayout *m_contentLayout = nullptr;
    QFrame *m_contentWidget = nullptr;
    QStandardItemModel *m_navModel = nullptr;
    Vekta::Widget::VIconButton *m_backwardBtn = nullptr;
    NavigationListView *m_navigationView = nullptr;
    Vekta::Widget::VVerticalLine *m_vLine = nullptr;
    std::unique_ptr<PageStack> m_pageStack;
    LogDialog *m_logDialog = nullptr;
    QList<ModuleInterface *> m_modules;
    ImmuBackupModule *m_backupModule = nullptr;
    ImmuRestoreModule *m_restoreModule = nullptr;
    ImmuFactoryRestoreModule *m_factoryRestoreModule = nullptr;
    QSplitter *m_splitter = nullptr;
    Vekta::Widget::VIconButton *m_appIconBtn = nullptr;
    QWidget *m_logoWidget = nullptr;
    QFrame *m_leftFrame = nullptr;
    QFrame *m_centralFrame = nullptr;
    QFrame *m_rightFrame = nullptr;
    QHBoxLayout *m_centralLayout = nullptr;
    QVBoxLayout *m_rightLayout = nullptr;
    QHBoxLayout *m_spacerLayout = nullptr;
    QStringList m_unselectedIcons;
    QStringList m_selectedIcons;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
};
