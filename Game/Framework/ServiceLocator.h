// The service registry: the ServiceLocator component (kept across scene loads) holds one
// registration per service type and answers lookups by type; the ServiceLoader of the start-up
// scene collects the scene's registration components, registers them in list order and
// initialises the services by ascending registration group. A type key is the script class
// (or interface) of the service type.
#pragma once

#include "Game/Framework/FrameworkSupport.h"

class ServiceLocator;
class ServiceLoader;

struct ServiceRegistration
{
    SCRIPT_VIRTUAL_INTERFACE(ServiceRegistration, kGameAssemblyName, "", "ServiceRegistration")
public:
    virtual ~ServiceRegistration() = default;
    virtual int32_t get_RegistrationGroup() = 0;
    virtual void SetServiceRegistration(ServiceLoader* loader) = 0;
    virtual void RegisterService(ServiceLocator* toLocator) = 0;
    virtual bool UnregisterService(ServiceLocator* toLocator) = 0;
    virtual void InitService(ServiceLocator* serviceLocator) = 0;
    // The service object when it is a `serviceType`, else null.
    virtual ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) = 0;
};

// Services that want initialisation once every registration is in.
struct AutoInitService
{
    SCRIPT_VIRTUAL_INTERFACE(AutoInitService, kGameAssemblyName, "", "AutoInitService")
public:
    virtual ~AutoInitService() = default;
    virtual void InitService(ServiceLocator* serviceLocator) = 0;
};

class ServiceLocator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ServiceLocator, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ServiceLocator")
public:
    static ServiceLocator* get_Get() { return INSTANCE; }
    static bool get_isEnabled() { return INSTANCE != nullptr && Framework::IsAlive(INSTANCE); }
    void Awake();

    // The registered service of the type; a warning and null for an unregistered type.
    ScriptObject* GetService(const ScriptClass* serviceType);
    // Stores the registration under the type once its service is found; without a service,
    // logs and raises the null-reference error.
    void RegisterService(const ScriptClass* serviceType, ServiceRegistration* serviceRegistration);
    bool UnregisterService(const ScriptClass* serviceType);

    // The registration answers only a T, so a class needs no second test.
    template <class T>
    T* GetService()
    {
        ScriptObject* service = GetService(ScriptClassOf<T>());
        if constexpr (T::kScriptInterface)
            return dynamic_cast<T*>(service);
        else
            return static_cast<T*>(service);
    }
    template <class T>
    void RegisterService(ServiceRegistration* serviceRegistration)
    {
        RegisterService(ScriptClassOf<T>(), serviceRegistration);
    }
    template <class T>
    bool UnregisterService()
    {
        return UnregisterService(ScriptClassOf<T>());
    }

    static inline ServiceLocator* INSTANCE = nullptr;
    InsertionOrderedMap<const ScriptClass*, ServiceRegistration*> m_serviceRegistrationsByType;
};

class MBServiceRegistration : public RevazErevav::ScriptBehaviour, public virtual ServiceRegistration
{
    SCRIPT_CLASS(MBServiceRegistration, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBServiceRegistration")
public:
    int32_t get_RegistrationGroup() override { return m_registrationGroup; }
    ServiceRegistration* SetRegistrationGroup(int32_t registrationGroup);

    int32_t m_registrationGroup = 0;
};

// Serves the component of the registration's service class found on its own game object.
// A concrete registration derives from GenericMBServiceRegistrationOf<Service>.
class GenericMBServiceRegistration : public MBServiceRegistration
{
    SCRIPT_CLASS(GenericMBServiceRegistration, MBServiceRegistration, kGameAssemblyName, "",
                 "GenericMBServiceRegistration")
public:
    // The service class this registration registers under.
    virtual const ScriptClass* RegistrationInterface() const = 0;

    void SetServiceRegistration(ServiceLoader* loader) override;
    void RegisterService(ServiceLocator* toLocator) override;
    bool UnregisterService(ServiceLocator* toLocator) override;
    void InitService(ServiceLocator* serviceLocator) override;
    ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) override;

    RevazErevav::Component* m_service = nullptr;
};

template <class Service>
class GenericMBServiceRegistrationOf : public GenericMBServiceRegistration
{
    SCRIPT_CLASS_HELPER(GenericMBServiceRegistrationOf, GenericMBServiceRegistration)
public:
    const ScriptClass* RegistrationInterface() const override { return ScriptClassOf<Service>(); }
};

// Makes a service registered under ProxyInterface available under RegistrationInterface too.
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
    ServiceRegistration* SetRegistrationGroup(int32_t registrationGroup);
    void SetServiceRegistration(ServiceLoader* loader) override;
    void RegisterService(ServiceLocator* toLocator) override;
    bool UnregisterService(ServiceLocator* toLocator) override;
    void InitService(ServiceLocator*) override {}
    ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) override;

    ScriptObject* m_service = nullptr;
    int32_t m_registrationGroup = 1;
    const ScriptClass* m_registrationInterface = nullptr;
    const ScriptClass* m_proxyInterface = nullptr;
};

class SortServiceRegistrationsByGroup : public ScriptObject
{
    SCRIPT_CLASS(SortServiceRegistrationsByGroup, ScriptObject, kGameAssemblyName, "", "SortServiceRegistrationsByGroup")
public:
    int32_t Compare(ServiceRegistration* x, ServiceRegistration* y)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(x->get_RegistrationGroup()) -
                                    static_cast<uint32_t>(y->get_RegistrationGroup()));
    }
};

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

// The minimal loader a project starts from.
class SkeletonServiceLoader : public ServiceLoader
{
    SCRIPT_CLASS(SkeletonServiceLoader, ServiceLoader, kGameAssemblyName, "", "SkeletonServiceLoader")
public:
    void DoSetFactoryServiceRegistrations() override {}

private:
    void SetupAppController() {}
};
