/*
 * Takes services through their life cycle. Loading collects registrations by type, registers them
 * with the locator, initialises them in group order and then starts them; unloading unregisters
 * them and empties the map. The map is the state the steps share, and m_servicesLoaded decides
 * whether a load or unload has anything to do.
 */
#include "Game/Framework/ServiceLoader.h"

#include <algorithm>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/SortServiceRegistrationsByGroup.h"

ServiceLocator* ServiceLoader::get_Locator()
{
    // Tests for a live object, not just for null, so a destroyed locator is fetched again.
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
    // Registration finishes for the whole map before the first InitService, so a service being
    // initialised can find the others in the locator.
    SetServiceRegistrations();
    RegisterServices();
    InitializeServices();
    // Set last: if a step throws during a first load, the flag stays false and a later call tries
    // again.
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
    // Configured registrations go in after the factory's, so for the same type the configured one
    // is set last.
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
    // The loop runs over a copy, so a registration that changes the map cannot invalidate the
    // iteration.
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
    // Registrations that compare equal keep the map's order, because the sort is stable.
    std::stable_sort(snapshot.begin(), snapshot.end(), [comparer](ServiceRegistration* x, ServiceRegistration* y) {
        return comparer->Compare(x, y) < 0;
    });
    ServiceLocator* locator = get_Locator();
    for (ServiceRegistration* registration : snapshot)
        registration->InitService(locator);
    // Starts only after the last InitService has returned.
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
        // A script exception from one registration is logged and the rest are still unregistered;
        // other exception types leave the loop.
        try
        {
            registration->UnregisterService(locator);
        }
        catch (const ScriptThrownException& thrown)
        {
            Framework::LogError(Framework::Utf8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())));
        }
    }
    // Emptied so that the next load collects its registrations afresh.
    m_serviceRegistrationsByType.Clear();
}

SCRIPT_MEMBERS(ServiceLoader)
{
    SCRIPT_FIELD(m_serviceLocator);
    SCRIPT_FIELD(m_darevConfiguredServices);
    SCRIPT_FIELD(m_servicesLoaded).Private().NotSerialized();
}
