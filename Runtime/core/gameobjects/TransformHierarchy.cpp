/*
 * Steps from a game object to its parent's through their transforms, yielding null at a missing
 * link.
 */
#include "Runtime/core/gameobjects/TransformHierarchy.h"

GameObject* ParentGameObject(GameObject& gameObject)
{
    Transform* transform = GetHierarchyTransform(gameObject);
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}
