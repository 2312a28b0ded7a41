// Serves the component of the registration's service class found on its own game object.
// A concrete registration derives from GenericMBServiceRegistrationOf<Service>.
#pragma once

#include "Game/Framework/MBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

class ServiceLoader;

// Holds the registration logic that does not depend on the service's C++ type. Derived classes
// only have to say which script class they stand for, through RegistrationInterface.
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
    // Gives null when the component is missing or is no serviceType; the locator plays no part in
    // the answer.
    ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) override;

    // Null until a lookup succeeds, then reused. Read it through GetService, which fills it.
    RevazErevav::Component* m_service = nullptr;
};

// Ties the registration to a service type at compile time: the template argument becomes the class
// that serves as key and as the component to look for.
template <class Service>
class GenericMBServiceRegistrationOf : public GenericMBServiceRegistration
{
    SCRIPT_CLASS_HELPER(GenericMBServiceRegistrationOf, GenericMBServiceRegistration)
public:
    const ScriptClass* RegistrationInterface() const override { return ScriptClassOf<Service>(); }
};
