#include "Runtime/animator/Avatar.h"

#include "Runtime/core/objects/MessageIdentifier.h"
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
