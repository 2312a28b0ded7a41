// Avatar (class 90): the asset that describes a rig. Owns the rig's AvatarConstant with the
// strings of its ids, keeps a list of the animators bound to it and tells them when the
// constant changes or goes. Uses the object model, the user lists and the constant owner.
#pragma once

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/userlists/UserList.h"
#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/ConstantOwner.h"
#include "Runtime/serialize/SerializeMacros.h"

class Avatar : public NamedObject
{
    DECLARE_OBJECT_CLASS(Avatar, NamedObject, 90, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    Avatar(MemLabel label, ObjectCreationMode mode);
    // Tells the users first: none of the avatar's memory is gone while they hear it.
    ~Avatar() override;
    static void RegisterClassCallbacks();

    // Sends "OnDidModifyAvatar" to every user.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Puts a node whose stored parent is not an earlier node under the root, takes an axes index
    // past the axes as none, completes a default pose shorter than its skeleton with identities
    // (an error names each); drops human and hand bones that name no node of the human skeleton
    // (an error names each), and rebuilds a human index array whose count is not the human
    // skeleton's node count, and a reverse one whose count is not the avatar skeleton's.
    void CheckConsistency() override;

    // Null until a transfer made or read one.
    const dozidad::AvatarConstant* GetConstant() const { return m_Owner.GetConstant(); }
    dozidad::AvatarConstant* GetConstant() { return m_Owner.GetConstant(); }
    // The constant has a human with at least one skeleton node.
    bool IsHuman() const;
    // The string an id of the constant was made from, "" when absent.
    const std::string& StringFromID(uint32_t id) const { return dozidad::StringFromID(m_Owner.GetTOS(), id); }

    // Animators enter their node here when they bind the avatar.
    UserList& GetUsers() { return m_Users; }
    dozidad::ConstantOwner<dozidad::AvatarConstant>& GetConstantOwner() { return m_Owner; }

private:
    void RepairSkeleton(dozidad::Skeleton* skeleton, const char* which);
    void CompletePose(dozidad::SkeletonPose* pose, const dozidad::Skeleton* skeleton, const char* which);
    void DropBonesOutsideHumanSkeleton(dozidad::Human& human, uint32_t count);
    int32_t* NewIndexArray(uint32_t count);

    // The rig's constant in its chained blocks, m_AvatarSize and m_TOS.
    dozidad::ConstantOwner<dozidad::AvatarConstant> m_Owner;
    UserList m_Users;
};
