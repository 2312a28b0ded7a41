// Lookup of transforms by a path of game-object names, relative to a transform or from the
// active game objects.
#include <cstring>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
constexpr int kMaxPathDepth = 2000;
// One counter for every lookup: a path that keeps climbing and descending stops here.
int gPathDepth = 0;

// Counts nested calls, not whole lookups: the destructor takes the count back on each return path,
// null results included. The counter is a plain int, so lookups have to stay on one thread.
struct PathDepthGuard
{
    PathDepthGuard() { ++gPathDepth; }
    ~PathDepthGuard() { --gPathDepth; }
};

Transform* FindByPathFromActiveObject(GameObject& gameObject, const char* path, bool absolute)
{
    const char* name = gameObject.GetName();
    const size_t nameLength = std::strlen(name);
    if (std::strncmp(path, name, nameLength) != 0)
        return nullptr;
    Component* transformComponent = gameObject.GetTransformComponent();
    if (transformComponent == nullptr)
        return nullptr;
    Transform& transform = static_cast<Transform&>(*transformComponent);
    // An absolute path has to start at a root, so an object with a parent is no match for its
    // first segment.
    if (absolute && transform.GetParent() != nullptr)
        return nullptr;

    const char* rest = path + nameLength;
    if (*rest == '/')
        ++rest;
    if (*rest == '\0')
        return gameObject.IsActive() ? &transform : nullptr;

    Transform* found = transform.FindRelativeTransformWithPath(rest);
    if (found == nullptr)
        return nullptr;
    GameObject* foundGameObject = found->GetGameObject();
    // The relative search ignores activation, so the transform it ends on is tested here. Inactive
    // objects passed on the way do not matter.
    return foundGameObject != nullptr && foundGameObject->IsActive() ? found : nullptr;
}
}

// Each call consumes one segment and hands the rest on: "a/b" finds the child "a", which then
// looks up "b" among its own children.
Transform* Transform::FindRelativeTransformWithPath(const char* path)
{
    PathDepthGuard guard;
    if (gPathDepth > kMaxPathDepth)
        return nullptr;

    // An empty rest means the path is used up; this also lets "a/" resolve to "a".
    if (*path == '\0')
        return this;
    if (*path == '/')
        return FindGameObjectByPath(path);
    // Only a whole ".." segment climbs. A name such as "..x" fails the third test and is looked up
    // as a child.
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/'))
    {
        Transform* parent = GetParent();
        if (path[2] == '\0' || parent == nullptr)
            return parent;
        return parent->FindRelativeTransformWithPath(path + 3);
    }

    const char* slash = std::strchr(path, '/');
    const size_t segmentLength = slash != nullptr ? static_cast<size_t>(slash - path) : std::strlen(path);
    for (size_t i = 0; i < m_Children.Size(); ++i)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr)
            continue;
        const char* name = child->GetName();
        if (std::strlen(name) != segmentLength || std::memcmp(name, path, segmentLength) != 0)
            continue;
        if (slash == nullptr)
            return child;
        // Siblings may share a name. When the first "a" has no "b" below it, the loop goes on to
        // the next "a".
        if (Transform* found = child->FindRelativeTransformWithPath(slash + 1))
            return found;
    }
    return nullptr;
}

Transform* FindGameObjectByPath(const char* path)
{
    const bool absolute = *path == '/';
    if (absolute)
        ++path;
    if (*path == '\0')
        return nullptr;

    GameObjectListNode* lists = GameObject::GetActiveGameObjectLists();
    for (int list = kTaggedActiveList; list <= kUntaggedActiveList; ++list)
    {
        GameObjectListNode& head = lists[list];
        // The list is a ring closed by its head, which is no entry itself; reaching the head again
        // ends the walk.
        for (GameObjectListNode* node = head.next; node != nullptr && node != &head; node = node->next)
        {
            if (node->owner == nullptr)
                continue;
            if (Transform* found = FindByPathFromActiveObject(*node->owner, path, absolute))
                return found;
        }
    }
    return nullptr;
}
