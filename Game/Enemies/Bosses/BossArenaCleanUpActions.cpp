/*
 * Carries out the end of a boss fight in actions that do their work on entry: two search the scene
 * for enemies to remove, one requests a change of place. Each finishes in the same call, without
 * checking that what it started has completed.
 */
#include "Game/Enemies/Bosses/BossArenaCleanUpActions.h"

#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/Bosses/ForestBossMinionNpc.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Places/SpeckPlaces.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void ForestBossDespawnAllEnemiesAction::OnEnter()
{
    NpcAction::OnEnter();
    // The search returns an array of its own, so despawning minions does not shift those still to
    // be visited.
    ScriptArrayOf<ForestBossMinionNpc*>* minions = SE::Object::FindObjectsOfType<ForestBossMinionNpc>();
    for (int32_t i = 0; minions != nullptr && i < minions->GetLength(); ++i)
        if (ForestBossMinionNpc* minion = (*minions)[i]; Framework::IsAlive(minion) && !minion->get_isDying())
            minion->Despawn();
    Finish();
}

void DespawnAllBitBeastsAction::OnEnter()
{
    NpcAction::OnEnter();
    ScriptArrayOf<Npc*>* enemies = SE::Object::FindObjectsOfType<Npc>();
    for (int32_t i = 0; enemies != nullptr && i < enemies->GetLength(); ++i)
    {
        Npc* enemy = (*enemies)[i];
        if (!Framework::IsAlive(enemy) || !enemy->get_enabled() || !enemy->get_evolvesTobbin())
            continue;
        // Death is not started a second time for an enemy already dying; only its respawn flag is
        // changed.
        if (!enemy->get_isDying())
            enemy->StartDeath(false);
        enemy->m_alwaysRespawn = false;
    }
    Finish();
}

void GoToEndingCinematicAction::OnEnter()
{
    Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_ENDING_CINEMA());
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ForestBossDespawnAllEnemiesAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::DespawnAllBitBeastsAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::GoToEndingCinematicAction)
{
    SCRIPT_FIELD(m_finishedEvent);
}
