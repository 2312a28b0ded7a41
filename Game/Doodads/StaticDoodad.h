// A doodad without behaviour of its own, for objects that only need placing.
#pragma once

#include "Game/DoodadBase/Doodad.h"

namespace Corvane::Speck
{
class StaticDoodad : public Doodad
{
    SCRIPT_CLASS(StaticDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "StaticDoodad")
};
}
