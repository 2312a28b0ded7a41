/*
 * Registers the IInputSource interface itself, with no members listed.
 */
#include "Game/Input/IInputSource.h"

SCRIPT_MEMBERS(Corvane::Speck::IInputSource)
{
}
