// Small actions that level scripts, cut scenes and enemies use on the hero: taking his controls
// away under an id (TobbinControl), playing one of his clips and waiting for it (TobbinAnimAction),
// walking him by force (UncontrolledTobbinMovement), playing a whole clip of an enemy or of the
// hero (PlayEntireCharacterAnimation, PlayEntireTobbinAnimation), and exchanging damage through
// an enemy's bone colliders while a state lasts (GetHurtByTobbinOnSMTrigger,
// HurtTobbinOnSMTrigger).
//
// Holds TobbinControl, TobbinAnimAction, UncontrolledTobbinMovement, PlayEntireCharacterAnimation,
// PlayEntireTobbinAnimation, BoneTriggerNpcAction, GetHurtByTobbinOnSMTrigger and
// HurtTobbinOnSMTrigger.
#pragma once

#include "Game/Characters/CharacterAction.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/ScriptedAction.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class ColliderTriggerEvent;
}

namespace StateWorks::StateKit
{
class FsmEvent;
}

namespace Corvane::Speck
{
class TobbinControl : public ScriptedAction
{
    SCRIPT_CLASS(TobbinControl, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "TobbinControl")
public:
    void Reset() override;
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_playerHasControl = nullptr;
    ScriptString* m_description1 = nullptr;
    ScriptString* m_description2 = nullptr;
    StateWorks::StateKit::FsmString* m_id = nullptr;
    ScriptString* m_inputKeyUsed = nullptr;
};

class TobbinAnimAction : public ScriptedAction
{
    SCRIPT_CLASS(TobbinAnimAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "TobbinAnimAction")
public:
    void OnEnter() override;
    void OnUpdate() override;

    float get_elapsedTime() const { return elapsedTime; }
    float get_totalTime() const { return totalTime; }

    StateWorks::StateKit::FsmString* m_animName = nullptr;
    StateWorks::StateKit::FsmBool* m_waitForAnimToFinish = nullptr;
    float elapsedTime = 0.0f;
    float totalTime = 0.0f;
};

class UncontrolledTobbinMovement : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(UncontrolledTobbinMovement, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "UncontrolledTobbinMovement")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_moveTobbinRight = nullptr;
};

class PlayEntireCharacterAnimation : public NpcAction
{
    SCRIPT_CLASS(PlayEntireCharacterAnimation, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "PlayEntireCharacterAnimation")
public:
    void OnEnter() override;
    void DoUpdate() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_clipNames = nullptr;
    // Stored with the data; nothing reads it.
    float speed = 1.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    float m_clipLength = 0.0f;
    float m_elapsedTime = 0.0f;
    ScriptString* m_clipName = nullptr;
};

class PlayEntireTobbinAnimation : public CharacterAction
{
    SCRIPT_CLASS(PlayEntireTobbinAnimation, CharacterAction, kGameAssemblyName, "Corvane.Speck",
                 "PlayEntireTobbinAnimation")
public:
    void OnEnter() override;
    void OnUpdate() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_clipNames = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    float m_clipLength = 0.0f;
    float m_elapsedTime = 0.0f;
    ScriptString* m_clipName = nullptr;
};

// The base of the two bone-collider damage actions: the handler is registered with the bone
// animation on the character's art from entry to exit.
class BoneTriggerNpcAction : public NpcAction
{
    SCRIPT_CLASS(BoneTriggerNpcAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "BoneTriggerNpcAction")
public:
    void OnEnter() override;
    void OnExit() override;
    virtual void HandleTrigger(ZiruvoZedez::ColliderTriggerEvent*) {}

    ZiruvoZedez::BoneAnimation* m_bAnim = nullptr;

private:
    ScriptObject* m_listener = nullptr;
};

class GetHurtByTobbinOnSMTrigger : public BoneTriggerNpcAction
{
    SCRIPT_CLASS(GetHurtByTobbinOnSMTrigger, BoneTriggerNpcAction, kGameAssemblyName, "Corvane.Speck",
                 "GetHurtByTobbinOnSMTrigger")
public:
    // A bone collider of exactly the tag touching the hero hurts the enemy by 1 ("getHit").
    void HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* e) override;

    StateWorks::StateKit::FsmString* m_hitboxTagName = nullptr;
};

class HurtTobbinOnSMTrigger : public BoneTriggerNpcAction
{
    SCRIPT_CLASS(HurtTobbinOnSMTrigger, BoneTriggerNpcAction, kGameAssemblyName, "Corvane.Speck", "HurtTobbinOnSMTrigger")
public:
    // A bone collider of the tag (any letter case) touching the hero's hit box hurts him by 1.
    void HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* e) override;

    StateWorks::StateKit::FsmString* m_colliderTagName = nullptr;
};
}
