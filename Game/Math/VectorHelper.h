// VectorHelper: vectors as text with nine decimals, the debug build's report of vectors that hold
// no number, and snapping positions to a grid (the grid-snapping component, the game camera).
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class VectorHelper : public ScriptObject
{
    SCRIPT_CLASS(VectorHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "VectorHelper")
public:
    // "(x, y)" and "(x, y, z)", each number as "N9" formats it.
    static ScriptString* GetString(RevazErevav::Vector2 vector);
    static ScriptString* GetString3(RevazErevav::Vector3 vector);
    // In a debug build, one logged error per component that is not a finite number.
    static void ValidateVector3(RevazErevav::Vector3 vector);
    // The nearest grid point (halves away from zero), or the one below on each axis; a grid size
    // of 0 leaves that axis as it is.
    static RevazErevav::Vector3 SnapTo(RevazErevav::Vector3 position, RevazErevav::Vector3 gridSize,
                                       RevazErevav::Vector3 origin);
    static RevazErevav::Vector3 SnapToUseLower(RevazErevav::Vector3 position, RevazErevav::Vector3 gridSize,
                                               RevazErevav::Vector3 origin);
    // Moves the transform to its snapped position only when that differs from where it is.
    static void SnapTransform(RevazErevav::Transform* transform, RevazErevav::Vector3 gridSize,
                              RevazErevav::Vector3 origin);
};
}
