#include "Game/Framework/ServiceLocator.h"

#include <algorithm>

#include "Game/Framework/CvUtils.h"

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
    ScriptObject* service = serviceRegistration->GetService(serviceType, this);
    if (service == nullptr)
    {
        const std::string text =
            "ServiceRegistration returns null for registered interface '" + Framework::TypeName(serviceType) + "'";
        Framework::LogInfo("Exception -> " + text);
        Framework::Raise("NullReferenceException", text);
    }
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

ServiceRegistration* MBServiceRegistration::SetRegistrationGroup(int32_t registrationGroup)
{
    m_registrationGroup = registrationGroup;
    return this;
}

void GenericMBServiceRegistration::SetServiceRegistration(ServiceLoader* loader)
{
    loader->SetServiceRegistration(RegistrationInterface(), this);
}

void GenericMBServiceRegistration::RegisterService(ServiceLocator* toLocator)
{
    toLocator->RegisterService(RegistrationInterface(), this);
}

bool GenericMBServiceRegistration::UnregisterService(ServiceLocator* toLocator)
{
    return toLocator->UnregisterService(RegistrationInterface());
}

// The component is looked up until found, then kept.
ScriptObject* GenericMBServiceRegistration::GetService(const ScriptClass* serviceType, ServiceLocator*)
{
    if (m_service == nullptr)
        m_service = CvUtils::GetComponent(this, RegistrationInterface());
    // Asked for its own class, the common case, the service needs no class walk.
    if (m_service != nullptr && m_service->GetScriptClass() == serviceType)
        return m_service;
    return ScriptRuntime::ObjectIsInstanceOf(m_service, serviceType) ? m_service : nullptr;
}

void GenericMBServiceRegistration::InitService(ServiceLocator* serviceLocator)
{
    ServiceRegistration* self = this;
    ScriptObject* service = self->GetService(RegistrationInterface(), serviceLocator);
    if (AutoInitService* autoInit = FrameworkInterfaceOf<AutoInitService>(service))
        autoInit->InitService(serviceLocator);
}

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
    toLocator->RegisterService(m_registrationInterface, this);
}

bool ProxyServiceRegistration::UnregisterService(ServiceLocator* toLocator)
{
    return toLocator->UnregisterService(m_registrationInterface);
}

ScriptObject* ProxyServiceRegistration::GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator)
{
    if (m_service == nullptr)
    {
        ScriptObject* proxied = serviceLocator->GetService(m_proxyInterface);
        m_service = ScriptRuntime::ObjectIsInstanceOf(proxied, m_registrationInterface) ? proxied : nullptr;
    }
    return ScriptRuntime::ObjectIsInstanceOf(m_service, serviceType) ? m_service : nullptr;
}

ServiceLocator* ServiceLoader::get_Locator()
{
    if (!Framework::IsAlive(m_serviceLocator))
        m_serviceLocator = ServiceLocator::get_Get();
    return m_serviceLocator;
}

void ServiceLoader::SetServiceRegistration(const ScriptClass* serviceType, ServiceRegistration* serviceRegistration)
{
    m_serviceRegistrationsByType.Set(serviceType, serviceRegistration);
}

void ServiceLoader::LoadServices(bool forceReload)
{
    if (m_servicesLoaded && !forceReload)
        return;
    SetServiceRegistrations();
    RegisterServices();
    InitializeServices();
    m_servicesLoaded = true;
}

void ServiceLoader::UnloadServices()
{
    if (!m_servicesLoaded)
        return;
    UnregisterServices();
    m_servicesLoaded = false;
}

void ServiceLoader::SetServiceRegistrations()
{
    DoSetFactoryServiceRegistrations();
    DoSetDarevServiceRegistrations();
}

void ServiceLoader::DoSetDarevServiceRegistrations()
{
    if (m_darevConfiguredServices == nullptr)
        return;
    for (int32_t i = 0; i < m_darevConfiguredServices->GetLength(); ++i)
    {
        MBServiceRegistration* registration = (*m_darevConfiguredServices)[i];
        if (Framework::IsAlive(registration))
            static_cast<ServiceRegistration*>(registration)->SetServiceRegistration(this);
    }
}

void ServiceLoader::RegisterServices()
{
    ScriptVector<ServiceRegistration*> snapshot;
    for (const auto& entry : m_serviceRegistrationsByType.Entries())
        snapshot.push_back(entry.second);
    ServiceLocator* locator = get_Locator();
    for (ServiceRegistration* registration : snapshot)
        registration->RegisterService(locator);
}

void ServiceLoader::InitializeServices()
{
    ScriptVector<ServiceRegistration*> snapshot;
    for (const auto& entry : m_serviceRegistrationsByType.Entries())
        snapshot.push_back(entry.second);
    auto* comparer = ScriptNew<SortServiceRegistrationsByGroup>();
    std::stable_sort(snapshot.begin(), snapshot.end(), [comparer](ServiceRegistration* x, ServiceRegistration* y) {
        return comparer->Compare(x, y) < 0;
    });
    ServiceLocator* locator = get_Locator();
    for (ServiceRegistration* registration : snapshot)
        registration->InitService(locator);
    DoStartServices();
}

void ServiceLoader::UnregisterServices()
{
    ServiceLocator* locator = get_Locator();
    ScriptVector<ServiceRegistration*> snapshot;
    for (const auto& entry : m_serviceRegistrationsByType.Entries())
        snapshot.push_back(entry.second);
    for (ServiceRegistration* registration : snapshot)
    {
        try
        {
            registration->UnregisterService(locator);
        }
        catch (const ScriptThrownException& thrown)
        {
            Framework::LogError(Framework::Utf8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())));
        }
    }
    m_serviceRegistrationsByType.Clear();
}

SCRIPT_MEMBERS(ServiceRegistration)
{
}

SCRIPT_MEMBERS(AutoInitService)
{
}

SCRIPT_MEMBERS(ServiceLocator)
{
    SCRIPT_STATIC_FIELD(INSTANCE);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_Get);
    SCRIPT_METHOD(get_isEnabled);
}

SCRIPT_MEMBERS(MBServiceRegistration)
{
    builder.Abstract();
    builder.Interface<ServiceRegistration>();
    SCRIPT_FIELD(m_registrationGroup).Protected().NotSerialized();
}

SCRIPT_MEMBERS(GenericMBServiceRegistration)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(ProxyServiceRegistration)
{
    builder.Interface<ServiceRegistration>();
    SCRIPT_FIELD(m_service).NotSerialized();
    SCRIPT_FIELD(m_registrationGroup).NotSerialized();
}

SCRIPT_MEMBERS(SortServiceRegistrationsByGroup)
{
}

SCRIPT_MEMBERS(ServiceLoader)
{
    SCRIPT_FIELD(m_serviceLocator);
    SCRIPT_FIELD(m_darevConfiguredServices);
    SCRIPT_FIELD(m_servicesLoaded).Private().NotSerialized();
}

SCRIPT_MEMBERS(SkeletonServiceLoader)
{
}
