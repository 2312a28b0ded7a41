// One form of the hero: the form's bone animation (copied from its prefab), its hit box, its feet
// collider and the size the hero's character controller takes in it. The hero keeps one per form
// and exactly one active. It is itself an animation facade over its copy, and it turns the copy's
// "attack" bone-collider triggers into AnimationAttackHasHit.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace ZiruvoZedez
{
class ColliderTriggerEvent;
}

namespace Corvane::Speck
{
class GotHitColorTween;
class HitBox;
class MovementController;
class Projectile;
class Tobbin;

class TobbinAnimationController : public CvAnim
{
    SCRIPT_CLASS(TobbinAnimationController, CvAnim, kGameAssemblyName, "Corvane.Speck", "TobbinAnimationController")
public:
    void Awake();
    void OnDestroy();
    // Keeps the hero's movement controller, copies the animation and leaves the form inactive; a
    // second call warns and goes on.
    void Init(Tobbin* tobbin, MovementController* movementController,
              ScriptArrayOf<RevazErevav::Material*>* tobbinMaterials);
    void InstantiateAnim();
    // Makes this the live form: the hero's controller takes the form's size (when the hero's
    // controller exists), the feet collider and `offset` follow, the art and the hit box switch on.
    void ActivateAnimController();
    void DeactivateAnimController();
    void Exit();
    void PlayMovementAnimation(ScriptString* clipName, bool playIfNotPlaying);
    void PlayCinemaAnimation(ScriptString* clipName);
    // Every frame: the parent of the form's object mirrors to the movement controller's facing.
    void Update() { FaceRightOrLeft(); }
    void FaceRightOrLeft();
    void Walk();
    // The got-hit clip when the art has it, and the flash for as long as the hero is protected.
    void GetHit();
    void HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* colliderEvent);
    // Switches off every bone collider of the form's art. A clip switches its weapon box on and off
    // with trigger frames; a clip cut off between the two (a hurt, a state change mid-swing) would
    // leave the box on until the next swing, so an attack calls this as it ends.
    void TurnOffBoneColliders();
    void HandlePauseEvent(PauseEvent* e);
    // Callbacks void(const CvCallback&, HitBox*).
    void add_AnimationAttackHasHit(CvCallback* callback) { AnimationAttackHasHit.push_back(callback); }
    void remove_AnimationAttackHasHit(CvCallback* callback) { RemoveLastSame(AnimationAttackHasHit, callback); }
    void DispatchAnimationAttackHasHit(HitBox* thingWeHit) { RaiseEvent(AnimationAttackHasHit, thingWeHit); }
    // Callbacks void(const CvCallback&, Projectile*).
    void add_AnimationAttackHasHitProjectile(CvCallback* callback) { AnimationAttackHasHitProjectile.push_back(callback); }
    void remove_AnimationAttackHasHitProjectile(CvCallback* callback) { RemoveLastSame(AnimationAttackHasHitProjectile, callback); }
    void DispatchAnimationAttackHasHitProjectile(Projectile* p) { RaiseEvent(AnimationAttackHasHitProjectile, p); }

    CvAnim* get_animPrefab() const { return m_characterAnimationPrefab; }
    HitBox* get_hitBox() const { return m_hitBox; }
    Anim* get_characterAnimation() const { return characterAnimation; }
    ScriptString* get_currentMovementClipName() const { return currentMovementClipName; }
    float get_totalMovementAnimationTime() const { return totalMovementAnimationTime; }

    CvAnim* m_characterAnimationPrefab = nullptr;
    float m_controllerHeight = 0.0f;
    float m_controllerRadius = 0.0f;
    HitBox* m_hitBox = nullptr;
    GotHitColorTween* m_gotHitColorTween = nullptr;
    RevazErevav::BoxCollider* m_feetCollider = nullptr;
    MovementController* m_movementController = nullptr;
    bool m_initialized = false;
    CvCallbackList AnimationAttackHasHit;
    CvCallbackList AnimationAttackHasHitProjectile;
    CvAnim* characterAnimation = nullptr;
    ScriptString* currentMovementClipName = nullptr;
    float totalMovementAnimationTime = 0.0f;

    static constexpr const char* _attackTriggerTag = "attack";

protected:
    Anim* get_anim() override { return characterAnimation; }
};
}
