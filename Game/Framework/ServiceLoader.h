// The loader of the start-up scene's services: collects the scene's registration components,
// registers them in list order and initialises the services by ascending registration group.
#pragma once

#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/MBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/ServiceRegistration.h"

class ServiceLoader : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ServiceLoader, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ServiceLoader")
public:
    ServiceLocator* get_serviceLocator() { return m_serviceLocator; }
    void set_serviceLocator(ServiceLocator* value) { m_serviceLocator = value; }
    ServiceLocator* get_Locator();

    void LoadServices(bool forceReload);
    void UnloadServices();
    // Stores the registration under the type, replacing one stored before in its place.
    void SetServiceRegistration(const ScriptClass* serviceType, ServiceRegistration* serviceRegistration);

    virtual void SetServiceRegistrations();
    virtual void DoSetFactoryServiceRegistrations() {}
    virtual void DoSetDarevServiceRegistrations();
    virtual void RegisterServices();
    virtual void InitializeServices();
    virtual void DoStartServices() {}
    virtual void UnregisterServices();

    bool get_servicesLoaded() const { return m_servicesLoaded; }
    const InsertionOrderedMap<const ScriptClass*, ServiceRegistration*>& Registrations() const
    {
        return m_serviceRegistrationsByType;
    }

    ServiceLocator* m_serviceLocator = nullptr;
    ScriptArrayOf<MBServiceRegistration*>* m_darevConfiguredServices = nullptr;
    InsertionOrderedMap<const ScriptClass*, ServiceRegistration*> m_serviceRegistrationsByType;
    bool m_servicesLoaded = false;
};
