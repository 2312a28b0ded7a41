// TobbinCamera: the gameplay camera rig. What the presentation asks of it so far: the rig of the
// scene, its view box (centred on the reference gameplay camera, half extents the visible half
// width and height, depth the main camera's clip range, computed at most once a frame) and the
// test of a point against it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
class TobbinCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinCamera")
public:
    // The stored rig; when none is stored (or it was destroyed), the scene's first, stored.
    static TobbinCamera* get_instance();
    static void set_instance(TobbinCamera* value) { s_instance = value; }

    RevazErevav::Bounds get_cameraBounds();
    // Strictly inside the view box widened by `margin` on every side.
    bool IsInsideCameraBounds(RevazErevav::Vector2 position, float margin);

    // Element 0 is the reference camera for the view box.
    ScriptArrayOf<RevazErevav::Camera*>* m_orthoGameplayCameras = nullptr;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    RevazErevav::Bounds m_cameraBounds{};
    int32_t m_lastFrameCameraBoundsUpdated = -1;

private:
    static inline TobbinCamera* s_instance = nullptr;
};
}
