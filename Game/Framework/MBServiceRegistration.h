// The base of the registration components: the registration group they are registered and
// initialised in.
#pragma once

#include "Game/Framework/ServiceRegistration.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class MBServiceRegistration : public RevazErevav::ScriptBehaviour, public virtual ServiceRegistration
{
    SCRIPT_CLASS(MBServiceRegistration, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBServiceRegistration")
public:
    int32_t get_RegistrationGroup() override { return m_registrationGroup; }
    ServiceRegistration* SetRegistrationGroup(int32_t registrationGroup);

    int32_t m_registrationGroup = 0;
};
