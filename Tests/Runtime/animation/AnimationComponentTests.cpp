// The Animation component through the player loop: playing a clip onto a bone, cross-fades and
// layers, queues and their clones, ranged clip copies, culling, safety under callbacks and
// removals, and the network records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/modules/IAnimationStateNetworkProvider.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"

using namespace AnimationTests;

namespace
{
// An absolute tolerance for values read at a known time. Checks that depend on fade weights or on
// a state's accumulated frame time use the looser 1e-3.
constexpr float kNear = 1e-4f;

// The test clips' keys have zero slopes: their segment eases in and out.
float Eased(float u)
{
    // With zero slopes at both ends the curve reduces to this cubic: u = 0.5 gives 0.75 - 0.25 =
    // 0.5, but u = 0.3 gives only 0.27 - 0.054 = 0.216. A straight line is therefore the wrong
    // expectation anywhere but at the ends and the middle.
    return 3.0f * u * u - 2.0f * u * u * u;
}
}

TEST_F(AnimationTest, PlayingAClipMovesTheBoneAlongItsCurve)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    AnimationClip& walk = MakeLegClip("walk");
    animation.AddClip(&walk, "walk");
    ASSERT_TRUE(animation.Play("walk", kPlayModeStopSameLayer));
    RunFrames(0.5);
    // Halfway through the one second the easing is exactly 0.5, so a curve from 0 to 10 gives 5.
    EXPECT_NEAR(Leg().GetLocalPosition().x, 5.0f, kNear);
    // Only the transform at the end of the path counts as affected. The hip is walked through to
    // reach the leg, but it has no curve of its own.
    EXPECT_EQ(animation.GetAffectedTransforms(), std::vector<Transform*>{&Leg()});
    EXPECT_EQ(animation.GetTransformChannelMask(), 1u);

    // Playing again keeps the time; the end of a clip with the default wrap mode stops it there.
    animation.Play("walk", kPlayModeStopSameLayer);
    // The two runs add up to 1.1 s, past the clip's end at 1 s. Had the second Play restarted the
    // clip, the state would be at 0.6 s and still playing, so the next check also proves that the
    // time was kept.
    RunFrames(0.6);
    EXPECT_FALSE(animation.IsPlaying("walk"));
    EXPECT_NEAR(Leg().GetLocalPosition().x, 10.0f, kNear) << "the last-frame sample lands on the end";
}

TEST_F(AnimationTest, UnknownNamesLogAndPlayNothing)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("walk"), "walk");
    animation.CrossFade("x", 0.2f, kPlayModeStopSameLayer);
    // A failed PlayQueued hands back null, so a caller that wants the clone must check the result
    // before using it.
    EXPECT_EQ(animation.PlayQueued("x", kQueueModeCompleteOthers, kPlayModeStopSameLayer), nullptr);
    // CrossFade and PlayQueued log the same text, one message each, which makes two.
    EXPECT_EQ(CountInConsole("The animation state x could not be played because it couldn't be found!\nPlease attach "
                             "an animation clip with the name 'x' or call this function only for existing animations."),
              2);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.GetState("x"), nullptr);
}

TEST_F(AnimationTest, CrossFadeSharesTheWeightHalfwayThroughTheFade)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("walk", "hip/leg", 10.0f), "walk");
    animation.AddClip(&MakeLegClip("run", "hip/leg", 20.0f), "run");
    // Looping rules out the clip's end as a reason for a state to stop, so when walk is found
    // disabled below, the fade alone accounts for it.
    animation.SetWrapMode(kWrapModeLoop);
    animation.Play("walk", 0);
    RunFrames(0.2);
    animation.CrossFade("run", 0.2f, kPlayModeStopSameLayer);
    // 0.1 s is half of the 0.2 s fade, so walk has come down from 1 to 0.5 while run has climbed
    // from 0 to 0.5. The leg is then at 0.5 * 10 * 0.216 + 0.5 * 20 * 0.028 = 1.36.
    RunFrames(0.1);
    AnimationState* walk = animation.GetState("walk");
    AnimationState* run = animation.GetState("run");
    EXPECT_NEAR(walk->GetWeight(), 0.5f, 1e-3f);
    EXPECT_NEAR(run->GetWeight(), 0.5f, 1e-3f);
    // Equal weights blend the two curves evenly: walk at 0.3 s, run at 0.1 s.
    EXPECT_NEAR(Leg().GetLocalPosition().x, 0.5f * 10.0f * Eased(0.3f) + 0.5f * 20.0f * Eased(0.1f), 1e-3f);
    // This brings the fade's clock to 0.3 s, beyond its 0.2 s, while walk itself is only at 0.5 s
    // of its clip.
    RunFrames(0.2);
    EXPECT_FALSE(walk->GetEnabled()) << "the faded-out state stops at the end of its fade";
    EXPECT_NEAR(run->GetWeight(), 1.0f, kNear);
}

TEST_F(AnimationTest, AHigherLayerTakesWhatItAsksForAndLowerLayersShareTheRest)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("base", "hip/leg", 10.0f), "base");
    animation.AddClip(&MakeLegClip("over", "hip/leg", 20.0f), "over");
    AnimationState* base = animation.GetState("base");
    AnimationState* over = animation.GetState("over");
    // The layer has to change before the Play calls. Playing a state stops the others of its own
    // layer, and base must stay enabled to supply the lower share.
    over->SetLayer(1);
    animation.Play("base", 0);
    animation.Play("over", 0);
    over->SetWeight(0.25f);
    // Setting the times by hand and calling Sample poses the bones without advancing any clock. At
    // 0.5 s base alone would give 5 and over alone 10.
    base->SetTime(0.5f);
    over->SetTime(0.5f);
    animation.Sample();
    // 0.25 of 10 from the upper layer and 0.75 of 5 from the lower one.
    EXPECT_NEAR(Leg().GetLocalPosition().x, 0.25f * 10.0f + 0.75f * 5.0f, kNear);

    over->SetWeight(1.0f);
    animation.Sample();
    EXPECT_NEAR(Leg().GetLocalPosition().x, 10.0f, kNear) << "a full upper layer leaves nothing below";

    // A state of the lower layer that moves only the hip sorts between the two ("other" before
    // "base"): the leg's groups are still one per layer, so the upper layer keeps all of the leg
    // (grouping by the state just before in the sorted list would give base half: 7.5).
    animation.AddClip(&MakeLegClip("other", "hip", 4.0f), "other");
    // The state is switched on through its setters because Play would stop base, which shares its
    // layer, and the case needs both enabled at once.
    AnimationState* other = animation.GetState("other");
    other->SetEnabled(true);
    other->SetWeight(1.0f);
    other->SetTime(0.5f);
    animation.Sample();
    EXPECT_NEAR(Leg().GetLocalPosition().x, 10.0f, kNear);
    // The hip's curve ends at 4 and is half done at 0.5 s. No upper state animates the hip, so the
    // full weight of over on the leg takes nothing away here.
    EXPECT_NEAR(Hip().GetLocalPosition().x, 2.0f, kNear) << "the hip is the lower layer's alone";
}

TEST_F(AnimationTest, ASyncedLayerRunsItsStatesAtOneNormalizedPaceAndLeavesAPoseClipOut)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("walk"), "walk");
    AnimationClip& run = MakeClip("run");
    // Run lasts two seconds against walk's one, so a shared normalized pace shows up as two
    // different speeds.
    const AnimationCurve<float> runCurve = MakeCurve({{0.0f, 0.0f}, {2.0f, 10.0f}});
    run.SetCurve("hip/leg", 4, 0, "localPosition.x", &runCurve);
    animation.AddClip(&run, "run");
    // One key: a pose whose range ends where it starts.
    AnimationClip& pose = MakeClip("pose");
    const AnimationCurve<float> poseCurve = MakeCurve({{0.0f, 3.0f}});
    pose.SetCurve("hip", 4, 0, "localPosition.x", &poseCurve);
    animation.AddClip(&pose, "pose");
    animation.SetWrapMode(kWrapModeLoop);
    // The layer is synced before any state in it is started, so all of the frames below run at the
    // common pace.
    animation.SyncLayer(0);
    animation.Blend("walk", 0.5f, 0.0f);
    animation.Blend("run", 0.5f, 0.0f);
    // The pose gets the largest weight on purpose. If it took part in the average, its zero length
    // would put a division by zero into the pace of the whole layer.
    animation.Blend("pose", 1.0f, 0.0f);
    RunFrames(0.4);

    // Half of 1/1 and half of 1/2 a second: both go 0.75 of their length a second.
    AnimationState* walk = animation.GetState("walk");
    AnimationState* runState = animation.GetState("run");
    // The common pace is 0.5 * 1 + 0.5 * 0.5 = 0.75 lengths a second. Multiplied by each length
    // this is a speed of 0.75 for walk and 1.5 for run.
    EXPECT_NEAR(walk->GetEffectiveSpeed(), 0.75f, kNear);
    EXPECT_NEAR(runState->GetEffectiveSpeed(), 1.5f, kNear);
    // After 0.4 s walk is near 0.3 s and run near 0.6 s, the same fraction of their lengths. The
    // check that follows keeps this from passing with both times stuck at zero.
    EXPECT_NEAR(walk->GetTime() * 2.0f, runState->GetTime(), kNear);
    EXPECT_GT(walk->GetTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(Leg().GetLocalPosition().x));
    EXPECT_NEAR(animation.GetState("pose")->GetTime(), 0.4f, kNear) << "the pose keeps its own time";
}

TEST_F(AnimationTest, OppositeQuaternionSamplesBlendToTheSameRotation)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    // The sine and cosine of 45 degrees, so the quaternion built from it turns 90 degrees about y.
    const float s = std::sqrt(0.5f);
    const auto rotationClip = [&](const char* name, float sign) -> AnimationClip& {
        AnimationClip& clip = MakeClip(name);
        const float values[4] = {0.0f, sign * s, 0.0f, sign * s};
        const char* attributes[4] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
        for (int k = 0; k < 4; ++k)
        {
            // Two equal keys hold the value constant while giving the clip a length, so the moment
            // of sampling has no effect on the result.
            const AnimationCurve<float> curve = MakeCurve({{0.0f, values[k]}, {1.0f, values[k]}});
            clip.SetCurve("hip", 4, 0, attributes[k], &curve);
        }
        return clip;
    };
    animation.AddClip(&rotationClip("q", 1.0f), "q");
    animation.AddClip(&rotationClip("minus q", -1.0f), "minus q");
    animation.Play("q", 0);
    // Blend adds the second state and leaves the first one running, where another Play would have
    // stopped it. With equal weights a plain sum of q and -q is zero and has no direction left, so
    // one of them must be negated before they are added.
    animation.Blend("minus q", 1.0f, 0.0f);
    RunFrames(0.1);
    const Quaternionf rotation = Hip().GetLocalRotation();
    // Either sign of the whole quaternion is a correct answer, hence the absolute values. The
    // product of y and w, about 0.5, is the same for both signs and would be negative for a turn
    // of -90 degrees.
    EXPECT_NEAR(std::fabs(rotation.y), s, kNear);
    EXPECT_NEAR(std::fabs(rotation.w), s, kNear);
    EXPECT_GT(rotation.y * rotation.w, 0.0f);
}

TEST_F(AnimationTest, AnAdditiveStateAddsItsChangeFromTheFirstKeyAtMostAtFullWeight)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("base", "hip/leg", 10.0f), "base");
    AnimationClip& offset = MakeClip("offset");
    // The keys start far from zero so that a mistake is obvious: adding the sampled value itself
    // would put the leg beyond 100, while the change since the first key is at most 4.
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 100.0f}, {1.0f, 104.0f}});
    offset.SetCurve("hip/leg", 4, 0, "localPosition.x", &curve);
    animation.AddClip(&offset, "offset");
    AnimationState* additive = animation.GetState("offset");
    additive->SetBlendMode(kAnimationBlendModeAdditive);
    animation.Play("base", 0);
    // Unlimited, a weight of 2 would add 2 * 4 * 0.5 = 4 and give 9. Held to 1 it adds 2 and gives
    // 7.
    animation.Blend("offset", 2.0f, 0.0f);
    RunFrames(0.5);
    EXPECT_NEAR(Leg().GetLocalPosition().x, 5.0f + 4.0f * Eased(0.5f), 1e-3f) << "weight 2 counts as 1";
}

TEST_F(AnimationTest, AnAdditiveRotationTurnsTheBlendedRotationByItsChangeFromTheFirstKey)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    // Rotations about y as curves of x, y, z, w: the base holds 30 degrees, the additive clip
    // turns from 10 to 100 degrees, so at full weight it adds 90.
    const auto aboutY = [](float degrees) {
        // A quaternion stores half the angle, so degrees go to radians with pi / 360 rather than
        // pi / 180.
        const float half = degrees * 3.14159265f / 360.0f;
        return Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half));
    };
    const auto rotationClip = [&](const char* name, float from, float to) -> AnimationClip& {
        AnimationClip& clip = MakeClip(name);
        const char* attributes[4] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
        for (int k = 0; k < 4; ++k)
        {
            // Each component eases on its own, so between the keys the four values need not form a
            // unit quaternion. The test samples at 0 and 1 s only, where they are exactly the
            // keys.
            const AnimationCurve<float> curve = MakeCurve({{0.0f, aboutY(from)[k]}, {1.0f, aboutY(to)[k]}});
            clip.SetCurve("hip", 4, 0, attributes[k], &curve);
        }
        return clip;
    };
    animation.AddClip(&rotationClip("base", 30.0f, 30.0f), "base");
    animation.AddClip(&rotationClip("turn", 10.0f, 100.0f), "turn");
    AnimationState* turn = animation.GetState("turn");
    turn->SetBlendMode(kAnimationBlendModeAdditive);
    animation.Play("base", 0);
    // Enabled by hand, because playing turn would stop base in the same layer.
    turn->SetEnabled(true);
    turn->SetWeight(1.0f);
    turn->SetTime(1.0f);
    animation.Sample();
    // 30 + (100 - 10) = 120 degrees. Adding the sampled rotation without taking off the first key
    // would give 130. The comparison is made component by component, so the sign of the quaternion
    // has to match as well.
    const Quaternionf expected = aboutY(120.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(Hip().GetLocalRotation()[k], expected[k], 1e-4f) << "component " << k;

    // At the first key the additive state adds nothing.
    turn->SetTime(0.0f);
    animation.Sample();
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(Hip().GetLocalRotation()[k], aboutY(30.0f)[k], 1e-4f) << "component " << k;
}

TEST_F(AnimationTest, EveryBoneWithTheSameCurvesGetsTheSameRotationBitForBit)
{
    // Nine bones under the root, each blended from two rotation clips with an additive one on
    // top; the additive clip's curve of bone 3 has a single key, so bone 3 takes the blend alone.
    GameObject& root = MakeHierarchy();
    // The order of this list matches the numbers in the bone names and in the clip paths, so an
    // index names the same bone everywhere below.
    std::vector<Transform*> bones;
    for (int bone = 0; bone < 9; ++bone)
    {
        GameObject& child = MakeGameObject(("bone" + std::to_string(bone)).c_str());
        bones.push_back(static_cast<Transform*>(child.GetTransformComponent()));
        bones.back()->SetParent(static_cast<Transform*>(root.GetTransformComponent()));
    }
    const auto about = [](const Vector3f& axis, float degrees) {
        const float half = degrees * 3.14159265f / 360.0f;
        return Quaternionf(axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half),
                           std::cos(half));
    };
    const auto rotationClip = [&](const char* name, const Vector3f& axis, float from, float to,
                                  int singleKeyBone) -> AnimationClip& {
        AnimationClip& clip = MakeClip(name);
        const char* attributes[4] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
        for (int bone = 0; bone < 9; ++bone)
            for (int k = 0; k < 4; ++k)
            {
                // Bone 3 of the additive clip gets only its starting key, so it has no change from
                // the first key to add. Clips that pass -1 match no bone and give all nine the
                // full pair of keys.
                const AnimationCurve<float> curve =
                    bone == singleKeyBone ? MakeCurve({{0.0f, about(axis, from)[k]}})
                                          : MakeCurve({{0.0f, about(axis, from)[k]}, {1.0f, about(axis, to)[k]}});
                clip.SetCurve("bone" + std::to_string(bone), 4, 0, attributes[k], &curve);
            }
        return clip;
    };
    Animation& animation = AddAnimation(root);
    animation.AddClip(&rotationClip("turn", Vector3f(0.0f, 1.0f, 0.0f), 20.0f, 60.0f, -1), "turn");
    animation.AddClip(&rotationClip("nod", Vector3f(1.0f, 0.0f, 0.0f), -10.0f, 50.0f, -1), "nod");
    animation.AddClip(&rotationClip("tilt", Vector3f(0.0f, 0.0f, 1.0f), 5.0f, 35.0f, 3), "tilt");
    const struct
    {
        const char* name;
        float weight;
        // The two blended weights, 0.7 and 0.3, fill the layer exactly. The unequal weights and
        // times make the arithmetic inexact, so a different order of operations for some bones is
        // likely to show in the last bits.
        float time;
    } states[] = {{"turn", 0.7f, 0.4f}, {"nod", 0.3f, 0.8f}, {"tilt", 0.6f, 0.5f}};
    for (const auto& state : states)
    {
        AnimationState* playing = animation.GetState(state.name);
        // All three states share a layer, so they are enabled directly. Starting them one after
        // another with Play would leave only the last one running.
        playing->SetEnabled(true);
        playing->SetWeight(state.weight);
        playing->SetTime(state.time);
    }
    animation.GetState("tilt")->SetBlendMode(kAnimationBlendModeAdditive);
    animation.Sample();

    const Quaternionf first = bones[0]->GetLocalRotation();
    for (int bone = 1; bone < 9; ++bone)
    {
        // Bone 3 lacks the additive part and is meant to differ, so it is used further down as the
        // reference without tilt.
        if (bone == 3)
            continue;
        const Quaternionf rotation = bones[bone]->GetLocalRotation();
        // Exact equality is intended. A tolerance would hide bones that are computed along a path
        // with different rounding.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(rotation[k], first[k]) << "bone " << bone << " component " << k;
    }
    // The blend alone leaves out the additive tilt about z; with it the rotation is unit length
    // and turned further about z.
    const Quaternionf blendOnly = bones[3]->GetLocalRotation();
    // Easing components separately and then averaging two rotations both shorten a quaternion, so
    // a length of 1 means the result was normalized afterwards.
    EXPECT_NEAR(Dot(first, first), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(blendOnly, blendOnly), 1.0f, 1e-5f);
    // The conjugate undoes the blend, which leaves only what the additive state contributed. At
    // half its curve tilt has turned about 15 degrees from its first key, and a weight of 0.6
    // makes that about 9, so z is near sin(4.5 degrees) = 0.078, above the 0.05 asked for.
    const Quaternionf tilt = Conjugate(blendOnly) * first;
    EXPECT_NEAR(std::fabs(tilt.x), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(tilt.y), 0.0f, 1e-4f);
    EXPECT_GT(std::fabs(tilt.z), 0.05f);
}

TEST_F(AnimationTest, TheBlendFollowsTheStatesThatTakePartAndTheirClipsFromSampleToSample)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    AnimationClip& walk = MakeLegClip("walk");
    animation.AddClip(&walk, "walk");
    animation.AddClip(&MakeLegClip("lift", "hip", 6.0f), "lift");
    AnimationClip& offset = MakeClip("offset");
    const AnimationCurve<float> offsetCurve = MakeCurve({{0.0f, 100.0f}, {1.0f, 104.0f}});
    offset.SetCurve("hip/leg", 4, 0, "localPosition.x", &offsetCurve);
    animation.AddClip(&offset, "offset");
    AnimationState* additive = animation.GetState("offset");
    additive->SetBlendMode(kAnimationBlendModeAdditive);
    animation.Play("walk", 0);
    // Both states are put at the same time and full weight, so the expected value is simple: walk
    // gives 5 and the offset adds 4 * 0.5 = 2.
    for (const char* name : {"walk", "offset"})
    {
        animation.GetState(name)->SetEnabled(true);
        animation.GetState(name)->SetWeight(1.0f);
        animation.GetState(name)->SetTime(0.5f);
    }
    animation.Sample();
    EXPECT_NEAR(Leg().GetLocalPosition().x, 5.0f + 2.0f, kNear);

    // Only the enabled flag changes between the two samples. If anything worked out for the
    // earlier sample were reused unchecked, the leg would stay at 7.
    additive->SetEnabled(false);
    animation.Sample();
    EXPECT_NEAR(Leg().GetLocalPosition().x, 5.0f, kNear) << "a disabled additive state adds nothing";

    // Another state joins the blend: the leg keeps walk's value, the hip takes lift's.
    AnimationState* lift = animation.GetState("lift");
    lift->SetEnabled(true);
    lift->SetWeight(1.0f);
    lift->SetTime(0.5f);
    animation.Sample();
    EXPECT_NEAR(Leg().GetLocalPosition().x, 5.0f, kNear);
    EXPECT_NEAR(Hip().GetLocalPosition().x, 3.0f, kNear);

    // A new curve on a playing clip is sampled from the next sample on.
    const AnimationCurve<float> longer = MakeCurve({{0.0f, 0.0f}, {1.0f, 20.0f}});
    // The same path and attribute replace the existing curve. The clip is neither added nor played
    // again, and at 0.5 s the leg must go from 5 to 20 * 0.5 = 10.
    walk.SetCurve("hip/leg", 4, 0, "localPosition.x", &longer);
    animation.Sample();
    EXPECT_NEAR(Leg().GetLocalPosition().x, 10.0f, kNear);
}

TEST_F(AnimationTest, APhysicsAnimatedComponentAdvancesInTheFixedSteps)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    // The flag is set before Play, so the component enters the fixed list straight away.
    animation.SetAnimatePhysics(true);
    animation.AddClip(&MakeLegClip("walk"), "walk");
    animation.SetWrapMode(kWrapModeLoop);
    animation.Play("walk", 0);
    ASSERT_TRUE(animation.GetUpdateNode().IsInList());
    const AnimationUpdateLists& lists = *GetAnimationUpdateLists();
    // These checks look at the whole lists, so they hold only while this is the one registered
    // Animation.
    EXPECT_TRUE(lists.frameList.IsEmpty());
    EXPECT_FALSE(lists.fixedList.IsEmpty());

    RunFrames(0.1);
    // Measuring starts after a first run, and only differences are compared, so the offset between
    // the state's time and the fixed clock does not matter.
    const float before = animation.GetState("walk")->GetTime();
    const double fixedBefore = m_Time->GetFixedTime().m_CurFrameTime;
    RunFrames(0.1);
    const double fixedAfter = m_Time->GetFixedTime().m_CurFrameTime;
    // Guards the next comparison: if no fixed step had run, both differences would be zero and
    // would agree without proving anything.
    ASSERT_GT(fixedAfter - fixedBefore, 0.05);
    // The state followed the fixed steps' clock, not the frame's.
    EXPECT_NEAR(animation.GetState("walk")->GetTime() - before, fixedAfter - fixedBefore, 1e-4);
    // The state's time is still below one second, so it can go into the easing directly without
    // being wrapped first.
    EXPECT_NEAR(Leg().GetLocalPosition().x, 10.0f * Eased(animation.GetState("walk")->GetTime()), 1e-3f);

    // Back to the frame list when the flag is cleared on a registered component.
    animation.SetAnimatePhysics(false);
    EXPECT_FALSE(lists.frameList.IsEmpty());
    EXPECT_TRUE(lists.fixedList.IsEmpty());
}

TEST_F(AnimationTest, AQueuedStateStartsWhenTheRunningOneHasAtMostItsFadeLeftAndItsCloneGoesWhenItStops)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("attack"), "attack");
    animation.AddClip(&MakeLegClip("idle", "hip/leg", 20.0f), "idle");
    // The queue compares the time left with the fade, so attack needs an end. A looping state
    // would hold the entry back.
    animation.GetState("attack")->SetWrapMode(kWrapModeOnce);
    animation.GetState("idle")->SetWrapMode(kWrapModeOnce);
    animation.Play("attack", 0);
    // The clone is created at once, but it stays disabled until its turn comes. The state named
    // idle is not itself started.
    AnimationState* clone = animation.CrossFadeQueued("idle", 0.3f, kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "idle - Queued Clone");
    EXPECT_TRUE(clone->IsQueuedClone());
    EXPECT_EQ(animation.GetQueue().size(), 1u);

    RunFrames(0.6);
    EXPECT_FALSE(clone->GetEnabled()) << "0.4 s left is more than the fade";
    RunFrames(0.2);
    EXPECT_TRUE(clone->GetEnabled()) << "0.2 s left: the clone fades in";
    EXPECT_TRUE(animation.GetQueue().empty());
    EXPECT_TRUE(animation.IsPlaying("idle")) << "a playing clone counts for its source's name";

    // The clone plays its second to the end and is deleted in the update in which it stops.
    const int statesWithClone = animation.GetStateCount();
    // The clone started between 0.6 and 0.8 s and lasts one second, so it has ended by 1.8 s and
    // this run reaches 2.0 s. The clone pointer is dead afterwards, which is why the state is
    // looked up by name.
    RunFrames(1.2);
    EXPECT_EQ(animation.GetStateCount(), statesWithClone - 1);
    EXPECT_EQ(animation.GetState("idle - Queued Clone"), nullptr);
}

TEST_F(AnimationTest, AQueuedEntryBehindALoopingStateWaits)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("loop"), "loop");
    animation.AddClip(&MakeLegClip("next"), "next");
    animation.GetState("loop")->SetWrapMode(kWrapModeLoop);
    animation.Play("loop", 0);
    animation.PlayQueued("next", kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    // Two whole passes of the loop go by, so reaching the clip's end is not enough to release the
    // entry.
    RunFrames(2.5);
    EXPECT_EQ(animation.GetQueue().size(), 1u);
    // With the wrap mode changed, the running state has an end to reach, and the waiting entry can
    // start within the next second.
    animation.GetState("loop")->SetWrapMode(kWrapModeOnce);
    RunFrames(1.0);
    EXPECT_TRUE(animation.GetQueue().empty());
}

TEST_F(AnimationTest, RemovingAClipTakesItsQueuedClonesAndTheirEntriesAway)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    AnimationClip& walk = MakeLegClip("walk");
    animation.AddClip(&walk, "walk");
    animation.AddClip(&MakeLegClip("run"), "run");
    animation.GetState("run")->SetWrapMode(kWrapModeLoop);
    animation.Play("run", 0);
    ASSERT_NE(animation.PlayQueued("walk", kQueueModeCompleteOthers, kPlayModeStopSameLayer), nullptr);
    // Queueing the same name twice makes two separate clones, so there are four states: walk, run
    // and one clone for each call.
    ASSERT_NE(animation.PlayQueued("walk", kQueueModeCompleteOthers, kPlayModeStopSameLayer), nullptr);
    EXPECT_EQ(animation.GetStateCount(), 4);

    // States are removed by the clip they play, not by name, so walk and both of its clones go
    // together and only run is left.
    animation.RemoveClip(&walk);
    EXPECT_EQ(animation.GetStateCount(), 1);
    EXPECT_TRUE(animation.GetQueue().empty()) << "no entry is left naming a deleted clone";
    EXPECT_EQ(animation.GetClipCount(), 1);
    // Letting run end makes the queue's turn come. An entry left behind would now start a deleted
    // clone.
    animation.GetState("run")->SetWrapMode(kWrapModeOnce);
    RunFrames(1.5);
    EXPECT_FALSE(animation.IsPlaying());

    // A clip that is not in the list removes nothing, even where a state plays it.
    animation.RemoveClip(&walk);
    EXPECT_EQ(animation.GetStateCount(), 1);
}

TEST_F(AnimationTest, ARangedCopyWithALoopFrameEndsOneFrameAfterTheRange)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    AnimationClip& source = MakeClip("source");
    source.SetSampleRate(30.0f);
    // At 30 frames a second, frames 0 to 30 cover 0 to 1 s, so the cut falls between the keys at
    // 0.5 and 2 s.
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 1.0f}, {0.5f, 4.0f}, {2.0f, 9.0f}});
    source.SetCurve("hip/leg", 4, 0, "localPosition.x", &curve);
    animation.AddClip(&source, "cut", 0, 30, true);

    AnimationState* cut = animation.GetState("cut");
    ASSERT_NE(cut, nullptr);
    AnimationClip* copy = cut->GetClip();
    ASSERT_NE(copy, &source);
    // AddClip created this copy, not the test's own helpers, so its id is entered in m_Made by
    // hand.
    m_Made.push_back(copy->GetInstanceID());
    EXPECT_STREQ(copy->GetName(), "cut");
    ASSERT_EQ(copy->GetPositionCurves().size(), 1u);
    const auto& keys = copy->GetPositionCurves()[0].curve.m_Curve;
    // The four keys are the start at 0, the key at 0.5, one made at the cut at 1 s, and the loop
    // frame 1/30 s later, which repeats the first value of 1.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_FLOAT_EQ(keys.back().time, 1.0f + 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(keys.back().value.x, keys.front().value.x);
    EXPECT_EQ(source.GetPositionCurves()[0].curve.m_Curve.size(), 3u) << "the source is untouched";

    // The clip's own name and no range adds the clip itself; a second add of a name replaces it.
    animation.AddClip(&source, "source");
    EXPECT_EQ(animation.GetState("source")->GetClip(), &source);
    const int count = animation.GetStateCount();
    animation.AddClip(&source, "source");
    EXPECT_EQ(animation.GetStateCount(), count);

    // Without a positive sample rate no frame has a time: nothing is cut or added.
    for (float rate : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        source.SetSampleRate(rate);
        animation.AddClip(&source, "bad", 0, 30, false);
        EXPECT_EQ(animation.GetState("bad"), nullptr) << rate;
    }
    // One message for each of the three rates.
    EXPECT_EQ(CountInConsole("Frames cannot be cut from the AnimationClip 'source': its sample rate is not a positive "
                             "number."),
              3);
    EXPECT_EQ(animation.GetStateCount(), count);
}

TEST_F(AnimationTest, ADestroyedBoundTransformIsRebound)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("walk"), "walk");
    animation.GetState("walk")->SetWrapMode(kWrapModeLoop);
    animation.Play("walk", 0);
    RunFrames(0.2);
    ASSERT_EQ(animation.GetAffectedTransforms().size(), 1u);
    DestroyObjectImmediate(Leg().GetGameObject(), false);
    RunFrames(0.2);
    // The leg's entry is dropped once its object is gone, so the list does not keep a pointer to a
    // destroyed transform.
    EXPECT_TRUE(animation.GetAffectedTransforms().empty());

    // Binding goes by path, so a new object with the old name under the same hip is what hip/leg
    // finds.
    GameObject& leg = MakeGameObject("leg");
    static_cast<Transform*>(leg.GetTransformComponent())->SetParent(&Hip());
    RunFrames(0.1);
    animation.Stop();
    animation.AddClip(&MakeLegClip("walk again"), "walk again");
    animation.Play("walk again", 0);
    RunFrames(0.3);
    EXPECT_GT(static_cast<Transform*>(leg.GetTransformComponent())->GetLocalPosition().x, 0.0f);
}

TEST_F(AnimationTest, RendererCullingWithoutRenderersNeverUpdates)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("walk"), "walk");
    // Set before Play, so starting the clip does not register the component for updates while it
    // has no renderer that could be visible.
    animation.SetCullingType(kCullingBasedOnRenderers);
    animation.Play("walk", 0);
    EXPECT_TRUE(animation.GetCullingRenderers().empty());
    EXPECT_FALSE(animation.GetUpdateNode().IsInList());
    RunFrames(0.5);
    // Exact zero, with no tolerance: the leg must not have been written at all.
    EXPECT_EQ(Leg().GetLocalPosition().x, 0.0f);
    animation.SetCullingType(kCullingBasedOnClipBounds);
    // Clip-bounds culling reads back as renderer culling, so the component is still kept out of
    // the updates.
    EXPECT_EQ(animation.GetCullingType(), kCullingBasedOnRenderers);
    animation.SetCullingType(kCullingAlwaysAnimate);
    // Registration follows from the setter alone. No second Play is needed, because walk is still
    // enabled.
    EXPECT_TRUE(animation.GetUpdateNode().IsInList());
}

TEST_F(AnimationTest, ACallbackDestroyingItsOwnAnimationLeavesTheUpdateClean)
{
    GameObject& root = MakeHierarchy();
    Animation& animation = AddAnimation(root);
    // The probe sits on the same object as the Animation, where the clip's events are delivered.
    ASSERT_NE(AddScript(root, ScriptClassOf<AnimationEventProbe>()), nullptr);
    AnimationClip& clip = MakeLegClip("walk");
    AddEvent(clip, 0.2f, "DestroyAnimation");
    AddEvent(clip, 0.25f, "RemoveOwnClip");
    AddEvent(clip, 0.3f, "Hit");
    animation.AddClip(&clip, "walk");
    animation.Play("walk", 0);
    // Taken while the component exists, since the reference cannot be used once it has been
    // destroyed.
    const InstanceID id = animation.GetInstanceID();
    // A single step of 0.4 s makes all three events due in the same update. The first only
    // requests the destruction, so the second still fires; the second removes the clip being
    // played, so the third, Hit, must not.
    RunFrames(0.4, 0.4);
    // The state went with its clip inside the update; the destruction came at the frame's end.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"DestroyAnimation", "RemoveOwnClip"}));
    RunFrames(0.2);
    EXPECT_EQ(FindObjectInMap(id), nullptr);
}

TEST_F(AnimationTest, NetworkRecordsCarryEnabledWeightAndTime)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    Animation& sender = AddAnimation(MakeHierarchy());
    AnimationClip& walk = MakeLegClip("walk");
    AnimationClip& run = MakeLegClip("run");
    sender.AddClip(&walk, "walk");
    sender.AddClip(&run, "run");
    sender.Play("run", 0);
    sender.GetState("run")->SetWeight(0.75f);
    sender.GetState("run")->SetTime(0.4f);

    uint8_t buffer[64] = {};
    ASSERT_EQ(provider->GetNetworkStateCount(sender), 2);
    EXPECT_EQ(provider->WriteNetworkStates(sender, buffer, sizeof(buffer)), 2);
    // Each of the two states takes 12 bytes, and the last four hold its time.
    const size_t written = 2 * 12;

    GameObject& other = MakeGameObject("other");
    Animation& receiver = AddAnimation(other);
    // The clips are added in the sender's order, because a record is matched to a state by its
    // position. No bones are needed here: the records change states, not transforms.
    receiver.AddClip(&walk, "walk");
    receiver.AddClip(&run, "run");
    EXPECT_EQ(provider->ReadNetworkStates(receiver, buffer, written), 2);
    AnimationState* received = receiver.GetState("run");
    EXPECT_TRUE(received->GetEnabled());
    EXPECT_FLOAT_EQ(received->GetWeight(), 0.75f);
    EXPECT_FLOAT_EQ(received->GetTime(), 0.4f);
    EXPECT_FALSE(receiver.GetState("walk")->GetEnabled());

    // A peer's data never reads past its length or the states; non-finite records are skipped.
    EXPECT_EQ(provider->ReadNetworkStates(receiver, buffer, 12 + 11), 1);
    const float nan = std::nanf("");
    // This overwrites the time in the second record, the one for run.
    std::memcpy(buffer + 12 + 8, &nan, 4);
    receiver.GetState("run")->SetTime(0.1f);
    // The 64 bytes have room for five records, but the component has two states, so reading stops
    // there. The record with NaN still counts in the result although it changes nothing, which is
    // why the time stays at 0.1.
    EXPECT_EQ(provider->ReadNetworkStates(receiver, buffer, sizeof(buffer)), 2);
    EXPECT_FLOAT_EQ(receiver.GetState("run")->GetTime(), 0.1f);
}

TEST_F(AnimationTest, ADestroyedClipLeavesItsStatesWithoutAClip)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    AnimationClip* clip = CreateObjectOfType<AnimationClip>();
    clip->SetName("gone");
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 10.0f}});
    clip->SetCurve("hip/leg", 4, 0, "localPosition.x", &curve);
    AnimationEvent event;
    // The event lies at 0.5 s, between the 0.2 s played before the clip is destroyed and the 0.7 s
    // reached after it, so the state passes that time with no clip to read events from.
    event.time = 0.5f;
    event.functionName = "Hit";
    clip->AddEvent(event);
    clip->MarkChanged(false);
    animation.AddClip(clip, "gone");
    animation.GetState("gone")->SetWrapMode(kWrapModeLoop);
    animation.Play("gone", 0);
    RunFrames(0.2);
    AnimationState* state = animation.GetState("gone");
    // The script side's handle of the state points at it.
    ScriptObject* wrapper = state->GetOrCreateScriptingObject();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(static_cast<RevazErevav::AnimationState*>(wrapper)->m_Ptr, state);

    DestroySingleObject(clip);
    // The state must report null here and not the address of the deleted clip.
    EXPECT_EQ(state->GetClip(), nullptr);
    RunFrames(0.5);
    EXPECT_TRUE(state->GetEnabled()) << "it keeps advancing its time";
    // The state's clip is now null, so passing null selects it and gives a way to clear out states
    // whose clip has gone.
    animation.RemoveClip(nullptr);
    EXPECT_EQ(animation.GetStateCount(), 0);
    // The script object outlives the state it stood for. Its pointer is cleared along with the
    // state, so script code finds null instead of freed memory.
    EXPECT_EQ(static_cast<RevazErevav::AnimationState*>(wrapper)->m_Ptr, nullptr) << "the handle lets go";
}
