/*
 * Registers the surface mark with the script runtime, without any members.
 */
#include "Game/Characters/NoGrabOrSlide.h"

SCRIPT_MEMBERS(Corvane::Speck::NoGrabOrSlide)
{
}
