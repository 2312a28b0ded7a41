/*
 * Registers the runner interface with the script runtime, with an empty member list.
 */
#include "Game/Framework/Anim/TransitionRunnerImpl.h"

SCRIPT_MEMBERS(Corvane::Anim::TransitionRunnerImpl)
{
}
