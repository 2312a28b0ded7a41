/*
 * Registers the enumerators of WorldType by name, so the script runtime knows each world.
 */
#include "Game/Progress/WorldType.h"

SCRIPT_ENUM_MEMBERS(Corvane::Speck::WorldType)
{
    SCRIPT_ENUM_MEMBER(debug);
    SCRIPT_ENUM_MEMBER(village);
    SCRIPT_ENUM_MEMBER(forest);
    SCRIPT_ENUM_MEMBER(swamp);
    SCRIPT_ENUM_MEMBER(cave);
    SCRIPT_ENUM_MEMBER(ice);
    SCRIPT_ENUM_MEMBER(lava);
    SCRIPT_ENUM_MEMBER(castle);
}
