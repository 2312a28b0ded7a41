// The enemies' clip, sound, wait and counter actions: a clip picked at random or a sequence on
// the enemy's art, a facade object played or stopped, waits for a clip's end, an animation
// trigger or a span of game time, a sound played when the enemy is on screen, and counting in a
// machine integer.
//
// Holds NpcPlayAnimation, PlaySequencedAnimationAction, PlayCvAnim, NpcWaitForAnimationEnd,
// NpcListenToAnimationUserTrigger, NpcPlaySoundIfOnScreen, IncrementIntValue, DecrementIntValue,
// NpcWaitAction and NpcIdleAction.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Kits/StateKit/FsmEvent.h"

namespace RevazErevav
{
class AudioClip;
}

namespace ZiruvoZedez
{
class BoneAnimation;
class UserTriggerEvent;
}

namespace Corvane::Speck
{
class CvAnim;

class NpcPlayAnimation : public NpcAction
{
    SCRIPT_CLASS(NpcPlayAnimation, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcPlayAnimation")
public:
    // One name at random; a clip already playing is left as it is.
    void OnEnter() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_clipName = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    float speed = 1.0f;
};

class PlaySequencedAnimationAction : public NpcAction
{
    SCRIPT_CLASS(PlaySequencedAnimationAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "PlaySequencedAnimationAction")
public:
    void OnEnter() override;
    // The next clip once the art stops; ends after the last.
    void DoUpdate() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_clipNames = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    int32_t currentAnimationIndex = 0;
};

class PlayCvAnim : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayCvAnim, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck", "PlayCvAnim")
public:
    void OnEnter() override;
    void OnExit() override;
    // Plays or stops the facade.
    void Exec();

    CvAnim* animation = nullptr;
    bool play = true;
    bool executeOnExit = false;
};

class NpcWaitForAnimationEnd : public NpcAction
{
    SCRIPT_CLASS(NpcWaitForAnimationEnd, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcWaitForAnimationEnd")
public:
    void DoUpdate() override;

    StateWorks::StateKit::FsmEvent* finishEvent = nullptr;
    ZiruvoZedez::BoneAnimation* npcBoneAnimation = nullptr;
};

class NpcListenToAnimationUserTrigger : public NpcAction
{
    SCRIPT_CLASS(NpcListenToAnimationUserTrigger, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "NpcListenToAnimationUserTrigger")
public:
    // Registers with the art's bone animation (or the first among the enemy's children).
    void OnEnter() override;
    void OnExit() override;
    void HandleUserTrigger(ZiruvoZedez::UserTriggerEvent* triggerEvent);

    ScriptString* eventTag = nullptr;
    StateWorks::StateKit::FsmEvent* onTriggerEvent = nullptr;
    ZiruvoZedez::BoneAnimation* npcBoneAnimation = nullptr;

private:
    ScriptObject* m_listener = nullptr;
};

class NpcPlaySoundIfOnScreen : public NpcAction
{
    SCRIPT_CLASS(NpcPlaySoundIfOnScreen, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai",
                 "NpcPlaySoundIfOnScreen")
public:
    // Waits for the camera and the physics controller, then plays once if on screen and finishes.
    void DoUpdate() override;

    RevazErevav::AudioClip* m_clipToPlay = nullptr;
};

class IncrementIntValue : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(IncrementIntValue, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "IncrementIntValue")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmInt* intVariable = nullptr;
};

class DecrementIntValue : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DecrementIntValue, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "DecrementIntValue")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmInt* intVariable = nullptr;
};
}

// A wait on the game clock that skips the pause; with preserveTimeUntilCompleted the time of
// earlier visits counts until one wait completes.
class NpcWaitAction : public Corvane::Speck::NpcAction
{
    SCRIPT_CLASS(NpcWaitAction, Corvane::Speck::NpcAction, kGameAssemblyName, "", "NpcWaitAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    float get_elapsedTime() const { return m_elapsedTime; }

    StateWorks::StateKit::FsmFloat* m_waitSeconds = nullptr;
    StateWorks::StateKit::FsmEvent* m_finishedEvent = nullptr;
    bool preserveTimeUntilCompleted = false;

private:
    void EndWait();
    float m_elapsedTime = 0.0f;
};

// A component idle enemies carry; its start and frames do nothing.
class NpcIdleAction : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NpcIdleAction, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "NpcIdleAction")
};
