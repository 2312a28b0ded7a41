// The worlds of the game.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
// The numbers are fixed because villager records serialize this type; renumbering would move
// stored records to other worlds.
enum class WorldType : int32_t
{
    debug = 0,
    village = 1,
    forest = 2,
    swamp = 3,
    cave = 4,
    ice = 5,
    lava = 6,
    castle = 7,
};
}
SCRIPT_ENUM(Corvane::Speck::WorldType, kGameAssemblyName, "Corvane.Speck", "WorldType");
