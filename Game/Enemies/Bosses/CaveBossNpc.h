// The cave boss: it hangs in one of four corners of its dark arena, moves to a corner drawn at
// random, fires fans of projectiles from a bone of its skeleton and changes its pattern at half
// health, with minions beside it. Its actions are in CaveBossActions; its stalactites and the
// arena's darkness in CaveBossStalactite.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class AttackCollider;

class CaveBossNpc : public Npc
{
    SCRIPT_CLASS(CaveBossNpc, Npc, kGameAssemblyName, "Corvane.Speck", "CaveBossNpc")
public:
    enum class Corner : int32_t
    {
        topLeft = 0,
        topRight = 1,
        bottomLeft = 2,
        bottomRight = 3,
        none = 4,
    };

    // The corner the boss occupies or is moving to.
    Corner currentCorner = Corner::none;
    // A second attack collider, carried by the body bone once the boss is wired.
    AttackCollider* additionalAttackCollider = nullptr;
    // Counted by IncrementCaveBossAttackCountAction; nothing resets it.
    int32_t attackCountSincePhase2 = 0;
};
}

SCRIPT_ENUM(Corvane::Speck::CaveBossNpc::Corner, kGameAssemblyName, "Corvane.Speck", "CaveBossNpc/Corner");
