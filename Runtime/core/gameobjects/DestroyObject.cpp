#include "Runtime/core/gameobjects/DestroyObject.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Runtime/core/gameobjects/ComponentRequirements.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PersistentStore.h"

namespace
{
constexpr MemLabel kMemGarbageCollector = 34;

const char* const kDestroyedAgain =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kComponentWhileForbidden =
    "Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks "
    "or OnValidate. You must use Destroy instead.";
const char* const kGameObjectWhileForbidden =
    "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks "
    "or OnValidate. You must use Destroy instead.";
const char* const kComponentOfActivatingGameObject =
    "Cannot destroy Component while GameObject is being activated or deactivated.";
const char* const kActivatingGameObject = "Cannot destroy GameObject while it is being activated or deactivated.";

// The objects of one teardown, sized up front for the count the preparation pass found.
class DestroyList
{
public:
    explicit DestroyList(size_t capacity) : m_Capacity(capacity)
    {
        if (capacity != 0)
            m_Objects = static_cast<Object**>(AllocateWithLabel(capacity * sizeof(Object*), alignof(Object*),
                                                                kMemGarbageCollector, 0, __FILE__, __LINE__));
    }
    ~DestroyList() { FreeWithLabel(m_Objects, kMemGarbageCollector); }
    DestroyList(const DestroyList&) = delete;
    DestroyList& operator=(const DestroyList&) = delete;

    void Append(Object* object)
    {
        // A destroy message may add components after the count was taken; growing here keeps
        // such a component from being written past the end or left alive without its owner.
        if (m_Count == m_Capacity)
        {
            m_Capacity = std::max<size_t>(m_Capacity * 2, 16);
            m_Objects = static_cast<Object**>(ReallocateWithLabel(m_Objects, m_Capacity * sizeof(Object*),
                                                                  alignof(Object*), kMemGarbageCollector, 0,
                                                                  __FILE__, __LINE__));
        }
        m_Objects[m_Count++] = object;
    }
    Object* const* Objects() const { return m_Objects; }
    size_t Count() const { return m_Count; }

private:
    Object** m_Objects = nullptr;
    size_t m_Count = 0;
    size_t m_Capacity;
};

// Pre-order: each game object is told before its children. One already being destroyed belongs
// to a teardown still running further up the stack (its destroy notice destroyed an ancestor):
// that teardown goes on with it once this one returns, so it is left out here with everything
// below it, to be detached once the walk is over. Deleting it here would free the objects the
// first teardown is still walking.
void PrepareHierarchy(GameObject& gameObject, size_t& objectCount, std::vector<GameObject*>& claimedElsewhere)
{
    if (gameObject.IsActivating())
    {
        LogError(kActivatingGameObject, gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsDestroying())
    {
        claimedElsewhere.push_back(&gameObject);
        return;
    }
    gameObject.WillDestroyGameObject();
    objectCount += static_cast<size_t>(gameObject.GetComponentCount()) + 1;
    ForEachChild(gameObject,
                 [&](GameObject& child) { PrepareHierarchy(child, objectCount, claimedElsewhere); });
}

void AppendForDeletion(DestroyList& list, Object* object)
{
    if (object->IsPersistent())
        UnregisterPersistentObject(object->GetInstanceID(), true);
    list.Append(object);
}

// Post-order: children, then the game object's components, then the game object.
void CollectHierarchy(GameObject& gameObject, DestroyList& list)
{
    if (gameObject.IsActivating())
    {
        // It survives, detached from the hierarchy being destroyed, with its own descendants. Leaving
        // the parent keeps the parent link, which would point at freed memory once the parent is
        // deleted: the survivor becomes a root.
        if (Transform* transform = GetHierarchyTransform(gameObject))
        {
            transform->RemoveFromParent(true);
            transform->SetParent(nullptr, kLinksOnly);
        }
        LogError(kActivatingGameObject, gameObject.GetInstanceID());
        return;
    }
    ForEachChild(gameObject, [&](GameObject& child) { CollectHierarchy(child, list); });
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentAtIndex(i))
            AppendForDeletion(list, component);
    }
    AppendForDeletion(list, &gameObject);
}

bool IsStillAlive(InstanceID instanceID, const Object* object)
{
    return FindObjectInMap(instanceID) == object;
}

bool IsScriptComponent(const Object& object)
{
    return object.IsDerivedFromClass(ClassIDs::kScriptBehaviour);
}

void DestroyComponentImmediate(Component& component, bool force)
{
    if (IsScriptComponent(component) && ScriptComponents::IsWillDestroySet(component))
    {
        LogError(kDestroyedAgain);
        return;
    }
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DestroySingleObject(&component);
        return;
    }
    if (IsDestroyImmediateForbidden())
    {
        LogError(kComponentWhileForbidden, component.GetInstanceID());
        return;
    }
    if (gameObject->IsDestroying())
    {
        LogError(kDestroyedAgain);
        return;
    }
    if (gameObject->IsActivating())
    {
        LogError(kComponentOfActivatingGameObject, gameObject->GetInstanceID());
        return;
    }
    if (!force)
    {
        std::string error;
        if (!CanRemoveComponent(component, &error))
        {
            LogError(error, component.GetInstanceID());
            return;
        }
    }
    if (component.GetClassID() == ClassIDs::kRectTransform)
    {
        LogError(FormatString("Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                              "object, please call 'Destroy' on the game object instead. Destroying the "
                              "RectTransform component is not allowed.",
                              gameObject->GetName()),
                 component.GetInstanceID());
        return;
    }

    // Script code run by the notices may destroy the component itself; that ends the work quietly.
    const InstanceID instanceID = component.GetInstanceID();
    if (gameObject->IsActive())
    {
        component.Deactivate(kWillDestroySingleComponentDeactivate);
        if (!IsStillAlive(instanceID, &component))
            return;
    }
    component.WillDestroyComponent();
    if (!IsStillAlive(instanceID, &component))
        return;

    gameObject = component.GetGameObject();
    const int index = gameObject != nullptr ? gameObject->GetComponentIndex(&component) : -1;
    if (index == -1)
        LogError("Component Removing internal failure");
    else
        gameObject->RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}

void DestroyGameObjectImmediate(GameObject& gameObject)
{
    if (IsDestroyImmediateForbidden())
    {
        LogError(kGameObjectWhileForbidden, gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsDestroying())
    {
        LogError(kDestroyedAgain);
        return;
    }
    if (gameObject.IsActivating())
    {
        LogError(kActivatingGameObject, gameObject.GetInstanceID());
        return;
    }
    GameObject* parent = ParentGameObject(gameObject);
    if (parent != nullptr && parent->IsActivating())
    {
        LogError(kActivatingGameObject, gameObject.GetInstanceID());
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}
}

void DestroyObjectImmediate(Object* object, bool force)
{
    if (object == nullptr)
        return;
    if (object->IsDerivedFromClass(Component::kClassID))
    {
        DestroyComponentImmediate(*static_cast<Component*>(object), force);
        return;
    }
    if (GameObject* gameObject = DynamicCastGameObject(object))
    {
        DestroyGameObjectImmediate(*gameObject);
        return;
    }
    if (object->IsDerivedFromClass(ClassIDs::kAssetBundle))
    {
        LogError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
                 "asset bundle.",
                 object->GetInstanceID());
        return;
    }
    DestroySingleObject(object);
}

bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;

    const ClassID classID = component.GetClassID();
    if (classID == ClassIDs::kTransform)
    {
        if (error != nullptr)
            *error = FormatString("Can't destroy Transform component of '%s'. If you want to destroy the game "
                                  "object, please call 'Destroy' on the game object instead. Destroying the "
                                  "transform component is not allowed.",
                                  gameObject->GetName());
        return false;
    }

    // Another component of the same kind can stand in for this one: the same script, or for engine
    // components the same class.
    const bool isScript = IsScriptComponent(component);
    ScriptClass* scriptClass = isScript ? ScriptComponents::GetScriptClass(component) : nullptr;
    int sameKind = 0;
    std::string dependents;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const ClassID otherClassID = gameObject->GetComponentClassIDAtIndex(i);
        if (isScript)
        {
            Component* other = gameObject->GetComponentAtIndex(i);
            if (scriptClass != nullptr && other != nullptr && IsScriptComponent(*other) &&
                ScriptComponents::GetScriptClass(*other) == scriptClass)
                ++sameKind;
        }
        else if (otherClassID == classID)
        {
            ++sameKind;
        }
        const std::vector<ClassID>& required = GetRequiredComponentClasses(otherClassID);
        if (std::find(required.begin(), required.end(), classID) != required.end())
        {
            if (!dependents.empty())
                dependents += ", ";
            dependents += ClassIDToName(otherClassID);
        }
    }
    if (sameKind < 2 && !dependents.empty())
    {
        if (error != nullptr)
            *error = FormatString("Can't remove %s because %s depends on it",
                                  GetComponentDisplayName(component).c_str(), dependents.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    gameObject.Deactivate(kWillDestroyGameObjectDeactivate);

    size_t objectCount = 0;
    std::vector<GameObject*> claimedElsewhere;
    PrepareHierarchy(gameObject, objectCount, claimedElsewhere);
    // The transform refuses to re-parent a game object being destroyed, so the link is cut directly;
    // its own teardown deletes it with the hierarchy below it.
    for (GameObject* claimed : claimedElsewhere)
    {
        if (Transform* transform = GetHierarchyTransform(*claimed))
        {
            transform->RemoveFromParent(true);
            transform->SetParentInternal(0);
        }
    }
    if (Transform* transform = GetHierarchyTransform(gameObject))
        transform->RemoveFromParent(true);

    DestroyList list(objectCount);
    CollectHierarchy(gameObject, list);
    DeleteObjectBatch(list.Objects(), list.Count());
}

void DeleteObjectBatch(Object* const* objects, size_t count)
{
    ObjectMapAutoLock lock;
    for (size_t i = 0; i < count; ++i)
    {
        if (objects[i] == nullptr)
            continue;
        Object::PrepareDelete(objects[i]);
        DeleteObjectStorage(objects[i]);
    }
}

void DeleteObjectsByInstanceID(const InstanceID* instanceIDs, int count)
{
    if (count <= 0)
        return;
    DestroyList list(static_cast<size_t>(count));
    // A repeated id would put its object in the batch twice and free it twice: it stays listed once.
    std::unordered_set<InstanceID> listed;
    listed.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        list.Append(listed.insert(instanceIDs[i]).second ? FindObjectInMap(instanceIDs[i]) : nullptr);
    DeleteObjectBatch(list.Objects(), list.Count());
}

std::string GetComponentDisplayName(Component& component)
{
    if (IsScriptComponent(component))
        return ScriptComponents::GetScriptClassName(component) + " (Script)";
    return component.GetClassName();
}
