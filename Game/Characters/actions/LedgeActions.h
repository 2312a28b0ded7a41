// The hero hanging from a ledge (LedgeGrabAction: drawn to a hanging position below the ledge's
// anchor, the hands bone's height below it, and waiting to climb, jump, let go or attack) and
// climbing onto it (LedgePullUpAction: a throw up and forward by a set displacement). A ledge of a
// weighted tile map is told the hero hangs on it while he does.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"

namespace Corvane::Speck
{
struct ILedgePlatform;

class LedgeGrabAction : public TobbinMovementAction
{
    SCRIPT_CLASS(LedgeGrabAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "LedgeGrabAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void PlayLedgeGrabAnimation();
    // Adds the hero's controller to the ledge platform (a weighted tile map) among the anchor's
    // parents (remembered), or takes it off the remembered one.
    void AnnounceToWeightedPlatforms(bool add);
    // How far the hands bone lies above the hero's position; 0 without the bone.
    float FindVerticalOffset();
    // The hero's x, the anchor's height less the offset.
    RevazErevav::Vector2 get_targetPosition();
    void ProcessInput();

    StateWorks::StateKit::FsmString* m_ledgeGrabClipName = nullptr;
    StateWorks::StateKit::FsmString* m_ledgeBoneName = nullptr;
    float m_verticalOffset = 0.0f;
    ILedgePlatform* m_weightedTilemap = nullptr;
};

class LedgePullUpAction : public TobbinMovementAction
{
    SCRIPT_CLASS(LedgePullUpAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "LedgePullUpAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void PlayLedgePullUpAnim();

    StateWorks::StateKit::FsmString* m_ledgePullUpClipName = nullptr;
    StateWorks::StateKit::FsmVector2* m_pullUpTargetDisplacement = nullptr;
    RevazErevav::Vector2 m_startPosition{};
};
}
