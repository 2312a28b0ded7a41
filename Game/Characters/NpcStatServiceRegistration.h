// The start-up scene's registration of the service.
#pragma once

#include "Game/Characters/NpcStatService.h"
#include "Game/Framework/GenericMBServiceRegistration.h"

namespace Corvane::Speck
{
class NpcStatServiceRegistration : public GenericMBServiceRegistrationOf<NpcStatService>
{
    // The script base is named without a template argument, while the C++ base is the instance for
    // NpcStatService.
    SCRIPT_CLASS(NpcStatServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "NpcStatServiceRegistration")
};
}
