// The game objects' one view of the transform hierarchy: a table of functions the transform
// class installs at initialisation, and the parent and child walks every game-object module
// uses over it. Without the table every game object is a root.
#pragma once

#include "Runtime/core/gameobjects/GameObject.h"

// The game-object side sees the transform hierarchy only through these, which the transform
// class installs when it is initialised; without them every game object is a root. Transforms
// are passed as components (class 4 or 224).
struct TransformHierarchyFunctions
{
    // The game object of the transform's parent; none for a root.
    GameObject* (*getParentGameObject)(Component& transform) = nullptr;
    int (*getChildCount)(Component& transform) = nullptr;
    // The game object of the child at the index, in sibling order.
    GameObject* (*getChildGameObject)(Component& transform, int index) = nullptr;
    // Leaves the parent's child list, with or without the parent-change messages.
    void (*removeFromParent)(Component& transform, bool sendMessages) = nullptr;
    // Drops the parent link alone (no messages, no notification, no adjustment), for a transform
    // that has already left its parent's child list.
    void (*clearParentLink)(Component& transform) = nullptr;
    // Hands the removed transform's parent link and children to the kept one; with copying the
    // kept one also takes the removed one's local position, rotation and scale.
    void (*handOverHierarchy)(Component& removed, Component& kept, bool copyLocalValues) = nullptr;
};
void SetTransformHierarchyFunctions(const TransformHierarchyFunctions& functions);
const TransformHierarchyFunctions& GetTransformHierarchyFunctions();

// The game object of the parent transform; none for a root or without a transform.
GameObject* ParentGameObject(GameObject& gameObject);

// Calls visit(child) for the game object of each child transform, in sibling order. The
// child count is read again at every step: a visit that runs script code may re-parent.
template <class Visit>
void ForEachChild(GameObject& gameObject, Visit visit)
{
    const TransformHierarchyFunctions& hierarchy = GetTransformHierarchyFunctions();
    Component* transform = gameObject.GetTransformComponent();
    if (transform == nullptr || hierarchy.getChildCount == nullptr)
        return;
    for (int i = 0; i < hierarchy.getChildCount(*transform); ++i)
    {
        if (GameObject* child = hierarchy.getChildGameObject(*transform, i))
            visit(*child);
    }
}
