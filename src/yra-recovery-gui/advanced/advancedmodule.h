#pragma once

#include "moduleinterface.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

class AdvancedGhostWidget;
class AdvancedWidget;
class OperationPages;

/**
 * The advanced module of the classic window: the system clone image, a
 * ".yimg" file of the running system that the daemon writes into a
 * directory the user chooses.
 *
 * The window makes it once, calls initialize(), hands it its facts through
 * the setters and calls active() whenever the user picks "Advanced". The
 * clone's reports count only under the identifier the module keeps for the
 * clone it started.
 */
class AdvancedModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    AdvancedModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                   QObject *parent = nullptr);
    ~AdvancedModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;

    void setSecurityEnhance(bool securityEnhance);
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setLvmOnCrypt(bool lvmOnCrypt);

public Q_SLOTS:
    void onBack();
    /// Asks the daemon for the space a clone into @p selectDir needs; true
    /// when the check was accepted (its answer comes as a space report).
    bool onCheckSpace(const QString &selectDir);
    void onBackHome();
    void onStartMake(const QString &selectDir);
    void onShowGhostWidget();
    void updateProgress(const QString &progress);
    void onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning);
    void onShowResult(bool success, int operateType, const QString &errorMsg = QString());
    void onError(const QString &errMsg);
    void onSpaceChanged(const QString &space);
    void onSuccess(const QString &msg);

private:
    /// The report's JSON object when it is one of the clone this module
    /// started, else an empty object.
    QJsonObject cloneReport(const QString &payload) const;
    /// The lock of the window while the daemon checks the space: menus,
    /// closing, the back button and the module switch.
    void lockFrame();
    void unlockFrame();
    bool isCloneRunning() const;
    /// SELinux is enforcing: the clone page says so, and neither its
    /// directory button nor Create can be used.
    void showSecurityRefusal();
    void viewImageFile();
    /// The pages, made anew when the window deleted them.
    AdvancedWidget *startPage();
    AdvancedGhostWidget *ghostPage();

    QPointer<AdvancedWidget> m_advancedWidget;
    QPointer<AdvancedGhostWidget> m_ghostWidget;
    /// The progress and result pages.
    OperationPages *m_pages;
    qint64 m_backupSizeBytes = 0;
    QString m_curOperateID;
    bool m_isSecurityEnhance = false;
    bool m_isEncryptedOrLvm = false;
    bool m_isLvmOnCrypt = false;
};
