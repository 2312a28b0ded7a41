/*
 * Walks the active list of tagged game objects and picks out those with a given tag. The three
 * searches share one loop and differ in their visitor, which decides whether to go on. Results are
 * plain pointers to objects owned elsewhere.
 */
#include "Runtime/core/tags/TagSearches.h"

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/tags/TagManager.h"

namespace
{
// The list is a ring whose head is a marker without an object, so the walk ends on coming back to
// it. A null next means the ring has not been linked yet. The visitor returns false to stop, and
// must leave the current node linked, as its next pointer is read afterwards.
template <class Visit>
void ForEachTagged(uint32_t tag, Visit visit)
{
    GameObjectListNode* lists = GameObject::GetActiveGameObjectLists();
    GameObjectListNode& head = lists[kTaggedActiveList];
    if (head.next == nullptr)
        return;
    for (GameObjectListNode* node = head.next; node != &head; node = node->next)
    {
        if (node->owner->GetTag() == tag && !visit(*node->owner))
            return;
    }
}
}

GameObject* FindGameObjectWithTag(uint32_t tag)
{
    GameObject* found = nullptr;
    ForEachTagged(tag, [&](GameObject& gameObject) {
        found = &gameObject;
        return false;
    });
    return found;
}

// Appends in list order; whatever output already holds stays.
void FindGameObjectsWithTag(uint32_t tag, std::vector<GameObject*>& output)
{
    ForEachTagged(tag, [&](GameObject& gameObject) {
        output.push_back(&gameObject);
        return true;
    });
}

Component* FindMainCamera()
{
    Component* camera = nullptr;
    ForEachTagged(kMainCameraTag, [&](GameObject& gameObject) {
        Component* candidate = gameObject.QueryComponentExactClassID(ClassIDs::kCamera);
        // A tagged object with no Camera, or a disabled one, does not end the search.
        if (candidate == nullptr || !static_cast<Behaviour*>(candidate)->GetEnabled())
            return true;
        camera = candidate;
        return false;
    });
    return camera;
}
