// A minion of the forest boss, which leaves through its own machine when the fight is over.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class ForestBossMinionNpc : public Npc
{
    SCRIPT_CLASS(ForestBossMinionNpc, Npc, kGameAssemblyName, "Corvane.Speck", "ForestBossMinionNpc")
public:
    // Never to come back; its movement machine gets "despawn" and plays the exit.
    void Despawn();
};
}
