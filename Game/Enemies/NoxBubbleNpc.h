// The Nox bubble: a floating enemy that travels diagonally at its sheet speed and bounces off
// terrain and the room's edges like a ball in a box. A placement may give its starting direction.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class NoxBubbleNpc : public Npc
{
    SCRIPT_CLASS(NoxBubbleNpc, Npc, kGameAssemblyName, "Corvane.Speck", "NoxBubbleNpc")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
};
}
