// Orders service registrations by ascending registration group.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Game/Framework/ServiceRegistration.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class SortServiceRegistrationsByGroup : public ScriptObject
{
    SCRIPT_CLASS(SortServiceRegistrationsByGroup, ScriptObject, kGameAssemblyName, "", "SortServiceRegistrationsByGroup")
public:
    // The difference of the groups, held at the ends of the 32-bit range: a difference that
    // wrapped would put a group far below zero after one far above it, and the sort would then
    // initialise them out of order.
    int32_t Compare(ServiceRegistration* x, ServiceRegistration* y)
    {
        const int64_t difference =
            static_cast<int64_t>(x->get_RegistrationGroup()) - static_cast<int64_t>(y->get_RegistrationGroup());
        return static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN, INT32_MAX));
    }
};
