// A character's animation front: its art (an animation facade on the prefab) and the bone
// animation under it, bound to the character and its movement controller while the character
// lives; every frame it turns its object to the side the movement controller faces, and the bone
// colliders tagged "attack" hurt the hero and raise AnimationAttackHasHit with the box they touch.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class ColliderTriggerEvent;
}

namespace Corvane::Speck
{
class HitBox;
class Npc;
class MovementController;

class CharacterAnimationController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterAnimationController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CharacterAnimationController")
public:
    static constexpr const char* _attackTriggerTag = "attack";

    // Binds the character; the first call also listens to the bone animation's collider triggers.
    void Init(Npc* npc, MovementController* movementController);
    // Unbinds the character and stops listening to the triggers.
    void Exit();
    // Keeps the object's world x scale on the side the movement controller faces: a walker that
    // turns shows its art turned.
    void Update();
    // Negates the local x scale when the world x scale is on the other side (0 counts as both).
    void FaceRight(bool tf);
    // The art, or null without one.
    Anim* get_characterAnimation() const;
    // The bone animation on the art's object, or null.
    ZiruvoZedez::BoneAnimation* get_boneAnim() const;
    // "attackUnarmed" when the art has that clip, else "attack"; nothing without art.
    void Attack();
    void JumpAnticipation();
    void JumpUp();
    // "idle" from a random point of the clip, or played when it is not playing already.
    void Idle(bool randomStart);
    // A bone collider tagged "attack" entering the hero's hit box hurts the hero by 1 from the
    // character; any hit box it enters is then announced.
    void HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* colliderEvent);
    // Callbacks void(const CvCallback&, HitBox*).
    void add_AnimationAttackHasHit(CvCallback* callback) { AnimationAttackHasHit.push_back(callback); }
    void remove_AnimationAttackHasHit(CvCallback* callback) { RemoveLastSame(AnimationAttackHasHit, callback); }
    Npc* get_npc() const { return m_npc; }
    MovementController* get_movementController() const { return m_movementController; }

    CvAnim* m_characterAnimation = nullptr;
    Npc* m_npc = nullptr;
    MovementController* m_movementController = nullptr;
    CvCallbackList AnimationAttackHasHit;
    // The trigger listener and the bone animation it was registered with.
    ScriptObject* m_triggerListener = nullptr;
    ZiruvoZedez::BoneAnimation* m_triggerBones = nullptr;
};
}
