// TobbinMovementAction: the base of every state-machine action that moves the hero. It skips the
// hero's work while the hero is paused, turns the machine's frame and fixed-step calls into
// DoUpdate and DoFixedUpdate, handles the evolve and devolve buttons in every state, writes the
// velocity into the hero's movement controller and offers the shared predicates and moves: facing,
// button tests, the hero's gravity, wall and ledge probes and sliding along sloped ceilings.
#pragma once

#include "Game/Characters/CharacterAction.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Input/ButtonCode.h"

namespace Corvane::Speck
{
class Projectile;
class TobbinVfx;

class TobbinMovementAction : public CharacterAction
{
    SCRIPT_CLASS(TobbinMovementAction, CharacterAction, kGameAssemblyName, "Corvane.Speck", "TobbinMovementAction")
public:
    static constexpr float _fastAttackModifier = 0.66f;
    static constexpr const char* _jumpEvent = "jumpInput";
    static constexpr const char* _walkEvent = "walk";
    static constexpr const char* _idleEvent = "idle";
    static constexpr const char* _fallingEvent = "falling";
    static constexpr const char* _cancelEvent = "cancel";
    static constexpr const char* _devoAttack = "devoAttack";
    static constexpr const char* _evolve = "evolve";
    static constexpr const char* _grabEvent = "grab";
    static constexpr const char* _push = "push";
    static constexpr const char* _pull = "pull";
    static constexpr const char* _comboAttack = "comboAttack";
    static constexpr const char* _airAttack = "airAttack";
    static constexpr const char* _attack = "attack";
    static constexpr const char* _areaBlast = "areaBlastCharge";
    static constexpr const char* _dashAttack = "dashAttack";
    static constexpr const char* _wallSlideEvent = "wallSlide";
    static constexpr const char* _wallJumpEvent = "wallJump";
    static constexpr const char* _ledgeGrabEvent = "ledgeGrab";
    static constexpr const char* _landEvent = "landed";
    static constexpr const char* _slamAttack = "slam";
    // The ledge clearance test's layers: terrain, colliding level objects and 28.
    static constexpr int32_t kLedgeClearanceMask = 268502016;

    void OnUpdate() override;
    void OnFixedUpdate() override;
    RevazErevav::Vector2 get_gravity() override;
    RevazErevav::Vector2 get_velocity() override;
    void set_velocity(RevazErevav::Vector2 value) override;
    virtual void DoUpdate() {}
    virtual void DoFixedUpdate() {}

    // The hero's own movement controller (the hero singleton's).
    TobbinMovementController* get_tobbinMovementController();
    RevazErevav::Vector2 get_position();
    bool get_facingRight();
    void set_facingRight(bool value);
    static RevazErevav::Transform* get_ledgeGrabAnchor() { return m_ledgeGrabAnchor.Get(); }
    bool get_allowInput();
    bool HasAbility(const char* ability);
    // The hero's form (1 to 3); 0 without the hero's stats.
    int32_t get_form();

    bool get_playerIsPressingAnyDirection();
    bool get_playerInputTowardsFacing();
    bool get_playerInputOppositeFacing();
    bool get_playerInputTowardsFacingDown();
    bool get_slamInput();
    bool get_isRunning();
    bool get_evolveInput();
    bool get_devoInput();
    bool get_fastAttack();

    void UpdateFacing();
    void ApplyTobbinGravity(float gravityModifier);
    bool CanWallJump();
    bool CanWallSlide();
    bool HandsHittingWall(float extraDistance);
    bool FeetHittingWall(bool bothWays, float extraDistance);
    bool RightWallIsClosest();
    // The anchor on the ledge the falling hero may hang from, or none; the previous anchor is
    // destroyed first whatever the answer.
    RevazErevav::Transform* CanLedgeGrab();
    void HandleMovingIntoSlopedCeiling();

    // Uses the interactive object in the hero's reach; false when there is none.
    bool InteractIfInReach();
    // The Action button in the air: what is in reach, else the slam or, with a punch or a weapon,
    // the air attack.
    void AirActionPressed();
    // Bats the projectile back toward the facing side, aimed by where it met the hero's box, 1.5
    // times as fast, with the hero as its source.
    void RedirectProjectile(Projectile* p);
    // The hero's effects, or none.
    TobbinVfx* get_tobbinVfx();
    // Sends the event to this action's machine.
    void Send(const char* eventName);
    // The button held, and pressed this frame.
    static bool Held(ButtonCode code);
    static bool Pressed(ButtonCode code);

    // The one anchor object that exists at a time; the ledge actions read it.
    static inline RevazErevav::ObjectRef<RevazErevav::Transform> m_ledgeGrabAnchor;
    static inline RevazErevav::Vector2 m_lastLedgeGrabAnchorPosition{};

private:
    RevazErevav::Vector2 FacingDirection();
    // Every hit of the ray against the controller's mask; none counts when one carries NoGrabOrSlide.
    bool RayHitsPlainWall(RevazErevav::Vector2 origin, RevazErevav::Vector2 direction, float length);
};
}
