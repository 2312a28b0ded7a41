// The game-object side of cloning: empty objects of the right classes with the component
// lists and transform links of the source hierarchy built directly (the transfers leave
// them out), and the renaming and placing of the clone.
#include <algorithm>
#include <string>

#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
// Null until SetCloneScriptSetupFunction is called; ProduceClone then leaves the setup out.
CloneScriptSetupFunction gScriptSetup = nullptr;

void AppendCloneSuffix(Object& clone)
{
    const std::string name = std::string(clone.GetName()) + "(Clone)";
    clone.SetName(name.c_str());
}

// The transform a clone is placed by: that of its own game object.
Transform* TransformToPlace(Object& clone)
{
    // A component is placed through its game object. Any other kind of object, or a component
    // without a game object, gives null and is not placed.
    GameObject* gameObject = DynamicCastGameObject(&clone);
    if (gameObject == nullptr && clone.IsDerivedFromClass(Component::kClassID))
        gameObject = static_cast<Component&>(clone).GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<Transform*>(gameObject->GetTransformComponent());
}
}

void SetCloneScriptSetupFunction(CloneScriptSetupFunction function)
{
    gScriptSetup = function;
}

CloneScriptSetupFunction GetCloneScriptSetupFunction()
{
    return gScriptSetup;
}

InstanceID FindClonedInstanceID(const TempRemapTable& table, InstanceID sourceID)
{
    // The binary search relies on the table being sorted by source id, which holds only once
    // CollectAndProduceClonedObjects has returned.
    auto found = std::lower_bound(table.begin(), table.end(), sourceID,
                                  [](const std::pair<InstanceID, InstanceID>& pair, InstanceID id) { return pair.first < id; });
    // lower_bound stops at the first source id that is not smaller. With sources 10 and 30, a
    // search for 20 stops at 30 and returns 20 itself, so references to objects outside the copied
    // set stay as they are.
    if (found == table.end() || found->first != sourceID)
        return sourceID;
    return found->second;
}

Object* ProduceClone(Object& object)
{
    Object* clone = CreateObjectOfClass(object.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    // The script is set up while the clone is still empty, ahead of the transfer in
    // CloneObjectImpl that reads the source's state into it.
    if (clone != nullptr && clone->IsDerivedFromClass(ClassIDs::kScriptBehaviour) && gScriptSetup != nullptr)
        gScriptSetup(*clone, object);
    return clone;
}

// Copies one game object, then its children by recursion, and returns the cloned transform so that
// the calling level can link it to its parent. The topmost clone gets no parent here. Pairs are
// added in the order of the walk, so the table is unsorted until the collection ends.
Transform* CollectAndProduceGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table)
{
    GameObject* cloneGameObject = static_cast<GameObject*>(
        CreateObjectOfClass(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    table.emplace_back(gameObject.GetInstanceID(), cloneGameObject->GetInstanceID());

    GameObject::ComponentList& cloneComponents = cloneGameObject->GetComponentContainerInternal();
    const int count = gameObject.GetComponentCount();
    // Sizing the list up front keeps each component at the same index as in the source. An empty
    // source slot is skipped below and leaves its default entry in the clone.
    cloneComponents.resize(count);
    for (int i = 0; i < count; ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        Component* clone = static_cast<Component*>(ProduceClone(*component));
        cloneComponents[i].classID = gameObject.GetComponentClassIDAtIndex(i);
        cloneComponents[i].component = clone;
        // The transfers leave out the links between objects, so the way back to the game object
        // has to be set here.
        clone->SetGameObjectInternal(cloneGameObject);
        table.emplace_back(component->GetInstanceID(), clone->GetInstanceID());
    }

    if (transform == nullptr)
        return nullptr;

    // The clone has a transform only after the component loop above has filled its list.
    Transform* cloneTransform = static_cast<Transform*>(cloneGameObject->GetTransformComponent());
    const int childCount = transform->GetChildrenCount();
    for (int i = 0; i < childCount; ++i)
    {
        // A transform parented by engine code without a game object of its own has no hierarchy
        // to copy from: the copy goes on without it instead of following a null game object.
        Transform* child = transform->GetChildrenInternal()[i].Get();
        GameObject* childGameObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childGameObject == nullptr)
        {
            LogError(FormatString("Instantiate: a child of '%s' has no game object; the copy leaves it out",
                                  gameObject.GetName()),
                     transform->GetInstanceID());
            continue;
        }
        Transform* childClone = CollectAndProduceGameObjectHierarchy(*childGameObject, child, table);
        // A parent link has two halves: the child stores its parent's instance id, and the parent
        // lists the child. Both are set here, and appending in loop order keeps the order of the
        // children.
        childClone->SetParentInternal(cloneTransform->GetInstanceID());
        cloneTransform->GetChildrenInternal().PushBack(childClone);
    }
    return cloneTransform;
}

void CollectAndProduceClonedObjects(Object& source, TempRemapTable& table)
{
    table.reserve(64);
    // Cloning a component clones its whole game object with all descendants. CloneObjectImpl later
    // looks up the component's own pair, so the caller still gets back the copy of what it passed
    // in.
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
    // Pairs compare by source id first, which gives the order FindClonedInstanceID needs. This
    // must come before the first lookup.
    std::sort(table.begin(), table.end());
}

Object* CloneObject(Object& source)
{
    TempRemapTable table;
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
        AppendCloneSuffix(*clone);
    // The copies are awoken after the renaming, so code that runs on awake already sees the name
    // with its suffix.
    AwakeAndActivateClonedObjects(table);
    return clone;
}

Object* InstantiateObjectImpl(Object& source, const Vector3f& position, const Quaternionf& rotation,
                              TempRemapTable& table)
{
    // The copies are not awoken here. The caller passes in the table and uses it afterwards to
    // awake them all, as InstantiateObject does.
    Object* clone = CloneObjectImpl(source, table);
    if (clone == nullptr)
        return nullptr;
    Transform* transform = TransformToPlace(*clone);
    AppendCloneSuffix(*clone);
    if (transform != nullptr)
    {
        // A rect transform gets an awake of its own before it is placed; other transforms are
        // placed straight away.
        if (transform->GetClassID() == ClassIDs::kRectTransform)
            transform->AwakeFromLoad(kAwakeDefault);
        // Only position and rotation are replaced; the scale stays as copied. Placing comes before
        // the common awake, so awake code finds the object where it was asked for.
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    Object* clone = InstantiateObjectImpl(source, position, rotation, table);
    AwakeAndActivateClonedObjects(table);
    return clone;
}
