// The evaluation records built per avatar kind: what a generic rig, a root-motion avatar and a
// humanoid get, the avatar constant's index arrays between its skeletons, and the initial values.
#include <gtest/gtest.h>

#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"

namespace evaluation_records_tests
{
using namespace dozidad;

// One float parameter and no bool or trigger, so the trigger flags have nothing to hold. Two
// layers share the machine, so index 1 of the per-layer arrays exists and can be checked apart
// from index 0.
const char* const kController = R"({"parameters": [{"name": "Speed", "type": "float", "default": 2}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Top", "stateMachine": 0, "weight": 0.25}],
  "stateMachines": [{"name": "Base", "defaultState": "A", "states": [{"name": "A", "motion": {"clip": "a"}}]}]})";

// One row of the table below. The flags choose which pointers go to CreateAvatarConstant, and the
// expectations are worked out from the same flags.
struct Kind
{
    const char* name;
    bool rootMotion;
    bool human;
    bool avatarSkeleton;
};

// For each kind, builds every evaluation record, checks which optional parts exist and what the
// values start as, then frees everything and expects no live block.
TEST(EvaluationRecords, PartsFollowTheAvatarKind)
{
    const Kind kinds[] = {
        {"generic", false, false, true},
        {"root motion", true, false, true},
        {"humanoid", false, true, true},
        {"humanoid without avatar skeleton", false, true, false},
    };
    for (const Kind& kind : kinds)
    {
        // A new allocator per kind, so a leak is reported against the kind that caused it.
        dozidad_test::CountingAllocator allocator;
        std::unique_ptr<dozidad_test::ReadController> controller = dozidad_test::LoadController(kController);
        ASSERT_NE(controller, nullptr);
        // A chain of three nodes, with -1 for the root. The two-node part reads only the first two
        // entries, which form a valid chain by themselves.
        const int32_t parents[] = {-1, 0, 1};
        // The ids are ordered differently in the two skeletons, and id 3 is missing from the part.
        // A mapping that copied indices instead of matching ids would therefore give wrong numbers
        // below.
        const uint32_t avatarIds[] = {2, 3, 1};
        const uint32_t partIds[] = {1, 2};
        Skeleton* skeleton = CreateSkeleton(3, parents, avatarIds, allocator);
        Skeleton* part = CreateSkeleton(2, parents, partIds, allocator);
        Human* human = kind.human ? NewRecord<Human>(allocator) : nullptr;
        if (human != nullptr)
            human->m_Skeleton.Set(part);
        // The same two-node part serves as the human's skeleton or as the root-motion skeleton,
        // depending on the kind; no row of the table sets both flags.
        AvatarConstant* avatar =
            CreateAvatarConstant(kind.avatarSkeleton ? skeleton : nullptr, nullptr, nullptr, human,
                                 kind.rootMotion ? part : nullptr, kind.rootMotion ? 1 : -1, xform{}, allocator);
        ASSERT_NE(avatar, nullptr) << kind.name;
        if (kind.human && kind.avatarSkeleton)
        {
            // Human node i is the avatar node of the same id, and back.
            ASSERT_EQ(avatar->m_HumanSkeletonIndexCount, 2u);
            // Human node 0 has id 1, which is avatar node 2; human node 1 has id 2, which is
            // avatar node 0.
            EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[0], 2);
            EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[1], 0);
            ASSERT_EQ(avatar->m_HumanSkeletonReverseIndexCount, 3u);
            EXPECT_EQ(avatar->m_HumanSkeletonReverseIndexArray[0], 1);
            // Avatar node 1 has id 3, which no human node carries, so its entry is -1.
            EXPECT_EQ(avatar->m_HumanSkeletonReverseIndexArray[1], -1);
            EXPECT_EQ(avatar->m_HumanSkeletonReverseIndexArray[2], 0);
        }
        if (kind.rootMotion)
        {
            ASSERT_EQ(avatar->m_RootMotionSkeletonIndexCount, 2u);
            // Node 1 of the part has id 2, which is avatar node 0.
            EXPECT_EQ(avatar->m_RootMotionSkeletonIndexArray[1], 0);
        }

        // Two animated floats, a count that reappears below in the blending buffers.
        ValueArrayConstant* animated = CreateValueArrayConstant(kFloatType, 2, allocator);
        animation::AnimationSet* set = animation::CreateAnimationSet(controller->Get(), 1, allocator);
        AvatarInput* input = CreateAvatarInput(&controller->Get(), allocator);
        AvatarMemory* memory = CreateAvatarMemory(allocator);
        AvatarWorkspace* workspace = CreateAvatarWorkspace(*avatar, allocator);
        AvatarOutput* withHierarchy = CreateAvatarOutput(*avatar, true, allocator);
        AvatarOutput* withoutHierarchy = CreateAvatarOutput(*avatar, false, allocator);
        ControllerMemory* controllerMemory = CreateControllerMemory(controller->Get(), *avatar, *animated, allocator);
        ControllerWorkspace* controllerWorkspace =
            CreateControllerWorkspace(controller->Get(), *avatar, *set, *animated, allocator);
        // Checked together before any of them is read, because the expectations below go straight
        // through these pointers.
        ASSERT_TRUE(input && memory && workspace && withHierarchy && withoutHierarchy && controllerMemory &&
                    controllerWorkspace)
            << kind.name;

        // Root motion and humanoid avatars both produce motion; the plain generic rig does not,
        // and its motion parts stay null.
        const bool motion = kind.rootMotion || kind.human;
        EXPECT_EQ(withHierarchy->m_MotionOutput != nullptr, motion) << kind.name;
        EXPECT_EQ(withHierarchy->m_HumanPose != nullptr, kind.human) << kind.name;
        EXPECT_EQ(withHierarchy->m_BaseHumanPose != nullptr, kind.human) << kind.name;
        EXPECT_EQ(withHierarchy->m_SkeletonPose != nullptr, kind.human && kind.avatarSkeleton)
            << kind.name << ": a generic rig with transforms needs no pose of its own";
        // Without a hierarchy the pose depends only on the avatar skeleton, so the generic and
        // root-motion kinds gain one here and the last kind still has none.
        EXPECT_EQ(withoutHierarchy->m_SkeletonPose != nullptr, kind.avatarSkeleton) << kind.name;
        // Being human is not enough: the last kind has a human but no avatar skeleton, so both
        // poses are null.
        EXPECT_EQ(workspace->m_HumanLocalPose != nullptr, kind.human && kind.avatarSkeleton) << kind.name;
        EXPECT_EQ(workspace->m_HumanPose != nullptr, kind.human && kind.avatarSkeleton) << kind.name;
        EXPECT_EQ(workspace->m_RootMotionLocalPose != nullptr, kind.rootMotion) << kind.name;
        // The controller is the same for all kinds, so these differences can come only from the
        // avatar.
        EXPECT_EQ(controllerWorkspace->m_LayerMotion != nullptr, motion) << kind.name;
        EXPECT_EQ(controllerWorkspace->m_LayerHumanPose != nullptr, kind.human) << kind.name;
        EXPECT_EQ(controllerWorkspace->m_ClipBlending->m_Motions != nullptr, motion) << kind.name;
        EXPECT_EQ(controllerWorkspace->m_ClipBlending->m_HumanPoses != nullptr, kind.human) << kind.name;
        const BlendingState& blending = controllerMemory->m_InteruptedTransitionsBlendingStateArray[1];
        // The value buffers exist for every kind, while the motion and human pose buffers follow
        // the avatar like the parts above.
        EXPECT_FALSE(blending.m_DynamicValuesBlending.IsNull());
        EXPECT_EQ(blending.m_DynamicValuesBlending->m_FloatCount, 2u);
        EXPECT_EQ(blending.m_MotionBlending.IsNull(), !motion) << kind.name;
        EXPECT_EQ(blending.m_HumanPoseBlending.IsNull(), !kind.human) << kind.name;

        // Sizes and initial values.
        EXPECT_EQ(controllerWorkspace->m_ClipBlending->m_Size, set->m_MaxBlendedClipCount);
        EXPECT_EQ(controllerWorkspace->m_EventRecordCapacity, 2u * set->m_MaxBlendedClipCount);
        EXPECT_EQ(controllerWorkspace->m_EventRecords[0].m_ClipID, -1);
        EXPECT_EQ(controllerWorkspace->m_TriggerConsumedCount, 0u) << "no bool or trigger parameters";
        // A count of zero leaves the pointer null, so code that walks the flags must go by the
        // count.
        EXPECT_EQ(controllerWorkspace->m_TriggerConsumed, nullptr);
        EXPECT_EQ(controllerMemory->m_Values->m_FloatValues[0], 2.0f) << "parameters start at their defaults";
        EXPECT_EQ(controllerMemory->m_LayerWeights[1], 0.25f);
        EXPECT_EQ(memory->m_PivotWeight, 0.5f);
        EXPECT_TRUE(memory->m_FirstEval);
        EXPECT_EQ(input->m_TargetIndex, -1);
        EXPECT_EQ(input->m_TargetTime, 1.0f);
        EXPECT_EQ(input->m_FeetPivotActive, 1.0f);
        ASSERT_NE(input->m_GotoStateRequestArray, nullptr);
        EXPECT_EQ(input->m_GotoStateRequestArray[1].m_StateID, 0u);
        // The generic kind has no motion output to read.
        if (motion)
        {
            // A quaternion w of 1 is what the identity rotation has; an all-zero transform would
            // fail here.
            EXPECT_EQ(withHierarchy->m_MotionOutput->m_DX.q.w, 1.0f);
            EXPECT_EQ(withHierarchy->m_MotionOutput->m_GravityWeight, 0.0f);
        }

        DestroyControllerWorkspace(controllerWorkspace, allocator);
        DestroyControllerMemory(controllerMemory, allocator);
        DestroyAvatarOutput(withoutHierarchy, allocator);
        DestroyAvatarOutput(withHierarchy, allocator);
        DestroyAvatarWorkspace(workspace, allocator);
        // The avatar memory is given back as one block. The controller memory was never attached
        // to it here and is freed separately above.
        allocator.Deallocate(memory);
        DestroyAvatarInput(input, allocator);
        animation::DestroyAnimationSet(set, allocator);
        DestroyValueArrayConstant(animated, allocator);
        // The avatar constant goes first, and the human and both skeletons are freed after it by
        // the test. They stay the caller's property, so a destroy function that also freed them
        // would upset the count.
        DestroyAvatarConstant(avatar, allocator);
        allocator.Deallocate(human);
        DestroySkeleton(part, allocator);
        DestroySkeleton(skeleton, allocator);
        EXPECT_EQ(allocator.GetLiveCount(), 0) << kind.name << ": every part freed";
        // Every destroy function takes null.
        DestroyAvatarConstant(nullptr, allocator);
        DestroyAvatarInput(nullptr, allocator);
        DestroyAvatarWorkspace(nullptr, allocator);
        DestroyAvatarOutput(nullptr, allocator);
        // Elsewhere in this test the blending array is freed along with the controller workspace
        // that holds it. These null calls have no expectation after them; returning normally is
        // the check.
        DestroyClipBlendingArray(nullptr, allocator);
    }
}
}
