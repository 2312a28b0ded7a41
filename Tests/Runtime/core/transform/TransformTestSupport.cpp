/*
 * Builds and destroys the object hierarchies of the transform tests and logs what happens to them.
 * Messages sent to a HierarchyListener and updates of a TestBehaviour go as lines into two
 * process-wide logs, which HierarchyTest clears around each test. Teardown works from the leaves
 * up: children go before their parent, and components before their game object.
 */
#include "Tests/Runtime/core/transform/TransformTestSupport.h"

#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace TransformTestSupport
{
namespace
{
void RecordMessage(Object* receiver, int messageID, MessageData& data)
{
    // The unchecked cast holds because this handler is registered for HierarchyListener alone,
    // which is a Component.
    std::string line = std::string(GetMessageHandlerTable().GetMessage(messageID).messageName) + ":" +
                       static_cast<Component*>(receiver)->GetName();
    if (messageID == kOnTransformChanged.messageID)
        line += ":" + std::to_string(data.data);
    Messages().push_back(line);
}

const bool gTransformTestSupportRegistered = AddTestClassRegistration([] {
    Transform::RegisterClassCallbacks();
    Behaviour::RegisterClassCallbacks();
    RegisterClassCallbacks(TestBehaviour::kClassID, &TestBehaviour::RegisterClass, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(
        HierarchyListener::kClassID, &HierarchyListener::RegisterClass,
        [] {
            for (const MessageIdentifier* message : {&kOnBeforeTransformParentChanged, &kOnTransformChanged,
                                                     &kOnTransformParentChanged, &kOnTransformChildrenChanged})
                RegisterMessageHandler(HierarchyListener::kClassID, *message, &RecordMessage,
                                       message->parameterType);
        },
        nullptr, nullptr);
});
}

std::vector<std::string>& Messages()
{
    // A function-local static is built on first use, so the log is ready even for a call made
    // during static initialisation.
    static std::vector<std::string> messages;
    return messages;
}

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

GameObject& MakeGameObject(const char* name, bool active)
{
    GameObject& gameObject = *CreateObjectOfType<GameObject>();
    gameObject.SetName(name);
    Transform& transform = *CreateObjectOfType<Transform>();
    transform.Reset();
    gameObject.AddComponentInternal(&transform);
    if (active)
        gameObject.Activate();
    return gameObject;
}

Transform& MakeTransform(const char* name, Transform* parent)
{
    // The child is already active when it is attached, and it keeps its local values, so it starts
    // at the parent's origin.
    Transform& transform = *MakeGameObject(name).QueryComponent<Transform>();
    if (parent != nullptr)
        transform.SetParent(parent, kLocalPositionStays);
    return transform;
}

void DestroyHierarchy(Transform& transform)
{
    // Each recursive call has to unlink the child from its parent, or the count would never reach
    // 0.
    while (transform.GetChildrenCount() > 0)
        DestroyHierarchy(transform.GetChild(transform.GetChildrenCount() - 1));
    transform.RemoveFromParent(false);
    if (GameObject* gameObject = transform.GetGameObject())
        DestroyHierarchy(*gameObject);
    else
        DestroySingleObject(&transform);
}

void DestroyHierarchy(GameObject& gameObject)
{
    if (Component* transform = gameObject.GetTransformComponent())
    {
        Transform& t = static_cast<Transform&>(*transform);
        while (t.GetChildrenCount() > 0)
            DestroyHierarchy(t.GetChild(t.GetChildrenCount() - 1));
        t.RemoveFromParent(false);
    }
    // Deactivation comes while the components are still attached; they are then taken off from the
    // end, each one unlinked before it is destroyed.
    gameObject.Deactivate(kWillDestroyGameObjectDeactivate);
    while (gameObject.GetComponentCount() > 0)
    {
        Component* component = gameObject.GetComponentAtIndex(gameObject.GetComponentCount() - 1);
        gameObject.RemoveComponentAtIndex(gameObject.GetComponentCount() - 1);
        DestroySingleObject(component);
    }
    DestroySingleObject(&gameObject);
}

void HierarchyTest::SetUp()
{
    Messages().clear();
    Calls().clear();
}

void HierarchyTest::TearDown()
{
    // Destruction can itself log messages and calls, so the logs are cleared after it.
    for (Transform* root : m_Roots)
        DestroyHierarchy(*root);
    m_Roots.clear();
    Messages().clear();
    Calls().clear();
}

Transform& HierarchyTest::Keep(Transform& root)
{
    // Register a root once, and do not destroy it in the test: teardown goes through the stored
    // pointer.
    m_Roots.push_back(&root);
    return root;
}

BaseBehaviourManager* TestBehaviour::Manager() const
{
    // The choice is made anew on every call, so fixed must not change between AddToManager and
    // RemoveFromManager.
    if (fixed)
        return &GetFixedBehaviourManager();
    return &GetBehaviourManager();
}

void TestBehaviour::Update()
{
    Calls().push_back(name);
    // A copy, since the action may destroy this behaviour.
    if (std::function<void(TestBehaviour&)> action = onUpdate)
        action(*this);
}

void TestBehaviour::FixedUpdate()
{
    Calls().push_back("fixed " + name);
    if (std::function<void(TestBehaviour&)> action = onUpdate)
        action(*this);
}

void TestBehaviour::AddToManager()
{
    ++adds;
    Manager()->AddBehaviour(node, executionOrder);
}

void TestBehaviour::RemoveFromManager()
{
    ++removes;
    Manager()->RemoveBehaviour(node);
}

void TestBehaviour::Deactivate(DeactivateOperation operation)
{
    // The base class goes first, so the hook runs once its part of the deactivation is done.
    Behaviour::Deactivate(operation);
    if (onDeactivate)
        onDeactivate(*this);
}

TestBehaviour& MakeBehaviour(const char* name, int executionOrder, bool fixed)
{
    // The object starts inactive so that name, order and manager choice are set before activation.
    GameObject& gameObject = MakeGameObject(name, false);
    TestBehaviour& behaviour = *CreateObjectOfType<TestBehaviour>();
    behaviour.name = name;
    behaviour.executionOrder = executionOrder;
    behaviour.fixed = fixed;
    gameObject.AddComponentInternal(&behaviour);
    gameObject.Activate();
    return behaviour;
}
}
