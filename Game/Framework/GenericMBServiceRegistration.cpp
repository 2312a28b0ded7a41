/*
 * Offers a component on the registration's own game object as a service. Registering,
 * unregistering and the component lookup all use the class from RegistrationInterface, so they
 * agree on one key. GetService finds the component on first need, and InitService goes through it
 * before passing the locator on.
 */
#include "Game/Framework/GenericMBServiceRegistration.h"

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/ServiceLoader.h"
#include "Game/Framework/ServiceRegistration.h"

using RevazErevav::Component;

void GenericMBServiceRegistration::SetServiceRegistration(ServiceLoader* loader)
{
    loader->SetServiceRegistration(RegistrationInterface(), this);
}

void GenericMBServiceRegistration::RegisterService(ServiceLocator* toLocator)
{
    // The locator receives the registration, not the component, so the component need not be
    // looked up yet. A null locator raises the null-reference error first.
    Framework::Required(toLocator)->RegisterService(RegistrationInterface(), this);
}

bool GenericMBServiceRegistration::UnregisterService(ServiceLocator* toLocator)
{
    return Framework::Required(toLocator)->UnregisterService(RegistrationInterface());
}

// The component is looked up until found, then kept.
ScriptObject* GenericMBServiceRegistration::GetService(const ScriptClass* serviceType, ServiceLocator*)
{
    if (m_service == nullptr)
        m_service = CvUtils::GetComponent(this, RegistrationInterface());
    // Asked for its own class, the common case, the service needs no class walk.
    if (m_service != nullptr && m_service->GetScriptClass() == serviceType)
        return m_service;
    // A base class or interface of the component passes here as well, while an unrelated class
    // gives null. With no component found, both branches return null.
    return ScriptRuntime::ObjectIsInstanceOf(m_service, serviceType) ? m_service : nullptr;
}

void GenericMBServiceRegistration::InitService(ServiceLocator* serviceLocator)
{
    ServiceRegistration* self = this;
    ScriptObject* service = self->GetService(RegistrationInterface(), serviceLocator);
    // The cast gives null both for a missing component and for a service that is no
    // AutoInitService; either is passed over silently.
    if (AutoInitService* autoInit = FrameworkInterfaceOf<AutoInitService>(service))
        autoInit->InitService(serviceLocator);
}

SCRIPT_MEMBERS(GenericMBServiceRegistration)
{
    builder.Abstract();
}
