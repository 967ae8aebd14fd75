// The classic window itself: its title bar with the module switch, the menu
// and the back button, module set-up with the environment checks, and the
// requests that bring it forward.
#include "mainwindow.h"

#include "advancedmodule.h"
#include "backupfilemanagerdialog.h"
#include "backupmodule.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "dbustypes.h"
#include "logdialog.h"
#include "pagestack.h"
#include "restoremodule.h"
#include "utils.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
#include "vframe.h"
#include "vguiapplicationhelper.h"
#include "viconbutton.h"
#include "vtitlebar.h"
#include "windowsetup.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VButtonBox;
using Vekta::Widget::VButtonBoxButton;
using Vekta::Widget::VFrame;
using Vekta::Widget::VIconButton;

// Builds only the frame here: the title bar, the page area and the page stack. Modules and every
// daemon call wait for initAllModule, which the zero-delay timer runs from the event loop after
// the constructor has returned.
MainWindow::MainWindow(QWidget *parent)
    : Vekta::Widget::VMainWindow(parent)
{
    registerDBusMetaTypes();
    // The string-based connection lets the slot take none of the signal's two arguments; a
    // signature that does not match shows only as a run-time warning.
    connect(VGuiApplicationHelper::instance(), SIGNAL(newProcessInstance(qint64, const QStringList &)), this,
            SLOT(onNewProcessInstance()));
    // onNewProcessInstance finds this window again by this object name together with the title
    // bar's accessible name set in initTitlebar.
    setObjectName(CLASSIC_OBJECT_NAME);
    WindowSetup::readOsVersion(m_majorVersion, m_minorVersion);
    // Both flags must be read before initTitlebar, because its initModuleSwitch decides from them
    // which module buttons exist.
    m_isCommunityEdition = Utils::isCommunityEdition();
    m_isGhostOnly = Utils::checkGhostPolicy();
    setAccessibleName(QStringLiteral("yra-recovery-gui-MainWindow"));

    auto *pageArea = new VFrame;
    pageArea->setObjectName(QStringLiteral("centerWidget"));
    pageArea->setAccessibleName(QStringLiteral("yra-recovery-gui-CenterWidget"));
    pageArea->setLineWidth(0);
    m_pageLayout = new QHBoxLayout(pageArea);
    auto *mainLayout = new QHBoxLayout;
    mainLayout->addWidget(pageArea);
    mainLayout->setContentsMargins(10, 10, 10, 10);
    auto *mainWidget = new QWidget;
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    mainWidget->setAccessibleName(QStringLiteral("yra-recovery-gui-MainWidget"));
    setCentralWidget(mainWidget);
    mainWidget->setLayout(mainLayout);

    initTitlebar();
    // Must follow initTitlebar, which creates m_backwardBtn; otherwise the stack would be handed a
    // null back button.
    m_pageStack = std::make_unique<PageStack>(m_pageLayout, m_backwardBtn);
    QTimer::singleShot(0, this, &MainWindow::initAllModule);
}

MainWindow::~MainWindow()
{
    // The modules, the proxy and the two top-level dialogs have no parent;
    // they live as long as the window and go with it.
    delete m_logDialog;
    // closeEvent may already have scheduled both dialogs for deletion and nulled these pointers;
    // deleting null does nothing, so neither dialog is freed twice.
    delete m_backupFileManager;
    qDeleteAll(m_modules);
    // The proxy is deleted after the modules, which keep a pointer to it for their whole lifetime.
    delete m_interface;
}

void MainWindow::initTitlebar()
{
    titlebar()->setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    titlebar()->setAccessibleName(CLASSIC_TITLEBAR_NAME);
    // The title bar's own menu is reused when it has one, and the two actions below are appended
    // after its entries.
    QMenu *menu = titlebar()->menu();
    if (!menu)
        menu = new QMenu(this);
    titlebar()->setMenu(menu);

    initModuleSwitch();

    auto *logsAction = new QAction(tr("Logs"), this);
    menu->addAction(logsAction);
    connect(logsAction, &QAction::triggered, this, [this] { showLogDialog(); });
    auto *backupFilesAction = new QAction(tr("Backup files"), this);
    menu->addAction(backupFilesAction);
    connect(backupFilesAction, &QAction::triggered, this, [this] { showBackupFileManagerDialog(); });

    // Created hidden; the constructor then hands this button to the PageStack.
    m_backwardBtn = new VIconButton(this);
    m_backwardBtn->setAccessibleName(QStringLiteral("backwardButton"));
    m_backwardBtn->setIcon(QStyle::SP_ArrowBack);
    m_backwardBtn->hide();
    titlebar()->addWidget(m_backwardBtn, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_backwardBtn, &QPushButton::clicked, this, &MainWindow::onBackWardClick);
}

void MainWindow::initModuleSwitch()
{
    m_switchBox = new VButtonBox(this);
    m_backupButton = new VButtonBoxButton(tr("Backup"));
    m_backupButton->setAccessibleName(QStringLiteral("yra-recovery-gui-Backup"));
    m_restoreButton = new VButtonBoxButton(tr("Restore"));
    m_restoreButton->setAccessibleName(QStringLiteral("yra-recovery-gui-Restore"));
    m_advancedButton = new VButtonBoxButton(tr("Advanced"));
    m_advancedButton->setAccessibleName(QStringLiteral("yra-recovery-gui-Advanced"));
    m_switchBox->setAccessibleName(QStringLiteral("yra-recovery-gui-BRA-Box"));

    QList<VButtonBoxButton *> buttons;
    // If the community edition and the clone-only policy both hold, this first branch wins and
    // only Backup and Restore are shown. Buttons left out are deleted and nulled so that later
    // checks see null.
    if (m_isCommunityEdition) {
        buttons << m_backupButton << m_restoreButton;
        delete m_advancedButton;
        m_advancedButton = nullptr;
    } else if (m_isGhostOnly) {
        buttons << m_advancedButton;
        delete m_backupButton;
        delete m_restoreButton;
        m_backupButton = m_restoreButton = nullptr;
    } else {
        buttons << m_backupButton << m_restoreButton << m_advancedButton;
    }
    m_switchBox->setButtonList(buttons, true);
    // A button's id is its module's place in the module list. Under both
    // the community edition and the clone-only policy no button has one.
    if (!m_isGhostOnly && m_backupButton) {
        m_switchBox->setId(m_backupButton, 0);
        m_switchBox->setId(m_restoreButton, 1);
    }
    // Traced case by case: the default edition gives Backup 0, Restore 1 and Advanced 2; the
    // community edition gives Backup 0 and Restore 1; clone-only gives Advanced 2, its place in
    // m_modules; with both flags set, no button gets an id.
    if (!m_isCommunityEdition && m_advancedButton)
        m_switchBox->setId(m_advancedButton, 2);

    titlebar()->addWidget(m_switchBox, Qt::AlignCenter);
    connect(m_switchBox, &VButtonBox::buttonPressed, this, &MainWindow::onModuleChange);
}

void MainWindow::initAllModule()
{
    // Facts and proxy come first because createModules passes both to every module.
    m_facts = WindowSetup::readSystemFacts();
    m_interface = WindowSetup::createDaemonProxy();
    createModules();

    // The first module shows before any check, so that a start-up dialog
    // stands in front of the window it speaks for.
    m_modules.first()->active();
    const QList<QAbstractButton *> buttons = m_switchBox->buttonList();
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);

    // On failure the method stops here: no sync types reach the modules and ReportCheckSpace stays
    // unconnected.
    if (!checkEnvironment())
        return;

    const ErrorCode recoveryType = initRecoveryType();
    if (recoveryType != NoError) {
        qCritical() << Q_FUNC_INFO << ", initRecoveryType failed, retCode = " << int(recoveryType);
        showAppNotSupportDialog();
        return;
    }
    // Connected only after every check has passed, so onCheckSpace gets space reports only on a
    // supported system.
    connect(m_interface, &ComCorvelDaemonYrarecoveryInterface::ReportCheckSpace, this, &MainWindow::onCheckSpace);
}

void MainWindow::createModules()
{
    // Each module builds its start page in initialize() with its own
    // defaults; its facts follow.
    m_backupModule = new BackupModule(this, m_interface);
    m_backupModule->initialize();
    m_backupModule->setDeviceRelease(m_facts.deviceRelease);
    m_backupModule->setSecurityEnhance(m_facts.securityEnhance);
    m_backupModule->setLvmOnCrypt(m_facts.lvmOnCrypt);
    m_backupModule->setEncryptedOrLvm(m_facts.encryptedOrLvm);
    m_backupModule->setSupportV20BackupAndRestore(m_facts.supportV20);
    m_backupModule->setEncryptedPartition(m_facts.encryptedPartition);
    m_backupModule->setMajorVersion(m_majorVersion);
    m_backupModule->setMinorVersion(m_minorVersion);
    // The append order sets positions 0, 1 and 2, which showBackupPage, showRestorePage and
    // showSystemClonePage pass to showModulePage.
    m_modules.append(m_backupModule);

    m_restoreModule = new RestoreModule(this, m_interface);
    m_restoreModule->initialize();
    m_restoreModule->setDeviceRelease(m_facts.deviceRelease);
    m_restoreModule->setSecurityEnhance(m_facts.securityEnhance);
    m_restoreModule->setLvmOnCrypt(m_facts.lvmOnCrypt);
    m_restoreModule->setEncryptedOrLvm(m_facts.encryptedOrLvm);
    m_restoreModule->setSupportV20BackupAndRestore(m_facts.supportV20);
    m_restoreModule->setEncryptedPartition(m_facts.encryptedPartition);
    m_restoreModule->setMajorVersion(m_majorVersion);
    m_restoreModule->setMinorVersion(m_minorVersion);
    m_modules.append(m_restoreModule);

    m_advancedModule = new AdvancedModule(this, m_interface);
    m_advancedModule->initialize();
    // The advanced module gets only the three storage facts; no release, version or V20 setting is
    // passed to it.
    m_advancedModule->setSecurityEnhance(m_facts.securityEnhance);
    m_advancedModule->setLvmOnCrypt(m_facts.lvmOnCrypt);
    m_advancedModule->setEncryptedOrLvm(m_facts.encryptedOrLvm);
    m_modules.append(m_advancedModule);
}

// The live medium, the root UUID and the backup device; false when start-up
// goes no further.
bool MainWindow::checkEnvironment()
{
    if (Common::isLiveCD()) {
        showLiveDialog(QStringLiteral("MainWindow_liveCDDialog"),
                       tr("The current environment is live system, can not use backup and restore tools."), true);
        return false;
    }

    // This call blocks until the daemon answers. An invalid reply ends the event loop that runs
    // initAllModule, with status 0.
    QDBusPendingReply<QString> rootReply = m_interface->GetRootUUID();
    rootReply.waitForFinished();
    if (!rootReply.isValid()) {
        qCritical() << Q_FUNC_INFO << rootReply.error() << ", exit now !";
        QCoreApplication::exit(0);
        QCoreApplication::quit();
        return false;
    }
    m_rootUUID = rootReply.value();
    // A valid but empty UUID counts as a live system; unlike the live-medium case, Cancel is not
    // itself an exit here.
    if (m_rootUUID.isEmpty()) {
        showLiveDialog(QStringLiteral("MainWindow_liveSysDialog"),
                       tr("It is not recommended to run this tool in the live system"), false);
        return false;
    }

    QDBusPendingReply<QString> deviceReply = m_interface->GetBackupDeviceUUID(m_rootUUID);
    deviceReply.waitForFinished();
    // On failure no dialog is shown and the program keeps running with the first module on screen,
    // but initAllModule stops before the sync types and the space reports.
    if (!deviceReply.isValid()) {
        qCritical() << Q_FUNC_INFO << "GetBackupDeviceUUID failed!, error:" << deviceReply.error();
        return false;
    }
    m_backupDeviceUUID = deviceReply.value();
    return true;
}

// The tools do not run from a live medium or on a live system: the program
// ends with status 0 whichever way the dialog is left.
void MainWindow::showLiveDialog(const QString &name, const QString &message, bool exitOnCancel)
{
    int exitIndex = -1;
    const int answer =
        WindowSetup::execStartupDialog(this, name, message, tr("Cancel", "button"), tr("Exit", "button"), &exitIndex);
    // exit(0) is called when the answer is the Exit index, or when exitOnCancel is set and the
    // answer is zero or below; quit() follows in every case.
    if (answer == exitIndex || (exitOnCancel && answer <= 0))
        QCoreApplication::exit(0);
    QCoreApplication::quit();
}

void MainWindow::showAppNotSupportDialog()
{
    int exitIndex = -1;
    // exitIndex is filled but not needed here, since exit(0) follows whatever the answer.
    WindowSetup::execStartupDialog(
        this, QStringLiteral("MainWindow_appNotSupportDialog"),
        tr("This app does not work for your system, as it only supports ext4, btrfs and xfs file systems."),
        QString(), tr("Exit", "button"), &exitIndex);
    // With the one button, every way out of the dialog is "Exit".
    QCoreApplication::exit(0);
}

ErrorCode MainWindow::initRecoveryType()
{
    int systemSyncType = -1;
    int userDataSyncType = -1;
    const ErrorCode code = WindowSetup::initRecoveryType(m_interface, m_rootUUID, systemSyncType, userDataSyncType,
                                                         Q_FUNC_INFO);
    // On a failing code the method returns before any module is told, so the modules keep the sync
    // types they were built with.
    if (code != NoError)
        return code;
    if (m_backupModule) {
        m_backupModule->setSystemSyncType(systemSyncType);
        m_backupModule->setUserDataSyncType(userDataSyncType);
    }
    if (m_restoreModule) {
        m_restoreModule->setSystemSyncType(systemSyncType);
        m_restoreModule->setUserDataSyncType(userDataSyncType);
    }
    return NoError;
}

void MainWindow::showModulePage(int position)
{
    if (m_modules.isEmpty())
        return;
    // While a daemon task runs, switching is refused: the module and its button stay as they are,
    // but the window is still raised below.
    if (!WindowSetup::isTaskRunning(m_interface, Q_FUNC_INFO)) {
        m_modules.at(position)->active();
        const QList<QAbstractButton *> buttons = m_switchBox->buttonList();
        // The guard matters under the clone-only policy: the box then holds only the Advanced
        // button, so showSystemClonePage passes position 2 against a size of 1 and no button is
        // checked, while the module at position 2 is still activated.
        if (position < buttons.size())
            buttons.at(position)->setChecked(true);
    }
    WindowSetup::bringForward(this);
}

void MainWindow::showBackupPage()
{
    showModulePage(0);
}

void MainWindow::showRestorePage()
{
    showModulePage(1);
}

void MainWindow::showSystemClonePage()
{
    showModulePage(2);
}

void MainWindow::onNewProcessInstance()
{
    // The window is found by the object name set in the constructor and the title bar name set in
    // initTitlebar.
    WindowSetup::raiseNamedWindow(CLASSIC_OBJECT_NAME, CLASSIC_TITLEBAR_NAME);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Each dialog is closed, scheduled for deletion and its pointer nulled, so the destructor
    // later sees null and does not delete it again.
    if (m_logDialog) {
        m_logDialog->close();
        m_logDialog->deleteLater();
        m_logDialog = nullptr;
    }
    if (m_backupFileManager) {
        m_backupFileManager->close();
        m_backupFileManager->deleteLater();
        m_backupFileManager = nullptr;
    }
    QWidget::closeEvent(event);
}
