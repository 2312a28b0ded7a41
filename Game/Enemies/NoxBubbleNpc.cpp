/*
 * Adds DiagonalDirectionParameter to the parameter types of the base enemy; NoxBubbleAction reads
 * it to choose its first direction.
 */
#include "Game/Enemies/NoxBubbleNpc.h"

#include "Game/Characters/Npc.h"
#include "Game/Doodads/DoodadParameterTypes.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* NoxBubbleNpc::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Npc::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<DiagonalDirectionParameter>());
}
}

SCRIPT_MEMBERS(Corvane::Speck::NoxBubbleNpc) {}
