// BossPhaseAction: the phase check the bosses' machines ask, with the health tests the bosses share.
// A boss changes its pattern once its health has fallen to half its maximum or below.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// At or below half the maximum; false without a boss or health.
bool HealthAtOrBelowHalf(Npc* boss);
// Exactly half the maximum, as a float comparison.
bool HealthExactlyHalf(Npc* boss);

// Phase 2 at or below half the maximum health, else phase 1; an unset event finishes the action.
class BossPhaseAction : public NpcAction
{
    SCRIPT_CLASS(BossPhaseAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "BossPhaseAction")
public:
    void OnEnter() override;
    void Phase1();
    void Phase2();

    StateWorks::StateKit::FsmEvent* phase1Event = nullptr;
    StateWorks::StateKit::FsmEvent* phase2Event = nullptr;
};
}
