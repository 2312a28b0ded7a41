/*
 * Declares the two panel contracts to scripts without listing members.
 */
#include "Game/Framework/UI/PanelFaces.h"

SCRIPT_MEMBERS(Corvane::UI::UIPnl) {}
SCRIPT_MEMBERS(Corvane::UI::UIPnlMgr) {}
