// The avatar constant: the compiled rig of an avatar asset, its skeleton with two default
// poses, the humanoid description (Human, with its hands, handles, colliders and per-bone
// tables), the index arrays between the human, root-motion and avatar skeletons, and the
// root-motion bone. Records in transfer order (which is their order in memory, in streams and
// in type trees). Uses Skeleton, OffsetPtr, HumanNames and the runtime allocators.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/HumanNames.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/Skeleton.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
// The skeleton node of each finger bone (finger * 3 + phalanx), -1 when the avatar lacks it.
struct Hand
{
    staticvector<int32_t, human::kHandBoneCount> m_HandBoneIndex;

    Hand();

    static const char* GetTypeString() { return "Hand"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_HandBoneIndex);
    }
};

struct alignas(16) Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = 0;
    uint32_t m_ID = 0;

    static const char* GetTypeString() { return "Handle"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_X);
        TRANSFER(m_ParentHumanIndex);
        TRANSFER(m_ID);
    }
};

struct alignas(16) Collider
{
    xform m_X;
    uint32_t m_Type = 0;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static const char* GetTypeString() { return "Collider"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_X);
        TRANSFER(m_Type);
        TRANSFER(m_XMotionType);
        TRANSFER(m_YMotionType);
        TRANSFER(m_ZMotionType);
        TRANSFER(m_MinLimitX);
        TRANSFER(m_MaxLimitX);
        TRANSFER(m_MaxLimitY);
        TRANSFER(m_MaxLimitZ);
    }
};

// A new Human holds ResetHuman's defaults.
struct alignas(16) Human
{
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    staticvector<int32_t, human::kHumanBoneCount> m_HumanBoneIndex;
    staticvector<float, human::kHumanBoneCount> m_HumanBoneMass;
    staticvector<int32_t, human::kHumanBoneCount> m_ColliderIndex;
    float m_Scale;
    float m_ArmTwist;
    float m_ForeArmTwist;
    float m_UpperLegTwist;
    float m_LegTwist;
    float m_ArmStretch;
    float m_LegStretch;
    float m_FeetSpacing;
    bool m_HasLeftHand;
    bool m_HasRightHand;

    Human();

    static const char* GetTypeString() { return "Human"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_RootX);
        TRANSFER(m_Skeleton);
        TRANSFER(m_SkeletonPose);
        TRANSFER(m_LeftHand);
        TRANSFER(m_RightHand);
        TransferOffsetPtrArray(transfer, "m_Handles", m_Handles, m_HandlesCount);
        TransferOffsetPtrArray(transfer, "m_ColliderArray", m_ColliderArray, m_ColliderCount);
        TRANSFER(m_HumanBoneIndex);
        TRANSFER(m_HumanBoneMass);
        TRANSFER(m_ColliderIndex);
        TRANSFER(m_Scale);
        TRANSFER(m_ArmTwist);
        TRANSFER(m_ForeArmTwist);
        TRANSFER(m_UpperLegTwist);
        TRANSFER(m_LegTwist);
        TRANSFER(m_ArmStretch);
        TRANSFER(m_LegStretch);
        TRANSFER(m_FeetSpacing);
        TRANSFER(m_HasLeftHand);
        TRANSFER(m_HasRightHand);
        transfer.Align();
    }
};

struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray;
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray;

    // A default constant (no skeleton, no human, no root-motion bone) from the allocator.
    static AvatarConstant* Create(memory::Allocator& allocator);

    static const char* GetTypeString() { return "AvatarConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        TRANSFER(m_AvatarSkeleton);
        TRANSFER(m_AvatarSkeletonPose);
        TRANSFER(m_DefaultPose);
        TransferOffsetPtrArray(transfer, "m_SkeletonNameIDArray", m_SkeletonNameIDArray, m_SkeletonNameIDCount);
        TRANSFER(m_Human);
        TransferOffsetPtrArray(transfer, "m_HumanSkeletonIndexArray", m_HumanSkeletonIndexArray,
                               m_HumanSkeletonIndexCount);
        TransferOffsetPtrArray(transfer, "m_HumanSkeletonReverseIndexArray", m_HumanSkeletonReverseIndexArray,
                               m_HumanSkeletonReverseIndexCount);
        TRANSFER(m_RootMotionBoneIndex);
        TRANSFER(m_RootMotionBoneX);
        TRANSFER(m_RootMotionSkeleton);
        TRANSFER(m_RootMotionSkeletonPose);
        TransferOffsetPtrArray(transfer, "m_RootMotionSkeletonIndexArray", m_RootMotionSkeletonIndexArray,
                               m_RootMotionSkeletonIndexCount);
        transfer.Align();
    }
};

// All 15 bone indices -1.
void ResetHand(Hand& hand);
// The defaults: identity root, no arrays, every bone and collider index -1, the default masses
// normalised to sum 1, scale 1, twists 0.5, stretches 0.05, no feet spacing, no hands.
void ResetHuman(Human& human);
// Humanoid: a Human whose skeleton has at least one node.
bool IsHumanAvatar(const AvatarConstant& avatar);

// out[i] = the first node of target with source node i's id, else -1 (count = source's nodes).
void MatchSkeletonIndices(int32_t* out, const Skeleton& source, const Skeleton& target);
// out[j] = -1 for every target node, then out[map[i]] = i for every mapped source node.
void ReverseSkeletonIndices(int32_t* out, uint32_t targetCount, const int32_t* map, uint32_t sourceCount);
}
