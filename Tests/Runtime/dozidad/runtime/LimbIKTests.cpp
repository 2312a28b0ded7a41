// Two-bone IK on the generated humanoid's left arm: reaching, weights, limits of reach, the
// stretch near full length and degenerate limbs.
#include <gtest/gtest.h>

#include "Runtime/dozidad/runtime/LimbIK.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

namespace dozidad_LimbIKTests
{
using namespace dozidad;
using namespace dozidad::human;
using namespace humanoid_test;

namespace
{
// The left arm of a fresh humanoid, posed by muscles. The solvers change local rotations or
// translations while Position reads global ones, so a change to local has to be followed by
// Refresh before positions are measured.
struct Arm
{
    Humanoid body;
    // Node indices, valid in both the local and the global pose.
    int32_t top, middle, end;

    explicit Arm(float bend)
    {
        top = body.Node(kLeftUpperArm);
        middle = body.Node(kLeftLowerArm);
        end = body.Node(kLeftHand);
        // The bend goes into the third muscle component of the middle joint; the top joint's pose
        // is the same for all arms, so tests differ in the bend alone.
        MusclesToRotation(*body.skeleton, *body.local, float4{0.2f, 0, bend, 0}, middle);
        MusclesToRotation(*body.skeleton, *body.local, float4{0.1f, 0.3f, -0.2f, 0}, top);
        body.Refresh();
    }

    float4 Position(int32_t node) const { return body.global->m_X[node].t; }
    float Length() const
    {
        // Summed along the two segments rather than from top to end, so the result is the full
        // reach whatever the current bend.
        return hmath::Length3(hmath::Sub(Position(middle), Position(top))) +
               hmath::Length3(hmath::Sub(Position(end), Position(middle)));
    }
    void Solve(const float4& target, float weight)
    {
        SolveLimbIK(*body.skeleton, top, middle, end, target, *body.local, *body.global, weight);
        body.Refresh();
    }
};
}

TEST(LimbIK, AReachableTargetIsMet)
{
    for (float bend : {0.5f, -0.8f, 0.0f})
    {
        Arm arm(bend);
        // About 0.39 from the top joint, measured from the posed arm; the case relies on this
        // being within the arm's reach.
        const float4 target = hmath::Add(arm.Position(arm.top), float4{-0.2f, -0.3f, 0.15f, 0});
        arm.Solve(target, 1.0f);
        ExpectNear3(arm.Position(arm.end), target, 1e-4f, "bend " + std::to_string(bend));
    }
}

// The solver refreshes the nodes between the middle and the end itself: a limb from the shoulder
// through the upper arm to the hand has the forearm in between.
TEST(LimbIK, ATargetIsMetWithANodeBetweenMiddleAndEnd)
{
    // Serves to measure the target; the solving is done on separate arms.
    Arm arm(0.6f);
    const int32_t top = arm.body.Node(kLeftShoulder);
    const int32_t middle = arm.top;
    const float4 T = arm.Position(top);
    const float4 target = hmath::Add(T, hmath::Add(hmath::Scale(hmath::Sub(arm.Position(arm.end), T), 0.9f),
                                                  float4{0.0f, -0.05f, 0.05f, 0}));
    for (float weight : {1.0f, 0.6f})
    {
        // A new arm in the same pose for each weight: after the solve at weight 1 the hand would
        // already be at the target, and weight 0.6 could not be seen to fall short.
        Arm solved(0.6f);
        SolveLimbIK(*solved.body.skeleton, top, middle, solved.end, target, *solved.body.local, *solved.body.global,
                    weight);
        solved.body.Refresh();
        if (weight == 1.0f)
            ExpectNear3(solved.Position(solved.end), target, 1e-4f, "hand");
        else
            EXPECT_GT(hmath::Length3(hmath::Sub(solved.Position(solved.end), target)), 1e-3f);
    }
}

TEST(LimbIK, WeightZeroGivesTheRotationsBack)
{
    Arm arm(0.5f);
    // Copied before solving, since the solver writes its rotations into this same pose.
    const float4 top = arm.body.local->m_X[arm.top].q;
    const float4 middle = arm.body.local->m_X[arm.middle].q;
    arm.Solve(hmath::Add(arm.Position(arm.top), float4{0.1f, -0.3f, 0.2f, 0}), 0.0f);
    ExpectSameRotation(arm.body.local->m_X[arm.top].q, top, 1e-6f, "top");
    ExpectSameRotation(arm.body.local->m_X[arm.middle].q, middle, 1e-6f, "middle");
}

TEST(LimbIK, ATargetOutOfReachStraightensTheLimbTowardsIt)
{
    Arm arm(0.5f);
    const float4 direction = hmath::Normalize(float4{-1, -2, 0.5f, 0});
    const float4 target = hmath::Add(arm.Position(arm.top), hmath::Scale(direction, 3.0f));
    // Turning the joints does not change the segment lengths, so the length taken before the solve
    // is the one a straight arm should span after it.
    const float length = arm.Length();
    arm.Solve(target, 1.0f);
    const float4 reached = hmath::Sub(arm.Position(arm.end), arm.Position(arm.top));
    ExpectNear3(hmath::Scale(reached, 1.0f / hmath::Length3(reached)), direction, 1e-3f, "aimed at the target");
    // Fully straight but for the small bend the cosine clamp leaves after the first straightening.
    EXPECT_NEAR(hmath::Length3(reached), length, 1e-3f);
}

TEST(LimbIK, AZeroLengthSegmentIsLeftAsItWas)
{
    Arm arm(0.5f);
    // Puts the hand on the middle joint, giving a second segment of length 0.
    arm.body.local->m_X[arm.end].t = float4{0, 0, 0, 0};
    arm.body.Refresh();
    const float4 top = arm.body.local->m_X[arm.top].q;
    const float4 middle = arm.body.local->m_X[arm.middle].q;
    arm.Solve(hmath::Add(arm.Position(arm.top), float4{0.1f, -0.2f, 0, 0}), 1.0f);
    // Tolerance 0: the rotations must come back untouched, not merely recomputed to nearly the
    // same value, even at full weight.
    ExpectSameRotation(arm.body.local->m_X[arm.top].q, top, 0.0f, "top");
    ExpectSameRotation(arm.body.local->m_X[arm.middle].q, middle, 0.0f, "middle");
}

TEST(LimbIK, StretchLengthensOnlyNearFullReach)
{
    struct Case
    {
        // Target distance as a share of the arm's length, and the expected scale of both segments.
        float ratio, factor;
    };
    // At half reach nothing stretches; at exactly full reach the segments already grow by 5%; at
    // 1.3 and 2.0 the growth stays at the 0.2 limit passed below, hence 1.2 for both.
    for (const Case c : {Case{0.5f, 1.0f}, Case{1.0f, 1.05f}, Case{1.3f, 1.2f}, Case{2.0f, 1.2f}})
    {
        // Rebuilt for each case, because stretching rewrites the local translations and a reused
        // arm would compound the factors.
        Arm arm(0.5f);
        const float4 middle = arm.body.local->m_X[arm.middle].t;
        const float4 end = arm.body.local->m_X[arm.end].t;
        const float4 target = hmath::Add(
            arm.Position(arm.top), hmath::Scale(hmath::Normalize(float4{-1, 0.5f, 0.2f, 0}), c.ratio * arm.Length()));
        StretchLimb(*arm.body.skeleton, arm.top, arm.middle, arm.end, target, float4{0.2f, 0.2f, 0.2f, 0.2f},
                    *arm.body.local, *arm.body.global);
        EXPECT_NEAR(arm.body.local->m_X[arm.middle].t.x, middle.x * c.factor, 1e-5f) << c.ratio;
        EXPECT_NEAR(arm.body.local->m_X[arm.end].t.x, end.x * c.factor, 1e-5f) << c.ratio;
    }
}
}
