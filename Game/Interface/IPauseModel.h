// The pause menu's model: the four HUD contracts.
#pragma once

#include "Game/Interface/HudFaces.h"

namespace Corvane::Speck
{
struct IPauseModel : virtual IAlwaysDisplay, virtual ICurrencyHudModel, virtual IVillagerHudModel, virtual ILifeModel
{
    SCRIPT_VIRTUAL_INTERFACE(IPauseModel, kGameAssemblyName, "Corvane.Speck", "IPauseModel")
};
}
