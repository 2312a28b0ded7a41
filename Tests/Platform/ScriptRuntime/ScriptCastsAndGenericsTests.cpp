// Checked casts and type tests of script objects and arrays, and generic classes declared
// from C++ templates: one record per instance, one definition found by name.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace SR = ScriptRuntime;

namespace CastsAndGenericsTests
{
// Shape and Circle form the related pair for the cast tests; Label shares only ScriptObject with
// them, so a cast from it to Shape has to fail.
class Shape : public ScriptObject
{
    SCRIPT_CLASS(Shape, ScriptObject, kGameAssemblyName, "CastTests", "Shape")
};

class Circle : public Shape
{
    SCRIPT_CLASS(Circle, Shape, kGameAssemblyName, "CastTests", "Circle")
public:
    float radius;
};

class Label : public ScriptObject
{
    SCRIPT_CLASS(Label, ScriptObject, kGameAssemblyName, "CastTests", "Label")
};

// Each choice of A and B is a script class of its own. The "`2" in the name is the number of type
// parameters and is part of the name used to look up the definition.
template <class A, class B>
class Pair : public ScriptObject
{
    SCRIPT_GENERIC_CLASS(Pair, ScriptObject, kGameAssemblyName, "CastTests", "Pair`2", A, B)
public:
    A first;
    B second;
    A GetFirst() { return first; }
};

// Being a template member, this declares the fields with the types of the instance at hand: second
// is an Int32 field in NamedPair.
template <class A, class B>
void Pair<A, B>::DeclareScriptMembers(ScriptClassBuilder<Pair>& builder)
{
    SCRIPT_FIELD(first);
    SCRIPT_FIELD(second);
    SCRIPT_METHOD(GetFirst);
}

using NamedPair = Pair<ScriptString*, int32_t>;
using NumberPair = Pair<float, int32_t>;

class NamedCount : public NamedPair
{
    SCRIPT_CLASS(NamedCount, NamedPair, kGameAssemblyName, "CastTests", "NamedCount")
};

SCRIPT_MEMBERS(Shape) {}
SCRIPT_MEMBERS(Circle)
{
    SCRIPT_FIELD(radius);
}
SCRIPT_MEMBERS(Label) {}
SCRIPT_MEMBERS(NamedCount) {}

// Gives the full name of the script exception that the action raises, or an empty string if it
// raises none. The parameter is a plain function pointer, so a lambda passed here cannot capture;
// the tests hand over their objects through static locals.
std::string RaisedClassName(void (*action)())
{
    try
    {
        action();
    }
    catch (const ScriptThrownException& thrown)
    {
        return SR::ClassGetFullName(thrown.GetException()->GetScriptClass());
    }
    return "";
}

class ScriptCastsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ScriptTests::StartRuntime(); }
};

TEST_F(ScriptCastsTest, ViewGivesNullWhereCastRaises)
{
    ScriptObject* circle = ScriptNew<Circle>();
    ScriptObject* label = ScriptNew<Label>();

    // A successful cast returns the same address, since it only changes the view of the object.
    EXPECT_EQ(ScriptViewAs<Shape>(circle), circle);
    EXPECT_EQ(ScriptCastTo<Shape>(circle), circle);
    EXPECT_EQ(ScriptViewAs<Shape>(label), nullptr);
    EXPECT_EQ(ScriptViewAs<Shape>(nullptr), nullptr);
    EXPECT_EQ(ScriptCastTo<Shape>(nullptr), nullptr);
    // Null passes both casts, yet it is an instance of no class.
    EXPECT_FALSE(SR::ObjectIsInstanceOf(nullptr, ScriptClassOf<Shape>()));
    EXPECT_TRUE(SR::ObjectIsInstanceOf(circle, ScriptClassOf<ScriptObject>()));

    static ScriptObject* s_Label;
    s_Label = label;
    EXPECT_EQ(RaisedClassName([] { ScriptCastTo<Shape>(s_Label); }), "System.InvalidCastException");
}

TEST_F(ScriptCastsTest, ArraysCastByTheirElementClass)
{
    ScriptArrayOf<Circle*>* circles = ScriptNewArray<Circle*>(2);
    EXPECT_EQ(ScriptArrayCastTo<Circle*>(circles->AsArray()), circles);
    // Reference elements of a derived class read through the base view.
    EXPECT_EQ(ScriptArrayCastTo<Shape*>(circles->AsArray())->AsArray(), circles->AsArray());
    EXPECT_EQ(ScriptArrayCastTo<Shape*>(nullptr), nullptr);

    static ScriptObject* s_Bad;
    // An array made for Shape is refused as an array of Circle: the element class decides, not
    // what the array holds.
    s_Bad = ScriptNewArray<Shape*>(1)->AsArray();
    EXPECT_EQ(RaisedClassName([] { ScriptArrayCastTo<Circle*>(s_Bad); }), "System.InvalidCastException");
    // Equal element size is not enough: int32_t and uint32_t both take 4 bytes but are different
    // element classes.
    s_Bad = ScriptNewArray<int32_t>(1)->AsArray();
    EXPECT_EQ(RaisedClassName([] { ScriptArrayCastTo<uint32_t>(s_Bad); }), "System.InvalidCastException");
    // A Circle object is no array at all, even though its class matches the requested element.
    s_Bad = ScriptNew<Circle>();
    EXPECT_EQ(RaisedClassName([] { ScriptArrayCastTo<Circle*>(s_Bad); }), "System.InvalidCastException");
}

TEST_F(ScriptCastsTest, GenericInstancesShareOneDefinitionFoundByName)
{
    ScriptClass* named = ScriptClassOf<NamedPair>();
    ScriptClass* numbers = ScriptClassOf<NumberPair>();
    ASSERT_NE(named, nullptr);
    ASSERT_NE(numbers, nullptr);
    EXPECT_NE(named, numbers);

    // The definition belongs to neither instance: both lead to the same record, which is also the
    // one found by name in the game assembly.
    ScriptClass* definition = SR::ClassGetGenericDefinition(named);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(SR::ClassGetGenericDefinition(numbers), definition);
    EXPECT_TRUE(SR::ClassIsGenericDefinition(definition));
    EXPECT_FALSE(SR::ClassIsGenericDefinition(named));
    ScriptAssembly* game = SR::OpenAssembly(SR::GetDomain(), kGameAssemblyName);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SR::ClassFromName(SR::GetAssemblyImage(game), "CastTests", "Pair`2"), definition);

    ASSERT_EQ(SR::ClassGetGenericArgumentCount(named), 2);
    EXPECT_EQ(SR::ClassGetGenericArgument(named, 0), ScriptClassOf<ScriptString>());
    EXPECT_EQ(SR::ClassGetGenericArgument(named, 1), ScriptClassOf<int32_t>());
    // With two arguments the valid indices are 0 and 1; index 2 gives null instead of raising.
    EXPECT_EQ(SR::ClassGetGenericArgument(named, 2), nullptr);
    EXPECT_EQ(SR::TypeGetName(SR::ClassGetType(named)), "CastTests.Pair`2<System.String,System.Int32>");
    EXPECT_EQ(SR::ClassGetGenericArgumentCount(ScriptClassOf<Circle>()), 0);
}

TEST_F(ScriptCastsTest, GenericInstancesHaveTheirMembersAndSubclasses)
{
    ScriptClass* named = ScriptClassOf<NamedPair>();
    ScriptField* second = SR::ClassGetFieldFromName(named, "second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SR::TypeGetClass(SR::FieldGetType(second)), ScriptClassOf<int32_t>());

    // A class deriving from an instance is an ordinary class with the instance as parent.
    ScriptClass* derived = ScriptClassOf<NamedCount>();
    EXPECT_EQ(SR::ClassGetParent(derived), named);
    // Only the instance itself leads to the definition; a subclass has to go through its parent to
    // reach it.
    EXPECT_EQ(SR::ClassGetGenericDefinition(derived), nullptr);

    NamedCount* object = ScriptNew<NamedCount>();
    object->first = SR::StringNewUTF8("coins");
    object->second = 7;
    EXPECT_EQ(ScriptViewAs<NamedPair>(object), object);
    // NumberPair shares the definition with NamedPair, but it is not a base of this object, so the
    // view is null.
    EXPECT_EQ(ScriptViewAs<NumberPair>(object), nullptr);
    ASSERT_EQ(SR::ClassGetMethodCount(named), 1);
    ScriptObject* exception = nullptr;
    // GetFirst takes no arguments, so null is passed for them. Its result is a reference, and the
    // very string stored in first comes back.
    ScriptObject* result = SR::Invoke(SR::ClassGetMethod(named, 0), object, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(result, object->first);
}
}
