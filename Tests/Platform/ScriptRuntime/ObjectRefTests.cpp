// References to engine objects from script code: a reference whose engine object was
// destroyed (cached pointer cleared) behaves as null.
#include <gtest/gtest.h>

#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
using RevazErevav::ObjectRef;

namespace
{
class ObjectRefTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }

    // Makes a hero that looks bound to a living engine object. The cached pointer only has to be
    // non-null, so it points into a static array; the mask keeps negative identifiers within its
    // four slots, as -12 gives 0 and -14 gives 2.
    static Hero* BoundHero(int32_t instanceID)
    {
        static int engineObjects[4];
        Hero* hero = ScriptNew<Hero>();
        hero->m_DarevRuntimeReferenceData.instanceID = instanceID;
        hero->m_DarevRuntimeReferenceData.cachedPtr = &engineObjects[instanceID & 3];
        return hero;
    }
};
}

TEST_F(ObjectRefTest, DestroyedObjectComparesEqualToNull)
{
    Hero* hero = BoundHero(-12);
    ObjectRef<Hero> reference = hero;
    ObjectRef<RevazErevav::Object> base = reference;
    EXPECT_TRUE(reference);
    EXPECT_FALSE(reference == nullptr);
    EXPECT_TRUE(base == ObjectRef<RevazErevav::Object>(hero));

    // Clearing the cached pointer is all that destruction means to a reference; the hero itself is
    // untouched.
    hero->m_DarevRuntimeReferenceData.cachedPtr = nullptr;
    EXPECT_FALSE(reference);
    EXPECT_TRUE(reference == nullptr);
    EXPECT_TRUE(reference == ObjectRef<Hero>());
    // The script object itself is still there, and so are its own fields.
    EXPECT_EQ(reference.Get(), hero);
    EXPECT_EQ(reference->GetInstanceID(), -12);

    // Two living heroes with different identifiers, and different slots (2 and 0), have to compare
    // as different.
    EXPECT_FALSE(ObjectRef<Hero>(BoundHero(-14)) == ObjectRef<Hero>(BoundHero(-16)));
}

TEST_F(ObjectRefTest, NullReferenceAccessRaisesAScriptException)
{
    ObjectRef<Hero> empty;
    EXPECT_TRUE(empty == nullptr);
    try
    {
        (void)empty->m_Lives;
        FAIL() << "no exception";
    }
    catch (const ScriptThrownException& thrown)
    {
        // The C++ exception carries the script exception object, whose class is what script code
        // would see.
        EXPECT_EQ(ScriptRuntime::ObjectGetClass(thrown.GetException()), ScriptClassOf<System::NullReferenceException>());
    }
}

TEST_F(ObjectRefTest, ReferenceFieldsAreDeclaredAsTheirClass)
{
    // The wrapper leaves no trace in the declared type: a field of ObjectRef<Hero> has the type of
    // Hero itself.
    EXPECT_EQ(ScriptTypeOf<ObjectRef<Hero>>(), ScriptRuntime::ClassGetType(ScriptClassOf<Hero>()));
    EXPECT_EQ(ScriptRuntime::TypeGetKind(ScriptTypeOf<ObjectRef<RevazErevav::Transform>>()), kScriptTypeClass);
}
