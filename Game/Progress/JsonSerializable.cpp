/*
 * Registers the JSON record interface with an empty member list.
 */
#include "Game/Progress/JsonSerializable.h"

SCRIPT_MEMBERS(Corvane::Speck::JsonSerializable)
{
}
