#pragma once

#include "moduleinterface.h"
#include "response.h"

#include <QObject>
#include <QPixmap>

class AuthorityUtils;
class ImmuFactoryRestoreWidget;
class OperationPages;

/**
 * The "Reset to factory settings" module of the window that runs: a system
 * restore of the initial backup that the system made at installation. The
 * window makes it once, calls initialize() and then active() whenever the
 * user picks it.
 *
 * "Start Restore" on its page asks for the administrator's authorisation;
 * once granted the page confirms, the module finds the initial backup in the
 * daemon's list of system backups and sends the daemon a SystemRestore for
 * it. It follows the daemon's reports of that request (operation 24,
 * matched by the request's identifier) to the progress page and the result
 * page, and after a successful reset asks, once, whether to reboot now.
 * Whatever stops the reset before the daemon took it is said on the page's
 * tip line, with "Start Restore" offered again.
 */
class ImmuFactoryRestoreModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    ImmuFactoryRestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                             QObject *parent = nullptr);
    ~ImmuFactoryRestoreModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;

public Q_SLOTS:
    void onImmuFactoryRestore();
    void onBack();
    void onBackHome();
    void onShowResult(bool success, int operateType, const QString &errorMsg = QString());
    void onShowResult(bool success, Response rsp);
    void onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning);
    void updateProgress(const QString &progress);
    void onError(const QString &errMsg);
    void onSuccess(const QString &msg);
    void doAdminAuthorityTask(bool result, int type);

private:
    void checkAdminAuthority(int type);
    void factoryRestore();
    /// The reboot question, once per finished reset.
    int reboot();
    /// Says @p text on the page's tip line and offers "Start Restore" again.
    void stopWithTip(const QString &text);
    /// Whether a report's identifier is that of the reset under way.
    bool isCurrentReset(const QString &operateID) const;

    ImmuFactoryRestoreWidget *m_factoryRestoreWidget = nullptr;
    OperationPages *m_pages = nullptr;
    QString m_curSysOpID;
    AuthorityUtils *m_adminAuthority = nullptr;
    QPixmap m_progressIcon;
    /// The reset whose reboot question was asked.
    QString m_rebootAskedOpID;
};
