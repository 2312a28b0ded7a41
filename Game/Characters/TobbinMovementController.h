// TobbinMovementController: the hub of the hero's movement. It holds the velocity the hero's
// movement actions write and hands it to the hero's box every fixed step, gates player input by
// owner ids, keeps the clocks of ground contact, fall-through and wall jumps, computes the walking
// speed, and steers the hero's movement machine (scene data) by its named events and variables for
// damage, water, bounces, teleports, cut scenes and respawns.
#pragma once

#include <cfloat>

#include "Game/Characters/MovementController.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
struct IPushBlock;
class PushBlockFinder;
class TobbinVfx;

class TobbinMovementController : public MovementController
{
    SCRIPT_CLASS(TobbinMovementController, MovementController, kGameAssemblyName, "Corvane.Speck",
                 "TobbinMovementController")
public:
    using InputIds = System::Collections::Generic::List<ScriptString*>;
    static constexpr float _fallThroughTotalTime = 0.2f;

    // The hero found in the scene whenever none is stored.
    ICharacter* get_character() override;
    BaseController* get_controller() const override { return m_characterController; }
    void Awake() override;
    // The base start of the machine; the first call also sets the hero up (layer 20 for its box,
    // its walking speed) and starts the per-frame and per-step work.
    void Init() override;
    void HitTaken(RevazErevav::Vector2 damageDirection) override;
    void Update();
    void FixedUpdate();

    void Idle();
    void Respawn();
    void BitStreamed();
    void Celebrate();
    // Queues a jump of exactly `bounceDistance`; nothing while the hero is dying.
    void Bounce(float bounceDistance, bool overrideJumpPress);
    void BounceNoSound(float bounceDistance);
    void ForceMove(bool moveRight);
    void EnterWater();
    void ExitWater();

    // Input returns only when every owner that blocked it has released it.
    void InputActive(ScriptString* key, bool inputDesired);
    bool get_allowInput() const { return m_deactivateInputIds->Count() == 0; }
    // Walking at the movement speed (doubled while running) in the held direction, or the facing
    // one without `useInput`, plus the shift; during a wall jump the push away from the wall fades
    // out while the steering fades in.
    float GetWalkSpeed(bool useInput);
    float get_movementSpeed();
    bool get_runInput();
    float get_gravityModifier();
    RevazErevav::Vector2 get_velocity();
    RevazErevav::Vector2 get_extraVelocity();
    bool get_wallJumping();
    float get_wallJumpHorizontalVelocityModifier();
    bool get_shouldFallThrough() const { return m_fallThroughElapsedTime < _fallThroughTotalTime; }
    // Input allowed and a one-way tile under the box, blocking him or not yet switched.
    bool get_canJumpDown();
    // A push block just in front of the facing side.
    bool get_facingPushBlock() { return GetPushBlock() != nullptr; }
    IPushBlock* GetPushBlock();
    void UpdateMovementSpeed();
    // After the next room change: land, pause the world (the hero's clock running) for one fixed step
    // and the frame's end, land again and resume.
    void GoToGroundAtRoomChange();
    void OnRoomChange();
    // The hero's devolution charge effect on and off.
    void OnDevoChargeStarted();
    void OnDevoChargeEnded();
    bool get_tobbinIsWallSliding();
    bool get_tobbinIsAttackingHorizontally();
    bool get_nonBruiserTobbinIsSwimming();

    RevazErevav::Vector2 get_baseVelocity() const { return baseVelocity; }
    void set_baseVelocity(RevazErevav::Vector2 value) { baseVelocity = value; }
    RevazErevav::Transform* get_ledgeGrabAnchor() { return ledgeGrabAnchor.Get(); }
    void set_ledgeGrabAnchor(RevazErevav::Transform* value) { ledgeGrabAnchor = value; }
    PushBlockFinder* get_pushBlockFinder() const { return pushBlockFinder; }
    void set_pushBlockFinder(PushBlockFinder* value) { pushBlockFinder = value; }

    BaseController* m_characterController = nullptr;
    RevazErevav::ScriptBehaviour* m_combatController = nullptr;
    float m_jumpSpeed = 15.0f;
    float m_currentMovementSpeed = 0.0f;
    RaycastHitArray* m_cachedBottomHits = nullptr;
    bool m_initialized = false;
    float m_fallThroughElapsedTime = 0.31f;
    float m_attackTotalTime = 0.0f;
    StateWorks::StateKit::FsmBool* m_tobbinIsWallSliding = nullptr;
    StateWorks::StateKit::FsmBool* m_tobbinIsAttackingHorizontally = nullptr;
    InputIds* m_deactivateInputIds = nullptr;
    RevazErevav::Vector2 baseVelocity{};
    RevazErevav::ObjectRef<RevazErevav::Transform> ledgeGrabAnchor;
    float lastGameTimeTouchingGround = 0.0f;
    float lastGameTimeNotTouchingGround = 0.0f;
    float lastGameTimeWallSliding = 0.0f;
    bool detachFromWallSlide = false;
    bool disableNextJumpSfx = false;
    float customNextJumpHeight = 0.0f;
    bool customJumpHeightQueued = false;
    bool overrideJumpPress = false;
    float wallJumpInitialHorizontalVelocityModifier = 0.0f;
    float wallJumpStartGameTime = 0.0f;
    float wallJumpEndGameTime = -FLT_MAX;
    float horizontalVelocityShift = 0.0f;
    PushBlockFinder* pushBlockFinder = nullptr;
    bool isJumpingUp = false;

private:
    void ProcessInput();
    static TobbinVfx* HeroEffects();
    StateWorks::StateKit::Fsm* Machine();
    void SendToComponent(const char* eventName);
    void SendToMachine(const char* eventName);
    static bool GoToGroundInAFrame(FrameworkRoutine& routine);
};
}
