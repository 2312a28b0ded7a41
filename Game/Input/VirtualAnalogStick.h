// The floating stick of the on-screen gamepad's joystick layout: the unit vector from its centre to
// the knob.
#pragma once

#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

class VirtualAnalogStick : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(VirtualAnalogStick, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                                   "VirtualAnalogStick")
public:
    VirtualAnalogStick() = default;
    // The unit vector from the centre to the knob (zero at the centre).
    float GetHorizontalAxis();
    float GetVerticalAxis();
    void Reset();
    void Update();

    float m_radius = 0.0f;
    RevazErevav::Camera* m_camera = nullptr;
    RevazErevav::Collider* m_buttonCollider = nullptr;
    RevazErevav::GameObject* background = nullptr;
    RevazErevav::GameObject* knob = nullptr;
    int32_t fingerId = -1;
    bool m_dragging = false;

private:
    RevazErevav::Vector2 Direction();
    void HandleInput();
    bool FindStartingTouch();
};
