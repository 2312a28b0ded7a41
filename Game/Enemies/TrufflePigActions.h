// The truffle pig: calm, it idles and takes short walks with its combat object off; once it
// notices the hero (within 5 units, in sight) or is hit, it is aggravated for good ("isAggrod"):
// the combat object comes on, it walks 2.5 times faster, turns to a hero behind it and tells its
// machine when he is right in front ("nearTobbin") or a wall stops its charge ("attackWall").
//
// Holds TrufflePigAction, TrufflePigIdleAction (with its Completion), TrufflePigWalkAction,
// TrufflePigTurnAction, TrufflePigAttackAction and TrufflePigGetHitAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// The shared moods and helpers of the pig's actions.
class TrufflePigAction : public NpcAction
{
    SCRIPT_CLASS(TrufflePigAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "TrufflePigAction")
public:
    static constexpr float kNoticeSquaredDistance = 25.0f;
    static constexpr float kAngrySpeedFactor = 2.5f;

    bool get_isAggrod();
    // Within 5 units and in sight.
    bool NoticesTobbin();
    // "isAggrod", the combat object on, then "aggro".
    void BecomeAggravated();
    void SetCombatActive(bool active);
    // The art's parent mirrored to the facing.
    void FlipArt();
    // Plays the machine string's clip and gives its length.
    float PlayClip(StateWorks::StateKit::FsmString* clip);
};

class TrufflePigIdleAction : public TrufflePigAction
{
    SCRIPT_CLASS(TrufflePigIdleAction, TrufflePigAction, kGameAssemblyName, "Corvane.Speck", "TrufflePigIdleAction")
public:
    enum class Completion : int32_t
    {
        IdleNormal,
        IdleAngry,
        IdleAngryFlavor,
    };

    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* idleNormalClipName = nullptr;
    StateWorks::StateKit::FsmString* idleAngryClipName = nullptr;
    StateWorks::StateKit::FsmString* idleAngryFlavorClipName = nullptr;

private:
    void OnIdleAngryClipCompleted();
    void OnIdleAngryFlavorClipCompleted();

    int32_t m_idleAngryFlavorInterval = 0;
    Completion animationCompletedCallback = Completion::IdleNormal;
    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
};

class TrufflePigWalkAction : public TrufflePigAction
{
    SCRIPT_CLASS(TrufflePigWalkAction, TrufflePigAction, kGameAssemblyName, "Corvane.Speck", "TrufflePigWalkAction")
public:
    static constexpr float kNormalWalkDuration = 2.0f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;

    StateWorks::StateKit::FsmString* normalWalkClipName = nullptr;
    StateWorks::StateKit::FsmString* angryWalkClipName = nullptr;

private:
    void Move();
    StateWorks::StateKit::FsmString* MoodClip();

    float m_speed = 0.0f;
    RevazErevav::Vector3 m_movementDirection;
    float m_totalNormalWalkDuration = 0.0f;
    float m_elapsedWalkDuration = 0.0f;
};

class TrufflePigTurnAction : public TrufflePigAction
{
    SCRIPT_CLASS(TrufflePigTurnAction, TrufflePigAction, kGameAssemblyName, "Corvane.Speck", "TrufflePigTurnAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;

    StateWorks::StateKit::FsmString* turnClipName = nullptr;

private:
    void OnTurnCompleted();

    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
};

class TrufflePigAttackAction : public TrufflePigAction
{
    SCRIPT_CLASS(TrufflePigAttackAction, TrufflePigAction, kGameAssemblyName, "Corvane.Speck", "TrufflePigAttackAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* attackClipNames = nullptr;

private:
    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
};

class TrufflePigGetHitAction : public TrufflePigAction
{
    SCRIPT_CLASS(TrufflePigGetHitAction, TrufflePigAction, kGameAssemblyName, "Corvane.Speck", "TrufflePigGetHitAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* getHitClipName = nullptr;

private:
    void OnGetHitCompleted();

    float m_totalTime = 0.0f;
    float m_elapsedTime = 0.0f;
    bool m_waiting = false;
};
}
