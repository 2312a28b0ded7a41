/*
 * Registers the timed transition interface, with an empty member list.
 */
#include "Game/Framework/Anim/TimedTransition.h"

SCRIPT_MEMBERS(Corvane::Anim::TimedTransition)
{
}
