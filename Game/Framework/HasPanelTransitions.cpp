/*
 * Registers the panel transition interface with the script runtime, without listing members.
 */
#include "Game/Framework/HasPanelTransitions.h"

using Corvane::Anim::Transition;

SCRIPT_MEMBERS(HasPanelTransitions)
{
}
