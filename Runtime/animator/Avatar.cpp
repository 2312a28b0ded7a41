#include "Runtime/animator/Avatar.h"

#include "Runtime/core/logging/FormatString.h"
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

// The skeleton code climbs from a node through its parents by index and reads an axes record per
// node: a stored parent that is not an earlier node (one past the end, or a loop) would be
// followed past the nodes or forever, an axes index past the axes read beyond them. Such a node goes under the
// root, such an axes index is taken as none, and the data is named in an error.
void Avatar::RepairSkeleton(dozidad::Skeleton* skeleton, const char* which)
{
    if (skeleton == nullptr || skeleton->m_Count == 0 || skeleton->m_Node.IsNull())
        return;
    dozidad::Node* nodes = skeleton->m_Node.Get();
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        int32_t& parent = nodes[i].m_ParentId;
        if (i == 0 ? parent != -1 : (parent < 0 || static_cast<uint32_t>(parent) >= i))
        {
            LogError(FormatString("The avatar '%s' stores node %u of its %s skeleton under parent %d: the node is %s.",
                                  GetName(), i, which, parent, i == 0 ? "taken as the root" : "put under the root"),
                     GetInstanceID());
            parent = i == 0 ? -1 : 0;
        }
        int32_t& axes = nodes[i].m_AxesId;
        if (axes < -1 || (axes >= 0 && static_cast<uint32_t>(axes) >= skeleton->m_AxesCount))
        {
            LogError(FormatString("The avatar '%s' stores axes %d for node %u of its %s skeleton of %u axes: the node "
                                  "is taken as having none.",
                                  GetName(), axes, i, which, skeleton->m_AxesCount),
                     GetInstanceID());
            axes = -1;
        }
    }
}

// A default pose is read one entry per node of its skeleton: a shorter one is completed with
// identity entries (the stored entries kept), in the constant's blocks.
void Avatar::CompletePose(dozidad::SkeletonPose* pose, const dozidad::Skeleton* skeleton, const char* which)
{
    if (pose == nullptr || skeleton == nullptr || pose->m_Count >= skeleton->m_Count)
        return;
    LogError(FormatString("The avatar '%s' stores %u default transforms for the %u nodes of its %s skeleton: the "
                          "missing ones are the identity.",
                          GetName(), pose->m_Count, skeleton->m_Count, which),
             GetInstanceID());
    void* memory = m_Owner.GetAllocator().Allocate(sizeof(dozidad::xform) * skeleton->m_Count, alignof(dozidad::xform));
    if (memory == nullptr)
        return;
    dozidad::xform* transforms = static_cast<dozidad::xform*>(memory);
    const dozidad::xform* stored = pose->m_X.Get();
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        new (&transforms[i]) dozidad::xform(i < pose->m_Count && stored != nullptr ? stored[i] : dozidad::xform());
    pose->m_Count = skeleton->m_Count;
    pose->m_X.Set(transforms);
}

int32_t* Avatar::NewIndexArray(uint32_t count)
{
    // The old array stays in the blocks: they are freed together with the constant.
    return static_cast<int32_t*>(m_Owner.GetAllocator().Allocate(count * sizeof(int32_t), 4));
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
    if (avatar == nullptr)
        return;
    dozidad::Skeleton* rig = avatar->m_AvatarSkeleton.Get();
    RepairSkeleton(rig, "avatar");
    CompletePose(avatar->m_AvatarSkeletonPose.Get(), rig, "avatar");
    RepairSkeleton(avatar->m_RootMotionSkeleton.Get(), "root-motion");
    if (avatar->m_Human.IsNull())
        return;
    dozidad::Skeleton* human = avatar->m_Human->m_Skeleton.Get();
    RepairSkeleton(human, "human");
    CompletePose(avatar->m_Human->m_SkeletonPose.Get(), human, "human");
    if (human == nullptr || human->m_Count == 0)
        return;
    const uint32_t count = human->m_Count;
    DropBonesOutsideHumanSkeleton(*avatar->m_Human, count);
    const uint32_t rigCount = rig != nullptr && !rig->m_ID.IsNull() ? rig->m_Count : 0;
    if (avatar->m_HumanSkeletonIndexCount != count)
    {
        int32_t* indices = NewIndexArray(count);
        if (indices == nullptr)
        {
            avatar->m_HumanSkeletonIndexCount = 0;
            avatar->m_HumanSkeletonIndexArray.Set(nullptr);
            return;
        }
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
    // The pose writing reads the reverse array once per avatar node.
    if (rig != nullptr && avatar->m_HumanSkeletonReverseIndexCount != rig->m_Count &&
        !avatar->m_HumanSkeletonIndexArray.IsNull())
    {
        int32_t* reverse = NewIndexArray(rig->m_Count);
        if (reverse == nullptr)
            return;
        dozidad::ReverseSkeletonIndices(reverse, rig->m_Count, avatar->m_HumanSkeletonIndexArray.Get(),
                                        avatar->m_HumanSkeletonIndexCount);
        avatar->m_HumanSkeletonReverseIndexCount = rig->m_Count;
        avatar->m_HumanSkeletonReverseIndexArray.Set(reverse);
    }
}
