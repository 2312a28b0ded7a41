// The forest boss, which leaves through its own machine when the fight is over.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class ForestBossNpc : public Npc
{
    SCRIPT_CLASS(ForestBossNpc, Npc, kGameAssemblyName, "Corvane.Speck", "ForestBossNpc")
};
}
