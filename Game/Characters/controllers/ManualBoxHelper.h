// The bounds test of a character standing on a box.
#pragma once

#include "Game/Characters/controllers/BaseBoxController.h"

namespace Corvane::Speck
{
class ManualBoxHelper : public ScriptObject
{
    SCRIPT_CLASS(ManualBoxHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ManualBoxHelper")
public:
    // The bounds touch and one of the character's bottom corners, lowered by 0.025, lies inside the
    // box's bounds (axis-aligned; rotation ignored).
    static bool IsABottomHit(BaseBoxController* character, IBox* box);
};
}
