// The manager's passes as the player loop runs them: root motion applied, taken over by a
// script's OnAnimatorMove, the time scale, culling by renderers, animation events, a changed
// controller, and the recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/core/delayedcalls/DestroyObjectDelayed.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/animator/AnimatorManager.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Tests/Runtime/animator/AnimatorTestSupport.h"

namespace animator_test
{
// Counts the root-motion callbacks it hears.
class AnimatorMoveProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatorMoveProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimatorTests",
                 "AnimatorMoveProbe")
public:
    // Static, so tests can read the count without the script instance; SetUp puts it back to zero.
    static inline int s_Moves = 0;
    // An animator destroyed at the first callback.
    static inline InstanceID s_DestroyOnMove = 0;
    void OnAnimatorMove()
    {
        ++s_Moves;
        // The target is kept as an ID and looked up at the call, so the probe holds no pointer to
        // something that may be gone. The destruction is immediate: the animator disappears in the
        // middle of the manager's pass.
        if (::Object* doomed = FindObjectInMap(s_DestroyOnMove))
            DestroyObjectImmediate(doomed, true);
        // Cleared after the first callback, so later ones count and destroy nothing.
        s_DestroyOnMove = 0;
    }
};

// An animation event's receiver: logs its calls; Destroy takes its game object's Animator away.
class AnimatorEventProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatorEventProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimatorTests",
                 "AnimatorEventProbe")
public:
    static inline std::vector<std::string> s_Calls;
    void Hit() { s_Calls.push_back("Hit"); }
    void Destroy()
    {
        s_Calls.push_back("Destroy");
        // Goes from the script object to the engine's behaviour behind it, which is what knows the
        // game object.
        GameObject* gameObject = static_cast<::ScriptBehaviour*>(m_DarevRuntimeReferenceData.cachedPtr)->GetGameObject();
        // A delayed destruction, even with a delay of zero, lets the handler return and the
        // remaining events of the same step fire before the Animator goes.
        DestroyObjectDelayed(gameObject->QueryComponentDerivedFrom(Animator::kClassID), 0.0f);
    }
};

SCRIPT_MEMBERS(AnimatorMoveProbe)
{
    SCRIPT_METHOD(OnAnimatorMove);
}

SCRIPT_MEMBERS(AnimatorEventProbe)
{
    // Animation events name their function, so both receivers are listed here under the names the
    // tests pass to AddEvent.
    SCRIPT_METHOD(Hit);
    SCRIPT_METHOD(Destroy);
}

namespace
{
// A generic rig whose root-motion bone is "hip".
// The base layer's mask holds the hip: the layer moves the root.
const char* const kMotionController = R"({
  "parameters": [{"name": "Flag", "type": "bool"}],
  "layers": [{"name": "Base", "stateMachine": 0, "skeletonMask": [{"path": "hip", "weight": 1}]}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk",
                     "states": [{"name": "Walk", "loop": true, "motion": {"clip": "walk"}}]}]
})";

// Parents are given by index: hip hangs under Mover and leg under hip.
const char* const kMotionRig = R"({
  "nodes": [{"name": "Mover"}, {"name": "hip", "parent": 0}, {"name": "leg", "parent": 1}],
  "rootMotionBone": "hip"
})";

// Offers two clips, both called "walk": one moves the leg and no root, the other carries root
// motion. The tests mix them with controllers, run whole frames and then read the transforms or
// the state machine's memory.
class AnimatorPassTest : public AnimatorTest
{
protected:
    void SetUp() override
    {
        AnimatorTest::SetUp();
        AnimatorMoveProbe::s_Moves = 0;
        AnimatorMoveProbe::s_DestroyOnMove = 0;
        AnimatorEventProbe::s_Calls.clear();
    }

    AnimatorController& WalkOf(AnimationClip& clip) { return MakeController(WalkController(), {&clip}); }
    // The leg's local x rises by one unit a second, so within the first loop its x is the
    // animation time of the pose last written. Many tests below rely on that.
    AnimationClip& LegWalk() { return MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding()); }

    // hip's z and the clip's MotionT.z both go from 0 to 1 in a second; MotionQ stays identity.
    AnimationClip& ForwardWalk()
    {
        std::string muscles = "{";
        const char* names[] = {"MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x", "MotionQ.y", "MotionQ.z", "MotionQ.w"};
        // The first three streamed curves are the hip's position, so the muscle curves start at 3:
        // MotionT.x is 3, MotionT.z is 5 and MotionQ.w is 9.
        for (int i = 0; i < 7; ++i)
            muscles += std::string(i == 0 ? "\"" : ", \"") + names[i] + "\": " + std::to_string(3 + i);
        muscles += "}";
        // Ten curves in that order: the ramps at 2 and 5 are the hip's z and MotionT.z, and the
        // constant 1 at 9 is the w that makes the rotation an identity.
        AnimationClip& clip = MakeAnimatorClip(
            "walk", {Flat(0.0f), Flat(0.0f), Ramp(1.0f), Flat(0.0f), Flat(0.0f), Ramp(1.0f), Flat(0.0f), Flat(0.0f),
                     Flat(0.0f), Flat(1.0f)},
            R"([{"path": "hip", "attribute": "position"}])", muscles);
        return clip;
    }
};
}

TEST_F(AnimatorPassTest, RootMotionOfTheHipMovesTheMoverAndTheHipStays)
{
    AnimationClip& walk = ForwardWalk();
    Animator& animator = AddAnimator(&MakeController(kMotionController, {&walk}), &MakeAvatar(kMotionRig));
    ASSERT_TRUE(animator.PrepareForUpdate());
    EXPECT_TRUE(animator.HasRootMotion());

    RunFrames(0.5);
    // One unit a second over 0.5 seconds.
    EXPECT_NEAR(m_Mover->GetPosition().z, 0.5f, 1e-5f);
    // The hip's own ramp has to be taken out of the pose. If it stayed, the hip would travel
    // twice, once by itself and once with its parent.
    EXPECT_NEAR(m_HipTransform->GetLocalPosition().z, 0.0f, 1e-5f);
    // The delta covers the last frame of 0.1 seconds, not the whole run.
    EXPECT_NEAR(animator.GetDeltaPosition().z, 0.1f, 1e-5f);
}

TEST_F(AnimatorPassTest, AScriptThatTakesOnAnimatorMoveHearsEveryPrepassAndNothingMoves)
{
    ASSERT_NE(AddScript(MoverObject(), ScriptClassOf<AnimatorMoveProbe>()), nullptr);
    AnimationClip& walk = ForwardWalk();
    Animator& animator = AddAnimator(&MakeController(kMotionController, {&walk}), &MakeAvatar(kMotionRig));
    // Root motion is switched on, so the Mover standing still is owed to the script and not to the
    // setting.
    animator.SetApplyRootMotion(true);
    RunFrames(0.5);
    // 0.5 seconds at 0.1 a frame makes five callbacks.
    EXPECT_EQ(AnimatorMoveProbe::s_Moves, 5);
    // Compared exactly: the probe moves nothing, so even a tiny value would mean the animator
    // applied motion itself.
    EXPECT_EQ(m_Mover->GetPosition().z, 0.0f);
}

TEST_F(AnimatorPassTest, WithTimeScaleZeroOnlyUnscaledAnimatorsAdvance)
{
    GameObject& other = MakeGameObject("Other");
    AnimationClip& walk = LegWalk();
    AnimatorController& controller = WalkOf(walk);
    Animator& normal = AddAnimator(&controller);
    Animator& unscaled = AddAnimator(&controller, nullptr, true, &other);
    unscaled.SetUpdateMode(kAnimatorUpdateUnscaledTime);
    RunFrames(0.1);
    m_Time->SetTimeScale(0.0f);
    RunFrames(0.3);
    // Reads the time from the base layer's state machine, so the check does not depend on a pose
    // being written.
    auto stateTime = [](Animator& animator) {
        return animator.GetControllerMemory()->m_StateMachineMemory.Get()[0]->m_CurrentStatePreviousTime;
    };
    EXPECT_NEAR(stateTime(normal), 0.1f, 1e-5f);
    // Both animators take the first 0.1 seconds. With the time scale at zero the normal one stays
    // there, and the unscaled one adds 0.3 more.
    EXPECT_NEAR(stateTime(unscaled), 0.4f, 1e-5f);
    m_Time->SetTimeScale(1.0f);
}

TEST_F(AnimatorPassTest, AnimatePhysicsAnimatorsAreListedApartAndAdvanceByFixedSteps)
{
    AnimationClip& walk = LegWalk();
    std::string error;
    // Added by hand so that the update mode is in place before the controller arrives.
    auto* animator = static_cast<Animator*>(AddComponent(MoverObject(), Animator::kClassID, nullptr, &error));
    animator->SetUpdateMode(kAnimatorUpdateAnimatePhysics);
    animator->SetRuntimeAnimatorController(&WalkOf(walk));
    // -1 means the animator is not in that list. It must be in one of the two, or it would be
    // updated twice or not at all.
    EXPECT_EQ(animator->GetFrameListIndex(), -1);
    EXPECT_NE(animator->GetFixedListIndex(), -1);
    RunFrames(0.5);
    const float fixedStep = m_Time->GetFixedDeltaTime();
    const float stateTime = animator->GetControllerMemory()->m_StateMachineMemory.Get()[0]->m_CurrentStatePreviousTime;
    EXPECT_GT(stateTime, 0.0f);
    // A whole number of fixed steps, whatever the frames were.
    EXPECT_NEAR(std::fmod(stateTime + fixedStep * 0.5f, fixedStep), fixedStep * 0.5f, 1e-4f);
    // The leg's x equals the state's time, so the pose was written from the same fixed steps.
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, stateTime, 1e-4f);
}

TEST_F(AnimatorPassTest, CulledWithoutRenderersTheStateAdvancesButThePoseIsNeverWritten)
{
    AnimationClip& walk = LegWalk();
    Animator& animator = AddAnimator(&WalkOf(walk));
    animator.SetCullingMode(kAnimatorBasedOnRenderers);
    // Awakened again after the mode was set, so the culling state is worked out for the new mode.
    animator.AwakeFromLoad(kAwakeDefault);
    EXPECT_FALSE(animator.IsVisible());
    RunFrames(0.3);
    EXPECT_NEAR(animator.GetControllerMemory()->m_StateMachineMemory.Get()[0]->m_CurrentStatePreviousTime, 0.3f, 1e-5f);
    // The transform still has its initial value exactly, although the state has moved on by 0.3
    // seconds.
    EXPECT_EQ(m_LegTransform->GetLocalPosition().x, 0.0f);

    // A renderer added to it that comes into view poses it in that same frame.
    std::string error;
    auto* renderer = static_cast<Renderer*>(AddComponent(MoverObject(), MeshRenderer::kClassID, nullptr, &error));
    ASSERT_NE(renderer, nullptr) << error;
    // The new component joined the list by itself; the animator was not awakened again.
    EXPECT_EQ(animator.GetCullingRenderers().size(), 1u);
    // The pose is written inside this call: no frame is run between here and the check of the leg.
    renderer->RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    // Never evaluated before, it catches up with one more prepass.
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, 0.4f, 1e-4f);
    // The only renderer goes out of view, and the animator's visibility goes with it.
    renderer->RendererBecameInvisible();
    EXPECT_FALSE(animator.IsVisible());
}

// A destroyed culling renderer leaves the list; the one still in view keeps the animator visible.
TEST_F(AnimatorPassTest, DestroyingOneOfTwoCullingRenderersKeepsTheOtherInForce)
{
    AnimationClip& walk = LegWalk();
    Animator& animator = AddAnimator(&WalkOf(walk));
    animator.SetCullingMode(kAnimatorBasedOnRenderers);
    std::string error;
    auto* onMover = static_cast<Renderer*>(AddComponent(MoverObject(), MeshRenderer::kClassID, nullptr, &error));
    // Placed on a descendant, because the list takes in renderers of the objects below the
    // animator as well as its own.
    auto* onLeg = static_cast<Renderer*>(AddComponent(*m_LegTransform->GetGameObject(), MeshRenderer::kClassID, nullptr, &error));
    ASSERT_TRUE(onMover != nullptr && onLeg != nullptr) << error;
    // The list is gathered with both renderers already in place.
    animator.AwakeFromLoad(kAwakeDefault);
    ASSERT_EQ(animator.GetCullingRenderers().size(), 2u);
    onMover->RendererBecameVisible();
    onLeg->RendererBecameVisible();
    // Destroyed while it counts as visible, so its share of the visibility must go with it.
    // Otherwise the animator would stay visible after the other one leaves.
    DestroyObjectImmediate(onMover, true);
    EXPECT_EQ(animator.GetCullingRenderers(), std::vector<Renderer*>{onLeg});
    EXPECT_TRUE(animator.IsVisible());
    onLeg->RendererBecameInvisible();
    EXPECT_FALSE(animator.IsVisible());
}

TEST_F(AnimatorPassTest, AnEvaluationWithAZeroStepKeepsTheFirstEvaluationMark)
{
    AnimationClip& walk = LegWalk();
    Animator& animator = AddAnimator(&WalkOf(walk));
    animator.AwakeFromLoad(kAwakeDefault);
    // A reference to the live memory, so the checks below see the mark as the updates leave it.
    const dozidad::AvatarMemory& memory = *animator.GetRuntimeData().avatarMemory;
    ASSERT_TRUE(memory.m_FirstEval);
    // A step of zero evaluates without time passing and must not use up the first evaluation; the
    // step of 0.1 after it does.
    animator.UpdateImmediate(0.0f);
    EXPECT_TRUE(memory.m_FirstEval);
    animator.UpdateImmediate(0.1f);
    EXPECT_FALSE(memory.m_FirstEval);
}

TEST_F(AnimatorPassTest, AnEventReachesTheScriptsOncePerLoop)
{
    ASSERT_NE(AddScript(MoverObject(), ScriptClassOf<AnimatorEventProbe>()), nullptr);
    AnimationClip& walk = LegWalk();
    AddEvent(walk, 0.5f, "Hit");
    AddAnimator(&WalkOf(walk));
    // The clip lasts one second and loops, so 2.2 seconds pass the event at 0.5 and 1.5. The next
    // one, at 2.5, is not reached.
    RunFrames(2.2);
    EXPECT_EQ(AnimatorEventProbe::s_Calls, (std::vector<std::string>{"Hit", "Hit"}));
}

TEST_F(AnimatorPassTest, AHandlerThatDestroysItsAnimatorEndsThePassForIt)
{
    ASSERT_NE(AddScript(MoverObject(), ScriptClassOf<AnimatorEventProbe>()), nullptr);
    AnimationClip& walk = LegWalk();
    // Both events share a time and fire in the order they were added, so "Hit" comes after the
    // handler has asked for the destruction.
    AddEvent(walk, 0.25f, "Destroy");
    AddEvent(walk, 0.25f, "Hit");
    AddAnimator(&WalkOf(walk));
    // Long enough to pass 0.25 and 1.25. A second "Destroy" and "Hit" would show that the animator
    // had lived on into the next loop.
    RunFrames(1.5);
    // Events from the step that destroyed it still fire; none after.
    EXPECT_EQ(AnimatorEventProbe::s_Calls, (std::vector<std::string>{"Destroy", "Hit"}));
    EXPECT_EQ(MoverObject().QueryComponentDerivedFrom(Animator::kClassID), nullptr);
}

TEST_F(AnimatorPassTest, AnAnimatorACallbackDestroysIsSkippedByTheRestOfThePass)
{
    // The Mover's root motion callback runs first (registered first) and destroys the other's
    // animator before its root motion and its evaluation.
    ASSERT_NE(AddScript(MoverObject(), ScriptClassOf<AnimatorMoveProbe>()), nullptr);
    AnimationClip& walk = LegWalk();
    AnimatorController& controller = WalkOf(walk);
    AddAnimator(&controller);
    GameObject& other = MakeGameObject("Other");
    Animator& doomed = AddAnimator(&controller, nullptr, true, &other);
    // Set once the second animator exists, since its ID is needed, and before the first frame.
    AnimatorMoveProbe::s_DestroyOnMove = doomed.GetInstanceID();
    RunFrames(0.3);
    EXPECT_EQ(other.QueryComponentDerivedFrom(Animator::kClassID), nullptr);
    // One call in each of the three frames: the pass goes on for the first animator after the
    // other was destroyed in the middle of it.
    EXPECT_EQ(AnimatorMoveProbe::s_Moves, 3);
    // The destroyed animator must leave the manager's list too, or the next frame would reach a
    // dead object.
    EXPECT_EQ(GetAnimatorManager().GetFrameList().size(), 1u);
}

TEST_F(AnimatorPassTest, EveryAnimatorOfABatchIsEvaluatedOnceWithAndWithoutWorkers)
{
    // More animators than the workers take runs of, and not a multiple of them.
    constexpr int kCount = 37;
    AnimationClip& walk = LegWalk();
    AnimatorController& controller = WalkOf(walk);
    auto transformOf = [](GameObject& gameObject) { return static_cast<Transform*>(gameObject.GetTransformComponent()); };
    std::vector<Transform*> legs;
    // Builds a separate Other, hip and leg chain for each animator. The names hip and leg have to
    // match the path the clip binds, or the curves would find no transform.
    for (int i = 0; i < kCount; ++i)
    {
        GameObject& root = MakeGameObject("Other");
        GameObject& hip = MakeGameObject("hip");
        GameObject& leg = MakeGameObject("leg");
        transformOf(hip)->SetParent(transformOf(root));
        transformOf(leg)->SetParent(transformOf(hip));
        legs.push_back(transformOf(leg));
        AddAnimator(&controller, nullptr, true, &root);
    }
    // The program's scheduler is put back as it was found.
    const bool hadScheduler = GetJobScheduler() != nullptr;
    // Grows with the passes because the animators are not reset between them: 0.3 after the run
    // with workers, 0.6 after the one without. An animator that missed a run would fall behind the
    // expected value.
    float expected = 0.0f;
    for (const bool workers : {true, false})
    {
        if (workers)
            CreateJobScheduler();
        else
            DestroyJobScheduler();
        // Makes sure the pass really runs in the intended mode before its results count.
        ASSERT_EQ(GetJobScheduler() != nullptr, workers);
        RunFrames(0.3);
        expected += 0.3f;
        for (int i = 0; i < kCount; ++i)
            EXPECT_NEAR(legs[static_cast<size_t>(i)]->GetLocalPosition().x, expected, 1e-5f) << i << " " << workers;
    }
    // The last pass destroyed the scheduler, so there is nothing left to remove if none existed at
    // the start.
    if (hadScheduler)
        CreateJobScheduler();
}

TEST_F(AnimatorPassTest, AChangedControllerReleasesTheRuntimeDataAndTheNextFrameRebuildsIt)
{
    AnimationClip& walk = LegWalk();
    AnimatorController& controller = WalkOf(walk);
    Animator& animator = AddAnimator(&controller);
    RunFrames(0.2);
    ASSERT_TRUE(animator.HasControllerMemory());
    std::vector<int> kinds;
    // The listener is a plain function without captures, so the vector travels through the user
    // data pointer.
    auto listener = [](void* userData, Object*, int kind) { static_cast<std::vector<int>*>(userData)->push_back(kind); };
    animator.AddEvent(listener, &kinds);
    // Stands for an edit of the controller: its users hear the message at once, and the checks
    // below run before another frame.
    controller.NotifyUsers(kOnDidModifyAnimatorController);
    EXPECT_EQ(kinds, (std::vector<int>{kAnimatorEventRuntimeDataReleased}));
    EXPECT_FALSE(animator.HasControllerMemory());
    RunFrames(0.1);
    EXPECT_TRUE(animator.HasControllerMemory());
    // Removed with the same function and pointer it was added with. The vector is local, and a
    // release during teardown would otherwise write to it after it is gone.
    animator.RemoveEvent(listener, &kinds);
}

TEST_F(AnimatorPassTest, TheRecorderKeepsARingOfFramesAndPlaysThemBack)
{
    AnimationClip& walk = LegWalk();
    Animator& animator = AddAnimator(&WalkOf(walk));
    animator.SetRecorderFrameCapacity(3);
    animator.SetRecorderMode(kRecorderModeRecord);
    RunFrames(0.5);
    AvatarPlayback& playback = animator.GetAvatarPlayback();
    // Five frames were recorded at 0.0, 0.1, 0.2, 0.3 and 0.4. With room for three, the first two
    // were overwritten.
    ASSERT_EQ(playback.GetFrames().size(), 3u);
    // In a ring the oldest frame need not be at position 0, so it is found through the start
    // index.
    EXPECT_NEAR(playback.GetFrames()[playback.GetStartIndex()].time, 0.2f, 1e-5f);
    EXPECT_NEAR(playback.GetStopTime(), 0.4f, 1e-5f);

    animator.SetRecorderMode(kRecorderModePlayback);
    // Parameters are refused during playback, since the recorded frames decide the state.
    EXPECT_EQ(animator.SetBool(Hash("Flag"), true), kParameterRecorderPlayback);
    // Back to the frame recorded at 0.2 (after the third frame's evaluation), plus what is left.
    animator.SetPlaybackTime(0.25f);
    EXPECT_NEAR(animator.GetPlaybackRemainder(), 0.05f, 1e-5f);
    RunFrames(0.1);
    // The frame recorded at 0.2 holds the state after that frame's own step, so the leg stands at
    // 0.3. The remainder of 0.05 is added, not the frame's 0.1, which gives 0.35.
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, 0.35f, 1e-4f);
    EXPECT_NE(animator.GetRuntimeData().snapshotSize, 0u);

    // Without frame storage each recorded frame warns.
    animator.SetRecorderFrameCapacity(-1);
    animator.SetRecorderMode(kRecorderModeRecord);
    m_Console.Clear();
    RunFrames(0.2);
    // Two frames of 0.1 seconds, so two warnings.
    EXPECT_EQ(CountInConsole("Could not record Animator. Frame allocation has failed."), 2);
}

// A recorded frame stands in for the live memory alone: records released since are built again
// around it, and a frame recorded under a controller of another shape is refused, as is a time
// that is not finite.
TEST_F(AnimatorPassTest, PlaybackBuildsReleasedRecordsAndRefusesBadTimesAndFramesOfAnotherShape)
{
    AnimationClip& walk = LegWalk();
    AnimatorController& controller = WalkOf(walk);
    Animator& animator = AddAnimator(&controller);
    animator.SetRecorderFrameCapacity(3);
    animator.SetRecorderMode(kRecorderModeRecord);
    RunFrames(0.5);
    animator.SetRecorderMode(kRecorderModePlayback);

    // Releases the live memory while the recorded frames stay, so the next call has to build the
    // records before it can restore a frame.
    controller.NotifyUsers(kOnDidModifyAnimatorController);
    ASSERT_FALSE(animator.HasControllerMemory());
    animator.SetPlaybackTime(0.25f);
    EXPECT_NEAR(animator.GetPlaybackRemainder(), 0.05f, 1e-5f);
    // A time that is not finite would become a NaN delta time: it is refused, the one asked before kept.
    for (float time : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        animator.SetPlaybackTime(time);
    EXPECT_EQ(CountInConsole("is not finite and is ignored"), 2);
    EXPECT_NEAR(animator.GetPlaybackRemainder(), 0.05f, 1e-5f);
    // Compared exactly: the two refused times must leave the earlier 0.25 untouched.
    EXPECT_EQ(animator.GetPlaybackTime(), 0.25f);
    RunFrames(0.1);
    // The same result as with live memory: 0.3 from the recorded frame plus the remainder of 0.05.
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, 0.35f, 1e-4f);

    const char* const twoLayers = R"({
  "parameters": [{"name": "Speed", "type": "float"}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Top", "stateMachine": 1}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk", "states": [{"name": "Walk", "motion": {"clip": "walk"}}]},
                    {"name": "Top", "defaultState": "Walk", "states": [{"name": "Walk", "motion": {"clip": "walk"}}]}]
})";
    animator.SetRuntimeAnimatorController(&MakeController(twoLayers, {&walk}));
    // Builds the memory for the new controller, so there is a live two-layer memory that the old
    // frame could wrongly replace.
    RunFrames(0.1);
    ASSERT_EQ(animator.GetControllerMemory()->m_LayerCount, 2u);
    m_Console.Clear();
    animator.SetPlaybackTime(0.25f);
    EXPECT_EQ(CountInConsole("The Animator's recorded frame was made with another controller or avatar"), 1);
    // The refused request also clears the 0.05 left over from before, so the next frame does not
    // apply a remainder that belongs to no restored frame.
    EXPECT_EQ(animator.GetPlaybackRemainder(), 0.0f);
    EXPECT_EQ(animator.GetControllerMemory()->m_LayerCount, 2u) << "the live memory stays";
    // The animator must still run a frame after the refusal.
    RunFrames(0.1);
    EXPECT_TRUE(animator.HasControllerMemory());
}
}
