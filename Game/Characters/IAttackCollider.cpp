/*
 * Registers the IAttackCollider interface with the script runtime, listing no members.
 */
#include "Game/Characters/IAttackCollider.h"

SCRIPT_MEMBERS(Corvane::Speck::IAttackCollider)
{
}
