/*
 * Registers the transition interface, with an empty member list.
 */
#include "Game/Framework/Anim/Transition.h"

#include "Game/Framework/Anim/TransitionRunner.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

SCRIPT_MEMBERS(Corvane::Anim::Transition)
{
}
