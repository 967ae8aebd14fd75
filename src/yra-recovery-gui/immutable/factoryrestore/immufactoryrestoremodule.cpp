#include "immufactoryrestoremodule.h"

#include "frameproxyinterface.h"
#include "immufactoryrestorewidget.h"
#include "utils.h"

ImmuFactoryRestoreModule::ImmuFactoryRestoreModule(FrameProxyInterface *frame,
                                                   ComCorvelDaemonYrarecoveryInterface *proxy, QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
{
}

ImmuFactoryRestoreModule::~ImmuFactoryRestoreModule()
{
    // Pages the window showed belong to it; the others are still ours.
    if (m_factoryRestoreWidget && !m_factoryRestoreWidget->parent())
        delete m_factoryRestoreWidget;
}

void ImmuFactoryRestoreModule::initialize()
{
    if (!m_factoryRestoreWidget)
        m_factoryRestoreWidget = new ImmuFactoryRestoreWidget;
    m_progressIcon =
        Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/initialize_restore_v25.png"), QSize(149, 149));
}

QString ImmuFactoryRestoreModule::name()
{
    return QStringLiteral("ImmuFactoryRestoreModule");
}

QString ImmuFactoryRestoreModule::icon()
{
    return QStringLiteral(":/resources/icons/v25/init_selected.svg");
}

QString ImmuFactoryRestoreModule::text()
{
    return tr("Reset to factory settings");
}

void ImmuFactoryRestoreModule::active()
{
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, m_factoryRestoreWidget);
}
