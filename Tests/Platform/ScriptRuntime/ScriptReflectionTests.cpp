// Attribute instances with their constructor arguments (of classes and methods), method lookup by parameter types up
// the class chain, and type lookup by assembly-qualified name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace SR = ScriptRuntime;

namespace ScriptReflectionTests
{
// Takes a string, a number and a type, so a test can read back three different sorts of argument
// from an instance the runtime made.
class LabelAttribute : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LabelAttribute, System::Attribute, kGameAssemblyName, "Tests", "LabelAttribute")
public:
    LabelAttribute(ScriptString* text, int32_t order, System::Type* kind) : m_Text(text), m_Order(order), m_Kind(kind)
    {
    }
    ScriptString* m_Text;
    int32_t m_Order;
    System::Type* m_Kind;
};

class MarkAttribute : public System::Attribute
{
    SCRIPT_CLASS(MarkAttribute, System::Attribute, kGameAssemblyName, "Tests", "MarkAttribute")
};

// Declares members and a label that LabelledChild does not repeat: finding Shared or Take from the
// child means climbing to the base, while the base's label must not turn up among the child's.
class LabelledBase : public ScriptObject
{
    SCRIPT_CLASS(LabelledBase, ScriptObject, kGameAssemblyName, "Tests", "LabelledBase")
public:
    void Shared(int32_t) {}
    // The parameter is the root script class, so a lookup that passes ScriptString succeeds just
    // when matching accepts a derived class and not merely an equal one.
    void Take(ScriptObject*) {}
};

class LabelledChild : public LabelledBase
{
    SCRIPT_CLASS(LabelledChild, LabelledBase, kGameAssemblyName, "Tests", "LabelledChild")
public:
    // The two Set overloads share name and parameter count, so their parameter type alone tells
    // them apart.
    void Set(float) {}
    void Set(int32_t) {}
    // Static, so a lookup limited to instance methods must pass it over.
    static void Make(int32_t) {}
};
}

SCRIPT_MEMBERS(ScriptReflectionTests::LabelAttribute) {}
SCRIPT_MEMBERS(ScriptReflectionTests::MarkAttribute) {}

SCRIPT_MEMBERS(ScriptReflectionTests::LabelledBase)
{
    // The order numbers differ across all declarations here (1 on the base, 2 and 3 on the child,
    // 4 on a method), so a value read back shows which declaration it came from.
    builder.Attribute<LabelAttribute>("base", 1, ScriptTypeArgument<int32_t>());
    SCRIPT_METHOD(Shared);
    SCRIPT_METHOD(Take);
}

SCRIPT_MEMBERS(ScriptReflectionTests::LabelledChild)
{
    // The mark stands between the two labels: asking for labels has to skip it and still keep
    // first before second, and asking for every kind gives three.
    builder.Attribute<LabelAttribute>("first", 2, ScriptTypeArgument<ScriptString>());
    builder.Attribute<MarkAttribute>();
    builder.Attribute<LabelAttribute>("second", 3, ScriptTypeArgument<LabelledBase>());
    // The cast picks one overload, because the bare name Set is ambiguous as a template argument.
    // The attributes chained after Method belong to that method and do not add to the class's
    // three.
    builder.template Method<static_cast<void (LabelledChild::*)(float)>(&LabelledChild::Set)>("Set")
        .Attribute<LabelAttribute>("older", 4, ScriptTypeArgument<float>())
        .Attribute<MarkAttribute>();
    // Nothing is chained here, so this overload must report no attributes even though its namesake
    // has two.
    builder.template Method<static_cast<void (LabelledChild::*)(int32_t)>(&LabelledChild::Set)>("Set");
    SCRIPT_METHOD(Make);
}

namespace ScriptReflectionTests
{
namespace
{
class ScriptReflectionTest : public testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the test bodies can use
    // script classes straight away.
    static void SetUpTestSuite() { ScriptTests::StartRuntime(); }
};

// Reads each slot as an object pointer, so it suits arrays of references; an array of values would
// be misread. The vector holds the same objects as the array, not copies of them.
std::vector<ScriptObject*> Elements(ScriptArray* array)
{
    std::vector<ScriptObject*> elements;
    for (int32_t i = 0; i < SR::ArrayLength(array); ++i)
        elements.push_back(*static_cast<ScriptObject**>(SR::ArrayElementAddress(array, i)));
    return elements;
}

TEST_F(ScriptReflectionTest, AttributesAreOwnInstancesWithTheirArgumentsInDeclarationOrder)
{
    ScriptClass* label = ScriptClassOf<LabelAttribute>();
    ScriptArray* labels = SR::ClassGetCustomAttributes(ScriptClassOf<LabelledChild>(), label);
    ASSERT_NE(labels, nullptr);
    // The result is an array of the attribute class asked for, not of plain objects.
    EXPECT_EQ(SR::ObjectGetClass(labels), SR::ArrayClassOf(ScriptClassOf<LabelAttribute>(), 1));
    std::vector<ScriptObject*> found = Elements(labels);
    ASSERT_EQ(found.size(), 2u); // the base's label is not inherited
    // The casts rely on the filter having returned labels alone, in declaration order: found[0] is
    // the one with order 2.
    auto* first = static_cast<LabelAttribute*>(found[0]);
    auto* second = static_cast<LabelAttribute*>(found[1]);
    EXPECT_EQ(SR::StringToUTF8(first->m_Text), "first");
    EXPECT_EQ(first->m_Order, 2);
    EXPECT_EQ(SR::SystemTypeGetClass(first->m_Kind), ScriptClassOf<ScriptString>());
    EXPECT_EQ(SR::StringToUTF8(second->m_Text), "second");
    EXPECT_EQ(SR::SystemTypeGetClass(second->m_Kind), ScriptClassOf<LabelledBase>());

    // Every query makes new instances; null asks for every kind.
    EXPECT_NE(Elements(SR::ClassGetCustomAttributes(ScriptClassOf<LabelledChild>(), label))[0], first);
    // Two labels and one mark make three; the base's label would have made four.
    EXPECT_EQ(Elements(SR::ClassGetCustomAttributes(ScriptClassOf<LabelledChild>(), nullptr)).size(), 3u);
    std::vector<ScriptObject*> base = Elements(SR::ClassGetCustomAttributes(ScriptClassOf<LabelledBase>(), label));
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(static_cast<LabelAttribute*>(base[0])->m_Order, 1);
    ScriptClass* mark = ScriptClassOf<MarkAttribute>();
    EXPECT_EQ(SR::ArrayLength(SR::ClassGetCustomAttributes(ScriptClassOf<LabelledBase>(), mark)), 0);
}

// A method's attributes are its own: the other overload of the name has none.
TEST_F(ScriptReflectionTest, AMethodsAttributesKeepTheirArgumentsAndStayOnTheirOverload)
{
    ScriptClass* child = ScriptClassOf<LabelledChild>();
    ScriptClass* label = ScriptClassOf<LabelAttribute>();
    // Both lookups use the same name, so getting the right attributes below also proves that the
    // parameter type chose the overload.
    ScriptMethod* older = SR::ClassFindMethodByParameters(child, "Set", {ScriptClassOf<float>()}, true);
    ScriptMethod* current = SR::ClassFindMethodByParameters(child, "Set", {ScriptClassOf<int32_t>()}, true);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(current, nullptr);
    std::vector<ScriptObject*> labels = Elements(SR::MethodGetCustomAttributes(older, label));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(SR::StringToUTF8(static_cast<LabelAttribute*>(labels[0])->m_Text), "older");
    EXPECT_EQ(static_cast<LabelAttribute*>(labels[0])->m_Order, 4);
    EXPECT_EQ(SR::SystemTypeGetClass(static_cast<LabelAttribute*>(labels[0])->m_Kind), ScriptClassOf<float>());
    EXPECT_TRUE(SR::MethodHasAttribute(older, label));
    EXPECT_TRUE(SR::MethodHasAttribute(older, ScriptClassOf<MarkAttribute>()));
    // Null asks for every kind, so a length of zero rules out the mark as well as the label.
    EXPECT_EQ(SR::ArrayLength(SR::MethodGetCustomAttributes(current, nullptr)), 0);
    EXPECT_FALSE(SR::MethodHasAttribute(current, label));
}

TEST_F(ScriptReflectionTest, MethodLookupMatchesParameterTypesUpTheChain)
{
    ScriptClass* child = ScriptClassOf<LabelledChild>();
    ScriptClass* intClass = ScriptClassOf<int32_t>();
    ScriptClass* floatClass = ScriptClassOf<float>();
    ScriptClass* stringClass = ScriptClassOf<ScriptString>();
    // One lookup and its expected outcome. A null declaringClass stands for a lookup that must
    // fail, and firstParameter is then ignored.
    struct Case
    {
        const char* name;
        std::vector<ScriptClass*> parameters;
        bool instanceOnly;
        const ScriptClass* declaringClass; // null: not found
        ScriptClass* firstParameter;
    };
    // An empty parameter list asks for a method without parameters, not for any Set. Take is found
    // with a string, yet its declared parameter is still ScriptObject. Make fails while
    // instanceOnly is true and is found once it is false.
    const Case cases[] = {
        {"Set", {floatClass}, true, child, floatClass},
        {"Set", {intClass}, true, child, intClass},
        {"Set", {}, true, nullptr, nullptr},
        {"Set", {stringClass}, true, nullptr, nullptr},
        {"Shared", {intClass}, true, ScriptClassOf<LabelledBase>(), intClass},
        {"Take", {stringClass}, true, ScriptClassOf<LabelledBase>(), ScriptClassOf<ScriptObject>()},
        {"Make", {intClass}, true, nullptr, nullptr},
        {"Make", {intClass}, false, child, intClass},
        {"Missing", {}, false, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        ScriptMethod* method = SR::ClassFindMethodByParameters(child, c.name, c.parameters, c.instanceOnly);
        if (c.declaringClass == nullptr)
        {
            EXPECT_EQ(method, nullptr) << c.name;
            // Without this the checks below would pass a null method on.
            continue;
        }
        ASSERT_NE(method, nullptr) << c.name;
        EXPECT_EQ(SR::MethodGetClass(method), c.declaringClass) << c.name;
        // Reads parameter 0, so a row that expects a method must name one with at least one
        // parameter.
        EXPECT_EQ(SR::TypeGetClass(SR::MethodGetParamType(method, 0)), c.firstParameter) << c.name;
    }
    EXPECT_TRUE(SR::ClassIsPrimitive(intClass));
    EXPECT_TRUE(SR::ClassIsPrimitive(ScriptClassOf<bool>()));
    EXPECT_FALSE(SR::ClassIsPrimitive(stringClass));
    // Being a plain value is not enough to be primitive: a struct of numbers is not.
    EXPECT_FALSE(SR::ClassIsPrimitive(ScriptClassOf<RevazErevav::Vector3>()));
}

TEST_F(ScriptReflectionTest, TypesAreFoundByAssemblyQualifiedName)
{
    EXPECT_EQ(SR::ClassGetAssemblyQualifiedName(ScriptClassOf<LabelledChild>()),
              "Tests.LabelledChild, Assembly-CSharp");
    struct Case
    {
        const char* name;
        ScriptClass* expected;
    };
    // The assembly may carry a .dll ending, blanks around the parts are dropped, and what follows
    // the assembly name has no effect. Without an assembly the name is still found, in the game's
    // classes or the system's. A known type under the wrong assembly gives null, as do an empty
    // type name and a null string.
    const Case cases[] = {
        {"Tests.LabelledChild, Assembly-CSharp", ScriptClassOf<LabelledChild>()},
        {"Tests.LabelledChild, Assembly-CSharp.dll", ScriptClassOf<LabelledChild>()},
        {" Tests.LabelledChild ,Assembly-CSharp, Version=0.0.0.0, Culture=neutral", ScriptClassOf<LabelledChild>()},
        {"Tests.LabelledChild", ScriptClassOf<LabelledChild>()},
        {"System.Int32", ScriptClassOf<int32_t>()},
        {"System.Single, mscorlib", ScriptClassOf<float>()},
        {"Tests.LabelledChild, RevazErevav", nullptr},
        {"Tests.LabelledChild, Nowhere", nullptr},
        {"Tests.Nothing, Assembly-CSharp", nullptr},
        {"", nullptr},
        {", Assembly-CSharp", nullptr},
        {nullptr, nullptr},
    };
    // The message swaps a null name for a word, since streaming a null char pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(SR::GetTypeByQualifiedName(c.name), c.expected) << (c.name != nullptr ? c.name : "null");
}
}
}
