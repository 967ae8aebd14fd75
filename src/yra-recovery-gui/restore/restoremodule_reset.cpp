// The reset to factory settings: the road that fits the system (V20 reset
// page, V20 initial image, atomic update, immutable snapshot). The V20 reset
// page's requests are sent with the V20 restore's, in restoremodule_v20.cpp.
//
// Every road that asks the daemon reads its answer: a refusal or a failed
// call ends the busy state with a message on the start page.

#include "restoremodule.h"

#include "backuplistjson.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "errorcode.h"
#include "frameproxyinterface.h"
#include "initializerestorezem.h"
#include "operatetype.h"
#include "operationpages.h"
#include "restorewidget.h"
#include "systemrestorerequest.h"
#include "sysroot.h"
#include "utils.h"
#include "warningquestion.h"

#include <QDebug>
#include <algorithm>
#include <QUuid>

namespace {

// The fixed directory passed to onZemFileRestore when the V20 initial image is used for the reset.
const QString InitialImageDirectory = QStringLiteral("/recovery/backup");

QString newOperationID()
{
    // Braced UUID text, so each call gives a fresh ID for one reset request.
    return QUuid::createUuid().toString(QUuid::WithBraces);
}

} // namespace

// Versions 22 and below go straight to the V20 reset page, without this confirmation. Versions 23
// and above confirm first and then take the first matching road below.
void RestoreModule::onInitializeRestore()
{
    // The V20 reset keeps its own version test: releases up to 22 take it.
    if (m_osMajorVersion <= 22) {
        onInitializeRestoreV20();
        return;
    }
    if (!confirmFactoryReset())
        return;

    // The tests run in order: the os-version under the system root reading 20, then OSTree, then
    // m_systemSyncType 0, then immutable. An immutable system with m_systemSyncType 0 therefore
    // gets the missing-backup error, and a system matching none does nothing after the
    // confirmation.
    if (Utils::getOSMajorVersion(SysRoot::path(QStringLiteral("/etc/os-version"))) == 20)
        resetFromInitialImage();
    else if (Utils::isOStree())
        resetAtomicUpdate();
    else if (m_systemSyncType == 0)
        showStartPageError(tr("Cannot find the initial backup file"));
    else if (Utils::isImmutableSystem())
        resetImmutableSystem();
}

// Returns the answer of a modal warning question. The three strings are the accessible names for
// the dialog and its two buttons.
bool RestoreModule::confirmFactoryReset()
{
    WarningQuestion question{tr("Cancel", "button"),
                             tr("Confirm and Reset"),
                             {QStringLiteral("RestoreModule_FactoryResetDialog"),
                              QStringLiteral("RestoreModule_FactoryResetDialogCancel"),
                              QStringLiteral("RestoreModule_FactoryResetDialogConfirmAndReset")}};
    question.iconName = QStringLiteral("yra-recovery");
    question.title = tr("Reset to factory settings");
    question.message = tr("It will restore data on your system disk, clear your username and password, but keep "
                          "your personal data, please confirm before proceeding.");
    return question.ask(nullptr);
}

// Does nothing if the start page has not been created yet.
void RestoreModule::showStartPageError(const QString &text)
{
    if (m_restoreWidget)
        m_restoreWidget->setErrorInfo(text);
}

void RestoreModule::resetFromInitialImage()
{
    // A failed call goes to the result page, while a missing initial image is reported on the
    // start page.
    DaemonReply<bool> reply = m_proxy->HasInitBackZemFile();
    reply.waitForFinished();
    if (reply.isError()) {
        qCritical().noquote() << "void RestoreModule::onInitializeRestore()" << reply.error().message();
        onShowResult(false, BackupFileParseType, tr("DBus error, please try again"));
    } else if (reply.value()) {
        // Reuses the image-file restore with the fixed directory, so the lock, the busy tip and
        // the space check match those of a chosen image.
        onZemFileRestore(InitialImageDirectory);
    } else {
        showStartPageError(tr("Cannot find the initial backup file"));
    }
}

void RestoreModule::resetAtomicUpdate()
{
    // The busy tip is cleared only on failure, because an accepted reset leaves the page waiting.
    if (m_restoreWidget)
        m_restoreWidget->setTips(true, QString());
    SystemRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = newOperationID();
    QDBusPendingReply<int> reply = m_proxy->OStreeFactoryRestore(request);
    reply.waitForFinished();
    // An accepted reset ends as the daemon's report of operate type 13.
    if (!reply.isError() && reply.value() == 0)
        return;

    // A failed call keeps DbusError, and a refusal uses the daemon's own code. For example, a
    // returned AtomicUpgradeRunning shows the OSTree-running text.
    int retCode = DbusError;
    if (reply.isError()) {
        qCritical().noquote() << "void RestoreModule::onInitializeRestore()" << reply.error().message();
    } else {
        qWarning().noquote() << "void RestoreModule::onInitializeRestore() OStreeFactoryRestore refused with"
                             << reply.value();
        retCode = reply.value();
    }
    if (m_restoreWidget)
        m_restoreWidget->setTips(false, QString());
    showStartPageError(resetErrorText(retCode));
}

// Any code other than the two named ones, DbusError included, gives the D-Bus retry message.
QString RestoreModule::resetErrorText(int retCode)
{
    switch (retCode) {
    case NoInitialBackup:
        return tr("Cannot find the initial backup file");
    case AtomicUpgradeRunning:
        return tr("OSTree is Running, please wait");
    default:
        return tr("DBus error, please try again");
    }
}

void RestoreModule::resetImmutableSystem()
{
    // A failed listing is only logged, so the user sees no message.
    QDBusPendingReply<QString> list = m_proxy->ListSystemBackup();
    list.waitForFinished();
    if (list.isError()) {
        qCritical().noquote() << "void RestoreModule::onInitializeRestore()" << list.error().message();
        return;
    }
    const QList<BackupInfo> backups = BackupListJson::read(list.value());
    // Takes the first backup of the immutable type with SubmissionType 2, and any later match is
    // ignored.
    const auto initial = std::find_if(backups.cbegin(), backups.cend(), [](const BackupInfo &backup) {
        return backup.operateType == ImmuSystemBackupType && backup.SubmissionType == 2;
    });
    if (initial == backups.cend()) {
        showStartPageError(tr("Cannot find the initial backup file"));
        return;
    }

    // The window is locked only around the blocking call and unlocked right after it, whatever the
    // answer.
    m_pages->lockWindow();
    SystemRestoreRequest request;
    request.username = Utils::getCurrentUserName();
    request.operateID = newOperationID();
    request.backupInfo = *initial;
    // The ID is stored before the call and cleared again if the call fails or the daemon refuses.
    m_curSysOpID = request.operateID;
    QDBusPendingReply<int> reply = m_proxy->SystemRestore(request);
    reply.waitForFinished();
    m_pages->unlockWindow();
    if (!reply.isError() && reply.value() == 0) {
        onShowProgress(tr("Restoring..."), tr("Time remaining: "),
                       tr("To avoid data loss, please do not use your computer during the process."));
        return;
    }
    m_curSysOpID.clear();
    if (reply.isError()) {
        qCritical().noquote() << "void RestoreModule::onInitializeRestore()" << reply.error().message();
        showStartPageError(tr("DBus error, please try again"));
    } else {
        qWarning().noquote() << "void RestoreModule::onInitializeRestore() SystemRestore refused with"
                             << reply.value();
        showStartPageError(tr("Sorry, restore failed!"));
    }
}

void RestoreModule::onInitializeRestoreV20()
{
    // An unsupported system takes precedence: with an encrypted partition as well, it gets the
    // unsupported notice.
    if (!m_isSupportV20 || m_isEncryptedPartition) {
        showNotice(m_isSupportV20 ? tr("The system contains encrypted partition, please decrypt it before using "
                                       "the backup and restore function.")
                                  : tr("System restore is not supported in the current environment."));
        return;
    }
    if (!m_initializeRestoreZem) {
        m_initializeRestoreZem = new InitializeRestoreZem(nullptr);
        connect(m_initializeRestoreZem, &InitializeRestoreZem::initializeRestoreV20Clicked, this,
                &RestoreModule::doInitializeRestoreV20);
        connect(m_initializeRestoreZem, &InitializeRestoreZem::cancelInitRestore, this,
                &RestoreModule::onCancelInitRestoreV20);
    }
    // Without security enhancement, the page's options and tips are left as they were. With it,
    // only a sysadm user keeps the options enabled.
    if (m_isSecurityEnhance) {
        if (Common::isSysadmUser()) {
            m_initializeRestoreZem->setOptionsEnabled(true);
            m_initializeRestoreZem->setTipsVisible(false);
        } else {
            m_initializeRestoreZem->setOptionsEnabled(false);
            m_initializeRestoreZem->setLockTips(tr("The system has enabled security management and the backup and "
                                                   "restore function cannot be used. Please contact the "
                                                   "administrator."));
            m_initializeRestoreZem->setTipsVisible(true);
        }
    }
    if (m_frameProxy)
        m_frameProxy->pushPage(this, m_initializeRestoreZem);
}
