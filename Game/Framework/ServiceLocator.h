// The service registry: the ServiceLocator component (kept across scene loads) holds one
// registration per service type and answers lookups by type. A type key is the script class
// (or interface) of the service type. The start-up scene's ServiceLoader (its own header) fills it.
#pragma once

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/ServiceRegistration.h"
#include "ScriptEngine/EngineAssembly.h"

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
