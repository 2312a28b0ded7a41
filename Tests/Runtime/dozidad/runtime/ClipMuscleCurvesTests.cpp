// The clip-muscle curves: their names and hash index, the clip-time rule, and the motion
// transform read from a clip built by the data builder.
#include <gtest/gtest.h>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace clip_muscle_curves_tests
{
using namespace dozidad;
using namespace dozidad::animation;

TEST(ClipMuscleCurves, NamesAndTheirHashIndex)
{
    InitializeClipMuscleCurves();
    const struct
    {
        int index;
        const char* name;
    } cases[] = {
        {0, "MotionT.x"},         {6, "MotionQ.w"},
        {7, "RootT.x"},           {14, "LeftFootT.x"},
        {35, "RightHandT.x"},     {41, "RightHandQ.w"},
        {42, "Spine Front-Back"}, {93, "Right Hand In-Out"},
        {94, "LeftHand.Thumb.1 Stretched"}, {95, "LeftHand.Thumb.Spread"},
        {113, "LeftHand.Little.3 Stretched"}, {133, "RightHand.Little.3 Stretched"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(GetClipMuscleCurveName(c.index), c.name);
        EXPECT_EQ(FindClipMuscleCurve(StringToHash(c.name)), c.index) << c.name;
    }
    EXPECT_EQ(FindClipMuscleCurve(StringToHash("NoSuchCurve")), -1);
}

TEST(ClipMuscleCurves, ClipTimeRule)
{
    const struct
    {
        bool loop, reverse;
        float time, cycleOffset, normalized;
    } cases[] = {
        {true, false, 1.0f, 0.0f, 0.0f},   {false, false, 1.3f, 0.0f, 1.0f}, {true, false, -0.25f, 0.0f, -0.25f},
        {false, true, 0.25f, 0.0f, 0.75f}, {true, false, 0.5f, 0.75f, 0.25f},
    };
    for (const auto& c : cases)
    {
        float normalized = -9.0f;
        const float seconds = ComputeClipTime(c.loop, c.reverse, normalized, c.time, 1.0f, 3.0f, c.cycleOffset);
        EXPECT_NEAR(normalized, c.normalized, 1e-6f) << c.time;
        EXPECT_NEAR(seconds, 1.0f + 2.0f * c.normalized, 1e-6f) << c.time;
    }
}

TEST(ClipMuscleCurves, MotionTransformsFallBackToTheIdentity)
{
    memory::ChainedAllocator allocator(4096);
    std::string error;
    Clip* curves = animator_data::BuildClip(R"({"constants": [2, 0, 0, 0, 0]})", allocator, error);
    ASSERT_NE(curves, nullptr) << error;
    ClipMuscleConstant* constant = NewClipMuscleConstant(allocator);
    constant->m_Clip.Set(curves);
    for (uint32_t i = 0; i < kClipIndexCount; ++i)
        constant->m_IndexArray[i] = -1;
    ClipMemory* memory = CreateClipMemory(*curves, GetClipCurveCount(*curves), allocator);
    EXPECT_FALSE(HasMotionCurves(*constant));
    xform x = GetMotionX(*constant, *memory, 0.5f);
    EXPECT_EQ(x.t.x, 0.0f);
    EXPECT_EQ(x.q.w, 1.0f);

    // MotionT.x from curve 0; a rotation whose four curves are all 0 reads as the identity.
    constant->m_IndexArray[0] = 0;
    for (int c = 3; c < 7; ++c)
        constant->m_IndexArray[c] = c - 2;
    EXPECT_TRUE(HasMotionCurves(*constant));
    x = GetMotionX(*constant, *memory, 0.5f);
    EXPECT_EQ(x.t.x, 2.0f);
    EXPECT_EQ(x.q.x, 0.0f);
    EXPECT_EQ(x.q.w, 1.0f);
    EXPECT_EQ(x.s.y, 1.0f);
}
}
