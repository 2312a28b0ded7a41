/*
 * Answers requests for one interface with a service that is registered under another. The
 * registration puts itself in the locator under the registration interface, and the real service
 * is looked up under the proxy interface only when GetService first needs it.
 */
#include "Game/Framework/ProxyServiceRegistration.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/ServiceLoader.h"

ServiceRegistration* ProxyServiceRegistration::SetRegistrationGroup(int32_t registrationGroup)
{
    m_registrationGroup = registrationGroup;
    return this;
}

void ProxyServiceRegistration::SetServiceRegistration(ServiceLoader* loader)
{
    loader->SetServiceRegistration(m_registrationInterface, this);
}

void ProxyServiceRegistration::RegisterService(ServiceLocator* toLocator)
{
    Framework::Required(toLocator)->RegisterService(m_registrationInterface, this);
}

bool ProxyServiceRegistration::UnregisterService(ServiceLocator* toLocator)
{
    return Framework::Required(toLocator)->UnregisterService(m_registrationInterface);
}

ScriptObject* ProxyServiceRegistration::GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator)
{
    // Null means not resolved yet, so a lookup that fails or gives an object without the
    // registration interface is tried again next time. Once resolved, the locator is no longer
    // used.
    if (m_service == nullptr)
    {
        ScriptObject* proxied = Framework::Required(serviceLocator)->GetService(m_proxyInterface);
        m_service = ScriptRuntime::ObjectIsInstanceOf(proxied, m_registrationInterface) ? proxied : nullptr;
    }
    // The asked class may differ from the registration interface, so it is checked on every call;
    // a mismatch gives null but keeps the cached service.
    return ScriptRuntime::ObjectIsInstanceOf(m_service, serviceType) ? m_service : nullptr;
}

SCRIPT_MEMBERS(ProxyServiceRegistration)
{
    builder.Interface<ServiceRegistration>();
    SCRIPT_FIELD(m_service).NotSerialized();
    SCRIPT_FIELD(m_registrationGroup).NotSerialized();
}
