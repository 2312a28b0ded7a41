/*
 * Answers a lookup by type with the one achievement service, made on first use, or with null when
 * it is not an instance of that type.
 */
#include "Game/Progress/SpeckAchievementServiceRegistration.h"

#include "Game/Framework/ServiceLocator.h"

namespace Corvane::Speck
{
ScriptObject* SpeckAchievementServiceRegistration::GetService(const ScriptClass* serviceType, ServiceLocator*)
{
    SpeckAchievementService* service = SpeckAchievementService::get_instance();
    return ScriptRuntime::ObjectIsInstanceOf(service, serviceType) ? service : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckAchievementServiceRegistration) {}
