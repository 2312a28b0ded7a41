// SnapToGrid: an editing aid keeping its object on a grid while the scene is edited (outside
// play); in the running game it removes itself at Start.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class SnapToGrid : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SnapToGrid, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SnapToGrid")
public:
    SnapToGrid() = default;
    void Start();
    void Update();

    // World units per cell on each axis; 0 leaves the axis free.
    RevazErevav::Vector3 gridSize{1.0f, 1.0f, 1.0f};
};
}
