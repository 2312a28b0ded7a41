/*
 * Serves skinning with bone matrices taken from a skeleton pose instead of from scene transforms.
 * MapBoneHashes turns bone hashes into node indices, and those indices are what
 * ComputeBoneMatrices takes for an immediate result and BoneMatrixJob takes through its record.
 * Both ways build each matrix with MatrixOfPoseEntry. The IAnimation overrides cast the component
 * to an Animator and forward to the static functions, which keep no state of their own.
 */
#include "Runtime/animator/DozidadAnimation.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/animator/Avatar.h"
#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/Skeleton.h"

namespace
{
DozidadAnimation* gDozidadAnimation = nullptr;

// Temporary poses of ComputeBoneMatrices.
constexpr MemLabel kTemporaryPoseLabel = dozidad::memory::kAnimationMemLabel;

Matrix4x4f MatrixOfPoseEntry(const dozidad::xform& x)
{
    // A quaternion whose length is not 1 would distort the matrix, so it is normalized first: (0,
    // 0, 0, 2) becomes (0, 0, 0, 1).
    const dozidad::float4 q = dozidad::math::Store(dozidad::math::Normalize4(dozidad::math::Load(x.q)));
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return matrix;
}

// The indices are the renderer's mapping: one past the pose (a mapping made against another
// skeleton) is refused before anything is written, rather than read beyond the pose.
bool WriteMatrices(const dozidad::SkeletonPose& pose, const uint16_t* index, int count, Matrix4x4f* output)
{
    for (int i = 0; i < count; ++i)
    {
        // Valid indices run from 0 to m_Count - 1: with 40 nodes, 39 passes and 40 is refused.
        if (index[i] >= pose.m_Count)
        {
            LogError(FormatString("Bone %d is mapped to node %u of an Avatar skeleton of %u nodes: no bone matrices "
                                  "are computed.",
                                  i, index[i], pose.m_Count));
            return false;
        }
    }
    const dozidad::xform* entries = pose.m_X.Get();
    for (int i = 0; i < count; ++i)
        output[i] = MatrixOfPoseEntry(entries[index[i]]);
    return true;
}

// The cast is unchecked, so the component handed to the IAnimation methods must really be an
// Animator.
Animator& AsAnimator(Component& component)
{
    return static_cast<Animator&>(component);
}
}

void DozidadAnimation::Create()
{
    // A repeated call keeps the existing instance and only registers it again.
    if (gDozidadAnimation == nullptr)
        gDozidadAnimation = new DozidadAnimation();
    SetIAnimation(gDozidadAnimation);
}

void DozidadAnimation::Destroy()
{
    // Cleared only while this instance is the registered one, so another IAnimation set meanwhile
    // stays. It has to come before the delete, or the engine would keep a dangling pointer.
    if (GetIAnimation() == gDozidadAnimation)
        SetIAnimation(nullptr);
    delete gDozidadAnimation;
    gDozidadAnimation = nullptr;
}

const void* DozidadAnimation::GetSkeletonPoseForSkinning(Animator& animator)
{
    return animator.GetSkeletonPoseOutput();
}

bool DozidadAnimation::ComputeBoneMatrices(Animator& animator, const uint16_t* index, int count, Matrix4x4f* output)
{
    // An evaluated pose is global already and goes straight to matrices; the rest serves an
    // animator that has none yet.
    if (const dozidad::SkeletonPose* pose = animator.GetSkeletonPoseOutput())
        return WriteMatrices(*pose, index, count, output);
    const dozidad::AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant == nullptr)
    {
        // When the animator gives no constant, that of its assigned avatar serves instead.
        Avatar* avatar = animator.GetAvatar();
        constant = avatar != nullptr ? avatar->GetConstant() : nullptr;
    }
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull() || constant->m_AvatarSkeletonPose.IsNull())
        return false;

    // The default pose placed at the game object, as the first evaluation would start it.
    dozidad::memory::DozidadAllocator allocator(kTemporaryPoseLabel);
    const dozidad::Skeleton& skeleton = *constant->m_AvatarSkeleton;
    dozidad::SkeletonPose* pose = dozidad::CreateSkeletonPose(skeleton, allocator);
    if (pose == nullptr)
        return false;
    // A copy is needed because the root is overwritten and the pose converted in place below,
    // while the avatar's default pose must stay as it is.
    dozidad::CopySkeletonPose(*constant->m_AvatarSkeletonPose, *pose);
    GameObject* gameObject = animator.GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (transform != nullptr && pose->m_Count > 0)
    {
        const Vector3f position = transform->GetPosition();
        const Quaternionf rotation = transform->GetRotation();
        const Vector3f scale = transform->GetWorldScaleLossy();
        // Entry 0 is the root. Giving it the object's world placement lets the conversion below
        // carry that placement down the skeleton; without a transform the default root stays.
        dozidad::xform& root = pose->m_X.Get()[0];
        root.t = dozidad::float4{position.x, position.y, position.z, 0.0f};
        root.q = dozidad::float4{rotation.x, rotation.y, rotation.z, rotation.w};
        root.s = dozidad::float4{scale.x, scale.y, scale.z, 1.0f};
    }
    dozidad::LocalToGlobalPose(skeleton, *pose, *pose);
    // The result is held back so that the temporary pose is destroyed on failure too.
    const bool written = WriteMatrices(*pose, index, count, output);
    dozidad::DestroySkeletonPose(pose, allocator);
    return written;
}

bool DozidadAnimation::MapBoneHashes(Animator& animator, const uint32_t* hashes, int count, uint16_t* output)
{
    if (animator.GetHasTransformHierarchy())
        return false;
    const dozidad::AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    // Zero bones count as mapped, but only once a skeleton is known to exist.
    if (count == 0)
        return true;
    const dozidad::Skeleton& skeleton = *constant->m_AvatarSkeleton;
    for (int i = 0; i < count; ++i)
    {
        const int32_t node = dozidad::SkeletonFindNode(skeleton, hashes[i]);
        if (node == -1)
        {
            Avatar* avatar = animator.GetAvatar();
            LogError(std::string("The input bones do not match the skeleton of the Avatar(") +
                         (avatar != nullptr ? avatar->GetName() : "") +
                         ").\nPlease check if the Avatar is generated in optimized mode, or if the Avatar is valid "
                         "for the attached SkinnedMeshRenderer.",
                     avatar != nullptr ? avatar->GetInstanceID() : 0);
            // Entries before the unknown hash are already written: if the third hash fails,
            // output[0] and output[1] are set. The output must not be used after false.
            return false;
        }
        output[i] = static_cast<uint16_t>(node);
    }
    return true;
}

void* DozidadAnimation::BoneMatrixJob(void* data)
{
    // The record's pose and arrays must stay alive until the job returns, and the mapping must
    // belong to this pose's skeleton, since its indices go straight into the entries.
    SkinningJobRecord& record = *static_cast<SkinningJobRecord*>(data);
    const dozidad::SkeletonPose& pose = *static_cast<const dozidad::SkeletonPose*>(record.skeletonPose);
    const dozidad::xform* entries = pose.m_X.Get();
    for (int i = 0; i < record.boneCount; ++i)
    {
        const Matrix4x4f bone = MatrixOfPoseEntry(entries[record.boneMapping[i]]);
        Matrix4x4f placed;
        // Read from right to left for a vertex: the bind pose takes it into bone space, the bone
        // matrix poses it, and the root matrix places the result.
        MultiplyMatrices4x4(record.rootMatrix, bone, placed);
        MultiplyMatrices4x4(placed, record.bindPoses[i], record.destination[i]);
    }
    return nullptr;
}

bool DozidadAnimation::BuildBoneMapping(Component& animator, const uint32_t* boneNameHashes, int count,
                                        uint16_t* mapping)
{
    return MapBoneHashes(AsAnimator(animator), boneNameHashes, count, mapping);
}

bool DozidadAnimation::GetBoneWorldMatrices(Component& animator, const uint16_t* mapping, int count, Matrix4x4f* out)
{
    return ComputeBoneMatrices(AsAnimator(animator), mapping, count, out);
}

const void* DozidadAnimation::GetSkeletonPose(Component& animator)
{
    return GetSkeletonPoseForSkinning(AsAnimator(animator));
}
