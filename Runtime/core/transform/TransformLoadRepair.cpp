// The load repair of the scene hierarchy. Awakes, activation, destruction and every walk up or down
// follow a transform's parent and child links and trust them to form a tree whose nodes are the
// transforms of game objects: a damaged file that lists a child under two parents has it destroyed
// twice, a chain of parents that comes back on itself never ends, and a child entry that names no
// transform is read as one. So what a file says is checked against both ends of each link before
// the first object of the file wakes, and the links that fail go, each with one error line.
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PersistentStore.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/AwakeQueue.h"

namespace
{
// A reference that resolves to nothing, by the local id its file gave it.
std::string DescribeUnresolved(InstanceID instanceID)
{
    std::string path;
    LocalIdentifierInFile localID = 0;
    if (PersistentObjectFileAndLocalID(instanceID, path, localID))
        return FormatString("path id %d", localID);
    return FormatString("instance id %d", instanceID);
}

// One line: the file, the object, the field, what its reference named and what became of it.
void LogDroppedLink(const Transform& transform, const std::string& field, const std::string& problem,
                    const char* action)
{
    LogError(DescribeObjectOfFile(transform) + ", " + field + ": " + problem + "; " + action,
             transform.GetInstanceID());
}
}

void Transform::RepairLoadedLocalValues()
{
    std::string fields;
    auto makeFinite = [&fields](auto& value, int count, const char* name) {
        bool repaired = false;
        for (int i = 0; i < count; ++i)
        {
            if (!std::isfinite(value[i]))
            {
                value[i] = 0.0f;
                repaired = true;
            }
        }
        if (repaired)
            fields += (fields.empty() ? "" : ", ") + std::string(name);
    };
    makeFinite(m_LocalRotation, 4, "m_LocalRotation");
    makeFinite(m_LocalPosition, 3, "m_LocalPosition");
    makeFinite(m_LocalScale, 3, "m_LocalScale");
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    RecalculateTransformType();
    if (!fields.empty())
        LogError(DescribeObjectOfFile(*this) + ", " + fields + ": a value that is not a finite number is read as 0",
                 GetInstanceID());
}

bool Transform::IsGameObjectTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->GetTransformComponent() == this;
}

void Transform::RepairLoadedLinks()
{
    if (!IsGameObjectTransform())
    {
        // No game object takes this transform's children along when it goes, and none removes it
        // from its parent first: it leaves the hierarchy whole.
        if (m_Father.GetInstanceID() == 0 && m_Children.Empty())
            return;
        LogDroppedLink(*this, "m_GameObject", "the transform is not its game object's transform",
                       "its parent and child links are dropped");
        for (size_t i = 0; i < m_Children.Size(); ++i)
        {
            Transform* child = m_Children[i].Get();
            if (child != nullptr && child != this && child->m_Father.Get() == this)
                child->m_Father = ImmediatePtr<Transform>();
        }
        m_Children.Clear();
        if (Transform* parent = m_Father.Get(); parent != nullptr && parent != this)
            parent->RemoveChild(*this);
        m_Father = ImmediatePtr<Transform>();
        return;
    }

    const InstanceID parentID = m_Father.GetInstanceID();
    Transform* parent = m_Father.Get();
    std::string problem;
    if (parent == nullptr && parentID != 0)
        problem = DescribeUnresolved(parentID) + " is no transform that could be loaded";
    else if (parent == this)
        problem = "it names the transform itself";
    else if (parent != nullptr && !parent->IsGameObjectTransform())
        problem = DescribeObjectOfFile(*parent, FileOfObject(*this)) + " is not its game object's transform";
    else if (parent != nullptr && parent->IsPersistent() != IsPersistent())
        problem = DescribeObjectOfFile(*parent, FileOfObject(*this)) + " belongs to another kind of file";
    if (problem.empty())
        return;
    LogDroppedLink(*this, "m_Father", problem, "the link is dropped");
    m_Father = ImmediatePtr<Transform>();
}

void Transform::BreakParentCycle(std::unordered_set<Transform*>* reachesRoot)
{
    std::vector<Transform*> chain;
    std::unordered_set<Transform*> onChain;
    for (Transform* current = this; current != nullptr; current = current->m_Father.Get())
    {
        if (reachesRoot != nullptr && reachesRoot->count(current) != 0)
            break;
        if (onChain.count(current) != 0)
        {
            // The last transform walked names one already on the chain: its link closes the cycle.
            Transform* closing = chain.back();
            const std::string back = DescribeObjectOfFile(*current, FileOfObject(*closing));
            LogDroppedLink(*closing, "m_Father", "the chain of parents comes back to " + back, "the link is dropped");
            closing->m_Father = ImmediatePtr<Transform>();
            current->RemoveChild(*closing);
            break;
        }
        chain.push_back(current);
        onChain.insert(current);
    }
    if (reachesRoot != nullptr)
        reachesRoot->insert(chain.begin(), chain.end());
}

void Transform::RepairLoadedChildren()
{
    int storedIndex = 0;
    for (size_t i = 0; i < m_Children.Size(); ++storedIndex)
    {
        const InstanceID childID = m_Children[i].GetInstanceID();
        Transform* child = m_Children[i].Get();
        std::string problem;
        if (child == nullptr && childID == 0)
            problem = "the entry names nothing";
        else if (child == nullptr)
            problem = DescribeUnresolved(childID) + " is no transform that could be loaded";
        else if (child == this)
            problem = "it names the transform itself";
        else if (!child->IsGameObjectTransform())
            problem = DescribeObjectOfFile(*child, FileOfObject(*this)) + " is not its game object's transform";
        else if (child->m_Father.Get() != this)
            problem = DescribeObjectOfFile(*child, FileOfObject(*this)) + " has another parent";
        else if (static_cast<size_t>(FindChild(*child)) != i)
            problem = DescribeObjectOfFile(*child, FileOfObject(*this)) + " is listed again";
        if (problem.empty())
        {
            ++i;
            continue;
        }
        LogDroppedLink(*this, FormatString("m_Children[%d]", storedIndex), problem, "the entry is dropped");
        m_Children.EraseAt(i);
    }
}

void Transform::EnsureListedByParent()
{
    Transform* parent = m_Father.Get();
    if (parent != nullptr && parent->FindChild(*this) == parent->GetChildrenCount())
        parent->m_Children.PushBack(this);
}

void RepairLoadedHierarchy(const AwakeQueue& queue)
{
    std::vector<GameObject*> gameObjects;
    std::vector<Component*> components;
    std::vector<Transform*> transforms;
    for (int bucket = 0; bucket < kAwakeQueueBucketCount; ++bucket)
    {
        for (const AwakeQueue::Item& item : queue.GetBucket(bucket))
        {
            Object* object = FindObjectInMap(item.instanceID);
            if (object == nullptr)
                continue;
            if (object->IsDerivedFromClass(GameObject::kClassID))
                gameObjects.push_back(static_cast<GameObject*>(object));
            else if (object->IsDerivedFromClass(Component::kClassID))
                components.push_back(static_cast<Component*>(object));
            if (object->IsDerivedFromClass(Transform::kClassID))
                transforms.push_back(static_cast<Transform*>(object));
        }
    }
    // Which transform a game object stands on comes from its list, so the lists go first, seen
    // from both sides.
    for (GameObject* gameObject : gameObjects)
    {
        gameObject->RepairLoadedLayer();
        gameObject->RepairComponentList();
    }
    for (Component* component : components)
        component->JoinLoadedGameObject();
    for (Transform* transform : transforms)
    {
        transform->RepairLoadedLocalValues();
        transform->RepairLoadedLinks();
    }
    std::unordered_set<Transform*> reachesRoot;
    for (Transform* transform : transforms)
        transform->BreakParentCycle(&reachesRoot);
    for (Transform* transform : transforms)
        transform->RepairLoadedChildren();
    for (Transform* transform : transforms)
        transform->EnsureListedByParent();
    // A scene game object stands on exactly one transform, as the consistency check leaves it: a
    // second one goes (the kept one takes its place in the tree), a missing one is added. Stored
    // game objects are left as they are: a transform made here would belong to no file.
    for (GameObject* gameObject : gameObjects)
        if (!gameObject->IsPersistent())
            gameObject->EnsureUniqueTransform(false, false);
}
