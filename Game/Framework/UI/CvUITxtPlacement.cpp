/*
 * Registers the text placement, which declares no script members of its own.
 */
#include "Game/Framework/UI/CvUITxtPlacement.h"

SCRIPT_MEMBERS(CvUITxtPlacement) {}
