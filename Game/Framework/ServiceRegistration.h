// A service's registration with the service locator: its registration group, and how it registers,
// unregisters, initialises and answers its service.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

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
