// BoundsUtility: tests of engine boxes in the gameplay plane (z ignored).
#pragma once

#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class BoundsUtility : public ScriptObject
{
    SCRIPT_CLASS(BoundsUtility, ScriptObject, kGameAssemblyName, "Corvane.Speck", "BoundsUtility")
public:
    // Boxes that only touch overlap.
    static bool Intersect2D(RevazErevav::Bounds a, RevazErevav::Bounds b);
    // Edges count as inside.
    static bool Contains2D(RevazErevav::Bounds bounds, RevazErevav::Vector2 position);
    static RevazErevav::Vector2 ClampInsideBounds(RevazErevav::Bounds bounds, RevazErevav::Vector2 position);
    // The world box an orthographic camera sees (its sprite camera's size when it has one), depth
    // centred on the camera; a zero box with a warning for any other camera.
    static RevazErevav::Bounds OrthoCameraBounds(RevazErevav::Camera* camera);
};
}
