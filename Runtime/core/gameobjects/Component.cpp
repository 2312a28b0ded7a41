/*
 * Maintains a component's link to its game object and repairs it where the two sides disagree,
 * that is, where the component names a game object whose list lacks it. The repair runs when a
 * component loaded from disk wakes and again in the consistency check. Naming, activity and
 * messages are passed on to the game object, with a fallback while the component is detached.
 */
#include "Runtime/core/gameobjects/Component.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/serialize/TransferFunctions.h"

void Component::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

GameObject* Component::GetGameObject() const
{
    return m_GameObject.Get();
}

InstanceID Component::GetGameObjectInstanceID() const
{
    return m_GameObject.GetInstanceID();
}

void Component::AwakeFromLoad(AwakeFromLoadMode mode)
{
    EditorExtension::AwakeFromLoad(mode);
    // The mode is tested as a bit mask. Without the disk bit, Get is called only to resolve the
    // reference in place.
    if (mode & kAwakeLoadedFromDisk)
        JoinLoadedGameObject();
    else
        m_GameObject.Get();
}

void Component::JoinLoadedGameObject()
{
    GameObject* gameObject = m_GameObject.Get();
    // Only a game object's list takes its components along when it goes: a component read from a
    // file that names a game object which does not list it would keep a link to freed memory.
    if (gameObject != nullptr && gameObject->GetComponentIndex(this) == -1)
    {
        if (gameObject->IsPersistent() == IsPersistent())
        {
            LogError(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                                  GetClassName()),
                     gameObject->GetInstanceID());
            // Adds without notifying, because other objects of the file may not have woken yet;
            // the supported messages are then refreshed separately.
            gameObject->AddComponentInternalNoNotify(this);
            gameObject->UpdateSupportedMessages();
        }
        else
        {
            LogError(FormatString("Component (%s) names the game object '%s' of another file. Detaching it!",
                                  GetClassName(), gameObject->GetName()),
                     GetInstanceID());
            // Clearing this side is enough, since the game object's list does not contain the
            // component.
            m_GameObject = ImmediatePtr<GameObject>();
        }
    }
}

const char* Component::GetName() const
{
    if (GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    return GetClassName();
}

void Component::SetName(const char* name)
{
    // The name belongs to the game object, so a change shows on all its components.
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
}

void Component::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    GameObject* gameObject = GetGameObject();
    // An index of -1 means the game object does not list this component.
    if (gameObject == nullptr || gameObject->GetComponentIndex(this) != -1)
        return;
    LogError(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName()),
             gameObject->GetInstanceID());
    // Unlike the repair on loading, this one uses the notifying form and does not compare
    // persistence.
    gameObject->AddComponentInternal(this);
}

bool Component::IsActive() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void Component::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessageAny(message, data);
}

// Cloning copies a component's own state without its link to the game object.
template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (!(transfer.GetFlags() & kTransferSkipObjectLinks))
        transfer.Transfer(m_GameObject, "m_GameObject", kGameObjectLinkMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(Component)
