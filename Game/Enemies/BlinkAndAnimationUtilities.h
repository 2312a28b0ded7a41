// Small presentation pieces of the enemies and bosses: `Blink` flashes a bone-animated character
// white on the game clock (started and stopped by BlinkAction and StopBlinkAction), two actions
// play a clip of a legacy animation, a bone becomes a platform the hero can ride, a box collider
// follows a bone, a bone animation's collider triggers get a (silent) handler, and `SwordLoot`
// floats up and vanishes.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace RevazErevav
{
class Animation;
class BoxCollider;
class Material;
}

namespace ZiruvoZedez
{
class BoneAnimation;
class ColliderTriggerEvent;
}

namespace Corvane::Speck
{
class Blink : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Blink, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Blink")
public:
    void Start();
    // After every frame's update, while a flash runs.
    void LateUpdate();
    // Restarts the phase, the elapsed time and the duration, also of a flash that runs.
    void StartBlink(float blinkDuration);
    void StopBlink();
    void Deactivate();
    bool get_isActive() const { return isActive; }
    float get_actualSpeed() const { return actualSpeed; }

    float blinkSpeed = 40.0f;
    float acceleration = 0.0f;
    float maxSpeed = 40.0f;
    RevazErevav::Color mainColor;
    float maxWhiteness = 0.5f;

private:
    ScriptArrayOf<RevazErevav::Material*>* Materials();
    // Clamped to [0, maxWhiteness], on every material of the bone animation's renderer.
    void SetWhiteness(float whiteness);
    void ApplyMainColor();
    void End();

    ZiruvoZedez::BoneAnimation* boneAnimation = nullptr;
    float distance = 0.0f;
    float elapsedTime = 0.0f;
    float duration = 0.0f;
    float actualSpeed = 0.0f;
    bool isActive = false;
};

class BlinkAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(BlinkAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck", "BlinkAction")
public:
    void OnEnter() override;
    void OnUpdate() override;

    Blink* blinker = nullptr;
    float blinkDuration = 2.0f;
    float blinkDelay = 0.0f;
    bool overrideSpeed = false;
    float speedOverride = 0.0f;

private:
    void StartBlinking();

    float elapsedTime = 0.0f;
};

class StopBlinkAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(StopBlinkAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "StopBlinkAction")
public:
    void OnEnter() override;

    Blink* blinker = nullptr;
};

// Plays a clip (the default one for an empty name) unless it plays already; ends when the
// animation stops.
class PlayAnimationAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayAnimationAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "PlayAnimationAction")
public:
    void OnEnter() override;
    void OnUpdate() override;
    // The clip at the speed, made the default and played unless it plays; false without a clip.
    static bool PlayClip(RevazErevav::Animation* animation, ScriptString* clipName, float speed);

    RevazErevav::Animation* animation = nullptr;
    ScriptString* clipName = nullptr;
    float speed = 1.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
};

// A copy of the prefab under the spawn point, playing its clip (the default one when the name is
// not a clip of it); the copy stays.
class PlayPrefabAnimationAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayPrefabAnimationAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "PlayPrefabAnimationAction")
public:
    void OnEnter() override;
    void OnUpdate() override;
    RevazErevav::Animation* get_instance() const { return animation; }

    RevazErevav::Animation* animationPrefab = nullptr;
    RevazErevav::Transform* spawnPoint = nullptr;
    ScriptString* clipName = nullptr;
    float speed = 1.0f;
    bool fireAndForget = false;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

private:
    RevazErevav::Animation* animation = nullptr;
};

class SMAddMovingPlatformAction : public NpcAction
{
    SCRIPT_CLASS(SMAddMovingPlatformAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SMAddMovingPlatformAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_targetBoneName = nullptr;
};

// The box collider's centre on a named descendant, unrotated and unscaled.
class ColliderFollowTransform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ColliderFollowTransform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ColliderFollowTransform")
public:
    void Start();
    void Update();

    ScriptString* transformName = nullptr;

private:
    RevazErevav::Transform* boneTransform = nullptr;
    RevazErevav::BoxCollider* boxCollider = nullptr;
};

// Holds a collider-trigger handler on the bone animation while it is on and has a tag; the
// handler does nothing with what it receives.
class SMTriggerDamage : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SMTriggerDamage, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SMTriggerDamage")
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void Init(ScriptString* colliderTag);
    void HandleColliderTrigger(ZiruvoZedez::ColliderTriggerEvent* triggerEvent);
    bool get_bound() const { return m_bound; }

private:
    void Bind();

    ZiruvoZedez::BoneAnimation* m_bAnim = nullptr;
    ScriptString* m_colliderTag = nullptr;
    bool m_bound = false;
    ScriptObject* m_handler = nullptr;
};

// Rises by `floatHeight` over `floatTime` on the exponential ease, then goes.
class SwordLoot : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwordLoot, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SwordLoot")
public:
    void Start();
    void Update();

    ScriptString* flavorString = nullptr;
    float floatHeight = 0.0f;
    float floatTime = 0.0f;

private:
    RevazErevav::Vector3 m_startPosition;
    float m_elapsedTime = 0.0f;
};
}
