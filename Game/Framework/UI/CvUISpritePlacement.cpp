/*
 * Registers the sprite placement, which declares no script members of its own.
 */
#include "Game/Framework/UI/CvUISpritePlacement.h"

SCRIPT_MEMBERS(CvUISpritePlacement) {}
