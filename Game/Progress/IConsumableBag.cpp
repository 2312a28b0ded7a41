/*
 * Registers the consumable bag interface with an empty member list.
 */
#include "Game/Progress/IConsumableBag.h"

#include <ctime>

SCRIPT_MEMBERS(Corvane::Speck::IConsumableBag)
{
}
