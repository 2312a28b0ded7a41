// The enemies' plain combat controller.
#pragma once

#include "Game/Characters/CombatController.h"

namespace Corvane::Speck
{
// Adds no state or overrides; it gives the inherited behavior a script type of its own.
class BasicCombatController : public CombatController
{
    SCRIPT_CLASS(BasicCombatController, CombatController, kGameAssemblyName, "Corvane.Speck", "BasicCombatController")
};
}
