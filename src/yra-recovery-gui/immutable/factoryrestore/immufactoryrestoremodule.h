#pragma once

#include "moduleinterface.h"

#include <QObject>
#include <QPixmap>

class ImmuFactoryRestoreWidget;

/**
 * The "Reset to factory settings" module of the window that runs: a system
 * restore of the initial backup made at installation. The window makes it
 * once, calls initialize() and then active() whenever the user picks it.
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

private:
    ImmuFactoryRestoreWidget *m_factoryRestoreWidget = nullptr;
    QPixmap m_progressIcon;
};
