// References to engine objects from script code follow the engine's equality: a reference
// whose engine object was destroyed behaves as null, member access on a real null raises, and
// a reference field is declared as its class.
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/CoreTestClasses.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace ScriptEngineTests
{
using RevazErevav::GameObject;
using RevazErevav::ObjectRef;

TEST(ObjectRefTest, DestroyedObjectComparesEqualToNull)
{
    GameObject* gameObject = ScriptNew<GameObject>(Text("referenced"));
    const int32_t id = gameObject->GetInstanceID();
    ObjectRef<GameObject> reference = gameObject;
    ObjectRef<RevazErevav::Object> base = reference;
    EXPECT_TRUE(reference);
    EXPECT_FALSE(reference == nullptr);
    EXPECT_TRUE(base == ObjectRef<RevazErevav::Object>(gameObject));
    GameObject* other = ScriptNew<GameObject>(Text("other"));
    EXPECT_FALSE(reference == ObjectRef<GameObject>(other));

    DestroyObjectImmediate(static_cast<::Object*>(GetScriptingObjectCachedPtr(other)), false);
    DestroyObjectImmediate(static_cast<::Object*>(GetScriptingObjectCachedPtr(gameObject)), false);
    EXPECT_FALSE(reference);
    EXPECT_TRUE(reference == nullptr);
    EXPECT_TRUE(reference == ObjectRef<GameObject>());
    // Two destroyed objects are equal, as both are null.
    EXPECT_TRUE(reference == ObjectRef<GameObject>(other));
    // The script object itself is still there, and so are its own fields.
    EXPECT_EQ(reference.Get(), gameObject);
    EXPECT_EQ(reference->GetInstanceID(), id);
}

TEST(ObjectRefTest, NullReferenceAccessRaisesAScriptException)
{
    ObjectRef<GameObject> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(RaisedBy([&] { (void)empty->GetInstanceID(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST(ObjectRefTest, ReferenceFieldsAreDeclaredAsTheirClass)
{
    EXPECT_EQ(ScriptTypeOf<ObjectRef<Tests::CoreProbe>>(),
              ScriptRuntime::ClassGetType(ScriptClassOf<Tests::CoreProbe>()));
    EXPECT_EQ(ScriptRuntime::TypeGetKind(ScriptTypeOf<ObjectRef<RevazErevav::Transform>>()), kScriptTypeClass);
}
}
