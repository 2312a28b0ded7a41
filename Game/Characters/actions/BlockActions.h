// The hero and push blocks: GrabBlockAction takes hold of the block in front and decides between
// pushing and pulling; PushBlockAction walks the hero and the block forward together while they
// overlap; PullBlockAction walks the hero backwards with the block, which keeps clear of the hero's
// box. The block held is one for the whole game (class-wide).
//
// Holds BasePushBlockAction, GrabBlockAction, PushBlockAction and PullBlockAction.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"
#include "Game/DoodadBase/Doodad.h"

namespace Corvane::Speck
{
struct IPushBlock;

class BasePushBlockAction : public TobbinMovementAction
{
    SCRIPT_CLASS(BasePushBlockAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "BasePushBlockAction")
public:
    static IPushBlock* get_grabbedBlock();
    static void set_grabbedBlock(IPushBlock* value);
    bool get_tobbinCanMoveBlock() { return HasAbility("push"); }
    // The block and the hero's box overlap vertically.
    bool Touching(IPushBlock* block);

    // The grabbed block as a placed object.
    static inline RevazErevav::ObjectRef<Doodad> m_grabbedBlock;
};

class GrabBlockAction : public BasePushBlockAction
{
    SCRIPT_CLASS(GrabBlockAction, BasePushBlockAction, kGameAssemblyName, "Corvane.Speck", "GrabBlockAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    void PlayGrabAnim();
    // Towards the facing, or both directions held.
    bool get_pushing();
    bool get_pulling();

    StateWorks::StateKit::FsmString* m_grabAnimClipName = nullptr;
};

class PushBlockAction : public BasePushBlockAction
{
    SCRIPT_CLASS(PushBlockAction, BasePushBlockAction, kGameAssemblyName, "Corvane.Speck", "PushBlockAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_pushAnimClipName = nullptr;
};

class PullBlockAction : public BasePushBlockAction
{
    SCRIPT_CLASS(PullBlockAction, BasePushBlockAction, kGameAssemblyName, "Corvane.Speck", "PullBlockAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    void PlayPullAnim();
    // The gap kept on each side between the hero's box and the dragged block.
    static constexpr float kPullGap = 0.001f;

    // In the early fixed step: a block lagging into the hero's box is put back clear of it.
    void KeepAwayFromTobbin();

    StateWorks::StateKit::FsmString* m_pullAnimClipName = nullptr;

private:
    bool m_keepingAway = false;
};
}
