/*
 * Fills and answers a registry keyed by service type. Registering asks the registration for its
 * service first, attaches a component service under this object and only then stores the entry; a
 * lookup finds the entry and lets it produce the service; unregistering detaches the service and
 * drops the entry. Awake publishes the instance that the static accessors return, so it has to run
 * before they are of use.
 */
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/ServiceRegistration.h"

#include <algorithm>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"

using RevazErevav::Component;

void ServiceLocator::Awake()
{
    DontDestroyOnLoad(get_gameObject());
    INSTANCE = this;
}

ScriptObject* ServiceLocator::GetService(const ScriptClass* serviceType)
{
    ServiceRegistration** registration = m_serviceRegistrationsByType.Find(serviceType);
    if (registration == nullptr)
    {
        Framework::LogWarning("No service registration for type: '" + Framework::TypeName(serviceType));
        return nullptr;
    }
    return (*registration)->GetService(serviceType, this);
}

void ServiceLocator::RegisterService(const ScriptClass* serviceType, ServiceRegistration* serviceRegistration)
{
    // Asked before the entry is stored, so a registration that yields no service does not get into
    // the map.
    ScriptObject* service = serviceRegistration->GetService(serviceType, this);
    if (service == nullptr)
    {
        const std::string text =
            "ServiceRegistration returns null for registered interface '" + Framework::TypeName(serviceType) + "'";
        Framework::LogInfo("Exception -> " + text);
        ScriptRuntime::RaiseNullReference(text.c_str());
    }
    // As a child of this object, which is kept across scene loads, a component service outlives
    // the scene it came from.
    if (Component* component = ScriptViewAs<Component>(service))
        component->get_transform()->set_parent(get_transform());
    m_serviceRegistrationsByType.Set(serviceType, serviceRegistration);
}

bool ServiceLocator::UnregisterService(const ScriptClass* serviceType)
{
    ScriptObject* service = GetService(serviceType);
    if (Component* component = ScriptViewAs<Component>(service))
        component->get_transform()->set_parent(nullptr);
    return m_serviceRegistrationsByType.Remove(serviceType);
}

SCRIPT_MEMBERS(ServiceLocator)
{
    SCRIPT_STATIC_FIELD(INSTANCE);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_Get);
    SCRIPT_METHOD(get_isEnabled);
}
