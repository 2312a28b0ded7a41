// Registers SpeckAchievementService's instance, so the loader's initialisation subscribes it.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/SpeckAchievementService.h"

namespace Corvane::Speck
{
// Lookups through this registration and direct calls of get_instance share one object, and so one
// sign-in state.
class SpeckAchievementServiceRegistration : public GenericMBServiceRegistrationOf<SpeckAchievementService>
{
    // The script-side parent is the plain GenericMBServiceRegistration, while the C++ base is its
    // typed template.
    SCRIPT_CLASS(SpeckAchievementServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "SpeckAchievementServiceRegistration")
public:
    ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) override;
};
}
