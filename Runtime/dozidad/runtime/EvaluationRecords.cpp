/*
 * Builds and frees the avatar's own records: the constant with its skeleton index maps, the input,
 * memory, workspace and output, and the clip slots that a controller workspace holds. What gets
 * allocated follows from whether the avatar is human, has a root-motion bone or has neither, and
 * members that do not apply stay null. The larger Create functions allocate a group of members,
 * test them together and on failure pass the partial record to their own Destroy function. Those
 * functions therefore have to cope with whatever a creator left unset.
 */
#include <cstring>

#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"

namespace dozidad
{
namespace
{
human::HumanPose* NewHumanPose(memory::Allocator& allocator)
{
    human::HumanPose* pose = NewRecord<human::HumanPose>(allocator);
    if (pose != nullptr)
        human::ResetHumanPose(*pose);
    return pose;
}

// Entries start at -1, so a node that the later matching does not write is told apart from one
// matched to index 0.
int32_t* NewIndexArray(memory::Allocator& allocator, uint32_t count)
{
    return NewRecordArray<int32_t>(allocator, count, -1);
}
}

bool HasRootMotionBone(const AvatarConstant& avatar)
{
    // Only -1 means that there is no bone. Index 0 counts as a bone, so a test for zero would
    // wrongly exclude it.
    return avatar.m_RootMotionBoneIndex != -1;
}

bool HasMotion(const AvatarConstant& avatar)
{
    return IsHumanAvatar(avatar) || HasRootMotionBone(avatar);
}

AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& allocator)
{
    AvatarConstant* avatar = NewRecord<AvatarConstant>(allocator);
    if (avatar == nullptr)
        return nullptr;
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_AvatarSkeletonPose.Set(skeletonPose);
    avatar->m_DefaultPose.Set(defaultPose);
    avatar->m_Human.Set(human);
    avatar->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    avatar->m_RootMotionBoneIndex = rootMotionBoneIndex;
    avatar->m_RootMotionBoneX = rootMotionBoneX;
    bool failed = false;
    const uint32_t avatarNodes = skeleton != nullptr ? skeleton->m_Count : 0u;
    // At most one kind of mapping is built. A human with a skeleton gets a map and its reverse;
    // otherwise a root-motion bone together with its skeleton gets a single map. With neither, no
    // array is allocated and the avatar is still returned.
    if (human != nullptr && !human->m_Skeleton.IsNull())
    {
        const Skeleton& humanSkeleton = *human->m_Skeleton;
        int32_t* map = NewIndexArray(allocator, humanSkeleton.m_Count);
        // The map has one entry per human node and the reverse one per avatar node: 3 human and 5
        // avatar nodes give arrays of 3 and 5. Without an avatar skeleton the second size is 0 and
        // the map keeps its -1 entries, as there is nothing to match against.
        int32_t* reverse = NewIndexArray(allocator, avatarNodes);
        failed = (humanSkeleton.m_Count != 0 && map == nullptr) || (avatarNodes != 0 && reverse == nullptr);
        if (map != nullptr && skeleton != nullptr)
            MatchSkeletonIndices(map, humanSkeleton, *skeleton);
        // The reverse is derived from the map, so this has to come after the matching above.
        if (map != nullptr && reverse != nullptr)
            ReverseSkeletonIndices(reverse, avatarNodes, map, humanSkeleton.m_Count);
        // Each stored count is 0 when its array is null, so a reader that loops by the count never
        // follows a null array.
        avatar->m_HumanSkeletonIndexCount = map != nullptr ? humanSkeleton.m_Count : 0u;
        avatar->m_HumanSkeletonIndexArray.Set(map);
        avatar->m_HumanSkeletonReverseIndexCount = reverse != nullptr ? avatarNodes : 0u;
        avatar->m_HumanSkeletonReverseIndexArray.Set(reverse);
    }
    else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr)
    {
        int32_t* map = NewIndexArray(allocator, rootMotionSkeleton->m_Count);
        failed = rootMotionSkeleton->m_Count != 0 && map == nullptr;
        if (map != nullptr && skeleton != nullptr)
            MatchSkeletonIndices(map, *rootMotionSkeleton, *skeleton);
        avatar->m_RootMotionSkeletonIndexCount = map != nullptr ? rootMotionSkeleton->m_Count : 0u;
        avatar->m_RootMotionSkeletonIndexArray.Set(map);
    }
    if (failed)
    {
        DestroyAvatarConstant(avatar, allocator);
        return nullptr;
    }
    return avatar;
}

// Frees only the index arrays and the record. The skeletons, poses and human passed to
// CreateAvatarConstant are left alone, so their owner has to free them, and not before the avatar
// is out of use.
void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator)
{
    if (avatar == nullptr)
        return;
    allocator.Deallocate(avatar->m_HumanSkeletonIndexArray.Get());
    allocator.Deallocate(avatar->m_HumanSkeletonReverseIndexArray.Get());
    allocator.Deallocate(avatar->m_RootMotionSkeletonIndexArray.Get());
    allocator.Deallocate(avatar);
}

AvatarInput* CreateAvatarInput(const ControllerConstant* controller, memory::Allocator& allocator)
{
    AvatarInput* input = NewRecord<AvatarInput>(allocator);
    // This return covers two outcomes: null when the input itself could not be allocated, and an
    // input without requests when there are no layers to address. EvaluateStateMachines accepts
    // the second and hands its machines a null request.
    if (input == nullptr || controller == nullptr || controller->m_LayerCount == 0)
        return input;
    input->m_GotoStateRequestArray = NewRecordArray<GotoStateRequest>(allocator, controller->m_LayerCount);
    if (input->m_GotoStateRequestArray == nullptr)
    {
        DestroyAvatarInput(input, allocator);
        return nullptr;
    }
    return input;
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    allocator.Deallocate(input->m_GotoStateRequestArray);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    AvatarMemory* memory = NewRecord<AvatarMemory>(allocator);
    if (memory != nullptr)
        memory->m_PivotWeight = 0.5f;
    return memory;
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = NewRecord<AvatarWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    bool failed = false;
    // The skeleton test is nested instead of joined to this condition. A human avatar without an
    // avatar skeleton thus gets no poses at all, where a joined test would let it fall through to
    // the root-motion branch.
    if (IsHumanAvatar(avatar))
    {
        if (!avatar.m_AvatarSkeleton.IsNull())
        {
            const Skeleton& skeleton = *avatar.m_Human->m_Skeleton;
            workspace->m_HumanLocalPose = CreateSkeletonPose(skeleton, allocator);
            workspace->m_HumanGlobalPose = CreateSkeletonPose(skeleton, allocator);
            workspace->m_HumanScratchPose = CreateSkeletonPose(skeleton, allocator);
            workspace->m_HumanPose = NewHumanPose(allocator);
            // All four allocations are attempted before this test, so a failure of one can leave
            // the other three set; DestroyAvatarWorkspace then frees them.
            failed = workspace->m_HumanLocalPose == nullptr || workspace->m_HumanGlobalPose == nullptr ||
                     workspace->m_HumanScratchPose == nullptr || workspace->m_HumanPose == nullptr;
        }
    }
    else if (HasRootMotionBone(avatar) && !avatar.m_RootMotionSkeleton.IsNull())
    {
        workspace->m_RootMotionLocalPose = CreateSkeletonPose(*avatar.m_RootMotionSkeleton, allocator);
        workspace->m_RootMotionGlobalPose = CreateSkeletonPose(*avatar.m_RootMotionSkeleton, allocator);
        failed = workspace->m_RootMotionLocalPose == nullptr || workspace->m_RootMotionGlobalPose == nullptr;
    }
    if (failed)
    {
        DestroyAvatarWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroySkeletonPose(workspace->m_HumanLocalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanGlobalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanScratchPose, allocator);
    allocator.Deallocate(workspace->m_HumanPose);
    DestroySkeletonPose(workspace->m_RootMotionLocalPose, allocator);
    DestroySkeletonPose(workspace->m_RootMotionGlobalPose, allocator);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                 memory::Allocator& allocator)
{
    AvatarOutput* output = NewRecord<AvatarOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const bool human = IsHumanAvatar(avatar);
    bool failed = false;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    // Among avatars with a non-empty skeleton, only a generic one whose bones are scene transforms
    // goes without a pose. A human gets one whether or not there is a transform hierarchy.
    if (skeleton != nullptr && skeleton->m_Count > 0 && (!hasTransformHierarchy || human))
    {
        output->m_SkeletonPose = CreateSkeletonPose(*skeleton, allocator);
        failed = output->m_SkeletonPose == nullptr;
    }
    if (HasMotion(avatar))
    {
        // A new record is the reset one: identity transforms, no gravity weight.
        output->m_MotionOutput = NewRecord<MotionOutput>(allocator);
        failed = failed || output->m_MotionOutput == nullptr;
    }
    if (human)
    {
        output->m_BaseHumanPose = NewHumanPose(allocator);
        output->m_HumanPose = NewHumanPose(allocator);
        failed = failed || output->m_BaseHumanPose == nullptr || output->m_HumanPose == nullptr;
    }
    if (failed)
    {
        DestroyAvatarOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // CreateAvatarOutput leaves m_Values null. An array attached later belongs to the output from
    // then on and must not be freed elsewhere as well.
    DestroyValueArray(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    allocator.Deallocate(output->m_MotionOutput);
    allocator.Deallocate(output->m_BaseHumanPose);
    allocator.Deallocate(output->m_HumanPose);
    allocator.Deallocate(output);
}

ClipBlendingArray* CreateClipBlendingArray(uint32_t n, const AvatarConstant& avatar,
                                           const ValueArrayConstant& animatedValues, memory::Allocator& allocator)
{
    ClipBlendingArray* array = NewRecord<ClipBlendingArray>(allocator);
    if (array == nullptr)
        return nullptr;
    // Stored before any slot exists because DestroyClipBlendingArray takes its loop limit from
    // here, even after a failure further down.
    array->m_Size = n;
    const bool motion = HasMotion(avatar);
    const bool human = IsHumanAvatar(avatar);
    // The pointer arrays start as nulls so that unfinished slots can be recognised. With 4 slots
    // and a failed motion record in slot 1, slot 0 is complete, slot 1 has only its values, and
    // slots 2 and 3 are still null when the release visits all four.
    array->m_Values = NewRecordArray<ValueArray*>(allocator, n, nullptr);
    array->m_Weights = NewRecordArray<float>(allocator, n, 0.0f);
    if (motion)
        array->m_Motions = NewRecordArray<MotionOutput*>(allocator, n, nullptr);
    if (human)
        array->m_HumanPoses = NewRecordArray<human::HumanPose*>(allocator, n, nullptr);
    // Zero slots give an empty array and not a failure. Missing motion or pose arrays count as
    // failures only when the avatar needs them.
    bool failed = n != 0 && (array->m_Values == nullptr || array->m_Weights == nullptr ||
                             (motion && array->m_Motions == nullptr) || (human && array->m_HumanPoses == nullptr));
    for (uint32_t i = 0; i < n && !failed; ++i)
    {
        array->m_Values[i] = CreateValueArray(animatedValues, allocator);
        failed = array->m_Values[i] == nullptr;
        // The extra test on the flag ends the slot at its first failure, so no further records are
        // requested once the whole array is going to be released.
        if (motion && !failed)
        {
            array->m_Motions[i] = NewRecord<MotionOutput>(allocator);
            failed = array->m_Motions[i] == nullptr;
        }
        if (human && !failed)
        {
            array->m_HumanPoses[i] = NewHumanPose(allocator);
            failed = array->m_HumanPoses[i] == nullptr;
        }
    }
    if (failed)
    {
        DestroyClipBlendingArray(array, allocator);
        return nullptr;
    }
    return array;
}

void DestroyClipBlendingArray(ClipBlendingArray* array, memory::Allocator& allocator)
{
    if (array == nullptr)
        return;
    // Slot contents go before the pointer arrays that lead to them. Each pointer array is tested
    // because it may be null for two reasons: its allocation failed, or the avatar has no motion
    // or human pose.
    for (uint32_t i = 0; i < array->m_Size; ++i)
    {
        if (array->m_Values != nullptr)
            DestroyValueArray(array->m_Values[i], allocator);
        if (array->m_Motions != nullptr)
            allocator.Deallocate(array->m_Motions[i]);
        if (array->m_HumanPoses != nullptr)
            allocator.Deallocate(array->m_HumanPoses[i]);
    }
    allocator.Deallocate(array->m_Values);
    allocator.Deallocate(array->m_Motions);
    allocator.Deallocate(array->m_HumanPoses);
    allocator.Deallocate(array->m_Weights);
    allocator.Deallocate(array);
}
}
