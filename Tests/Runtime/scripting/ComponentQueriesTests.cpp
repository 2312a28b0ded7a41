// Component queries by script type over engine classes: the exact-class rule of Camera and
// Animation, walks through children and parents with and without inactive game objects,
// filling a caller's list, the argument errors and the two GameObject internal calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/GameObjectCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Runtime/animation/Animation.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

using namespace GameObjectTestClasses;
using ComponentList = System::Collections::Generic::List<RevazErevav::Component*>;

namespace QueriesTests
{
using Animation = ::Animation;

// Engine classes derived from the two classes that only match exactly.
class QueriesSpecialCamera : public ::Camera
{
    DECLARE_OBJECT_CLASS(QueriesSpecialCamera, ::Camera, 179, false)
public:
    using ::Camera::Camera;
};

class QueriesSpecialAnimation : public Animation
{
    DECLARE_OBJECT_CLASS(QueriesSpecialAnimation, Animation, 187, false)
public:
    using Animation::Animation;
};

// The script class of Animation, found by the class-id table by its name (the engine's
// assembly has none yet).
class ScriptQueriesAnimation : public RevazErevav::Behaviour
{
    // The lookup goes by the namespace and name given here, not by the C++ name, so
    // TypeNamed("Animation") finds this class even though it lives in the tests' image.
    SCRIPT_CLASS(ScriptQueriesAnimation, RevazErevav::Behaviour, kBridgeTestsImageName, "RevazErevav", "Animation")
};

namespace
{
// The variable exists for its initializer, which adds the registration during static
// initialization, before any test runs.
const bool gComponentQueriesTestsRegistered = AddTestClassRegistration([] {
    // One callback, filed under the camera's class id, registers both test classes.
    RegisterClassCallbacks(
        QueriesSpecialCamera::kClassID,
        [] {
            // Animation is registered here while the player has none.
            if (GetRegisteredClass(Animation::kClassID) == nullptr)
                Animation::RegisterClass();
            // The base classes have to be known by now, which is why Animation is dealt with above
            // before the class derived from it.
            QueriesSpecialCamera::RegisterClass();
            QueriesSpecialAnimation::RegisterClass();
        },
        nullptr, nullptr, nullptr);
});

using Raised = RaisedScriptException;
constexpr auto Catch = CatchScriptException;

// Searches the loaded images by namespace and name. A miss fails the test but still returns null,
// which QueryTypeOf passes on.
ScriptingClassPtr EngineScriptClass(const char* name)
{
    ScriptingClassPtr klass = GetScriptingManager().FindClass("RevazErevav", name);
    EXPECT_NE(klass, nullptr) << name;
    return klass;
}

ScriptingObjectPtr QueryTypeOf(ScriptingClassPtr klass)
{
    // Keeps a failed lookup from crashing inside the runtime; the failure is already recorded by
    // EngineScriptClass.
    if (klass == nullptr)
        return nullptr;
    return ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass));
}

ScriptingObjectPtr TypeNamed(const char* name)
{
    return QueryTypeOf(EngineScriptClass(name));
}

// A null array and an empty one both come out as an empty vector. A test that has to tell them
// apart checks the array itself first.
std::vector<ScriptingObjectPtr> QueryResultElements(ScriptArray* array)
{
    std::vector<ScriptingObjectPtr> elements;
    if (array == nullptr)
        return elements;
    auto* items = static_cast<ScriptingObjectPtr*>(array->GetData());
    elements.assign(items, items + array->GetLength());
    return elements;
}

// Expected results are compared by pointer, so this relies on GetScriptingWrapper giving the same
// script object for a component each time.
std::vector<ScriptingObjectPtr> Wrappers(std::initializer_list<Component*> components)
{
    std::vector<ScriptingObjectPtr> wrappers;
    for (Component* component : components)
        wrappers.push_back(GetScriptingWrapper(component));
    return wrappers;
}

class ComponentQueries : public GameObjectTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the script runtime, whose classes the queries name.
        GameObjectTest::SetUp();
        BridgeTests::SetUpScripting();
    }

    // root -> a (inactive) -> c ; root -> b. Every game object has a BoxCollider.
    void BuildTree()
    {
        // The tests below index m_Colliders by creation order: 0 is root, 1 is a, 2 is b and 3 is
        // c. A full walk downwards visits root, a, c, b and therefore reads 0, 1, 3, 2, because a
        // is attached to root before b.
        m_Root = &Make("root");
        m_A = &Make("a");
        m_B = &Make("b");
        m_C = &Make("c");
        SetParent(*m_A, m_Root);
        SetParent(*m_C, m_A);
        SetParent(*m_B, m_Root);
        // Also makes c inactive in the hierarchy, while c's own flag is left alone.
        m_A->SetActive(false);
        for (GameObject* gameObject : {m_Root, m_A, m_B, m_C})
            m_Colliders.push_back(&AttachComponent<BoxCollider>(*gameObject));
    }

    // Runs the non-generic form, whose array is of Component whatever was asked for. With reverse
    // set, a recursive query climbs to the parents instead of descending.
    std::vector<ScriptingObjectPtr> Query(GameObject& gameObject, const char* typeName, bool recursive,
                                          bool includeInactive, bool reverse)
    {
        return QueryResultElements(GetComponentsArray(gameObject, TypeNamed(typeName), false, recursive, includeInactive,
                                           reverse));
    }

    GameObject *m_Root = nullptr, *m_A = nullptr, *m_B = nullptr, *m_C = nullptr;
    std::vector<Component*> m_Colliders; // root, a, b, c
};
}

TEST_F(ComponentQueries, RequestedTypesAreClassifiedAsEngineOrScriptClasses)
{
    const ComponentType collider = ClassifyComponentType(EngineScriptClass("Collider"));
    EXPECT_EQ(collider.kind, ComponentType::kEngineClass);
    EXPECT_EQ(collider.classID, Collider::kClassID);
    // A script class of the game stands for no engine class.
    const ComponentType script = ClassifyComponentType(ScriptClassOf<BridgeTests::MessageBehaviour>());
    // The kind decides which member counts: classID for an engine class, scriptClass for a script
    // class.
    EXPECT_EQ(script.kind, ComponentType::kScriptClass);
    EXPECT_EQ(script.scriptClass, ScriptClassOf<BridgeTests::MessageBehaviour>());
}

TEST_F(ComponentQueries, CameraAndAnimationMatchOnlyTheirExactClass)
{
    struct Case
    {
        const char* requested;
        // Both attachers return the base type, so one loop serves cameras and animations. The
        // lambdas below spell out Component& because a deduced return type would drop the
        // reference and return a copy.
        std::function<Component&(GameObject&)> attachExact;
        std::function<Component&(GameObject&)> attachDerived;
    };
    const Case cases[] = {
        {"Camera", [](GameObject& g) -> Component& { return AttachComponent<::Camera>(g); },
         [](GameObject& g) -> Component& { return AttachComponent<QueriesSpecialCamera>(g); }},
        {"Animation", [](GameObject& g) -> Component& { return AttachComponent<Animation>(g); },
         [](GameObject& g) -> Component& { return AttachComponent<QueriesSpecialAnimation>(g); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.requested);
        GameObject& onlyDerived = Make("only derived");
        Component& derived = test.attachDerived(onlyDerived);
        // The single and the array query must agree here. Inactive objects are included in the
        // second, so the class rule is the one thing that can empty it.
        EXPECT_EQ(GetComponentOfType(onlyDerived, TypeNamed(test.requested)), nullptr);
        EXPECT_TRUE(Query(onlyDerived, test.requested, false, true, false).empty());
        // Through a base class the derived component is found as usual.
        EXPECT_EQ(GetComponentOfType(onlyDerived, TypeNamed("Behaviour")), GetScriptingWrapper(&derived));

        GameObject& both = Make("both");
        // The derived component is attached first, so a rule that accepted derived classes would
        // list it ahead of the exact one.
        test.attachDerived(both);
        Component& exact = test.attachExact(both);
        EXPECT_EQ(Query(both, test.requested, false, true, false), Wrappers({&exact}));
        // Enabled cameras leave the render manager before their game objects go.
        onlyDerived.SetActive(false);
        both.SetActive(false);
    }

    // Any other engine class matches its derived classes.
    GameObject& boxed = Make("boxed");
    Component& box = AttachComponent<BoxCollider>(boxed);
    // The exact rule belongs to the requested class, not to queries in general: asking for
    // Collider yields the BoxCollider.
    EXPECT_EQ(GetComponentOfType(boxed, TypeNamed("Collider")), GetScriptingWrapper(&box));
}

TEST_F(ComponentQueries, FirstMatchIsOnTheGameObjectItselfActiveOrNot)
{
    BuildTree();
    Component* found = nullptr;
    // c is inactive through a, yet its collider is found, as this search looks at one game object
    // and ignores its state.
    EXPECT_TRUE(FindComponentOfType(*m_C, EngineScriptClass("Collider"), found));
    EXPECT_EQ(found, m_Colliders[3]);
    EXPECT_FALSE(FindComponentOfType(*m_C, EngineScriptClass("Camera"), found));
    EXPECT_EQ(GetComponentOfClass(*m_C, EngineScriptClass("Camera")), nullptr);
    // GetComponentOfClass takes the class directly and returns the script object, or null when
    // nothing matches as above.
    EXPECT_EQ(GetComponentOfClass(*m_C, EngineScriptClass("Transform")), GetScriptingWrapper(&TransformOf(*m_C)));
    // A null type is an error for the single query, whereas GetComponentsArray answers it with an
    // empty array.
    EXPECT_EQ(Catch([&] { GetComponentOfType(*m_C, nullptr); }),
              (Raised{"System.ArgumentException", "Type cannot be null."}));
}

TEST_F(ComponentQueries, ChildrenAreWalkedDepthFirstSkippingInactiveSubtrees)
{
    BuildTree();
    Component* const* c = m_Colliders.data();
    // c is missing because its parent a is inactive, and the walk does not look below an inactive
    // object.
    EXPECT_EQ(Query(*m_Root, "Collider", true, false, false), Wrappers({c[0], c[2]}));
    // With inactive objects wanted, c (index 3) follows its parent a (1) and precedes a's sibling
    // b (2).
    EXPECT_EQ(Query(*m_Root, "Collider", true, true, false), Wrappers({c[0], c[1], c[3], c[2]}));
    EXPECT_EQ(Query(*m_Root, "Collider", false, false, false), Wrappers({c[0]}));
    // An inactive start contributes nothing, children included, unless inactive ones are wanted.
    EXPECT_TRUE(Query(*m_A, "Collider", true, false, false).empty());
    EXPECT_TRUE(Query(*m_A, "Collider", false, false, false).empty());
    // Wanting inactive objects lets the start itself answer; without recursion its child c stays
    // out.
    EXPECT_EQ(Query(*m_A, "Collider", false, true, false), Wrappers({c[1]}));
}

TEST_F(ComponentQueries, ParentsAreWalkedUpToTheRoot)
{
    BuildTree();
    Component* const* c = m_Colliders.data();
    // The climb reports the start first, then a, then root. The sibling b is not on the path and
    // does not appear.
    EXPECT_EQ(Query(*m_C, "Collider", true, true, true), Wrappers({c[3], c[1], c[0]}));
    EXPECT_EQ(Query(*m_C, "Collider", false, true, true), Wrappers({c[3]}));
    // c and a are inactive in the hierarchy; the root still answers.
    EXPECT_EQ(Query(*m_C, "Collider", true, false, true), Wrappers({c[0]}));
    EXPECT_EQ(Query(*m_B, "Collider", true, false, true), Wrappers({c[2], c[0]}));
}

TEST_F(ComponentQueries, ResultArraysAreOfTheRequestedClassOnlyForGenericQueries)
{
    BuildTree();
    ScriptingClassPtr collider = EngineScriptClass("Collider");
    // The two calls differ in the third argument alone, which selects the element class of the
    // result and not what is found.
    ScriptArray* generic = GetComponentsArray(*m_Root, QueryTypeOf(collider), true, false, false, false);
    ScriptArray* plain = GetComponentsArray(*m_Root, QueryTypeOf(collider), false, false, false, false);
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(plain, nullptr);
    // Reads the class from the array object, since the C++ type ScriptArray says nothing about its
    // elements.
    auto elementClass = [](ScriptArray* array) {
        return ScriptRuntime::ClassGetElementClass(ScriptRuntime::ObjectGetClass(array));
    };
    EXPECT_EQ(elementClass(generic), collider);
    EXPECT_EQ(elementClass(plain), EngineScriptClass("Component"));
    EXPECT_EQ(QueryResultElements(generic), Wrappers({m_Colliders[0]}));

    // Without a type nothing matches: an empty array of Component, never a null one.
    ScriptArray* untyped = GetComponentsArray(*m_Root, nullptr, true, true, true, false);
    // A script can loop over the result without a null check, so null has to be told apart from
    // empty here.
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->GetLength(), 0);
    EXPECT_EQ(elementClass(untyped), EngineScriptClass("Component"));
}

TEST_F(ComponentQueries, ListsKeepALongEnoughArrayAndNullItsTail)
{
    BuildTree();
    ScriptingObjectPtr colliderType = TypeNamed("Collider");
    ScriptingObjectPtr componentType = TypeNamed("Component");

    ComponentList* list = ScriptNew<ComponentList>();
    // Five entries are more than the two components found below, so the list's array is long
    // enough to be reused and has old entries left to clear.
    for (int i = 0; i < 5; ++i)
        list->Add(static_cast<RevazErevav::Component*>(GetScriptingWrapper(&TransformOf(*m_Root))));
    ScriptArrayOf<RevazErevav::Component*>* kept = list->_items;
    // The capacity is read rather than assumed, because a list may allocate more room than the
    // five entries added.
    const int32_t capacity = kept->GetLength();
    // Taken after the adds, which may change the version themselves; the fill must raise it by
    // exactly one.
    const int32_t version = list->_version;
    GetComponentsIntoList(*m_Root, colliderType, componentType, true, false, false, list);
    EXPECT_EQ(list->_items, kept);
    EXPECT_EQ(list->_size, 2);
    EXPECT_EQ(list->_version, version + 1);
    EXPECT_EQ(QueryResultElements(kept->AsArray()).size(), static_cast<size_t>(capacity));
    std::vector<ScriptingObjectPtr> expected = Wrappers({m_Colliders[0], m_Colliders[2]});
    // Old entries past the result have to be nulled, or the list would keep them reachable. With a
    // capacity of 8, for example, two colliders are followed by six nulls.
    expected.resize(capacity, nullptr);
    EXPECT_EQ(QueryResultElements(kept->AsArray()), expected);

    // Too short: a new array of exactly the number found.
    ComponentList* empty = ScriptNew<ComponentList>();
    // Four components are found this time because inactive objects are included, and the new list
    // has no array long enough for them.
    GetComponentsIntoList(*m_Root, colliderType, componentType, true, true, false, empty);
    EXPECT_EQ(empty->_size, 4);
    EXPECT_EQ(empty->_items->GetLength(), 4);
    EXPECT_EQ(QueryResultElements(empty->_items->AsArray()),
              Wrappers({m_Colliders[0], m_Colliders[1], m_Colliders[3], m_Colliders[2]}));

    EXPECT_EQ(Catch([&] { GetComponentsIntoList(*m_Root, colliderType, componentType, true, true, false, nullptr); }),
              (Raised{"System.ArgumentException", "The results list cannot be null"}));
}

TEST_F(ComponentQueries, GameObjectInternalCallsQueryTheirGameObject)
{
    BuildTree();
    // The calls below go through the internal-call entry points, so those are registered first.
    RegisterComponentQueryInternalCalls();

    ScriptingObjectPtr root = GetScriptingWrapper(m_Root);
    // The flags after the type are generic, recursive, include inactive and reverse, in the order
    // GetComponentsArray takes them.
    EXPECT_EQ(QueryResultElements(InternalCalls::GameObject::GetComponentsInternal::Call(root, TypeNamed("Collider"), true, true, true, false)),
              Wrappers({m_Colliders[0], m_Colliders[1], m_Colliders[3], m_Colliders[2]}));
    ComponentList* list = ScriptNew<ComponentList>();
    InternalCalls::GameObject::GetComponentsForListInternal::Call(GetScriptingWrapper(m_C), TypeNamed("Collider"),
                                                                  TypeNamed("Component"), true, true, true, list);
    // Climbing from c gives c, a and root; b is not an ancestor.
    EXPECT_EQ(list->_size, 3);

    // A game object destroyed under its script object is a null reference to the script.
    GameObject& doomed = Make("doomed");
    // The wrapper is fetched while the game object lives, which leaves a script object whose
    // engine object is gone once it is destroyed.
    ScriptingObjectPtr gone = GetScriptingWrapper(&doomed);
    DestroyObjectImmediate(&doomed, false);
    EXPECT_EQ(Catch([&] { InternalCalls::GameObject::GetComponentsInternal::Call(gone, TypeNamed("Collider"), false, false, false, false); }).className,
              "System.NullReferenceException");
    // A null receiver must end in the same exception as a destroyed one; a script cannot tell the
    // two apart by class.
    EXPECT_EQ(Catch([&] { InternalCalls::GameObject::GetComponentsInternal::Call(nullptr, TypeNamed("Collider"), false, false, false, false); }).className,
              "System.NullReferenceException");
}
}

// Empty because the class is only looked up and matched; none of its members are called.
SCRIPT_MEMBERS(QueriesTests::ScriptQueriesAnimation) {}
