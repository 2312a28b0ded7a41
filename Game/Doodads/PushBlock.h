// PushBlock: a block on its own box controller that falls, is pushed and pulled by the hero's block
// actions, carries what stands on it through the moving platform on its object (the displacement
// of each fixed step, reported after the physics), weighs the hero's level plus one with him on top,
// and goes back to the pool at a room change or when it falls out of the room (never an Olmuck's).
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/IWeight.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
class MovingPlatform;

class PushBlock : public Doodad, public virtual IWeight, public virtual IPushBlock
{
    SCRIPT_CLASS(PushBlock, Doodad, kGameAssemblyName, "Corvane.Speck", "PushBlock")
public:
    // Rays just above the top reach this far past each side.
    static constexpr float kTopRayMargin = 0.25f;
    // Layer 20, the friendly character controllers.
    static constexpr int32_t kHeroControllerMask = 1 << 20;

    void Awake();
    void OnDestroy();
    void OnEnable() { m_hasPreviousPosition = false; }
    void OnDisable() { m_hasPreviousPosition = false; }
    // Sits on its own controller, to the doodads' layer, and starts reporting its moves.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void Deactivate() override;
    bool get_supportsPooling() override { return !m_isOlmuck; }
    // Falls out of the room: back to the pool.
    void Update();
    // Gravity, the fall stopped on the ground; the controller moves the block by the velocity.
    void FixedUpdate();
    void HandleRoomChange(RoomChangeEvent* e);

    Doodad* get_doodad() override { return this; }
    RevazErevav::Vector2 get_velocity() override;
    void set_velocity(RevazErevav::Vector2 value) override;
    bool get_tobbinIsCurrentlyMoving() const { return m_tobbinIsCurrentlyMoving; }
    // Plays the push sound while the hero moves the block, pauses it when he stops.
    void set_tobbinIsCurrentlyMoving(bool value) override;
    void set_tobbinIsGrabbingMe(bool value) override { tobbinIsGrabbingMe = value; }
    int32_t get_weight() override;
    ICharacterController* get_controller() const override { return controller; }
    void set_controller(ICharacterController* value) { controller = value; }

    ScriptString* m_tobbinPushClipName = Framework::Text("wallJumpCling");
    Audio::CvAudioSource* m_pushSfx = nullptr;
    bool m_isOlmuck = false;
    bool m_hasPreviousPosition = false;
    RevazErevav::Vector3 m_previousPosition{};
    MovingPlatform* m_movingPlatform = nullptr;
    bool tobbinIsGrabbingMe = false;
    bool m_tobbinIsCurrentlyMoving = false;
    int32_t m_initializedFrame = 0;
    bool m_initialized = false;
    ICharacterController* controller = nullptr;

private:
    static bool ReportMoves(FrameworkRoutine& routine);
    void ReturnItself();
};
}
