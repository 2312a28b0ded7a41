/*
 * Registers the recording and listening components with the test environment and supplies the
 * helpers that build and link game objects. A static initializer queues the class callbacks; once
 * they have run, the message handlers and the component overrides append to the one log behind
 * Events(), in the order things happen. That log outlives a test, so the fixture empties it before
 * each one.
 */
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace GameObjectTestClasses
{
namespace
{
void InitializeTestClasses()
{
    RegisterMessageHandler(
        ListeningComponent::kClassID, kOnLayersChanged,
        [](Object* receiver, int, MessageData&) {
            Events().push_back(std::string("layers-changed:") + static_cast<Component*>(receiver)->GetName());
        },
        0);
    RegisterMessageHandler(
        ListeningComponent::kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData& data) {
            // The message carries the added component as an integer, so it is cast back to a
            // pointer here.
            Object* added = reinterpret_cast<Object*>(data.data);
            Events().push_back(std::string("did-add:") + static_cast<Component*>(receiver)->GetName() + ":" +
                               added->GetClassName());
        },
        0);
}

template <class T>
void RegisterIfAbsent()
{
    // Only the class id is looked up: a class already registered under it stays.
    if (GetRegisteredClass(T::kClassID) == nullptr)
        T::RegisterClass();
}

// A free class id whose callbacks run after every engine class's.
constexpr ClassID kRegistrationSlot = 227;

void RegisterTestClasses()
{
    RegisterIfAbsent<RecordingComponent>();
    RegisterIfAbsent<ListeningComponent>();
}

const bool gGameObjectTestClassesRegistered = AddTestClassRegistration([] {
    GameObject::RegisterClassCallbacks();
    Component::RegisterClassCallbacks();
    Transform::RegisterClassCallbacks();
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
    // Other modes pass unrecorded, so a component attached to an inactive game object leaves no
    // awake line.
    if (mode == kAwakeActivation)
        Events().push_back(std::string("awake:") + GetName());
}

void RecordingComponent::Deactivate(DeactivateOperation operation)
{
    Events().push_back("deactivate" + std::to_string(operation) + ":" + GetName());
    // The event is logged before the hook runs, so lines the hook causes come after it.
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
    TransformOf(child).SetParent(parent != nullptr ? &TransformOf(*parent) : nullptr);
}

Transform& TransformOf(GameObject& gameObject)
{
    // The game object must have a transform, since the result is dereferenced.
    return *static_cast<Transform*>(gameObject.GetTransformComponent());
}

GameObject& MakeGameObject(const char* name, bool active)
{
    // The nullptr ends the list of class names.
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, active, 0, "Transform", nullptr);
    return *gameObject;
}
}
