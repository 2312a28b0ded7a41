// A column whose top never rises above the active room's water surface.
#pragma once

#include "Game/Doodads/RotatableSteam.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class UnderwaterBubbles : public RotatableSteam
{
    SCRIPT_CLASS(UnderwaterBubbles, RotatableSteam, kGameAssemblyName, "Corvane.Speck", "UnderwaterBubbles")
public:
    void Resize() override;
};
}
