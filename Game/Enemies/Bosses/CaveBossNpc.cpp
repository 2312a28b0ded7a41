/*
 * Registers the cave boss's corner names and fields with the scripting layer.
 */
#include "Game/Enemies/Bosses/CaveBossNpc.h"

#include "Game/Characters/AttackCollider.h"

SCRIPT_ENUM_MEMBERS(Corvane::Speck::CaveBossNpc::Corner)
{
    SCRIPT_ENUM_MEMBER(topLeft);
    SCRIPT_ENUM_MEMBER(topRight);
    SCRIPT_ENUM_MEMBER(bottomLeft);
    SCRIPT_ENUM_MEMBER(bottomRight);
    SCRIPT_ENUM_MEMBER(none);
}
SCRIPT_MEMBERS(Corvane::Speck::CaveBossNpc)
{
    // Runtime state: kept out of serialized data, it starts at none.
    SCRIPT_FIELD(currentCorner).NotSerialized();
    SCRIPT_FIELD(additionalAttackCollider);
    SCRIPT_FIELD(attackCountSincePhase2).NotSerialized();
}
