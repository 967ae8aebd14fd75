// Module set-up: the environment checks, the daemon's answers that every
// module needs, the modules themselves and their navigation cards.
#include "mainwindowsnipe.h"

#include "common.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "device.h"
#include "fstab.h"
#include "immubackupleftframe.h"
#include "immubackupmodule.h"
#include "immufactoryrestoremodule.h"
#include "immurestoremodule.h"
#include "navigationlistview.h"
#include "selinux.h"
#include "sysroot.h"
#include "vdialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDebug>
#include <QSettings>
#include <QStandardItemModel>

using Vekta::Widget::VDialog;

namespace {

const QString DesktopVersionFile = QStringLiteral("/usr/lib/corvel/desktop-version");
// The "Type" of the desktop edition file that names the device edition, and
// the edition a file without the key stands for.
const QString DeviceEdition = QStringLiteral("Device");
const QString DefaultEdition = QStringLiteral("Professional");

const QSize NavigationIconSize(80, 80);

// The answer of one of the daemon's sync-type queries, once it has come;
// false, with a log line naming @p method, when the call failed.
bool readSyncType(QDBusPendingReply<int> reply, const char *method, int &syncType)
{
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical().noquote() << "ErrorCode MainWindowSnipe::initRecoveryType()"
                              << QStringLiteral(", %1 failed: ").arg(QLatin1String(method)) << reply.error();
        return false;
    }
    syncType = reply.value();
    return true;
}

} // namespace

void MainWindowSnipe::initAllModule()
{
    if (Common::isLiveCD()) {
        showLiveDialog(QStringLiteral("MainWindow_liveCDDialog"),
                       tr("The current environment is live system, can not use backup and restore tools."));
        QCoreApplication::exit(0);
        return;
    }

    m_interface = new ComCorvelDaemonYrarecoveryInterface(QStringLiteral("com.corvel.yrarecovery"),
                                                          QStringLiteral("/com/corvel/yrarecovery"),
                                                          QDBusConnection::systemBus());
    m_interface->setTimeout(600000);

    QDBusPendingReply<QString> rootReply = m_interface->GetRootUUID();
    rootReply.waitForFinished();
    if (!rootReply.isValid()) {
        qCritical() << Q_FUNC_INFO << rootReply.error() << ", exit now !";
        QCoreApplication::exit(0);
        return;
    }
    m_rootUUID = rootReply.value();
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

    const ErrorCode recoveryType = initRecoveryType();
    if (recoveryType != NoError) {
        qCritical() << Q_FUNC_INFO << ", initRecoveryType failed, retCode = " << int(recoveryType);
        if (showAppNotSupportDialog())
            QCoreApplication::exit(0);
        return;
    }

    readSystemFacts();
    createModules();
    initNavigationRows();

    if (!m_modules.isEmpty()) {
        m_modules.first()->active();
        setCardLook(0, true);
        if (ItemFrame *card = navigationCard(0))
            card->setChecked(false);
    }
    connect(m_restoreModule, &ImmuRestoreModule::notifyShowBackupPage, this, &MainWindowSnipe::ShowBackupPage);
    qInfo() << Q_FUNC_INFO << "modules set up, first module shown";
}

ErrorCode MainWindowSnipe::initRecoveryType()
{
    if (!m_interface) {
        qCritical() << Q_FUNC_INFO << ", m_interface is null";
        return DbusConnectionFailed;
    }

    QDBusPendingReply<int> autoInit = m_interface->AutoInitSystemRecoveryType(m_rootUUID);
    autoInit.waitForFinished();
    if (!autoInit.isValid()) {
        qCritical() << Q_FUNC_INFO << autoInit.error();
        return DbusError;
    }
    if (autoInit.value() != NoError) {
        qCritical() << Q_FUNC_INFO << "AutoInitSystemRecoveryType failed, retCode = " << autoInit.value();
        return ErrorCode(autoInit.value());
    }

    if (!readSyncType(m_interface->GetSystemSyncType(), "GetSystemSyncType", m_systemSyncType)
        || !readSyncType(m_interface->GetUserDataSyncType(), "GetUserDataSyncType", m_userDataSyncType))
        return DbusError;
    return NoError;
}

void MainWindowSnipe::readSystemFacts()
{
    m_securityEnhance = SELinux::isEnforcing();

    const QSettings desktopVersion(SysRoot::path(DesktopVersionFile), QSettings::IniFormat);
    m_deviceRelease =
        desktopVersion.value(QStringLiteral("Release/Type"), DefaultEdition).toString() == DeviceEdition;

    const FSTabInfoList fstab = FSTab::getFSTabInfo(SysRoot::path(QStringLiteral("/etc/fstab")));
    const QStringList systemUuids = FSTab::getSystemUUIDList(fstab);
    DeviceInfoList cryptDevices;
    m_encryptedOrLvm =
        Device::getSystemDiskEncryptState(systemUuids, m_lvmOnCrypt, m_encryptedPartition, cryptDevices);

    m_supportV20 = Common::isSupportV20BackupAndRestore();
}

void MainWindowSnipe::createModules()
{
    m_backupModule = new ImmuBackupModule(this, m_interface);
    m_backupModule->setDeviceRelease(m_deviceRelease);
    m_backupModule->setSecurityEnhance(m_securityEnhance);
    m_backupModule->setLvmOnCrypt(m_lvmOnCrypt);
    m_backupModule->setEncryptedOrLvm(m_encryptedOrLvm);
    m_backupModule->setSupportV20BackupAndRestore(m_supportV20);
    m_backupModule->setEncryptedPartition(m_encryptedPartition);
    m_backupModule->setMajorVersion(m_majorVersion);
    m_backupModule->setMinorVersion(m_minorVersion);
    m_backupModule->setSystemSyncType(m_systemSyncType);
    m_backupModule->setUserDataSyncType(m_userDataSyncType);
    m_backupModule->initialize();

    m_restoreModule = new ImmuRestoreModule(this, m_interface);
    m_restoreModule->setDeviceRelease(m_deviceRelease);
    m_restoreModule->setSecurityEnhance(m_securityEnhance);
    m_restoreModule->setLvmOnCrypt(m_lvmOnCrypt);
    m_restoreModule->setEncryptedOrLvm(m_encryptedOrLvm);
    m_restoreModule->setEncryptedPartition(m_encryptedPartition);
    m_restoreModule->setMajorVersion(m_majorVersion);
    m_restoreModule->setMinorVersion(m_minorVersion);
    m_restoreModule->setSystemSyncType(m_systemSyncType);
    m_restoreModule->setUserDataSyncType(m_userDataSyncType);
    m_restoreModule->initialize();

    m_factoryRestoreModule = new ImmuFactoryRestoreModule(this, m_interface);
    m_factoryRestoreModule->initialize();

    m_modules << m_backupModule << m_restoreModule << m_factoryRestoreModule;
}

void MainWindowSnipe::initNavigationRows()
{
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
        if (title == tr("Restore"))
            item->setData(QStringLiteral("yra_Restore"), Qt::AccessibleTextRole);
        else if (title == tr("Backup"))
            item->setData(QStringLiteral("yra_Backup"), Qt::AccessibleTextRole);
        else if (title == tr("Reset to factory settings"))
            item->setData(QStringLiteral("yra_ResetToFactorySettings"), Qt::AccessibleTextRole);
        m_navModel->appendRow(item);

        auto *card = new ImmuBackupLeftFrame(title, QString(), m_unselectedIcons.at(i), m_navigationView);
        card->setItemLayout(1002);
        card->setFixedSize(116, 116);
        card->setIconPixmap(m_unselectedIcons.at(i), NavigationIconSize);
        card->initLayout();
        m_navigationView->setIndexWidget(m_navModel->index(i, 0), card);
        connect(card, &ItemFrame::clicked, this, &MainWindowSnipe::onItemChanged);
    }
}

void MainWindowSnipe::showLiveDialog(const QString &name, const QString &message)
{
    VDialog dialog(this);
    dialog.setAccessibleName(name);
    dialog.setMessage(message);
    const int cancelIndex = dialog.addButton(tr("Cancel", "button"), false, VDialog::NormalButton);
    dialog.getButton(cancelIndex)->setAccessibleName(name + QStringLiteral("Cancel"));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.move(geometry().center());
    dialog.moveToCenter();
    const int exitIndex = dialog.addButton(tr("Exit", "button"), true, VDialog::WarningButton);
    dialog.getButton(exitIndex)->setAccessibleName(name + QStringLiteral("Exit"));
    // Whatever the answer, the tools do not run on a live system: the caller quits.
    dialog.exec();
}

bool MainWindowSnipe::showAppNotSupportDialog()
{
    VDialog dialog(this);
    dialog.setAccessibleName(QStringLiteral("MainWindow_appNotSupportDialog"));
    dialog.setMessage(
        tr("This app does not work for your system, as it only supports ext4, btrfs and xfs file systems."));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.move(geometry().center());
    dialog.moveToCenter();
    const int exitIndex = dialog.addButton(tr("Exit", "button"), true, VDialog::WarningButton);
    dialog.getButton(exitIndex)->setAccessibleName(QStringLiteral("MainWindow_appNotSupportDialogExit"));
    const int answer = dialog.exec();
    return answer == exitIndex || answer == -1;
}
