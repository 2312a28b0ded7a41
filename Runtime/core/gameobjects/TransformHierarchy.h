// The game objects' walks over the transform hierarchy. Game objects and the transform are one
// layer (docs/layers.txt): a game object's transform component is a Transform, called directly.
#pragma once

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

// The game object's transform component (class 4 or 224) as a Transform; null without one.
inline Transform* GetHierarchyTransform(GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.GetTransformComponent());
}

// The game object of the parent transform; none for a root or without a transform.
GameObject* ParentGameObject(GameObject& gameObject);

// Calls visit(child) for the game object of each child transform, in sibling order. The
// child count is read again at every step: a visit that runs script code may re-parent.
template <class Visit>
void ForEachChild(GameObject& gameObject, Visit visit)
{
    Transform* transform = GetHierarchyTransform(gameObject);
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChildrenInternal()[i].Get();
        if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
            visit(*childObject);
    }
}
