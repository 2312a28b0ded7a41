// Component: a part of one game object. Owns the link to its game object and declares the
// operations through which it learns of activation, destruction and the messages it takes.
// Uses the object model (references, messages); the game object lives in GameObject.h.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class GameObject;
struct MessageData;
struct MessageIdentifier;

// The meta flags of the links between game objects and their components.
constexpr uint32_t kGameObjectLinkMetaFlags = 0x10041;

// Why a component is being deactivated.
enum DeactivateOperation : int32_t
{
    kNormalDeactivate = 0,
    kWillDestroySingleComponentDeactivate = 2,
    kWillDestroyGameObjectDeactivate = 3,
};

class Component : public EditorExtension
{
    DECLARE_OBJECT_CLASS(Component, EditorExtension, 2, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Component(MemLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // The game object's name, or the class name while detached.
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Added after Object's operations, in this order; subclasses override them.
    virtual uint32_t GetSupportedMessages() { return 0; }
    virtual void SupportedMessagesDidChange(uint32_t) {}
    virtual void WillDestroyComponent() {}
    virtual void Deactivate(DeactivateOperation) {}

    // Resolves the reference in place; none while detached.
    GameObject* GetGameObject() const;
    // Without resolving: the id of the game object, 0 while detached.
    InstanceID GetGameObjectInstanceID() const;
    // A component read from a file that names a game object which does not list it joins the list,
    // or is detached when the game object is from another kind of file; each is logged. Run by the
    // load repair before the file's objects wake, and again as the component wakes.
    void JoinLoadedGameObject();
    // Only the game object's component-list operations call these.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }
    void SetGameObjectInstanceIDUnresolved(InstanceID instanceID) { m_GameObject.SetInstanceID(instanceID); }

    // Whether the game object is active in the hierarchy; false while detached.
    bool IsActive() const;
    // Sends to every component of the game object; nothing while detached.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);

private:
    mutable ImmediatePtr<GameObject> m_GameObject;
};
