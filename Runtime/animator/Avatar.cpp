#include "Runtime/animator/Avatar.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/dozidad/runtime/HumanNames.h"
#include "Runtime/serialize/TransferFunctions.h"

Avatar::Avatar(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this, label) {}

Avatar::~Avatar()
{
    m_Users.SendMessage(kOnDidModifyAvatar);
    m_Users.Clear();
    m_Owner.GetTOS().clear();
    m_Owner.Reset();
}

void Avatar::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &Avatar::RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The constant holds no references: a remapping walk has nothing to visit past the name.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        m_Owner.Transfer(transfer, "m_AvatarSize", "m_Avatar");
}

IMPLEMENT_OBJECT_SERIALIZE(Avatar)

void Avatar::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Users.SendMessage(kOnDidModifyAvatar);
}

bool Avatar::IsHuman() const
{
    const dozidad::AvatarConstant* avatar = m_Owner.GetConstant();
    if (avatar == nullptr || avatar->m_Human.IsNull())
        return false;
    const dozidad::Skeleton* skeleton = avatar->m_Human->m_Skeleton.Get();
    return skeleton != nullptr && skeleton->m_Count > 0;
}

// The human pose code takes every bone it is given to be a node of the human skeleton: a stored
// bone outside it would be read and written past the poses' ends. Such a bone is dropped, as if
// the rig lacked it, and the data is named in an error.
void Avatar::DropBonesOutsideHumanSkeleton(dozidad::Human& human, uint32_t count)
{
    const auto outside = [count](int32_t node) { return node < -1 || (node >= 0 && static_cast<uint32_t>(node) >= count); };
    for (int bone = 0; bone < dozidad::human::kHumanBoneCount; ++bone)
    {
        int32_t& node = human.m_HumanBoneIndex[bone];
        if (!outside(node))
            continue;
        LogError(FormatString("The avatar '%s' names node %d of its human skeleton of %u nodes for the bone '%s': the "
                              "bone is taken as missing.",
                              GetName(), node, count, dozidad::human::HumanBoneName(bone)),
                 GetInstanceID());
        node = -1;
    }
    for (dozidad::Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()})
    {
        if (hand == nullptr)
            continue;
        const char* side = hand == human.m_LeftHand.Get() ? "left" : "right";
        for (int i = 0; i < dozidad::human::kHandBoneCount; ++i)
        {
            int32_t& node = hand->m_HandBoneIndex[i];
            if (!outside(node))
                continue;
            LogError(FormatString("The avatar '%s' names node %d of its human skeleton of %u nodes for the %s hand's "
                                  "%s %s: the bone is taken as missing.",
                                  GetName(), node, count, side,
                                  dozidad::hand::FingerName(i / dozidad::human::kPhalanxCount),
                                  dozidad::hand::PhalanxName(i % dozidad::human::kPhalanxCount)),
                     GetInstanceID());
            node = -1;
        }
    }
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    dozidad::AvatarConstant* avatar = m_Owner.GetConstant();
    if (avatar == nullptr || avatar->m_Human.IsNull())
        return;
    const dozidad::Skeleton* human = avatar->m_Human->m_Skeleton.Get();
    if (human == nullptr || human->m_Count == 0)
        return;
    const uint32_t count = human->m_Count;
    DropBonesOutsideHumanSkeleton(*avatar->m_Human, count);
    if (avatar->m_HumanSkeletonIndexCount == count)
        return;
    // The old array stays in the blocks: they are freed together with the constant.
    int32_t* indices = static_cast<int32_t*>(m_Owner.GetAllocator().Allocate(count * sizeof(int32_t), 4));
    if (indices == nullptr)
    {
        avatar->m_HumanSkeletonIndexCount = 0;
        avatar->m_HumanSkeletonIndexArray.Set(nullptr);
        return;
    }
    const dozidad::Skeleton* rig = avatar->m_AvatarSkeleton.Get();
    const uint32_t rigCount = rig != nullptr && !rig->m_ID.IsNull() ? rig->m_Count : 0;
    const bool humanIDs = !human->m_ID.IsNull();
    for (uint32_t i = 0; i < count; ++i)
    {
        indices[i] = -1;
        for (uint32_t j = 0; humanIDs && j < rigCount; ++j)
        {
            if (rig->m_ID[j] == human->m_ID[i])
            {
                indices[i] = static_cast<int32_t>(j);
                break;
            }
        }
    }
    avatar->m_HumanSkeletonIndexCount = count;
    avatar->m_HumanSkeletonIndexArray.Set(indices);
}
