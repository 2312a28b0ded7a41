/*
 * Registers the five placement types, none of which lists script members here.
 */
#include "Game/Framework/UI/UIPlacements.h"

SCRIPT_MEMBERS(CvUIBtnPlacement) {}
SCRIPT_MEMBERS(CvUISpritePlacement) {}
SCRIPT_MEMBERS(CvUITxtPlacement) {}
SCRIPT_MEMBERS(CvUIRendererPlacement) {}
SCRIPT_MEMBERS(LLClippableMeshViewPlacement) {}
