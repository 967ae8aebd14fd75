#pragma once

#include "moduleinterface.h"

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

private:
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
