/*
 * Declares the placement class to scripts with no members of its own.
 */
#include "Game/Framework/UI/LLClippableMeshViewPlacement.h"

SCRIPT_MEMBERS(LLClippableMeshViewPlacement) {}
