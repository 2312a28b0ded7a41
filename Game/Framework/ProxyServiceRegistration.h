// Makes a service registered under ProxyInterface available under RegistrationInterface too.
#pragma once

#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/ServiceRegistration.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class ServiceLoader;

// Holds no service of its own: it keeps two interface classes and a reference to the service found
// through the second. Registering or unregistering it touches the registration interface's entry,
// not the proxied service's.
class ProxyServiceRegistration : public ScriptObject, public virtual ServiceRegistration
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ProxyServiceRegistration, ScriptObject, kGameAssemblyName, "",
                                   "ProxyServiceRegistration")
public:
    ProxyServiceRegistration(const ScriptClass* registrationInterface, const ScriptClass* proxyInterface)
        : m_registrationInterface(registrationInterface), m_proxyInterface(proxyInterface)
    {
    }
    ProxyServiceRegistration() = default;

    int32_t get_RegistrationGroup() override { return m_registrationGroup; }
    // Returns this registration, so the call can be chained onto its construction.
    ServiceRegistration* SetRegistrationGroup(int32_t registrationGroup);
    void SetServiceRegistration(ServiceLoader* loader) override;
    void RegisterService(ServiceLocator* toLocator) override;
    bool UnregisterService(ServiceLocator* toLocator) override;
    // Nothing to set up here; the proxied service is fetched by GetService.
    void InitService(ServiceLocator*) override {}
    ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) override;

    // The proxied service, null until a GetService call finds one that implements the registration
    // interface.
    ScriptObject* m_service = nullptr;
    int32_t m_registrationGroup = 1;
    const ScriptClass* m_registrationInterface = nullptr;
    // The interface the real service is looked up under; it must be registered in the locator
    // passed to GetService.
    const ScriptClass* m_proxyInterface = nullptr;
};
