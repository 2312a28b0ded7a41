/*
 * Saves a group's settings, tells the subtree when something about the group changes, and works
 * out the alpha that groups pass down. Loading, a new parent, and joining or leaving the manager
 * all end in one broadcast. The alpha is not cached here: GetGroupAlpha walks up the transforms at
 * each call.
 */
#include "Runtime/ui/CanvasGroup.h"

#include <algorithm>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace UI
{
namespace
{
constexpr uint32_t kGroupFieldMetaFlags = 0x800;
}

void CanvasGroup::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(
        kClassID, &RegisterClass,
        [] {
            RegisterMessageHandler(
                kClassID, kOnTransformParentChanged,
                [](Object* receiver, int, MessageData&) { static_cast<CanvasGroup*>(receiver)->NotifyGroupChanged(); },
                kMessageParameterNone);
        },
        nullptr, nullptr);
}

template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", kGroupFieldMetaFlags);
    transfer.Transfer(m_Interactable, "m_Interactable", kGroupFieldMetaFlags);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", kGroupFieldMetaFlags);
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", kGroupFieldMetaFlags);
    // Pads the stream after the single-byte flags.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(CanvasGroup)

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    // The message is held back only when both bits are set; either one alone still sends it.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) != (kAwakeLoadedFromDisk | kAwakeInstantiated))
        NotifyGroupChanged();
}

void CanvasGroup::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
}

void CanvasGroup::AddToManager()
{
    NotifyGroupChanged();
}

void CanvasGroup::RemoveFromManager()
{
    NotifyGroupChanged();
}

void CanvasGroup::NotifyGroupChanged()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    if (Transform* transform = GetHierarchyTransform(*gameObject))
    {
        MessageData data;
        transform->BroadcastMessageAny(kOnCanvasGroupChanged, data);
    }
}

// With groups of 0.5 and 0.8 on the way and an inherited 0.5 the result is 0.2. If the 0.8 group
// ignores its parents, it is 0.4. A null start returns the inherited value.
float CanvasGroup::GetGroupAlpha(Transform* from, Transform* stop, float inherited)
{
    float alpha = 1.0f;
    for (Transform* t = from; t != nullptr && t != stop; t = t->GetParent())
    {
        GameObject* gameObject = t->GetGameObject();
        if (gameObject == nullptr)
            continue;
        auto* group = static_cast<CanvasGroup*>(gameObject->QueryComponentExactClassID(kClassID));
        // A disabled group is passed over entirely, so its ignore flag does not end the walk
        // either.
        if (group == nullptr || !group->GetEnabled())
            continue;
        alpha *= group->m_Alpha;
        if (group->m_IgnoreParentGroups)
            return alpha;
    }
    return alpha * inherited;
}
} // namespace UI
