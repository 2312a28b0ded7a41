#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"

#include <algorithm>
#include <map>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace GameObjectTestClasses
{
namespace
{
struct HierarchyNode
{
    InstanceID parent = 0;
    std::vector<InstanceID> children;
};
// Keyed by the transforms' instance ids, so that a destroyed transform leaves no dangling pointer.
std::map<InstanceID, HierarchyNode> gHierarchy;

Component* TransformOf(InstanceID instanceID)
{
    return static_cast<Component*>(FindObjectInMap(instanceID));
}

GameObject* GetParentGameObject(Component& transform)
{
    auto found = gHierarchy.find(transform.GetInstanceID());
    if (found == gHierarchy.end() || found->second.parent == 0)
        return nullptr;
    Component* parent = TransformOf(found->second.parent);
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

int GetChildCount(Component& transform)
{
    auto found = gHierarchy.find(transform.GetInstanceID());
    return found == gHierarchy.end() ? 0 : static_cast<int>(found->second.children.size());
}

GameObject* GetChildGameObject(Component& transform, int index)
{
    Component* child = TransformOf(gHierarchy[transform.GetInstanceID()].children[index]);
    return child != nullptr ? child->GetGameObject() : nullptr;
}

void RemoveFromParent(Component& transform, bool sendMessages)
{
    HierarchyNode& node = gHierarchy[transform.GetInstanceID()];
    if (node.parent == 0)
        return;
    Events().push_back(std::string(sendMessages ? "remove-from-parent:" : "unlink:") + transform.GetName());
    std::vector<InstanceID>& siblings = gHierarchy[node.parent].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), transform.GetInstanceID()), siblings.end());
}

void HandOverHierarchy(Component& removed, Component& kept, bool copyLocalValues)
{
    Events().push_back(std::string("hand-over:") + removed.GetClassName() + ">" + kept.GetClassName() +
                       (copyLocalValues ? ":copy" : ""));
}

void InitializeTestClasses()
{
    SetTransformHierarchyFunctions(
        {&GetParentGameObject, &GetChildCount, &GetChildGameObject, &RemoveFromParent, &HandOverHierarchy});
    RegisterMessageHandler(
        ListeningComponent::kClassID, kOnLayersChanged,
        [](Object* receiver, int, MessageData&) {
            Events().push_back(std::string("layers-changed:") + static_cast<Component*>(receiver)->GetName());
        },
        0);
    RegisterMessageHandler(
        ListeningComponent::kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData& data) {
            Object* added = reinterpret_cast<Object*>(data.data);
            Events().push_back(std::string("did-add:") + static_cast<Component*>(receiver)->GetName() + ":" +
                               added->GetClassName());
        },
        0);
}

template <class T>
void RegisterIfAbsent()
{
    if (GetRegisteredClass(T::kClassID) == nullptr)
        T::RegisterClass();
}

// A free class id whose callbacks run after every engine class's.
constexpr ClassID kRegistrationSlot = 227;

void RegisterTestClasses()
{
    RegisterIfAbsent<RecordingComponent>();
    RegisterIfAbsent<ListeningComponent>();
    RegisterIfAbsent<RectTransform>();
    RegisterIfAbsent<Rigidbody>();
    RegisterIfAbsent<Rigidbody2D>();
    RegisterIfAbsent<BoxCollider>();
    RegisterIfAbsent<SphereCollider>();
    RegisterIfAbsent<FixedJoint>();
    RegisterIfAbsent<MeshFilter>();
    RegisterIfAbsent<MeshRenderer>();
    RegisterIfAbsent<SpriteRenderer>();
    RegisterIfAbsent<TextMesh>();
}

const bool gRegistered = AddTestClassRegistration([] {
    GameObject::RegisterClassCallbacks();
    Component::RegisterClassCallbacks();
    RegisterClassCallbacks(kRegistrationSlot, &RegisterTestClasses, &InitializeTestClasses, nullptr, nullptr);
});
}

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

RecordingComponent::~RecordingComponent() = default;

void RecordingComponent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    ::Component::AwakeFromLoad(mode);
    if (mode == kAwakeActivation)
        Events().push_back(std::string("awake:") + GetName());
}

void RecordingComponent::Deactivate(DeactivateOperation operation)
{
    Events().push_back("deactivate" + std::to_string(operation) + ":" + GetName());
    if (onDeactivate)
        onDeactivate(*this);
}

void RecordingComponent::WillDestroyComponent()
{
    Events().push_back(std::string("will-destroy:") + GetName());
    if (onWillDestroy)
        onWillDestroy(*this);
}

void SetParent(GameObject& child, GameObject* parent)
{
    Component* childTransform = child.GetTransformComponent();
    HierarchyNode& node = gHierarchy[childTransform->GetInstanceID()];
    if (node.parent != 0)
    {
        std::vector<InstanceID>& siblings = gHierarchy[node.parent].children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), childTransform->GetInstanceID()),
                       siblings.end());
    }
    node.parent = 0;
    if (parent != nullptr)
    {
        Component* parentTransform = parent->GetTransformComponent();
        node.parent = parentTransform->GetInstanceID();
        gHierarchy[node.parent].children.push_back(childTransform->GetInstanceID());
    }
    child.RefreshActivation();
}

void ResetHierarchy()
{
    gHierarchy.clear();
}

GameObject& MakeGameObject(const char* name, bool active)
{
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, active, 0, "Transform", nullptr);
    return *gameObject;
}
}
