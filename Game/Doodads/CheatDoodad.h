// An interactive object that grants the hero "evolve" with the treasure sound.
#pragma once

#include "Game/Doodads/InteractiveDoodad.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class CheatDoodad : public InteractiveDoodad
{
    SCRIPT_CLASS(CheatDoodad, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "CheatDoodad")
public:
    // Grants the hero "evolve" with the treasure sound.
    void OnInteract() override;
};
}
