// GameObject: a named container of components with a layer, a tag and an active flag.
// Owns the component list (transform first), activation through the hierarchy with its
// recursion guard, the two lists of active game objects and the supported-messages mask.
// Uses the object model; walks the transform hierarchy (one layer with it) through TransformHierarchy.h.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/serialize/LabelAllocator.h"

// One entry of the component list: the class id stamped when the component was added, and the
// component, resolved in place on first use.
struct ComponentPair
{
    ClassID classID = 0;
    ImmediatePtr<Component> component;

    // Serialized as a "pair" of "first" (the class id) and "second" (the reference).
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A node of an active game-object list; a list head is a node without owner.
struct GameObjectListNode
{
    GameObjectListNode* previous = nullptr;
    GameObjectListNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsInList() const { return previous != nullptr; }
    void RemoveFromList();
    void InsertAfter(GameObjectListNode& head);
};

// Active game objects with a tag other than 0, and active untagged ones.
constexpr int kTaggedActiveList = 0;
constexpr int kUntaggedActiveList = 1;

class AwakeQueue;

class GameObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using ComponentList = std::vector<ComponentPair, LabelAllocator<ComponentPair>>;

    GameObject(MemLabel label, ObjectCreationMode mode);
    ~GameObject() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name != nullptr ? m_Name : ""; }
    void SetName(const char* name) override;
    void SetHideFlags(uint32_t hideFlags) override;

    // Component list. Reading an entry resolves it in place.
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    // None only for an entry whose object is gone and cannot be loaded.
    Component* GetComponentAtIndex(int index);
    ClassID GetComponentClassIDAtIndex(int index) const { return m_Component[index].classID; }
    int GetComponentIndex(const Component* component);
    Component* QueryComponentExactClassID(ClassID classID);
    Component* QueryComponentDerivedFrom(ClassID classID);
    template <class T>
    T* QueryComponent()
    {
        return static_cast<T*>(QueryComponentDerivedFrom(T::kClassID));
    }
    // The first Transform or RectTransform; none when there is neither.
    Component* GetTransformComponent();
    int CountDerivedComponents(ClassID classID) const;
    // The first component deriving from a class that the given class conflicts with.
    Component* FindConflictingComponent(ClassID classID);

    void AddComponentInternal(Component* component);
    // Appends and links only: no hide flags, awake, message or mask update.
    void AddComponentInternalNoNotify(Component* component);
    void RemoveComponentAtIndex(int index);
    // The loading side: an entry whose component is still an unresolved id.
    void AddComponentEntryUnresolved(ClassID classID, InstanceID instanceID);
    ComponentList& GetComponentContainerInternal() { return m_Component; }

    // Activation. IsActive is active in the hierarchy; IsSelfActive the object's own flag.
    // Inline: the per-frame update walk asks it once per behaviour; the cached answer is the
    // common case.
    bool IsActive() { return m_IsActiveCached != kActiveNotComputed ? m_IsActiveCached != 0 : ComputeIsActive(); }
    // Whether some game object is between a change of its activity and the end of telling its
    // components (and its children's): only then can an enabled behaviour still registered
    // with the managers sit on an inactive game object.
    static bool IsAnyActivationChanging() { return s_ActivationsChanging != 0; }
    bool IsSelfActive() const { return m_IsActive; }
    void Activate();
    void Deactivate(DeactivateOperation operation);
    void SetActive(bool active);
    void ActivateAwakeRecursively(DeactivateOperation operation);
    // Run by the transform after a change of parent.
    void RefreshActivation();
    bool IsActivating() const { return m_IsActivating; }
    void SetIsStatic(bool) {}

    // Destruction begins here: marks the game object and tells every component.
    void WillDestroyGameObject();
    bool IsDestroying() const { return m_IsDestroying; }

    uint32_t GetLayer() const { return m_Layer; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    // The heads of the tagged and untagged active lists; created by the class's initialisation.
    static GameObjectListNode* GetActiveGameObjectLists();

    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateSupportedMessages();

    // Sends to each component whose class takes the message, in list order; stops when a handler
    // destroyed the game object.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    bool WillHandleMessage(const MessageIdentifier& message);

    // Leaves exactly one transform, first in the list (see the consistency repair).
    void EnsureUniqueTransform(bool keepLater, bool alsoWhenPersistent);
    // Leaves only entries whose component is loaded, from the same kind of file (stored or
    // scene), listed once, stamped with its own class and owned by this game object (one without
    // a game object is taken over); run on every game object read from a file and by the
    // consistency check. Each repair is logged.
    void RepairComponentList();
    // A layer read from a file outside 0 to 31 (every layer mask shifts by it) becomes 0, logged
    // with the file, the object and the field.
    void RepairLoadedLayer();

private:
    static void InitializeClass();
    static void CleanupClass();

    void ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeQueue& queue);
    void UpdateActiveGONode();
    // Works out activity from the own flag and the parents, and caches it.
    bool ComputeIsActive();

    ComponentList m_Component{LabelAllocator<ComponentPair>(kMemBaseObject)};
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    uint8_t m_IsActiveCached = kActiveNotComputed;
    bool m_IsDestroying = false;
    bool m_IsActivating = false;
    uint32_t m_SupportedMessages = 0;
    char* m_Name = nullptr; // under the object's label; null while empty
    GameObjectListNode m_ActiveGONode;

    static constexpr uint8_t kActiveNotComputed = 255;
    static inline int s_ActivationsChanging = 0; // main thread only
};

// The object when its class derives from GameObject, else none.
GameObject* DynamicCastGameObject(Object* object);

// Whether the class id is a Transform or RectTransform.
inline bool IsTransformClassID(ClassID classID)
{
    return classID == ClassIDs::kTransform || classID == ClassIDs::kRectTransform;
}
