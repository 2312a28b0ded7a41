/*
 * Compares a boss's current health with half its maximum, answering false when the boss or its
 * health controller is missing or destroyed.
 */
#include "Game/Enemies/Bosses/BossHealth.h"

#include "Game/Characters/HealthController.h"
#include "Game/Enemies/Npc.h"

namespace Corvane::Speck
{
namespace
{
HealthController* HealthOf(Npc* boss)
{
    if (!Framework::IsAlive(boss) || !Framework::IsAlive(boss->get_healthController()))
        return nullptr;
    return boss->get_healthController();
}
}

bool HealthAtOrBelowHalf(Npc* boss)
{
    HealthController* health = HealthOf(boss);
    // The float division keeps the half: a maximum of 25 gives 12.5.
    return health != nullptr && health->get_currentHealth() <= health->get_maxHealth() / 2.0f;
}

bool HealthExactlyHalf(Npc* boss)
{
    HealthController* health = HealthOf(boss);
    return health != nullptr && health->get_currentHealth() == health->get_maxHealth() / 2.0f;
}
}
