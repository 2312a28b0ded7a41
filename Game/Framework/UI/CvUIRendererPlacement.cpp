/*
 * Registers the renderer placement, which declares no script members of its own.
 */
#include "Game/Framework/UI/CvUIRendererPlacement.h"

SCRIPT_MEMBERS(CvUIRendererPlacement) {}
