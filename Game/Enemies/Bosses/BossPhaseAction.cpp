/*
 * Picks one of two phases when the state is entered, by comparing the parent's health with half
 * its maximum, and ends the action with that phase's event.
 */
#include "Game/Enemies/Bosses/BossPhaseAction.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkObjects.h"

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
    return health != nullptr && health->get_currentHealth() <= health->get_maxHealth() / 2.0f;
}

// With a maximum of 100 only 50 passes; 49 does not, although HealthAtOrBelowHalf accepts it.
bool HealthExactlyHalf(Npc* boss)
{
    HealthController* health = HealthOf(boss);
    return health != nullptr && health->get_currentHealth() == health->get_maxHealth() / 2.0f;
}

void BossPhaseAction::OnEnter()
{
    NpcAction::OnEnter();
    // A missing boss or health controller makes the test false, so it leads to phase 1.
    if (HealthAtOrBelowHalf(get_parent()))
        Phase2();
    else
        Phase1();
}

void BossPhaseAction::Phase1()
{
    EndWith(this, phase1Event);
}

void BossPhaseAction::Phase2()
{
    EndWith(this, phase2Event);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BossPhaseAction)
{
    builder.Abstract();
    SCRIPT_FIELD(phase1Event);
    SCRIPT_FIELD(phase2Event);
}
