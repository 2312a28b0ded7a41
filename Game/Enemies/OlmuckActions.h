// The Olmuck, a slow walker with a platform on its back that carries whatever stands on it: it
// turns at walls and ledges, and at a counting contact with the hero in front of it (he is big, or
// not riding it); a second such contact in a row sends "tobbinOn". It is also a push block the hero
// can grab. Spiky enemies that can be stunned become pushable blocks while a state with
// SpikeyStunnablePushOn lasts.
//
// Holds OlmuckWalkAction, OnOlmuckPushedAction and SpikeyStunnablePushOn.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
class MovingPlatform;
class PushBlock;

class OlmuckWalkAction : public NpcAction
{
    SCRIPT_CLASS(OlmuckWalkAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "OlmuckWalkAction")
public:
    // friendlyCharacterControllers (20): the hero's body.
    static constexpr int32_t kHeroBodyMask = 1048576;
    // How far ahead the front probes look for him.
    static constexpr float kFrontReach = 0.2f;

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;
    void EarlyFixedUpdate();
    bool HitBoundary();
    bool TobbinIsOnTop();

    StateWorks::StateKit::FsmString* m_clipName = nullptr;

private:
    bool Skipped();
    void TurnAround();

    MovingPlatform* m_movingPlatform = nullptr;
    bool m_turnedAroundLastFrame = false;
    bool m_subscribed = false;
};

class OnOlmuckPushedAction : public NpcAction
{
    SCRIPT_CLASS(OnOlmuckPushedAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "OnOlmuckPushedAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmEvent* onOlmuckPushedEvent = nullptr;

private:
    PushBlock* pushBlock = nullptr;
};

class SpikeyStunnablePushOn : public NpcAction
{
    SCRIPT_CLASS(SpikeyStunnablePushOn, NpcAction, kGameAssemblyName, "Corvane.Speck", "SpikeyStunnablePushOn")
public:
    void OnEnter() override;
    void OnExit() override;

private:
    PushBlock* m_attachedBlock = nullptr;
    int32_t m_originalLayer = 0;
};
}
