// The box controller of the hero, the box-shaped enemies and the push blocks.
// `RigidbodySkinnedBoxController` is the component: it builds the box over its game object's box
// collider, runs its fixed step and collision reports and switches itself off on pauses. The box,
// `SkinnedRigidBox` (its own header), holds the state and the movement rules.
#pragma once

#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Characters/controllers/SkinnedRigidBox.h"
#include "Game/Events/EventTypes.h"

namespace Corvane::Speck
{
class RigidbodySkinnedBoxController : public BaseBoxController
{
    SCRIPT_CLASS(RigidbodySkinnedBoxController, BaseBoxController, kGameAssemblyName, "Corvane.Speck",
                 "RigidbodySkinnedBoxController")
public:
    using SkinnedRigidBox = Corvane::Speck::SkinnedRigidBox;
    static constexpr float _skinThickness = 0.001f;
    static constexpr float _terrainCheckDistance = 0.025f;
    // Layers 8, 10, 16 and 28.
    static constexpr int32_t kDefaultCollisionLayers = 0x10010500;

    void Reset();
    void Awake();
    void OnDestroy();
    // The hero's box runs on while the hero's clock does; every other box stops with the world.
    void HandlePauseEvent(PauseEvent* e);
    void OnCollisionEnter(RevazErevav::Collision* collision) override;
    void OnCollisionStay(RevazErevav::Collision* collision);
    void OnCollisionExit();
    void FixedUpdate();

    SkinnedRigidBox* get_rigidBox() { return rigidBox; }
    void set_rigidBox(SkinnedRigidBox* value) { rigidBox = value; }
    IBox* get_baseBox() override { return m_baseBox; }
    void set_baseBox(IBox* value) override { m_baseBox = value; }
    ICharacterController* get_baseController() override { return m_baseController; }
    void set_baseController(ICharacterController* value) override { m_baseController = value; }

    RevazErevav::LayerMask m_collisionLayers{kDefaultCollisionLayers};
    RevazErevav::Vector2 m_velocityDisplay{};
    ScriptString* m_lastThingBlockingName = nullptr;
    RevazErevav::GameObject* m_lastThingBlocking = nullptr;
    bool m_allowSteps = false;
    SkinnedRigidBox* rigidBox = nullptr;

private:
    IBox* m_baseBox = nullptr;
    ICharacterController* m_baseController = nullptr;
};
}
