#include "advancedmodule.h"

#include "frameproxyinterface.h"
#include "operationpages.h"

AdvancedModule::AdvancedModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                               QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this, OperationPages::Style::Classic))
{
}

AdvancedModule::~AdvancedModule() = default;

void AdvancedModule::initialize()
{
}

QString AdvancedModule::name()
{
    return QStringLiteral("AdvancedModule");
}

QString AdvancedModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString AdvancedModule::text()
{
    return tr("Advanced");
}

void AdvancedModule::active()
{
    if (!m_frameProxy)
        return;
    m_frameProxy->popAllPages();
}

void AdvancedModule::setSecurityEnhance(bool securityEnhance)
{
    m_isSecurityEnhance = securityEnhance;
}

void AdvancedModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_isEncryptedOrLvm = encryptedOrLvm;
}

void AdvancedModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
}
