/*
 * Gives Model an empty script registration, since the interface declares no members.
 */
#include "Game/Framework/Model.h"

SCRIPT_MEMBERS(Model)
{
}
