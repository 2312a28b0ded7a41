/*
 * Retiring a minion clears its respawn flag, then leaves the exit to the state machine of its
 * movement controller.
 */
#include "Game/Enemies/Bosses/ForestBossMinionNpc.h"

#include "Game/Characters/MovementController.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
void ForestBossMinionNpc::Despawn()
{
    // Cleared before the lookup, so it holds even when no live controller or machine is there to
    // take the event.
    m_alwaysRespawn = false;
    MovementController* movement = get_movementController();
    StateWorks::StateKit::StateKitFSM* machine = Framework::IsAlive(movement) ? movement->get_movementFsm() : nullptr;
    if (Framework::IsAlive(machine))
        machine->SendEvent(Framework::Text("despawn"));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ForestBossMinionNpc)
{
    SCRIPT_METHOD(Despawn);
}
