// The start-up scene's registration of the service.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Time/FixedUpdateService.h"

namespace Corvane::Speck
{
class FixedUpdateServiceRegistration : public GenericMBServiceRegistrationOf<FixedUpdateService>
{
    // The script class names the plain GenericMBServiceRegistration as its base, while the C++
    // base is the template bound to FixedUpdateService.
    SCRIPT_CLASS(FixedUpdateServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "FixedUpdateServiceRegistration")
};
}
