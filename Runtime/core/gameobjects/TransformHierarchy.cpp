#include "Runtime/core/gameobjects/TransformHierarchy.h"

namespace
{
TransformHierarchyFunctions gTransformHierarchy;
}

void SetTransformHierarchyFunctions(const TransformHierarchyFunctions& functions)
{
    gTransformHierarchy = functions;
}

const TransformHierarchyFunctions& GetTransformHierarchyFunctions()
{
    return gTransformHierarchy;
}

GameObject* ParentGameObject(GameObject& gameObject)
{
    if (gTransformHierarchy.getParentGameObject == nullptr)
        return nullptr;
    Component* transform = gameObject.GetTransformComponent();
    return transform != nullptr ? gTransformHierarchy.getParentGameObject(*transform) : nullptr;
}
