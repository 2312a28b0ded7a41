// Crush detection: a character dies when terrain (layer 10) or a colliding level object (layer 16)
// pushes into its body further than the controller can get out of the way. A box or sphere detector
// keeps a smaller copy of its controller's shape (half by default) at the controller's centre on a
// kinematic body woken every frame and fixed step, and kills the character found on its object or
// above when a crushing collider stays in contact with it; the hero's detector casts four rays
// across its own box on every contact instead. Every further crushing contact calls StartDeath again.
#pragma once

#include "Game/Characters/controllers/CharacterController.h"

namespace Corvane::Speck
{
class BaseCharacter;
class RigidbodySphereController;

struct ICrushedDetector
{
    SCRIPT_VIRTUAL_INTERFACE(ICrushedDetector, kGameAssemblyName, "Corvane.Speck", "ICrushedDetector")
public:
    virtual ~ICrushedDetector() = default;
    virtual float get_scale() = 0;
};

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

class BoxCrushedDetector : public BaseCrushedDetector
{
    SCRIPT_CLASS(BoxCrushedDetector, BaseCrushedDetector, kGameAssemblyName, "Corvane.Speck", "BoxCrushedDetector")
public:
    RevazErevav::Collider* get_controllerCollider() override;
    void Start() override;
    void FixedUpdate() override;
    // The inner box: the controller's size times the scale, 255 deep.
    void ResizeAndReposition() override;
    void OnTriggerStay(RevazErevav::Collider* c);
    void OnCollisionEnter(RevazErevav::Collision* collision);

    BaseBoxController* m_boxController = nullptr;
    float m_radius = 0.0f;
    RevazErevav::BoxCollider* m_crushedDectectorBox = nullptr;
};

class SphereCrushedDetector : public BaseCrushedDetector
{
    SCRIPT_CLASS(SphereCrushedDetector, BaseCrushedDetector, kGameAssemblyName, "Corvane.Speck",
                 "SphereCrushedDetector")
public:
    RevazErevav::Collider* get_controllerCollider() override;
    void Start() override;
    // The inner radius: the controller's times the scale; re-centred when it had to change.
    void ResizeAndReposition() override;

    RigidbodySphereController* m_sphereController = nullptr;
    RevazErevav::SphereCollider* m_crushedDectectorSphere = nullptr;
    RevazErevav::SphereCollider* m_sphereControllerCollider = nullptr;
};

class TobbinCrushedDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinCrushedDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinCrushedDetector")
public:
    static constexpr int32_t _crushingLayers = BaseCrushedDetector::_crushingLayers;

    void Awake();
    void OnCollisionStay() { CheckForCrush(); }
    void OnTriggerStay() { CheckForCrush(); }
    void CheckForCrush();
    // A crushing face nearer than (1 + scale) / 2 of the box to a ray started on the opposite side.
    bool RaycastCheck();

    BaseCharacter* m_baseCharacter = nullptr;
    float m_scale = 0.0f;
    BaseBoxController* m_characterController = nullptr;
};
}
