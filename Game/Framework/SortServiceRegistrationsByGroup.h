// Orders service registrations by ascending registration group.
#pragma once

#include "Game/Framework/ServiceRegistration.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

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
