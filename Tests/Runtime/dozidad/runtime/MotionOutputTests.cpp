// Motion outputs: which parts an operation touches for a layer's root-motion flag, a humanoid
// and its body mask; weighted blends with sign-aligned rotations and the missing weight pulled
// towards the identity; interpolation that becomes a copy at full weight.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/runtime/MotionOutput.h"

namespace motion_output_tests
{
using namespace dozidad;
using namespace dozidad::animation;
using statemachine::HumanPoseMask;

// Fills a motion output with a recognisable value, runs copy, blend and lerp on it with a
// differently marked source, and finds out from the remaining marks which groups of parts were
// written. The destination holds 1 and the source 0.5, so any write shows. The selection test runs
// all three operations through one table, since they share the same rules for the root-motion
// flag, the humanoid flag and the mask. The remaining tests check the numbers that reset, blend
// and lerp produce.
const HumanPoseMask kFullMask{0xFFFFFFFFu, 0x07FFFFFFu};
const HumanPoseMask kNoMask{0u, 0u};
// Everything but muscle 33 (mask bit 34, the right toes).
const HumanPoseMask kOneLegBitClear{0xFFFFFFFFu, 0x07FFFFFFu & ~(1u << 2)};
// The lowest bit of the first word alone is enough to select the delta and the target of a
// humanoid.
const HumanPoseMask kRootOnly{1u, 0u};

// The quaternion has unit length for every x, since the squares of sine and cosine add up to 1. It
// is a turn of 2x about y, so Marked(1) and Marked(0.5) differ in rotation as well as in
// translation and scale.
xform Marked(float x)
{
    xform marked;
    marked.t = float4{x, 0.0f, 0.0f, 0.0f};
    marked.q = float4{0.0f, std::sin(x), 0.0f, std::cos(x)};
    marked.s = float4{x, x, x, 1.0f};
    return marked;
}

MotionOutput AllMarked(float x)
{
    MotionOutput output;
    for (xform* part : {&output.m_DX, &output.m_MotionX, &output.m_MotionStartX, &output.m_MotionStopX,
                        &output.m_PrevRootX, &output.m_PrevLeftFootX, &output.m_PrevRightFootX, &output.m_TargetX})
        *part = Marked(x);
    output.m_GravityWeight = x;
    return output;
}

// The parts are grouped as the operations select them. Gravity weight counts with the delta, and
// the previous root counts with the previous feet.
struct Touched
{
    bool delta, motion, previousFeet, target;
};

// Which parts of an output that started as AllMarked(1) no longer hold it.
Touched TouchedParts(const MotionOutput& output)
{
    // Exact comparison works because an untouched translation or scale still holds the 1 it was
    // given. Rotations are left out of the check.
    const auto changed = [](const xform& x) { return x.t.x != 1.0f || x.s.x != 1.0f; };
    return Touched{changed(output.m_DX) || output.m_GravityWeight != 1.0f,
                   changed(output.m_MotionX) || changed(output.m_MotionStartX) || changed(output.m_MotionStopX),
                   changed(output.m_PrevRootX) || changed(output.m_PrevLeftFootX) || changed(output.m_PrevRightFootX),
                   changed(output.m_TargetX)};
}

TEST(MotionOutput, ResetGivesIdentityTransforms)
{
    // Starting from marked values shows that the identity comes from the reset and not from
    // construction.
    MotionOutput output = AllMarked(1.0f);
    ResetMotionOutput(output);
    for (const xform* part : {&output.m_DX, &output.m_TargetX, &output.m_PrevRightFootX})
    {
        EXPECT_EQ(part->t.x, 0.0f);
        EXPECT_EQ(part->q.w, 1.0f);
        EXPECT_EQ(part->q.y, 0.0f);
        EXPECT_EQ(part->s.x, 1.0f);
    }
    EXPECT_EQ(output.m_GravityWeight, 0.0f);
}

TEST(MotionOutput, EveryOperationTouchesOnlyTheSelectedParts)
{
    const struct
    {
        bool rootMotion, humanoid;
        HumanPoseMask mask;
        // The table reads as follows: motion needs the root-motion flag; the target needs a
        // humanoid with some mask bit set; the previous feet need both; the delta needs either. A
        // full mask without the humanoid flag selects nothing.
        Touched expected;
        const char* what;
    } cases[] = {
        {false, false, kFullMask, {false, false, false, false}, "neither root motion nor humanoid"},
        {true, false, kNoMask, {true, true, false, false}, "generic root motion"},
        {true, true, kFullMask, {true, true, true, true}, "humanoid root motion, full mask"},
        {false, true, kRootOnly, {true, false, false, true}, "humanoid without root motion, root bit"},
        {false, true, kOneLegBitClear, {true, false, false, true}, "one leg muscle bit missing"},
        {false, true, kNoMask, {false, false, false, false}, "humanoid, empty mask"},
    };
    const MotionOutput source = AllMarked(0.5f);
    const MotionOutput* sources[] = {&source};
    // One source at weight 1 leaves no missing weight, so selected translations become the
    // source's 0.5.
    const float weights[] = {1.0f};
    for (const auto& c : cases)
    {
        MotionOutput copied = AllMarked(1.0f);
        CopyMotionOutput(copied, source, c.rootMotion, c.humanoid, c.mask);
        MotionOutput blended = AllMarked(1.0f);
        BlendMotionOutputs(blended, sources, weights, 1, c.rootMotion, c.humanoid, c.mask);
        MotionOutput lerped = AllMarked(1.0f);
        // Halfway from 1 to 0.5 is 0.75, which still differs from the mark and so counts as
        // touched.
        LerpMotionOutput(lerped, source, c.rootMotion, c.humanoid, c.mask, 0.5f);
        for (const MotionOutput* output : {&copied, &blended, &lerped})
        {
            const Touched touched = TouchedParts(*output);
            EXPECT_EQ(touched.delta, c.expected.delta) << c.what;
            EXPECT_EQ(touched.motion, c.expected.motion) << c.what;
            EXPECT_EQ(touched.previousFeet, c.expected.previousFeet) << c.what;
            EXPECT_EQ(touched.target, c.expected.target) << c.what;
        }
        // An unselected rotation keeps its unit quaternion.
        EXPECT_NEAR(blended.m_PrevRootX.q.w * blended.m_PrevRootX.q.w + blended.m_PrevRootX.q.y * blended.m_PrevRootX.q.y,
                    1.0f, 1e-6f)
            << c.what;
    }
}

TEST(MotionOutput, BlendSumsWeightsAndPullsTheRestTowardsTheIdentity)
{
    // Half of a quarter turn about y: halfway by normalised sum between identity and the turn.
    MotionOutput turn;
    turn.m_DX.t = float4{2.0f, 0.0f, 4.0f, 0.0f};
    // Sine and cosine of 45 degrees are both the square root of one half, which makes this a 90
    // degree turn about y.
    turn.m_DX.q = float4{0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)};
    turn.m_DX.s = float4{3.0f, 3.0f, 3.0f, 1.0f};
    turn.m_GravityWeight = 0.8f;
    const MotionOutput* one[] = {&turn};
    const float half[] = {0.5f};
    MotionOutput blended = AllMarked(1.0f);
    BlendMotionOutputs(blended, one, half, 1, true, false, kNoMask);
    // The translation is only scaled by the weight, 2 to 1 and 4 to 2; the missing half adds
    // nothing to it.
    EXPECT_NEAR(blended.m_DX.t.x, 1.0f, 1e-6f);
    EXPECT_NEAR(blended.m_DX.t.z, 2.0f, 1e-6f);
    // Half of the turn is (y 0.354, w 0.354), and the missing 0.5 goes to the identity's w. The
    // sum (0.354, 0.854) has the ratio 0.414, the tangent of pi/8, so normalising gives a 45
    // degree turn.
    EXPECT_NEAR(blended.m_DX.q.y, std::sin(3.14159265f / 8.0f), 1e-5f);
    EXPECT_NEAR(blended.m_DX.q.w, std::cos(3.14159265f / 8.0f), 1e-5f);
    EXPECT_EQ(blended.m_DX.s.x, 1.0f) << "scales are not accumulated";
    EXPECT_NEAR(blended.m_GravityWeight, 0.8f, 1e-6f) << "divided by the weights' sum";

    // q and -q blend to the same rotation, never to a zero quaternion.
    MotionOutput negated = turn;
    negated.m_DX.q = float4{0.0f, -std::sqrt(0.5f), 0.0f, -std::sqrt(0.5f)};
    negated.m_GravityWeight = 0.2f;
    const MotionOutput* opposite[] = {&turn, &negated};
    const float halves[] = {0.5f, 0.5f};
    BlendMotionOutputs(blended, opposite, halves, 2, true, false, kNoMask);
    // Either sign of the quaternion is the same rotation, so only magnitudes are compared.
    EXPECT_NEAR(std::fabs(blended.m_DX.q.y), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(std::fabs(blended.m_DX.q.w), std::sqrt(0.5f), 1e-5f);
    // (0.5 * 0.8 + 0.5 * 0.2) / 1 = 0.5.
    EXPECT_NEAR(blended.m_GravityWeight, 0.5f, 1e-6f);

    // Weights above 1: no rest, the normalised weighted sum; gravity divided by 2.
    MotionOutput still;
    still.m_GravityWeight = 1.0f;
    const MotionOutput* heavy[] = {&turn, &still};
    const float ones[] = {1.0f, 1.0f};
    BlendMotionOutputs(blended, heavy, ones, 2, true, false, kNoMask);
    // Translation is a plain weighted sum, 1 * 2 + 1 * 0 = 2, and is not divided by the total
    // weight. Gravity is divided: (0.8 + 1) / 2 = 0.9.
    EXPECT_NEAR(blended.m_DX.t.x, 2.0f, 1e-6f);
    // The sum (0.707, 1.707) has the same ratio as the half-weight blend above, so the angle is
    // the same.
    EXPECT_NEAR(blended.m_DX.q.y, std::sin(3.14159265f / 8.0f), 1e-5f);
    EXPECT_NEAR(blended.m_GravityWeight, 0.9f, 1e-6f);

    // No source: the identity rotation, zero translation.
    BlendMotionOutputs(blended, nullptr, nullptr, 0, true, false, kNoMask);
    EXPECT_EQ(blended.m_DX.q.w, 1.0f);
    EXPECT_EQ(blended.m_DX.t.x, 0.0f);
    // With no weights there is no sum to divide by, and the result must be 0 and not a NaN.
    EXPECT_EQ(blended.m_GravityWeight, 0.0f);
}

TEST(MotionOutput, LerpBecomesACopyAtFullWeight)
{
    const MotionOutput source = AllMarked(0.5f);
    MotionOutput copied = AllMarked(1.0f);
    LerpMotionOutput(copied, source, true, true, kFullMask, 1.0f);
    // A copy allows exact comparison, and it brings the scale along with the rest.
    EXPECT_EQ(copied.m_MotionStopX.s.x, 0.5f);
    EXPECT_EQ(copied.m_TargetX.q.y, source.m_TargetX.q.y);
    EXPECT_EQ(copied.m_GravityWeight, 0.5f);

    MotionOutput almost = AllMarked(1.0f);
    LerpMotionOutput(almost, source, true, true, kFullMask, 0.999f);
    // 1 + 0.999 * (0.5 - 1) = 0.5005, so a weight just under 1 still interpolates and does not
    // take the copy path.
    EXPECT_NEAR(almost.m_MotionStopX.s.x, 0.5005f, 1e-5f);
    EXPECT_NE(almost.m_MotionStopX.s.x, 0.5f);
    EXPECT_NEAR(almost.m_GravityWeight, 0.5005f, 1e-5f);

    MotionOutput halfway = AllMarked(1.0f);
    LerpMotionOutput(halfway, source, true, false, kNoMask, 0.5f);
    EXPECT_NEAR(halfway.m_DX.t.x, 0.75f, 1e-6f);
    // The half angles are 1 and 0.5, so the middle of the two rotations has the half angle 0.75.
    EXPECT_NEAR(halfway.m_DX.q.y, std::sin(0.75f), 1e-3f);
}
}
