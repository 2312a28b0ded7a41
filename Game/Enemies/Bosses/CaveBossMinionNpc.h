// Marks the boss's minions, so that the boss can ask whether they are all dying.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class CaveBossMinionNpc : public Npc
{
    SCRIPT_CLASS(CaveBossMinionNpc, Npc, kGameAssemblyName, "Corvane.Speck", "CaveBossMinionNpc")
};
}
