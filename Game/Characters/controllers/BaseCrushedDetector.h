// The base of the crush detectors: a character dies when terrain (layer 10) or a colliding level
// object (layer 16) pushes into its body further than the controller can get out of the way. A
// detector keeps a smaller copy of its controller's shape (half by default) at the controller's
// centre on a kinematic body woken every frame and fixed step, and kills the character found on its
// object or above when a crushing collider stays in contact with it. Every further crushing contact
// calls StartDeath again.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class BaseCrushedDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BaseCrushedDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "BaseCrushedDetector")
public:
    // Layers 10 and 16.
    static constexpr int32_t _crushingLayers = 0x10400;

    virtual RevazErevav::Collider* get_controllerCollider() = 0;
    // Its body kinematic, its object on the controller's layer.
    virtual void Start();
    virtual void FixedUpdate();
    virtual void ResizeAndReposition() = 0;
    void Update();
    void OnCollisionStay(RevazErevav::Collision* collision);
    void OnTriggerStay(RevazErevav::Collider* other) { CrushIfCrushing(other); }

    float m_scale = 0.5f;

protected:
    void WakeBody();
    // StartDeath of the character on this object or its nearest ancestor when `other` crushes.
    void CrushIfCrushing(RevazErevav::Collider* other);
};
}
