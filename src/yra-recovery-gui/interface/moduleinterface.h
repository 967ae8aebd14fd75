#pragma once

#include <QString>

class ComCorvelDaemonYrarecoveryInterface;
class FrameProxyInterface;

/**
 * What a window asks of each module it hosts. A module owns one family of
 * pages (backup, restore, factory reset ...) and shows them through the
 * frame it was given; it is a QObject first and this interface second.
 *
 * Neither the frame nor the daemon proxy belongs to the module: both
 * outlive it.
 */
class ModuleInterface
{
public:
    ModuleInterface(FrameProxyInterface *frameProxy, ComCorvelDaemonYrarecoveryInterface *proxy)
        : m_frameProxy(frameProxy)
        , m_proxy(proxy)
    {
    }
    virtual ~ModuleInterface() {}

    /// Builds the module's start page and makes its connections. The window
    /// calls it once, after handing the module its settings.
    virtual void initialize() = 0;
    /// The module's identifier, e.g. "BackupModule".
    virtual QString name() = 0;
    /// The module's icon resource path.
    virtual QString icon() = 0;
    /// The module's translated caption.
    virtual QString text() = 0;
    /// Shows the module: empties the frame's page stack and pushes the
    /// module's start page.
    virtual void active() = 0;
    /// Brings the module back to its first state before it is shown again.
    virtual void reset() {}

protected:
    FrameProxyInterface *m_frameProxy;
    ComCorvelDaemonYrarecoveryInterface *m_proxy;
};
