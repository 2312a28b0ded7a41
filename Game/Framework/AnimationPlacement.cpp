/*
 * Registers the animation placement with the script runtime, with no members of its own.
 */
#include "Game/Framework/AnimationPlacement.h"

SCRIPT_MEMBERS(AnimationPlacement) {}
