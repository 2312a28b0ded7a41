/*
 * Registers the transform placement, adding no members to those it inherits.
 */
#include "Game/Framework/PrefabTransformPlacement.h"

SCRIPT_MEMBERS(PrefabTransformPlacement) {}
