/*
 * Gives each control contract a members block, all of them empty: the contracts list no script
 * fields or methods here. The control state enum is registered in the header instead.
 */
#include "Game/Framework/UI/ControlFaces.h"

using RevazErevav::Transform;

SCRIPT_MEMBERS(Clippable) {}

SCRIPT_MEMBERS(Corvane::UI::UIHidable) {}

SCRIPT_MEMBERS(Corvane::UI::UITintable) {}

SCRIPT_MEMBERS(Corvane::UI::UIRect) {}

SCRIPT_MEMBERS(Corvane::UI::UIHasInit) {}

SCRIPT_MEMBERS(Corvane::UI::UIClickable) {}

SCRIPT_MEMBERS(Corvane::UI::UIText) {}

SCRIPT_MEMBERS(Corvane::UI::UIBtn) {}

SCRIPT_MEMBERS(Corvane::UI::UICheckbx) {}

SCRIPT_MEMBERS(Corvane::UI::UIToggle) {}

SCRIPT_MEMBERS(Corvane::UI::UIProgBar) {}

SCRIPT_MEMBERS(Corvane::UI::UIList) {}
