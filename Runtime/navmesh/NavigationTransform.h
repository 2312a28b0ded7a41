// The transform of a navigation component's game object, or null while it has none.
#pragma once

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

inline Transform* NavigationTransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}
