// The registration of the save service with the service locator.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Progress/SaveService.h"

namespace Corvane::Speck
{
class SaveServiceRegistration : public GenericMBServiceRegistrationOf<SaveService>
{
    SCRIPT_CLASS(SaveServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "SaveServiceRegistration")
};
}
