// Presses while the mouse or any touch is over one of its colliders, releasing when none is.
#pragma once

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class VirtualGamepadTouchDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(VirtualGamepadTouchDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "VirtualGamepadTouchDetector")
public:
    void Awake();
    void Update();

    RevazErevav::Camera* m_touchCamera = nullptr;
    EventDelegate::List* m_onStartTouchDelegate = nullptr;
    EventDelegate::List* m_onStopTouchDelegate = nullptr;
    ScriptArrayOf<RevazErevav::Collider*>* m_cachedColliders = nullptr;
    bool m_touchedLastFrame = false;

private:
    bool HitsAny(RevazErevav::Vector3 screenPoint);
};
}
