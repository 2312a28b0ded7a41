/*
 * Keeps a game object's component list, works out whether the object is active in its hierarchy,
 * and passes messages to its components. Each list entry pairs a class stamp with a component
 * pointer; lookups and message dispatch go by the stamp, so it has to agree with the component,
 * and the repair pass run after loading from disk restores that. Activation is cached per object
 * and refreshed by a walk over the subtree, which deactivates components on the way and queues the
 * others to be woken at its end. The same walk links active objects into one of two global lists,
 * chosen by tag.
 */
#include "Runtime/core/gameobjects/GameObject.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/ComponentRequirements.h"
#include "Runtime/core/gameobjects/DestroyedGameObjectCount.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PersistentStore.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Created by the class's initialisation; a head is a node that links to itself when empty.
GameObjectListNode gActiveGameObjectLists[2];
// UpdateActiveGONode tests this before it touches a head, because outside the span from
// InitializeClass to CleanupClass the heads are not linked to themselves.
bool gActiveListsCreated = false;

// Tells the receiver of a MessageData that its data field carries a component pointer.
constexpr int32_t kMessageParameterComponent = 2;
}

void GameObjectListNode::RemoveFromList()
{
    // Callers such as the destructor and UpdateActiveGONode unlink without knowing whether the
    // node is linked, so an unlinked node has to be accepted.
    if (!IsInList())
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

void GameObjectListNode::InsertAfter(GameObjectListNode& head)
{
    // The node must be out of every list first, since its old links are overwritten without
    // telling the old neighbours. With an empty head, next becomes the head itself, so the head's
    // previous and next both end up pointing to this node.
    previous = &head;
    next = head.next;
    next->previous = this;
    head.next = this;
}

GameObject::GameObject(MemLabel label, ObjectCreationMode mode) : EditorExtension(label, mode)
{
    // Lets code walking an active list get from the node back to its game object.
    m_ActiveGONode.owner = this;
}

GameObject::~GameObject()
{
    // The node is stored inside the game object, so its neighbours would point into freed memory
    // if it stayed linked.
    m_ActiveGONode.RemoveFromList();
    FreeWithLabel(m_Name, GetMemoryLabel());
    // Relaxed order is enough: readers only compare two readings of the count and draw nothing
    // from it about other memory.
    gDestroyedGameObjectCount.fetch_add(1, std::memory_order_relaxed);
}

void GameObject::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void GameObject::InitializeClass()
{
    for (GameObjectListNode& head : gActiveGameObjectLists)
    {
        // A head linked to itself lets insertion and removal work without a special case for the
        // empty list.
        head.previous = &head;
        head.next = &head;
    }
    gActiveListsCreated = true;
}

void GameObject::CleanupClass()
{
    for (GameObjectListNode& head : gActiveGameObjectLists)
    {
        // Each removal moves head.next on to the following node, so the loop ends when the head
        // links to itself again. Game objects that outlive the class are left unlinked, and their
        // destructors then do not touch the heads.
        while (head.next != &head)
            head.next->RemoveFromList();
        head.previous = nullptr;
        head.next = nullptr;
    }
    gActiveListsCreated = false;
}

GameObjectListNode* GameObject::GetActiveGameObjectLists()
{
    return gActiveGameObjectLists;
}

void GameObject::SetName(const char* name)
{
    // The name is allocated under the object's own memory label; the destructor must free it with
    // the same one.
    ReplaceObjectName(m_Name, name, GetMemoryLabel());
}

void GameObject::SetHideFlags(uint32_t hideFlags)
{
    EditorExtension::SetHideFlags(hideFlags);
    // Components carry the same hide flags as their game object; AddComponentInternal does the
    // same for one added later.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->SetHideFlags(hideFlags);
    }
}

void GameObject::Reset()
{
    EditorExtension::Reset();
    // Only the fields change here: no layer message is sent and the active list is not updated.
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::AwakeFromLoad(AwakeFromLoadMode mode)
{
    EditorExtension::AwakeFromLoad(mode);
    // Messages are dispatched by the class stamped in each entry, and only the list keeps a
    // component that names no game object alive: a damaged file must not get past here with an
    // entry that disagrees with its component.
    if (mode & kAwakeLoadedFromDisk)
    {
        RepairLoadedLayer();
        RepairComponentList();
    }
    // Comes after the repair, because it asks every listed component for its messages and would
    // otherwise count entries about to be dropped.
    UpdateSupportedMessages();
    UpdateActiveGONode();
}

// ---- Component list ----

Component* GameObject::GetComponentAtIndex(int index)
{
    // The index is not checked here and must lie within the list. The result can be null when the
    // entry's component cannot be resolved, so callers test it.
    return m_Component[index].component.Get();
}

// Returns the first match, which RepairComponentList relies on to recognise a repeated entry.
int GameObject::GetComponentIndex(const Component* component)
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (GetComponentAtIndex(i) == component)
            return i;
    }
    return -1;
}

Component* GameObject::QueryComponentExactClassID(ClassID classID)
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        // Compares stamps, so entries of other classes are never resolved. The first match
        // decides, even if its component turns out to be null.
        if (m_Component[i].classID == classID)
            return GetComponentAtIndex(i);
    }
    return nullptr;
}

Component* GameObject::QueryComponentDerivedFrom(ClassID classID)
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (IsDerivedFrom(m_Component[i].classID, classID))
            return GetComponentAtIndex(i);
    }
    return nullptr;
}

Component* GameObject::GetTransformComponent()
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (IsTransformClassID(m_Component[i].classID))
            return GetComponentAtIndex(i);
    }
    return nullptr;
}

int GameObject::CountDerivedComponents(ClassID classID) const
{
    int count = 0;
    // Counts entries by stamp, including those whose component cannot be resolved.
    for (const ComponentPair& entry : m_Component)
    {
        if (IsDerivedFrom(entry.classID, classID))
            ++count;
    }
    return count;
}

Component* GameObject::FindConflictingComponent(ClassID classID)
{
    const std::vector<ClassID>& conflicts = GetConflictingComponentClasses(classID);
    if (conflicts.empty())
        return nullptr;
    // The result is the earliest conflicting component in list order, not the one for the first
    // conflicting class. Only the rules listed for the given class are looked at, and a class
    // derived from a conflicting one counts too.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        for (ClassID conflict : conflicts)
        {
            if (IsDerivedFrom(m_Component[i].classID, conflict))
                return GetComponentAtIndex(i);
        }
    }
    return nullptr;
}

void GameObject::AddComponentInternal(Component* component)
{
    // The entry and the back link must exist before the component wakes, so that its awake code
    // can reach its game object.
    AddComponentInternalNoNotify(component);
    component->SetHideFlags(GetHideFlags());
    component->AwakeFromLoad(IsActive() ? kAwakeActivation : kAwakeDefault);
    MessageData data;
    data.type = kMessageParameterComponent;
    data.data = reinterpret_cast<uint64_t>(component);
    // The new component is already listed, so it gets this message too if its class handles it.
    SendMessageAny(kOnDidAddComponent, data);
    UpdateSupportedMessages();
}

void GameObject::AddComponentInternalNoNotify(Component* component)
{
    // Only links the two objects: waking the component, passing on hide flags and rebuilding the
    // message mask are left to the caller.
    ComponentPair entry;
    entry.classID = component->GetClassIDVirtual();
    entry.component = ImmediatePtr<Component>(component);
    m_Component.push_back(entry);
    component->SetGameObjectInternal(this);
}

void GameObject::AddComponentEntryUnresolved(ClassID classID, InstanceID instanceID)
{
    // Records an id without resolving it, so the component may still be unloaded; its back link to
    // this game object is not set here.
    ComponentPair entry;
    entry.classID = classID;
    entry.component.SetInstanceID(instanceID);
    m_Component.push_back(entry);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    // The pointer is read before the entry goes, as the back link must be cleared afterwards. The
    // component itself is not deleted; a caller that wants it gone destroys it next.
    Component* component = GetComponentAtIndex(index);
    m_Component.erase(m_Component.begin() + index);
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    UpdateSupportedMessages();
}

// ---- Activation ----

bool GameObject::ComputeIsActive()
{
    // An object counts as active only if its own flag is set, it is not persistent, and its
    // parent, if any, is active. A child with its flag set under an inactive parent is therefore
    // cached as 0.
    bool active = m_IsActive && !IsPersistent();
    if (active)
    {
        if (GameObject* parent = ParentGameObject(*this))
            active = parent->IsActive();
    }
    m_IsActiveCached = active ? 1 : 0;
    return active;
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    // Under an inactive parent this only records the wish: the walk finds the object inactive
    // before and after, and wakes nothing.
    m_IsActive = true;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (!IsActive())
    {
        // Already inactive, perhaps only through a parent. Clearing the own flag keeps the object
        // off when that parent is activated later, and no component needs telling.
        m_IsActive = false;
        return;
    }
    m_IsActive = false;
    ActivateAwakeRecursively(operation);
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    AwakeQueue queue(kMemTempAlloc);
    ActivateAwakeRecursivelyInternal(operation, queue);
    // Waking waits until the whole subtree has its new state, so awake code does not see a
    // half-activated hierarchy. Deactivation is not queued; it happens during the walk.
    queue.AwakeAll(kAwakeActivation);
}

void GameObject::RefreshActivation()
{
    // A state never computed has nothing to refresh, and the walk would treat it as a change and
    // notify every component.
    if (m_IsActiveCached == kActiveNotComputed)
        return;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeQueue& queue)
{
    // A component's deactivation can call back into activation; a second walk over the same object
    // would disturb the one still running.
    if (m_IsActivating)
    {
        LogError("GameObject is already being activated or deactivated.", GetInstanceID());
        return;
    }
    // While this is set, DestroyObject.cpp refuses to destroy the object or its components, since
    // the loops below are still using them.
    m_IsActivating = true;
    ++s_ActivationsChanging;

    bool changed;
    bool active;
    if (m_IsActiveCached == kActiveNotComputed)
    {
        active = IsActive();
        // There is no earlier state to compare with, so the first computation counts as a change
        // and the components are told.
        changed = true;
    }
    else
    {
        // The old value must be read before the cache is reset. If it was 1 and the parent has
        // just gone inactive, IsActive now gives false and changed becomes true; if both agree,
        // the components are left alone.
        const bool wasActive = m_IsActiveCached != 0;
        m_IsActiveCached = kActiveNotComputed;
        active = IsActive();
        changed = wasActive != active;
    }

    // Children first, so that a whole subtree is marked before anything wakes.
    ForEachChild(*this, [&](GameObject& child) { child.ActivateAwakeRecursivelyInternal(operation, queue); });

    if (changed)
    {
        // A deactivated component may change the list; it is re-read after each one.
        for (int i = 0; i < GetComponentCount(); ++i)
        {
            Component* component = GetComponentAtIndex(i);
            if (component == nullptr)
                continue;
            if (active)
            {
                // The back link is set again before queueing, so it is in place when the component
                // wakes.
                component->SetGameObjectInternal(this);
                queue.Add(*component);
            }
            else
            {
                // Runs at once, and since the children were walked first, their components are
                // deactivated before those of this object.
                component->Deactivate(operation);
            }
        }
        if (active)
            UpdateActiveGONode();
        else
            m_ActiveGONode.RemoveFromList();
    }

    --s_ActivationsChanging;
    m_IsActivating = false;
}

void GameObject::UpdateActiveGONode()
{
    // Unlinking first meets InsertAfter's precondition and also moves the object to the other list
    // when its tag changed to or from 0.
    m_ActiveGONode.RemoveFromList();
    if (!gActiveListsCreated || !IsActive())
        return;
    m_ActiveGONode.InsertAfter(gActiveGameObjectLists[m_Tag != 0 ? kTaggedActiveList : kUntaggedActiveList]);
}

void GameObject::WillDestroyGameObject()
{
    // Set before the notices go out: code they run that destroys this object again is then
    // refused, and UpdateSupportedMessages leaves the mask at 0.
    m_IsDestroying = true;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->WillDestroyComponent();
    }
}

// ---- Layers, tags, messages ----

void GameObject::SetLayer(uint32_t layer)
{
    // The value is unsigned, so a negative number converted to it is refused as well; 31 is the
    // highest layer accepted.
    if (layer >= 32)
    {
        LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                 GetInstanceID());
        return;
    }
    m_Layer = layer;
    MessageData data;
    SendMessageAny(kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // The tag decides which active list holds the object, so it has to be linked anew.
    UpdateActiveGONode();
    MessageData data;
    SendMessageAny(kOnLayersChanged, data);
}

void GameObject::UpdateSupportedMessages()
{
    const uint32_t oldMask = m_SupportedMessages;
    // An object being destroyed keeps an empty mask, and its components are not told of the
    // change.
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    uint32_t mask = 0;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            mask |= component->GetSupportedMessages();
    }
    m_SupportedMessages = mask;
    // Components hear only of a real change. If the mask is 5 and a component supporting 4 is
    // added, it stays 5 and nobody is called.
    if (mask == oldMask)
        return;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->SupportedMessagesDidChange(mask);
    }
}

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    const int messageID = message.messageID;
    if (messageID < 0)
        return;
    // The handler is found from the class stamped in the entry; the component itself is only
    // touched when its class takes the message.
    const InstanceID self = GetInstanceID();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const ClassID classID = m_Component[i].classID;
        // The cast turns a negative class id into a very large number, so one comparison rejects
        // ids on both sides of the table.
        if (static_cast<size_t>(classID) >= table.GetClassCount() || !table.HasHandler(classID, messageID))
            continue;
        Component* component = GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        // Read before the handler runs; the map lookup afterwards is needed only if some object
        // was removed meanwhile.
        const uint32_t removals = GetObjectMapRemovalCount();
        table.HandleMessage(component, classID, messageID, data);
        // A handler may have destroyed the game object (a script's DestroyImmediate): its list
        // went with it, and so did every component still to be told.
        if (GetObjectMapRemovalCount() != removals && FindObjectInMap(self) != this)
            return;
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    const int messageID = message.messageID;
    if (messageID < 0)
        return false;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const ClassID classID = m_Component[i].classID;
        if (static_cast<size_t>(classID) >= table.GetClassCount() || !table.HasHandler(classID, messageID))
            continue;
        const MessageHandlerTable::ClassHandlers* handlers = table.GetClassHandlers(classID);
        // A handler for this very message settles the answer from the class alone, without
        // resolving the component.
        if (static_cast<size_t>(messageID) < handlers->handlers.size() && handlers->handlers[messageID] != nullptr)
            return true;
        // A generic handler takes messages in general, so the component itself is asked whether it
        // wants this one, and only for messages marked as going to scripts.
        if (handlers->genericHandler != nullptr && (message.options & MessageIdentifier::kSendToScripts) &&
            handlers->canHandle != nullptr)
        {
            Component* component = GetComponentAtIndex(i);
            MessageData empty;
            if (component != nullptr && handlers->canHandle(component, messageID, empty))
                return true;
        }
    }
    return false;
}

// ---- Consistency after loading ----

void GameObject::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    // Must run before the transform check, which trusts the stamps and casts the components they
    // mark to Transform.
    RepairComponentList();
    EnsureUniqueTransform(false, false);
}

void GameObject::RepairComponentList()
{
    // The index moves on only past entries that are kept, because erasing one brings the next to
    // the same position. This pass works by id and resolves no component.
    for (int i = 0; i < GetComponentCount();)
    {
        if (IsObjectAvailable(m_Component[i].component.GetInstanceID()))
        {
            ++i;
            continue;
        }
        LogError(FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                              ClassIDToName(m_Component[i].classID)),
                 GetInstanceID());
        m_Component.erase(m_Component.begin() + i);
    }

    // Called for its effect, not its result: every remaining component is resolved before the
    // checks below start comparing them.
    for (int i = 0; i < GetComponentCount(); ++i)
        GetComponentAtIndex(i);

    for (int i = 0; i < GetComponentCount();)
    {
        Component* component = GetComponentAtIndex(i);
        if (component == nullptr)
        {
            LogError(std::string("Failed to load component (") + ClassIDToName(m_Component[i].classID) +
                         ")! Removing it!",
                     GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        // A component comes from the game object's own file (both stored, or both scene objects):
        // the unused-asset pass keeps a stored component alive only through references it follows,
        // and it never follows a scene game object's list.
        if (component->IsPersistent() != IsPersistent())
        {
            LogError(FormatString("Component (%s) of game object '%s' belongs to another file. Removing it!",
                                  component->GetClassName(), GetName()),
                     GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        // A second entry for the same component would have it destroyed twice with the game object.
        if (GetComponentIndex(component) != i)
        {
            // With entries A, B, A the lookup at position 2 returns 0, so the later entry is
            // dropped and the first stays.
            LogError(FormatString("Component (%s) is listed more than once on game object '%s'. Removing the "
                                  "extra entry!",
                                  component->GetClassName(), GetName()),
                     GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        // The component's own class is the one its file entry created; the list's copy is only
        // a stamp, and handlers cast the component to the class it names.
        const ClassID classID = component->GetClassID();
        if (m_Component[i].classID != classID)
        {
            LogError(FormatString("Component (%s) is listed with the class id %d on game object '%s'. Fixing!",
                                  component->GetClassName(), m_Component[i].classID, GetName()),
                     GetInstanceID());
            m_Component[i].classID = classID;
        }
        const InstanceID owner = component->GetGameObjectInstanceID();
        if (owner == 0)
        {
            // The component names no owner at all, so this game object adopts it and the entry
            // stays.
            component->SetGameObjectInternal(this);
            LogError(std::string("Component (") + component->GetClassName() +
                         ") has a broken GameObject reference. Fixing!",
                     GetInstanceID());
        }
        else if (owner != GetInstanceID())
        {
            // The component names another game object as its owner. Its back link is left as it
            // is, and only the entry here goes.
            LogError(std::string("Failed to load component (") + component->GetClassName() + ")! Removing it!",
                     GetInstanceID());
            component->SetHideFlags(13);
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        ++i;
    }
}

void GameObject::RepairLoadedLayer()
{
    if (m_Layer < 32)
        return;
    LogError(FormatString("%s, m_Layer: %u is outside 0 to 31; the game object is put in layer 0",
                          DescribeObjectOfFile(*this).c_str(), m_Layer),
             GetInstanceID());
    // Written directly rather than through SetLayer, so no layer message goes out while the object
    // is still loading.
    m_Layer = 0;
}

void GameObject::EnsureUniqueTransform(bool keepLater, bool alsoWhenPersistent)
{
    // Walks the list with one transform kept so far; each further one is merged with it and one of
    // the two destroyed. The survivor ends up in the first entry.
    Component* kept = nullptr;
    bool firstPair = true;
    for (int i = 0; i < GetComponentCount();)
    {
        if (!IsTransformClassID(m_Component[i].classID))
        {
            ++i;
            continue;
        }
        Component* current = GetComponentAtIndex(i);
        if (current == nullptr)
        {
            ++i;
            continue;
        }
        if (kept == nullptr)
        {
            kept = current;
            ++i;
            continue;
        }
        // A persistent object is left exactly as found unless the caller asks otherwise, so its
        // transform is not moved to the front either.
        if (IsPersistent() && !alsoWhenPersistent)
            return;

        Component* keep = kept;
        Component* remove = current;
        bool copyLocalValues = false;
        const ClassID keptClassID = kept->GetClassID();
        const ClassID currentClassID = current->GetClassID();
        if (firstPair && keptClassID != currentClassID)
        {
            // For Transform followed by RectTransform the later one wins. In the reverse order the
            // RectTransform stays unless keepLater is set. Two of the same class, or any pair
            // after the first, keep the earlier one and copy no local values.
            const bool keepCurrent = keepLater || currentClassID == ClassIDs::kRectTransform;
            if (keepCurrent)
                std::swap(keep, remove);
            copyLocalValues = true;
        }
        firstPair = false;

        // The hierarchy must be handed over before the other transform is destroyed, or parent and
        // children would still be linked to a deleted object.
        static_cast<Transform*>(keep)->HandOverHierarchyFrom(*static_cast<Transform*>(remove), copyLocalValues);
        // Looked up again because the swap above may have made the earlier entry the one to
        // remove.
        RemoveComponentAtIndex(GetComponentIndex(remove));
        DestroySingleObject(remove);
        kept = keep;
        // Whichever entry went, the next one to look at is now at this position.
    }

    if (kept == nullptr)
    {
        LogError("Transform component could not be found on game object. Adding one!", GetInstanceID());
        std::string error;
        kept = ProduceComponent(*this, ClassIDs::kTransform, nullptr, error);
        // Creation can fail, and then the object stays without a transform.
        if (kept == nullptr)
            return;
    }

    const int keptIndex = GetComponentIndex(kept);
    // A swap, not a shift: the entry that was first takes the transform's old position and the
    // others stay in place.
    if (keptIndex > 0)
        std::swap(m_Component[0], m_Component[keptIndex]);
}

// ---- Serialization ----

template <class TransferFunction>
void ComponentPair::Transfer(TransferFunction& transfer)
{
    // The two names are part of the stored format, so renaming them changes how the data is
    // written.
    transfer.Transfer(classID, "first");
    transfer.Transfer(component, "second");
}

// Cloning copies a game object's own state; its component list is rebuilt by the cloner.
template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!(transfer.GetFlags() & kTransferSkipObjectLinks))
        transfer.Transfer(m_Component, "m_Component", kGameObjectLinkMetaFlags);
    transfer.Transfer(m_Layer, "m_Layer");
    // A pass that only remaps object references has no use for the name, so the temporary string
    // is not built.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // The name lives in the object's own allocation; it travels through a temporary string.
        std::string name = GetName();
        transfer.Transfer(name, "m_Name");
        if constexpr (TransferFunction::IsReading())
            SetName(name.c_str());
    }
    transfer.Transfer(m_Tag, "m_Tag");
    // Only the object's own flag is stored. The cached hierarchy state is not, as it depends on
    // the parent and is worked out after loading.
    transfer.Transfer(m_IsActive, "m_IsActive");
}

IMPLEMENT_OBJECT_SERIALIZE(GameObject)

GameObject* DynamicCastGameObject(Object* object)
{
    // Null is accepted and gives null; the class check comes before the cast, which checks nothing
    // itself.
    if (object == nullptr || !object->IsDerivedFromClass(GameObject::kClassID))
        return nullptr;
    return static_cast<GameObject*>(object);
}
