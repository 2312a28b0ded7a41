// The hero's attacks beyond the standing ones: the air attack (shortened and sped up by the form's
// speed item), the slam from the air and on the ground, the devolve charge that freezes the world
// while Devo is held, and the devolve and evolve blasts that change the form. Every attack hits
// each owner once through the shared hit handler of TobbinAttackAction: 1 damage, or the hero hurt
// instead by a spiky box unless it carries a weapon.
//
// Holds TobbinAttackAction, AirAttackAction, GroundPoundAction, GroundGroundPoundAction,
// DevoAttackChargeAction, DevoAttackBlastAction, EvolveBlastAction and
// BruiserTobbinLandEffectAction.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::Speck
{
class HitBox;
class Projectile;
class TobbinAnimationController;
struct IDoodad;

// The base of the attacks that listen to the hero's attack triggers while they run.
class TobbinAttackAction : public TobbinMovementAction
{
    SCRIPT_CLASS(TobbinAttackAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "TobbinAttackAction")
public:
    // One hit per owner per attack; a spiky box hurts a hero without "weapon" instead.
    void HandleHitboxHit(HitBox* thingWeHit);
    // The third form holding a "Bat" bats each projectile back once per attack.
    void HandleProjectileHit(Projectile* p);
    // Clears the owners hit and listens to the current form's attack triggers; with
    // `projectilesToo` also to the projectiles they touch.
    void StartListening(bool projectilesToo = false);
    // Every attack's exit: stops listening and switches the form's bone colliders off, so a swing
    // left before its clip's collider-off frame leaves no weapon box behind.
    void StopListening();

    // The owners this attack has hit, kept as the collector sees them.
    ScriptVector<IDoodad*> thingsWeHit;
    ScriptVector<Projectile*> m_projectilesWeHit;

private:
    TobbinAnimationController* m_listenedTo = nullptr;
    bool m_listensToProjectiles = false;
};

class AirAttackAction : public TobbinAttackAction
{
    SCRIPT_CLASS(AirAttackAction, TobbinAttackAction, kGameAssemblyName, "Corvane.Speck", "AirAttackAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    bool Validate();
    void CheckInput();

    StateWorks::StateKit::FsmString* m_airAttackClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_cancelTime = nullptr;
    float m_totalTime = 0.0f;
    float m_elapsedTime = 0.0f;
};

class GroundPoundAction : public TobbinAttackAction
{
    SCRIPT_CLASS(GroundPoundAction, TobbinAttackAction, kGameAssemblyName, "Corvane.Speck", "GroundPoundAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_fallClipName = nullptr;
    StateWorks::StateKit::FsmString* m_landClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_fallSpeed = nullptr;
    StateWorks::StateKit::FsmFloat* m_cancelTime = nullptr;
    bool falling = false;
    float elapsedTime = 0.0f;
};

class GroundGroundPoundAction : public TobbinAttackAction
{
    SCRIPT_CLASS(GroundGroundPoundAction, TobbinAttackAction, kGameAssemblyName, "Corvane.Speck",
                 "GroundGroundPoundAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_slamClipName = nullptr;
    StateWorks::StateKit::FsmString* m_recoverClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_cancelTime = nullptr;
    bool recovering = false;
    float elapsedTime = 0.0f;
    float totalTime = 0.0f;
};

// Holding Devo: the world is paused (the hero's clock runs) until the charge clip ends
// ("FINISHED") or Devo is let go ("cancel").
class DevoAttackChargeAction : public TobbinMovementAction
{
    SCRIPT_CLASS(DevoAttackChargeAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "DevoAttackChargeAction")
public:
    void Reset() override;
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    ScriptString* m_desription = nullptr;
    StateWorks::StateKit::FsmString* m_devoChargeClipName = nullptr;
    RevazErevav::Vector2 m_originalVelocity{};
    float m_totalTime = 0.0f;
    float elapsedTime = 0.0f;
};

// The form change and its area blast, finished on entry; the blast fires even when the change is
// refused for lack of room.
class DevoAttackBlastAction : public TobbinMovementAction
{
    SCRIPT_CLASS(DevoAttackBlastAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "DevoAttackBlastAction")
public:
    static constexpr float _devoBlastLength = 0.36f;

    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_devoBlastClipName = nullptr;
    float elapsedTime = 0.0f;

protected:
    void Blast(bool evolve);
};

class EvolveBlastAction : public DevoAttackBlastAction
{
    SCRIPT_CLASS(EvolveBlastAction, DevoAttackBlastAction, kGameAssemblyName, "Corvane.Speck", "EvolveBlastAction")
public:
    void OnEnter() override;
};

// The Bruiser's landing puff, for forms with "smallWallJump"; finished on entry.
class BruiserTobbinLandEffectAction : public TobbinMovementAction
{
    SCRIPT_CLASS(BruiserTobbinLandEffectAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "BruiserTobbinLandEffectAction")
public:
    void OnEnter() override;
};
}
