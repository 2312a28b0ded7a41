// Small presentation actions of the enemies and bosses: the start and stop of a `Blink` flash, two
// that play a clip of a legacy animation, and one that makes a bone a platform the hero can ride.
//
// Holds BlinkAction, StopBlinkAction, PlayAnimationAction, PlayPrefabAnimationAction and
// SMAddMovingPlatformAction.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/Blink.h"

namespace RevazErevav
{
class Animation;
}

namespace Corvane::Speck
{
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
}
