/*
 * Puts hand and human records into their default state, allocates avatar constants and relates the
 * nodes of two skeletons. The constructors run the same reset functions that callers use, so a new
 * record and a reset one agree. The array MatchSkeletonIndices fills can serve
 * ReverseSkeletonIndices as its map, with -1 for a node without a partner.
 */
#include "Runtime/dozidad/runtime/AvatarConstant.h"

namespace dozidad
{
Hand::Hand()
{
    ResetHand(*this);
}

Human::Human()
{
    ResetHuman(*this);
}

void ResetHand(Hand& hand)
{
    for (int32_t& index : hand.m_HandBoneIndex.data)
        index = -1;
}

void ResetHuman(Human& human)
{
    human.m_RootX = xform();
    human.m_Skeleton.Set(nullptr);
    human.m_SkeletonPose.Set(nullptr);
    human.m_LeftHand.Set(nullptr);
    human.m_RightHand.Set(nullptr);
    human.m_HandlesCount = 0;
    human.m_Handles.Set(nullptr);
    human.m_ColliderCount = 0;
    human.m_ColliderArray.Set(nullptr);
    float total = 0.0f;
    for (int i = 0; i < human::kHumanBoneCount; ++i)
    {
        human.m_HumanBoneIndex[i] = -1;
        human.m_ColliderIndex[i] = -1;
        human.m_HumanBoneMass[i] = human::HumanBoneDefaultMass(i);
        total += human.m_HumanBoneMass[i];
    }
    // The total is complete only after the first loop, so the division needs a second one: masses
    // 1, 1 and 2 would become 0.25, 0.25 and 0.5.
    for (int i = 0; i < human::kHumanBoneCount; ++i)
        human.m_HumanBoneMass[i] /= total;
    human.m_Scale = 1.0f;
    human.m_ArmTwist = 0.5f;
    human.m_ForeArmTwist = 0.5f;
    human.m_UpperLegTwist = 0.5f;
    human.m_LegTwist = 0.5f;
    human.m_ArmStretch = 0.05f;
    human.m_LegStretch = 0.05f;
    human.m_FeetSpacing = 0.0f;
    human.m_HasLeftHand = false;
    human.m_HasRightHand = false;
}

AvatarConstant* AvatarConstant::Create(memory::Allocator& allocator)
{
    return NewConstantRecord<AvatarConstant>(&allocator);
}

bool IsHumanAvatar(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    // Both pointers are tested before the node count is read. The humanoid passes dereference them
    // on the strength of this test.
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0;
}

void MatchSkeletonIndices(int32_t* out, const Skeleton& source, const Skeleton& target)
{
    BuildNodeIndexMap(out, source, target);
}

void ReverseSkeletonIndices(int32_t* out, uint32_t targetCount, const int32_t* map, uint32_t sourceCount)
{
    for (uint32_t j = 0; j < targetCount; ++j)
        out[j] = -1;
    for (uint32_t i = 0; i < sourceCount; ++i)
    {
        // Entries of -1 or past the target are skipped, and of two source nodes on one target the
        // later wins: map {1, -1, 2, 1} with four targets gives {-1, 3, 2, -1}.
        if (map[i] >= 0 && static_cast<uint32_t>(map[i]) < targetCount)
            out[map[i]] = static_cast<int32_t>(i);
    }
}
}
