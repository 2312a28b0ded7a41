// Humanoid clips from the data builder: the delta pose between the clip's start and stop.
#include <gtest/gtest.h>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Tools/AnimatorDataBuilder/HumanoidClip.h"

namespace humanoid_clip_tests
{
using namespace dozidad;

TEST(HumanoidClip, TheDeltaPoseTakesTheStopBackToTheStart)
{
    animation::InitializeClipMuscleCurves();
    const char* const json = R"({
      "clip": {"streamed": [{"keys": [[0, 0, 2, 2], [1, 2, 2, 2]]}, {"keys": [[0, 0.1, 0.4, 0.4], [1, 0.5, 0.4, 0.4]]},
                            {"keys": [[0, 1, 0, 0], [1, 1, 0, 0]]}]},
      "curves": {"RootT.x": 0, "Left Forearm Stretch": 1, "LeftFootT.z": 1, "RootT.y": 2},
      "loopTime": true, "loopBlend": true
    })";
    memory::ChainedAllocator allocator(4096);
    std::string error;
    animation::ClipMuscleConstant* clip = animator_data::BuildHumanoidClip(json, allocator, error);
    ASSERT_NE(clip, nullptr) << error;
    const human::HumanPose& delta = clip->m_DeltaPose;
    EXPECT_NEAR(delta.m_DoFArray[39], 0.1f - 0.5f, 1e-6f);
    EXPECT_NEAR(delta.m_RootX.t.x, -2.0f, 1e-6f) << "the start seen from the stop";
    EXPECT_NEAR(delta.m_GoalArray[0].m_X.t.z, 0.1f - 0.5f, 1e-6f);
    // The stop body as the clip motion rebuilds it: the start less the delta (its rotation is the identity).
    const float4 back{-delta.m_RootX.t.x, -delta.m_RootX.t.y, -delta.m_RootX.t.z, 0};
    const xform stop = Compose(clip->m_StartX, xform{back, float4{0, 0, 0, 1}, float4{1, 1, 1, 1}});
    EXPECT_NEAR(stop.t.x, 2.0f, 1e-6f);
    EXPECT_NEAR(stop.t.y, 1.0f, 1e-6f);

    EXPECT_EQ(animator_data::BuildHumanoidClip("[]", allocator, error), nullptr);
    EXPECT_FALSE(error.empty());
}
}
