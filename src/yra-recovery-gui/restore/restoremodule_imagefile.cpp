// The restore from image files: the page that chooses them, the daemon's
// space check for the chosen images and the start of the restore.
//
// The module asks the daemon for the space check itself (CheckZemFileSpace)
// and takes only the space report about the images it sent; the identifier
// of that report's operation is then kept for the parse that follows, so
// that its errors reach the result page.

#include "restoremodule.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "errorcode.h"
#include "frameproxyinterface.h"
#include "operatetype.h"
#include "operationpages.h"
#include "restorewidget.h"
#include "utils.h"
#include "vdialog.h"
#include "zemfilerestorewidget.h"

#include <QDebug>
#include <QIcon>

using Vekta::Widget::VDialog;

void RestoreModule::onOtherRestore()
{
    static const bool communityEdition = Utils::isCommunityEdition();
    if (communityEdition) {
        VDialog dialog;
        dialog.setAccessibleName(QStringLiteral("RestoreModule_UnavailableDialog"));
        dialog.setMessage(tr("It is unavailable for corvel alpha version"));
        dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
        dialog.moveToCenter();
        dialog.exec();
        return;
    }
    if (!Utils::checkAdminAuthentication())
        return;

    if (!m_zemFileRestoreWidget) {
        m_zemFileRestoreWidget = new zemFileRestoreWidget(nullptr);
        connect(m_zemFileRestoreWidget, &zemFileRestoreWidget::cancelBtnSignal, this, &RestoreModule::onBack);
        connect(m_zemFileRestoreWidget, &zemFileRestoreWidget::startZemRestoreSignal, this,
                &RestoreModule::onZemFileRestore);
    }
    m_zemFileRestoreWidget->setTipsText(QString());
    if (m_frameProxy)
        m_frameProxy->pushPage(this, m_zemFileRestoreWidget);
}

void RestoreModule::onZemFileRestore(const QString &zemFilePath)
{
    setImageFileTips(true, tr("Preparing for system restore..."));
    m_pages->lockWindow();
    if (m_frameProxy) {
        m_frameProxy->setBackButtonVisible(false);
        m_frameProxy->setModuleSwitchEnabled(false);
    }

    m_zemFilePath = zemFilePath;
    QDBusPendingReply<int> reply = m_proxy->CheckZemFileSpace(zemFilePath);
    reply.waitForFinished();
    if (reply.isError()) {
        qCritical().noquote() << "RestoreModule::onZemFileRestore dbus err: " << reply.error().message();
        endImageFileWait(tr("DBus error, please try again"));
    } else if (reply.value() != 0) {
        qWarning().noquote() << "RestoreModule::onZemFileRestore CheckZemFileSpace refused with" << reply.value();
        endImageFileWait(reply.value() == InsufficientDiskSpace
                             ? tr("Unable to perform the system restore: insufficient disk space")
                             : tr("Sorry, restore failed!"));
    }
}

void RestoreModule::onSpaceChanged(const QString &space)
{
    const QJsonObject report = Utils::stringToJsonObject(space);
    if (report.value(QLatin1String("operateType")).toInt(0) != ZemFileCheckType)
        return;
    // Only the answer about the images this module sent counts (the daemon
    // may name the image file inside the directory it was given).
    if (!isAwaitedImages(report.value(QLatin1String("zemFilePath")).toString()))
        return;
    m_zemFilePath.clear();

    m_imgFilePath = report.value(QLatin1String("imgFilePath")).toString();
    if (m_imgFilePath.isEmpty()) {
        endImageFileWait(tr("Unable to perform the system restore: insufficient disk space"));
        return;
    }
    m_curSysOpID = report.value(QLatin1String("operateID")).toString();
    setImageFileTips(false, QString());
    onShowProgress(tr("Restoring..."), tr("Time remaining: "),
                   tr("To avoid data loss, please do not use your computer during the process."));
}

void RestoreModule::onImageFileCheckError(const QJsonObject &report)
{
    // An error that names no images is taken as the failure of the check
    // awaited: without it the window would stay locked for good.
    const QString reported = report.value(QLatin1String("zemFilePath")).toString();
    if (m_zemFilePath.isEmpty() || (!reported.isEmpty() && !isAwaitedImages(reported)))
        return;
    const QString reason = report.value(QLatin1String("errMsg")).toString();
    qCritical().noquote() << "RestoreModule::onImageFileCheckError, errMsg = " << reason;
    endImageFileWait(reason.isEmpty() ? tr("Sorry, restore failed!") : reason);
}

bool RestoreModule::isAwaitedImages(const QString &reported) const
{
    return !m_zemFilePath.isEmpty() && (reported == m_zemFilePath || Utils::isPathInside(reported, m_zemFilePath));
}

void RestoreModule::setImageFileTips(bool busy, const QString &text)
{
    if (m_restoreWidget && m_restoreWidget->isVisible())
        m_restoreWidget->setTips(busy, text);
    else if (m_zemFileRestoreWidget && m_zemFileRestoreWidget->isVisible())
        m_zemFileRestoreWidget->setTips(busy, text);
}

void RestoreModule::endImageFileWait(const QString &text)
{
    m_zemFilePath.clear();
    setImageFileTips(false, text);
    m_pages->unlockWindow();
    if (m_frameProxy) {
        m_frameProxy->setBackButtonVisible(true);
        m_frameProxy->setModuleSwitchEnabled(true);
    }
}
