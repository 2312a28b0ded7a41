// The first phase of cloning: empty objects of the right classes, with the component lists
// and transform links of the source hierarchy built directly (the transfers leave them out).
#include <algorithm>

#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
constexpr ClassID kScriptBehaviourClassID = 114;
CloneScriptSetupFunction gScriptSetup = nullptr;
}

void SetCloneScriptSetupFunction(CloneScriptSetupFunction function)
{
    gScriptSetup = function;
}

InstanceID FindClonedInstanceID(const TempRemapTable& table, InstanceID sourceID)
{
    auto found = std::lower_bound(table.begin(), table.end(), sourceID,
                                  [](const std::pair<InstanceID, InstanceID>& pair, InstanceID id) { return pair.first < id; });
    if (found == table.end() || found->first != sourceID)
        return sourceID;
    return found->second;
}

Object* ProduceClone(Object& object)
{
    Object* clone = CreateObjectOfClass(object.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (clone != nullptr && clone->IsDerivedFromClass(kScriptBehaviourClassID) && gScriptSetup != nullptr)
        gScriptSetup(*clone, object);
    return clone;
}

Transform* CollectAndProduceGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table)
{
    GameObject* cloneGameObject = static_cast<GameObject*>(
        CreateObjectOfClass(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    table.emplace_back(gameObject.GetInstanceID(), cloneGameObject->GetInstanceID());

    GameObject::ComponentList& cloneComponents = cloneGameObject->GetComponentContainerInternal();
    const int count = gameObject.GetComponentCount();
    cloneComponents.resize(count);
    for (int i = 0; i < count; ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        Component* clone = static_cast<Component*>(ProduceClone(*component));
        cloneComponents[i].classID = gameObject.GetComponentClassIDAtIndex(i);
        cloneComponents[i].component = clone;
        clone->SetGameObjectInternal(cloneGameObject);
        table.emplace_back(component->GetInstanceID(), clone->GetInstanceID());
    }

    if (transform == nullptr)
        return nullptr;

    Transform* cloneTransform = static_cast<Transform*>(cloneGameObject->GetTransformComponent());
    const int childCount = transform->GetChildrenCount();
    cloneTransform->GetChildrenInternal().Resize(childCount);
    for (int i = 0; i < childCount; ++i)
    {
        Transform& child = transform->GetChild(i);
        GameObject* childGameObject = child.GetGameObject();
        Transform* childClone = CollectAndProduceGameObjectHierarchy(*childGameObject, &child, table);
        childClone->SetParentInternal(cloneTransform->GetInstanceID());
        cloneTransform->GetChildrenInternal()[i] = childClone;
    }
    return cloneTransform;
}

void CollectAndProduceClonedObjects(Object& source, TempRemapTable& table)
{
    table.reserve(64);
    GameObject* gameObject = DynamicCastGameObject(&source);
    if (gameObject == nullptr && source.IsDerivedFromClass(Component::kClassID))
        gameObject = static_cast<Component&>(source).GetGameObject();

    if (gameObject != nullptr)
    {
        Transform* transform = static_cast<Transform*>(gameObject->GetTransformComponent());
        CollectAndProduceGameObjectHierarchy(*gameObject, transform, table);
    }
    else if (Object* clone = ProduceClone(source))
    {
        table.emplace_back(source.GetInstanceID(), clone->GetInstanceID());
    }
    std::sort(table.begin(), table.end());
}
