// Module set-up: the environment checks, the daemon's answers that every
// module needs, the modules themselves and their navigation cards.
#include "mainwindowsnipe.h"

#include "common.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "immubackupleftframe.h"
#include "immubackupmodule.h"
#include "immufactoryrestoremodule.h"
#include "immurestoremodule.h"
#include "navigationlistview.h"
#include "windowsetup.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QStandardItemModel>

#include <future>

namespace {

const QSize NavigationIconSize(80, 80);

} // namespace

// Set-up runs in a fixed order: live-CD check, daemon proxy, root UUID, backup device UUID,
// recovery type, then modules; QCoreApplication::exit only asks the event loop to stop, so each
// exit is followed by a return that keeps the later steps from running.
void MainWindowSnipe::initAllModule()
{
    if (Common::isLiveCD()) {
        showLiveDialog(QStringLiteral("MainWindow_liveCDDialog"),
                       tr("The current environment is live system, can not use backup and restore tools."));
        QCoreApplication::exit(0);
        return;
    }

    m_interface = WindowSetup::createDaemonProxy();

    QDBusPendingReply<QString> rootReply = m_interface->GetRootUUID();
    // The call blocks the window's thread until the daemon answers; an invalid reply means a D-Bus
    // error.
    rootReply.waitForFinished();
    if (!rootReply.isValid()) {
        qCritical() << Q_FUNC_INFO << rootReply.error() << ", exit now !";
        QCoreApplication::exit(0);
        return;
    }
    m_rootUUID = rootReply.value();
    // An empty root UUID is read as a live system.
    if (m_rootUUID.isEmpty()) {
        showLiveDialog(QStringLiteral("MainWindow_liveSysDialog"),
                       tr("It is not recommended to run this tool in the live system"));
        QCoreApplication::exit(0);
        return;
    }

    QDBusPendingReply<QString> deviceReply = m_interface->GetBackupDeviceUUID(m_rootUUID);
    deviceReply.waitForFinished();
    if (!deviceReply.isValid()) {
        qCritical() << Q_FUNC_INFO << "GetBackupDeviceUUID failed!, error:" << deviceReply.error();
        return;
    }
    m_backupDeviceUUID = deviceReply.value();

    // The recovery type must be read before createModules, which passes the two sync types on to
    // the modules.
    const ErrorCode recoveryType = initRecoveryType();
    if (recoveryType != NoError) {
        qCritical() << Q_FUNC_INFO << ", initRecoveryType failed, retCode = " << int(recoveryType);
        // The program quits only when the dialog's answer counts as Exit.
        if (showAppNotSupportDialog())
            QCoreApplication::exit(0);
        return;
    }

    // The machine's facts come from lsblk and dmsetup, whose runs take about
    // as long as building the modules' pages: they are read meanwhile on a
    // thread of their own and handed to the modules before the first module
    // shows its page.
    std::future<SystemFacts> facts = std::async(std::launch::async, &WindowSetup::readSystemFacts);
    // createModules must come before setSystemFacts and the connect below, which use the module
    // pointers; get() then waits for the thread and rethrows anything it threw.
    createModules();
    initNavigationRows();
    setSystemFacts(facts.get());

    // The first module starts active with its card selected and unchecked, the same state a click
    // leaves in onItemChanged.
    if (!m_modules.isEmpty()) {
        m_modules.first()->active();
        setCardLook(0, true);
        if (ItemFrame *card = navigationCard(0))
            card->setChecked(false);
    }
    // The restore module's request for the backup page goes through ShowBackupPage, so it too
    // switches only when no daemon task runs.
    connect(m_restoreModule, &ImmuRestoreModule::notifyShowBackupPage, this, &MainWindowSnipe::ShowBackupPage);
    qInfo() << Q_FUNC_INFO << "modules set up, first module shown";
}

ErrorCode MainWindowSnipe::initRecoveryType()
{
    return WindowSetup::initRecoveryType(m_interface, m_rootUUID, m_systemSyncType, m_userDataSyncType,
                                         Q_FUNC_INFO);
}

// The order of the list sets each module's index, matching the navigation rows and the Show*Page
// indexes. The factory-reset module gets no versions or sync types; the versions are passed as the
// members hold them, -1 by default.
void MainWindowSnipe::createModules()
{
    m_backupModule = new ImmuBackupModule(this, m_interface);
    m_backupModule->setMajorVersion(m_majorVersion);
    m_backupModule->setMinorVersion(m_minorVersion);
    m_backupModule->setSystemSyncType(m_systemSyncType);
    m_backupModule->setUserDataSyncType(m_userDataSyncType);
    m_backupModule->initialize();

    m_restoreModule = new ImmuRestoreModule(this, m_interface);
    m_restoreModule->setMajorVersion(m_majorVersion);
    m_restoreModule->setMinorVersion(m_minorVersion);
    m_restoreModule->setSystemSyncType(m_systemSyncType);
    m_restoreModule->setUserDataSyncType(m_userDataSyncType);
    m_restoreModule->initialize();

    m_factoryRestoreModule = new ImmuFactoryRestoreModule(this, m_interface);
    m_factoryRestoreModule->initialize();

    m_modules << m_backupModule << m_restoreModule << m_factoryRestoreModule;
}

// The factory-reset module gets none of these facts, and only the backup module learns supportV20.
void MainWindowSnipe::setSystemFacts(const SystemFacts &facts)
{
    m_backupModule->setDeviceRelease(facts.deviceRelease);
    m_backupModule->setSecurityEnhance(facts.securityEnhance);
    m_backupModule->setLvmOnCrypt(facts.lvmOnCrypt);
    m_backupModule->setEncryptedOrLvm(facts.encryptedOrLvm);
    m_backupModule->setSupportV20BackupAndRestore(facts.supportV20);
    m_backupModule->setEncryptedPartition(facts.encryptedPartition);

    m_restoreModule->setDeviceRelease(facts.deviceRelease);
    m_restoreModule->setSecurityEnhance(facts.securityEnhance);
    m_restoreModule->setLvmOnCrypt(facts.lvmOnCrypt);
    m_restoreModule->setEncryptedOrLvm(facts.encryptedOrLvm);
    m_restoreModule->setEncryptedPartition(facts.encryptedPartition);
}

void MainWindowSnipe::initNavigationRows()
{
    // Titles and icon lists run in the module order, row i standing for module i.
    const QStringList titles = {tr("Backup"), tr("Restore"), tr("Reset to factory settings")};
    m_unselectedIcons << QStringLiteral(":/resources/icons/v25/backup_unselected.svg")
                      << QStringLiteral(":/resources/icons/v25/restore_unselected.svg")
                      << QStringLiteral(":/resources/icons/v25/init_unselected.svg");
    m_selectedIcons << QStringLiteral(":/resources/icons/v25/backup_selected.svg")
                    << QStringLiteral(":/resources/icons/v25/restore_selected.svg")
                    << QStringLiteral(":/resources/icons/v25/init_selected.svg");

    for (int i = 0; i < titles.size(); ++i) {
        const QString &title = titles.at(i);
        auto *item = new QStandardItem;
        // The title is compared with a fresh tr() of the same text, so the match holds in any
        // language and the accessible text stays untranslated.
        if (title == tr("Restore"))
            item->setData(QStringLiteral("yra_Restore"), Qt::AccessibleTextRole);
        else if (title == tr("Backup"))
            item->setData(QStringLiteral("yra_Backup"), Qt::AccessibleTextRole);
        else if (title == tr("Reset to factory settings"))
            item->setData(QStringLiteral("yra_ResetToFactorySettings"), Qt::AccessibleTextRole);
        m_navModel->appendRow(item);

        // Each card sits over its row as an index widget of the view and starts with the
        // unselected icon.
        auto *card = new ImmuBackupLeftFrame(title, QString(), m_unselectedIcons.at(i), m_navigationView);
        card->setItemLayout(1002);
        card->setFixedSize(116, 116);
        card->setIconPixmap(m_unselectedIcons.at(i), NavigationIconSize);
        card->initLayout();
        m_navigationView->setIndexWidget(m_navModel->index(i, 0), card);
        // The clicked signal carries the checked flag that onItemChanged reads.
        connect(card, &ItemFrame::clicked, this, &MainWindowSnipe::onItemChanged);
    }
}

void MainWindowSnipe::showLiveDialog(const QString &name, const QString &message)
{
    // Whatever the answer, the tools do not run on a live system: the caller quits.
    WindowSetup::execStartupDialog(this, name, message, tr("Cancel", "button"), tr("Exit", "button"), nullptr);
}

bool MainWindowSnipe::showAppNotSupportDialog()
{
    int exitIndex = -1;
    const int answer = WindowSetup::execStartupDialog(
        this, QStringLiteral("MainWindow_appNotSupportDialog"),
        tr("This app does not work for your system, as it only supports ext4, btrfs and xfs file systems."),
        QString(), tr("Exit", "button"), &exitIndex);
    // execStartupDialog gets exitIndex's address; afterwards an answer equal to it, or -1, counts
    // as Exit.
    return answer == exitIndex || answer == -1;
}
