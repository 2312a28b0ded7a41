/*
 * Registers the button placement, which declares no script members of its own.
 */
#include "Game/Framework/UI/CvUIBtnPlacement.h"

SCRIPT_MEMBERS(CvUIBtnPlacement) {}
