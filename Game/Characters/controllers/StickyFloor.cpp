/*
 * Binds a component that has no fields or methods to expose.
 */
#include "Game/Characters/controllers/StickyFloor.h"

SCRIPT_MEMBERS(Corvane::Speck::StickyFloor)
{
}
