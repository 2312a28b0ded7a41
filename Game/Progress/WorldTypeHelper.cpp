/*
 * Translates a world into the name shown for it and into its place in the numbered sequence of
 * worlds. Both are plain switches without state, each with an answer for values it does not know.
 */
#include "Game/Progress/WorldTypeHelper.h"

#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
ScriptString* WorldTypeHelper::GetName(WorldType w)
{
    // Has no default case, so a compiler that checks enum switches can point out a newly added
    // world.
    switch (w)
    {
    case WorldType::debug:
        return Framework::Text("Debug");
    case WorldType::village:
        return Ids::Localized("WorldNameTown");
    case WorldType::forest:
        return Ids::Localized("WorldNameForest");
    case WorldType::swamp:
        return Ids::Localized("WorldNameSwamp");
    case WorldType::cave:
        return Ids::Localized("WorldNameCaves");
    case WorldType::ice:
        return Framework::Text("Ice");
    case WorldType::lava:
        return Ids::Localized("WorldNameLava");
    case WorldType::castle:
        return Ids::Localized("WorldNameCastle");
    }
    // Reached by a value outside the enum, such as 8 cast to WorldType.
    return Framework::Text("Unknown");
}

int32_t WorldTypeHelper::GetWorldNumber(WorldType w)
{
    switch (w)
    {
    case WorldType::village:
        return 0;
    case WorldType::forest:
        return 1;
    case WorldType::swamp:
        return 2;
    case WorldType::cave:
        return 3;
    case WorldType::lava:
        return 4;
    case WorldType::castle:
        return 5;
    // Debug and ice land here: they have no number, so callers must expect -1.
    default:
        return -1;
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::WorldTypeHelper)
{
    SCRIPT_METHOD(GetName);
    SCRIPT_METHOD(GetWorldNumber);
}
