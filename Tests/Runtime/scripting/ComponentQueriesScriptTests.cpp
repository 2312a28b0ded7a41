// Component queries by script type over script components: a behaviour found by its class, a
// base class or an interface it implements, and the walks through children by interface.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace QueriesTests
{
// Implemented by QueriesCrate directly and by QueriesBarrel through its base, but not by
// QueriesLamp.
struct IQueriesDamageable
{
    SCRIPT_INTERFACE(IQueriesDamageable, kGameAssemblyName, "QueriesTests", "IQueriesDamageable")
};

class QueriesCrate : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(QueriesCrate, RevazErevav::ScriptBehaviour, kGameAssemblyName, "QueriesTests", "QueriesCrate")
public:
    void TakeDamage(int32_t) {}
};

// Names no interface of its own, so finding a barrel by IQueriesDamageable shows that the match
// follows the base class.
class QueriesBarrel : public QueriesCrate
{
    SCRIPT_CLASS(QueriesBarrel, QueriesCrate, kGameAssemblyName, "QueriesTests", "QueriesBarrel")
};

// The behaviour that queries for the interface or for QueriesCrate have to pass over.
class QueriesLamp : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(QueriesLamp, RevazErevav::ScriptBehaviour, kGameAssemblyName, "QueriesTests", "QueriesLamp")
};

namespace
{
using Objects = std::vector<ScriptingObjectPtr>;

// The queries take a System.Type object as a script would pass it, not the class itself, hence the
// two steps from class to type to object.
ScriptingObjectPtr TypeOf(ScriptClass* klass)
{
    return ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass));
}

// Copies the elements out so that a whole result, order included, compares with ==. The array must
// not be null; an empty one gives an empty vector.
Objects Elements(ScriptArray* array)
{
    auto* items = static_cast<ScriptingObjectPtr*>(array->GetData());
    return Objects(items, items + array->GetLength());
}

class ComponentQueriesByScript : public BehaviourTests::ScriptBehaviourTest
{
protected:
    // Adds the script and returns its script object, which is what the queries hand back. A failed
    // add is recorded and gives null, so the test goes on to its own comparisons.
    ScriptingObjectPtr Add(GameObject& gameObject, ScriptClass* klass)
    {
        ::ScriptBehaviour* behaviour = AddScript(gameObject, klass);
        EXPECT_NE(behaviour, nullptr);
        return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    }

    Objects Query(GameObject& gameObject, ScriptClass* klass, bool recursive, bool includeInactive)
    {
        // The true asks for an array of the requested class, and the last false walks down to
        // children instead of up to parents.
        return Elements(GetComponentsArray(gameObject, TypeOf(klass), true, recursive, includeInactive, false));
    }
};
}

TEST_F(ComponentQueriesByScript, BehavioursAreFoundByTheirClassABaseOrAnInterface)
{
    GameObject& gameObject = MakeGameObject();
    // The order of adding matters. The lamp comes first, so a search for the interface has to step
    // over it, and the barrel precedes the crate in the expected lists.
    ScriptingObjectPtr lamp = Add(gameObject, ScriptClassOf<QueriesLamp>());
    ScriptingObjectPtr barrel = Add(gameObject, ScriptClassOf<QueriesBarrel>());
    ScriptingObjectPtr crate = Add(gameObject, ScriptClassOf<QueriesCrate>());

    EXPECT_EQ(ClassifyComponentType(ScriptClassOf<IQueriesDamageable>()).kind, ComponentType::kScriptClass);
    EXPECT_EQ(GetComponentOfType(gameObject, TypeOf(ScriptClassOf<IQueriesDamageable>())), barrel);
    EXPECT_EQ(GetComponentOfType(gameObject, TypeOf(ScriptClassOf<QueriesLamp>())), lamp);
    EXPECT_EQ(Query(gameObject, ScriptClassOf<QueriesCrate>(), false, false), (Objects{barrel, crate}));
    // Matching goes from a class to its bases and never the other way: the crate is no barrel.
    EXPECT_EQ(Query(gameObject, ScriptClassOf<QueriesBarrel>(), false, false), (Objects{barrel}));
    // The engine's own script component class asks for every script, whatever its class.
    ScriptClass* scriptBehaviour = ScriptClassOf<RevazErevav::ScriptBehaviour>();
    // This class maps to an engine class id, so the query compares engine classes and no script
    // class.
    EXPECT_EQ(ClassifyComponentType(scriptBehaviour).classID, ::ScriptBehaviour::kClassID);
    EXPECT_EQ(Query(gameObject, scriptBehaviour, false, false), (Objects{lamp, barrel, crate}));
    // An unrelated script class matches no component.
    EXPECT_EQ(GetComponentOfType(gameObject, TypeOf(ScriptClassOf<BehaviourTests::BehaviourStartOnly>())), nullptr);
}

TEST_F(ComponentQueriesByScript, ChildrenByInterfaceSkipInactiveSubtreesAndAnInactiveRoot)
{
    // root (crate) -> a (inactive; barrel) -> c (crate) ; root -> b (lamp, crate)
    GameObject& root = MakeGameObject("root");
    GameObject& a = MakeGameObject("a");
    GameObject& b = MakeGameObject("b");
    GameObject& c = MakeGameObject("c");
    // Siblings are visited in the order they were attached. With a before b, a's whole subtree
    // comes before b in the results.
    GameObjectTestClasses::SetParent(a, &root);
    GameObjectTestClasses::SetParent(c, &a);
    GameObjectTestClasses::SetParent(b, &root);
    ScriptingObjectPtr rootCrate = Add(root, ScriptClassOf<QueriesCrate>());
    ScriptingObjectPtr aBarrel = Add(a, ScriptClassOf<QueriesBarrel>());
    ScriptingObjectPtr cCrate = Add(c, ScriptClassOf<QueriesCrate>());
    Add(b, ScriptClassOf<QueriesLamp>());
    ScriptingObjectPtr bCrate = Add(b, ScriptClassOf<QueriesCrate>());
    // Nothing deactivates c itself; it becomes inactive through its parent, which the next query
    // relies on.
    a.SetActive(false);

    ScriptClass* damageable = ScriptClassOf<IQueriesDamageable>();
    EXPECT_EQ(Query(root, damageable, true, false), (Objects{rootCrate, bCrate}));
    // Depth first: root, a, a's child c, then b. The lamp on b does not implement the interface
    // and is left out.
    EXPECT_EQ(Query(root, damageable, true, true), (Objects{rootCrate, aBarrel, cCrate, bCrate}));

    root.SetActive(false);
    // An inactive start ends the walk at once, so b's crate is missing too although b was not
    // deactivated itself.
    EXPECT_TRUE(Query(root, damageable, true, false).empty());
    EXPECT_EQ(Query(root, damageable, true, true).size(), 4u);
}
}

SCRIPT_MEMBERS(QueriesTests::IQueriesDamageable)
{
    // The C++ struct has no member function to take a signature from, so it is spelled out here.
    builder.AbstractMethod<void(int32_t)>("TakeDamage");
}

SCRIPT_MEMBERS(QueriesTests::QueriesCrate)
{
    // QueriesCrate does not derive from the interface in C++. This call alone makes the relation,
    // and without it the interface queries would find nothing.
    builder.Interface<QueriesTests::IQueriesDamageable>();
    SCRIPT_METHOD(TakeDamage);
}

SCRIPT_MEMBERS(QueriesTests::QueriesBarrel) {}
SCRIPT_MEMBERS(QueriesTests::QueriesLamp) {}
