// The engine's view of script classes, methods, fields, types, strings and arrays: the
// searches' order and filters, null-safe queries, the generic list test and the enum message.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace WrapperTests
{
// The first part defines small script classes and registers their members; the tests then query
// these classes and compare the answers with what was registered. WrapperTestBase and
// WrapperTestDerived carry most cases, and their overloads, static method, virtual method and
// registration order are all part of the expected results. Two more classes borrow names from the
// core library to show which one a query settles on, and another has a constructor that always
// raises. The fixture sets scripting up before each test, and its helpers turn an empty method
// handle into values a table can hold.
enum class WrapperTestWideEnum : int64_t
{
    Far
};
}
// The enum is registered at global scope and ahead of WrapperTestDerived, which has a field of
// this type; the namespace is closed and reopened around it for that.
SCRIPT_ENUM(WrapperTests::WrapperTestWideEnum, kBridgeTestsImageName, "WrapperTests", "WrapperTestWideEnum");

namespace WrapperTests
{
// A class the core library also has: searches must find the core library's.
class WrapperTestShadowException : public ScriptObject
{
    SCRIPT_CLASS(WrapperTestShadowException, ScriptObject, kBridgeTestsImageName, "System", "OverflowException")
};

// Named like the generic list, outside the core library.
class WrapperTestFakeList : public ScriptObject
{
    // The runtime names a generic class with one type parameter with a backtick and 1, so this
    // plain class carries the exact name of the generic list.
    SCRIPT_CLASS(WrapperTestFakeList, ScriptObject, kBridgeTestsImageName, "WrapperTests", "List`1")
public:
    int32_t m_First;
    int32_t m_Second;
};

// Holds the members a search has to climb for: Jump with no and with one parameter, and the static
// Helper. Speak is overridden in the derived class to test virtual lookup.
class WrapperTestBase : public ScriptObject
{
    SCRIPT_CLASS(WrapperTestBase, ScriptObject, kBridgeTestsImageName, "WrapperTests", "WrapperTestBase")
public:
    int32_t m_BaseValue;
    void Jump() {}
    void Jump(int32_t) {}
    static void Helper() {}
    int32_t Speak() { return 1; }
};

// Declares Jump with two parameters only, so asking it for fewer must lead to the base class.
// Changing the overloads here or in the base changes the expected rows of
// MethodSearchOrderAndFilters.
class WrapperTestDerived : public WrapperTestBase
{
    SCRIPT_CLASS(WrapperTestDerived, WrapperTestBase, kBridgeTestsImageName, "WrapperTests", "WrapperTestDerived")
public:
    WrapperTestWideEnum m_Wide;
    ScriptArrayOf<float>* m_Samples;
    void JumpOpen() {}
    void Jump(int32_t, int32_t) {}
    int32_t Speak() { return 2; }
};

class WrapperTestThrowingConstructor : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WrapperTestThrowingConstructor, ScriptObject, kBridgeTestsImageName, "WrapperTests",
                                   "WrapperTestThrowingConstructor")
public:
    // It raises on each run, which lets one object serve both ways of running a constructor in
    // ConstructorExceptionsAreLoggedOrHandedBack.
    WrapperTestThrowingConstructor() { ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no"); }
    WrapperTestThrowingConstructor(const WrapperTestThrowingConstructor& other) = default;
};
}

using namespace WrapperTests;

SCRIPT_MEMBERS(WrapperTestShadowException) {}

SCRIPT_MEMBERS(WrapperTestFakeList)
{
    SCRIPT_FIELD(m_First);
    SCRIPT_FIELD(m_Second);
}

SCRIPT_MEMBERS(WrapperTestBase)
{
    SCRIPT_FIELD(m_BaseValue);
    // The address of an overloaded method is ambiguous as a template argument until a cast picks
    // one signature.
    builder.Method<static_cast<void (WrapperTestBase::*)()>(&WrapperTestBase::Jump)>("Jump");
    builder.Method<static_cast<void (WrapperTestBase::*)(int32_t)>(&WrapperTestBase::Jump)>("Jump");
    SCRIPT_METHOD(Helper);
    // The C++ method is not virtual. Only this mark makes it so for the script runtime, and the
    // override in WrapperTestDerived carries it too.
    SCRIPT_METHOD(Speak).Virtual();
}

// The order counts: DeclaredMembersExcludeBases reads the two-parameter Jump as method 1, Speak as
// method 2, m_Wide as field 0 and m_Samples as field 1.
SCRIPT_MEMBERS(WrapperTestDerived)
{
    SCRIPT_FIELD(m_Wide);
    SCRIPT_FIELD(m_Samples);
    // An open generic method is never what a search finds.
    builder.Method<&WrapperTestDerived::JumpOpen>("Jump").GenericDefinition();
    builder.Method<static_cast<void (WrapperTestDerived::*)(int32_t, int32_t)>(&WrapperTestDerived::Jump)>("Jump");
    SCRIPT_METHOD(Speak).Virtual();
}

SCRIPT_MEMBERS(WrapperTestThrowingConstructor) {}

namespace
{
class ScriptingQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override { BridgeTests::SetUpScripting(); }

    // Gives -1 for an empty handle, so that a method not found differs from one found with 0
    // parameters.
    static int ParameterCount(ScriptingMethodHandle method)
    {
        return method.IsEmpty() ? -1 : ScriptingMethodGetParamCount(method);
    }
    // Gives null for an empty handle, which is how the table marks a search that must find
    // nothing.
    static ScriptingClassPtr DeclaringClass(ScriptingMethodHandle method)
    {
        return method.IsEmpty() ? nullptr : ScriptingMethodGetClass(method);
    }
};
}

TEST_F(ScriptingQueriesTest, NullOperandsGiveNothing)
{
    EXPECT_EQ(GetScriptingArrayLength(nullptr), 0);
    EXPECT_EQ(ScriptingStringToUTF8(nullptr), "");
    EXPECT_EQ(GetScriptingObjectInstanceID(nullptr), 0);
    EXPECT_EQ(GetScriptingObjectCachedPtr(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassGetSystemType(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassFromSystemType(nullptr), nullptr);
    EXPECT_TRUE(FindScriptMethodInClassHierarchy(nullptr, "Jump", 0).IsEmpty());
    EXPECT_TRUE(FindScriptMethodFiltered("", "WrapperTests", "NoSuchClass", "Jump", 0).IsEmpty());
    // There is nothing to compare: the check is that a null object is accepted and the call
    // returns.
    RunScriptingConstructorAndLog(nullptr);
}

TEST_F(ScriptingQueriesTest, ClassSearchAsksTheCoreLibraryFirst)
{
    // The search is given BridgeTests.dll and still returns the core library's class.
    // ScriptingClassFromImage below looks in the one image it is handed, and so reaches the shadow
    // class of the same name.
    ScriptingClassPtr found = ScriptingFindClass("BridgeTests.dll", "System", "OverflowException");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, ScriptClassOf<System::OverflowException>());
    EXPECT_EQ(ScriptingClassFromImage(ScriptRuntime::ClassGetImage(ScriptClassOf<WrapperTestShadowException>()),
                                      "System", "OverflowException"),
              ScriptClassOf<WrapperTestShadowException>());
    EXPECT_EQ(ScriptingFindClass("", "WrapperTests", "WrapperTestDerived"), ScriptClassOf<WrapperTestDerived>());
    EXPECT_EQ(ScriptingFindClass("", "WrapperTests", "Nothing"), nullptr);
}

TEST_F(ScriptingQueriesTest, MethodSearchOrderAndFilters)
{
    ScriptingClassPtr derived = ScriptClassOf<WrapperTestDerived>();
    ScriptingClassPtr base = ScriptClassOf<WrapperTestBase>();
    struct Case
    {
        const char* name;
        // A count of -1 accepts any number of parameters; any other value must match exactly.
        int parameterCount;
        int flags;
        ScriptingClassPtr expectedClass; // null: not found
        int expectedParameters;
    };
    // The filter applies during the climb, not after it. For Jump with -1 and
    // kScriptingMethodNoParameters, the derived overload has 2 parameters and is passed over, and
    // the search goes on to the base, where the one without parameters matches. Jump with 1 and
    // kScriptingMethodNoBaseClasses stops at the derived class and finds nothing. The last row
    // shows that names are case-sensitive.
    const Case cases[] = {
        // -1 takes the first of the most derived class that declares one (the open generic skipped).
        {"Jump", -1, 0, derived, 2},
        {"Jump", 1, 0, base, 1},
        {"Jump", 0, 0, base, 0},
        {"Jump", -1, kScriptingMethodNoParameters, base, 0},
        {"Jump", 1, kScriptingMethodNoBaseClasses, nullptr, -1},
        {"Helper", -1, kScriptingMethodNoBaseClasses, nullptr, -1},
        {"Helper", -1, 0, base, 0},
        {"Helper", -1, kScriptingMethodInstanceOnly, nullptr, -1},
        {"Helper", -1, kScriptingMethodStaticOnly, base, 0},
        {"Jump", -1, kScriptingMethodStaticOnly, nullptr, -1},
        {"jump", -1, 0, nullptr, -1},
    };
    for (const Case& c : cases)
    {
        ScriptingMethodHandle method = ScriptingFindMethod(derived, c.name, c.parameterCount, c.flags);
        EXPECT_EQ(DeclaringClass(method), c.expectedClass) << c.name << " " << c.parameterCount << " " << c.flags;
        EXPECT_EQ(ParameterCount(method), c.expectedParameters) << c.name << " " << c.parameterCount << " " << c.flags;
    }
    // The variants that take the class by name climb to base classes as well: Helper is asked of
    // WrapperTestDerived and found in WrapperTestBase.
    ScriptingMethodHandle filtered =
        FindScriptMethodFiltered("", "WrapperTests", "WrapperTestDerived", "Helper", kScriptingMethodStaticOnly);
    EXPECT_EQ(DeclaringClass(filtered), base);
    EXPECT_EQ(DeclaringClass(FindScriptMethod("", "WrapperTests", "WrapperTestDerived", "Helper")), base);
    EXPECT_TRUE(FindScriptMethod("", "WrapperTests", "NoSuchClass", "Helper").IsEmpty());
}

// Tests the filter by itself, without a class. Flags combine as conditions that must all hold, so
// an instance method with 0 parameters passes kScriptingMethodNoParameters together with
// kScriptingMethodInstanceOnly.
TEST_F(ScriptingQueriesTest, MethodFilterFlags)
{
    struct Case
    {
        int flags;
        bool isInstance;
        int parameterCount;
        bool passes;
    };
    const Case cases[] = {
        {0, true, 3, true},
        {kScriptingMethodInstanceOnly, false, 0, false},
        {kScriptingMethodInstanceOnly, true, 2, true},
        {kScriptingMethodStaticOnly, true, 0, false},
        {kScriptingMethodStaticOnly, false, 1, true},
        {kScriptingMethodNoParameters, false, 1, false},
        {kScriptingMethodNoParameters | kScriptingMethodInstanceOnly, true, 0, true},
        {kScriptingMethodNoBaseClasses, false, 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingMethodPassesFilter(c.flags, c.isInstance, c.parameterCount), c.passes)
            << c.flags << " " << c.isInstance << " " << c.parameterCount;
    EXPECT_FALSE(ScriptingMethodFilterIsSet(0));
    // kScriptingMethodNoBaseClasses limits where a search looks, not which methods it accepts. It
    // therefore does not count as a filter here, and in the table above it lets a static method
    // with 4 parameters through.
    EXPECT_FALSE(ScriptingMethodFilterIsSet(kScriptingMethodNoBaseClasses));
    EXPECT_TRUE(ScriptingMethodFilterIsSet(kScriptingMethodNoParameters | kScriptingMethodNoBaseClasses));
}

TEST_F(ScriptingQueriesTest, DeclaredMembersExcludeBases)
{
    std::vector<ScriptingMethodHandle> methods;
    ScriptingClassGetMethods(ScriptClassOf<WrapperTestDerived>(), methods);
    // The three are the open generic Jump, the two-parameter Jump and Speak. Unlike a search, the
    // listing keeps the open generic one, and the inherited Helper is absent.
    ASSERT_EQ(methods.size(), 3u);
    EXPECT_STREQ(ScriptingMethodGetName(methods[2]), "Speak");
    EXPECT_EQ(ScriptingMethodGetParamType(methods[1], 1), ScriptingClassGetType(ScriptClassOf<int32_t>()));
    // Jump has parameters 0 and 1, so index 2 is just past the end and gives null.
    EXPECT_EQ(ScriptingMethodGetParamType(methods[1], 2), nullptr);

    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassCollectFields(ScriptClassOf<WrapperTestDerived>(), fields);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_STREQ(ScriptingFieldGetName(fields[0]), "m_Wide");
    auto* object = static_cast<WrapperTestDerived*>(ScriptingObjectNew(ScriptClassOf<WrapperTestDerived>()));
    // The offset counts from the start of the object, the part inherited from the base classes
    // included, so it can be added directly to an object pointer.
    EXPECT_EQ(ScriptingFieldGetOffset(fields[0]),
              reinterpret_cast<char*>(&object->m_Wide) - reinterpret_cast<char*>(object));
    EXPECT_TRUE(IsPublicFieldAccess(ScriptingFieldGetFlags(fields[0])));
    EXPECT_FALSE(IsPublicFieldAccess(kScriptFieldPrivate));
    // An array field's type gives its element class.
    EXPECT_EQ(ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(fields[1])), ScriptClassOf<float>());
    // An enum field gives the enum's own class, not the integer type beneath it.
    EXPECT_EQ(ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(fields[0])),
              ScriptClassOf<WrapperTestWideEnum>());
}

TEST_F(ScriptingQueriesTest, VirtualMethodOfTheObjectsClass)
{
    // The handle is taken from the base class on purpose. The lookup must exchange it for the
    // override when the object is a WrapperTestDerived, and give the same handle back for a plain
    // base object.
    ScriptingMethodHandle speak = ScriptingFindMethod(ScriptClassOf<WrapperTestBase>(), "Speak", 0, 0);
    ScriptingObjectPtr derived = ScriptingObjectNew(ScriptClassOf<WrapperTestDerived>());
    ScriptingObjectPtr base = ScriptingObjectNew(ScriptClassOf<WrapperTestBase>());
    EXPECT_EQ(ScriptingMethodGetClass(ScriptingObjectGetVirtualMethod(derived, speak)),
              ScriptClassOf<WrapperTestDerived>());
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(base, speak), speak);
}

TEST_F(ScriptingQueriesTest, OnlyTheCoreLibrarysListIsAGenericList)
{
    using IntList = System::Collections::Generic::List<int32_t>;
    ScriptingClassPtr list = ScriptClassOf<IntList>();
    EXPECT_TRUE(IsScriptingGenericList(list));
    ASSERT_NE(GetListItemsField(list), nullptr);
    EXPECT_STREQ(ScriptingFieldGetName(GetListItemsField(list)), "_items");
    // The fake has the same class name and two fields of its own, so a test by name alone would
    // accept it and go on to treat its fields as a list's.
    EXPECT_FALSE(IsScriptingGenericList(ScriptClassOf<WrapperTestFakeList>()));
    EXPECT_EQ(GetListItemsField(ScriptClassOf<WrapperTestFakeList>()), nullptr);
    EXPECT_FALSE(IsScriptingGenericList(nullptr));
}

TEST_F(ScriptingQueriesTest, UnsupportedEnumMessageNamesTypeFieldAndClass)
{
    ScriptingFieldPtr field = ScriptingClassGetField(ScriptClassOf<WrapperTestDerived>(), "m_Wide");
    ASSERT_NE(field, nullptr);
    // The message gives the underlying integer type and not the enum's name, and the class appears
    // without its namespace.
    EXPECT_EQ(FormatUnsupportedEnumMessage(field),
              "Unsupported enum type 'System.Int64' used for field 'm_Wide' in class 'WrapperTestDerived'");
}

TEST_F(ScriptingQueriesTest, ConstructorExceptionsAreLoggedOrHandedBack)
{
    ConsoleCapture console;
    // The hook is a lambda without captures, so it can reach only static variables.
    static int s_Logged = 0;
    // Starts at -1 so that the 0 expected below can only have been written by the hook.
    static int32_t s_InstanceID = -1;
    // A static keeps its value when the test is run again in the same process, so the count is
    // cleared each time.
    s_Logged = 0;
    SetScriptingExceptionLogHook([](const ScriptingExceptionInfo&, int32_t instanceID) {
        ++s_Logged;
        s_InstanceID = instanceID;
    });
    ScriptingObjectPtr object = ScriptingObjectNew(ScriptClassOf<WrapperTestThrowingConstructor>());
    ScriptingObjectPtr exception = nullptr;
    // With a place to put it, the exception is handed to the caller and the log hook stays silent,
    // as the count of 0 below confirms.
    ScriptingObjectRunConstructor(object, &exception);
    // Not an assertion: leaving here would leave the hook installed for the tests that follow.
    EXPECT_NE(exception, nullptr);
    EXPECT_EQ(s_Logged, 0);
    RunScriptingConstructorAndLog(object);
    SetScriptingExceptionLogHook(nullptr);
    EXPECT_EQ(s_Logged, 1);
    // The constructor is run for a bare script object with no engine side, and the hook receives 0
    // as its instance id.
    EXPECT_EQ(s_InstanceID, 0);
    EXPECT_NE(console.Text().find("InvalidOperationException: no"), std::string::npos);
}

TEST_F(ScriptingQueriesTest, SystemTypeLeadsBackToItsClass)
{
    ScriptingClassPtr klass = ScriptClassOf<WrapperTestDerived>();
    ScriptingObjectPtr systemType = ScriptingClassGetSystemType(klass);
    ASSERT_NE(systemType, nullptr);
    EXPECT_EQ(ScriptingClassFromSystemType(systemType), klass);
    // The thunk variant must agree with the ordinary call.
    EXPECT_EQ(ScriptingClassFromSystemTypeThunk(systemType), klass);
    EXPECT_EQ(ScriptingTypeGetName(ScriptingClassGetType(klass)), "WrapperTests.WrapperTestDerived");
}

TEST_F(ScriptingQueriesTest, StringsConvertBothWays)
{
    // Beside the empty and the plain ASCII text, the samples hold a two-byte and a four-byte UTF-8
    // sequence. The four-byte one lies beyond the range of a single UTF-16 unit.
    const char* const texts[] = {"", "plain", "caf\xC3\xA9", "\xF0\x9F\x98\x80 wide"};
    for (const char* text : texts)
        EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNewUTF8(text)), text);
    // The length wins over the terminator: 3 of the 8 characters are taken, giving "cut".
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNewWithLength("cut here", 3)), "cut");
    EXPECT_EQ(ScriptRuntime::StringLength(ScriptingStringNewUTF8(nullptr)), 0);

    EXPECT_TRUE(ScriptingStringArg(nullptr).IsNull());
    // A null argument converts to the same empty text as an empty string, so only IsNull tells the
    // two apart.
    EXPECT_EQ(ScriptingStringArg(nullptr).ToUTF8(), "");
    const ScriptingStringArg argument(ScriptingStringNewUTF8("caf\xC3\xA9"));
    EXPECT_FALSE(argument.IsNull());
    EXPECT_EQ(argument.AsString(), "caf\xC3\xA9");
}

TEST_F(ScriptingQueriesTest, ArrayElementsLieAfterTheHeader)
{
    // The arguments are the element size of 4 bytes and the length of 3. Element 2 thus lies 2 * 4
    // = 8 bytes after the first, and the typed view must read back what was written through the
    // raw address.
    ScriptArray* numbers = ScriptingArrayNew(ScriptClassOf<int32_t>(), 4, 3);
    ASSERT_EQ(GetScriptingArrayLength(numbers), 3);
    *static_cast<int32_t*>(ScriptingArrayElementAddress(numbers, 2, 4)) = 42;
    EXPECT_EQ((*ScriptArrayOf<int32_t>::View(numbers))[2], 42);

    ScriptArray* objects = ScriptingArrayNew(ScriptClassOf<ScriptObject>(), sizeof(void*), 2);
    ScriptingObjectPtr element = ScriptingObjectNew(ScriptClassOf<WrapperTestBase>());
    // Only index 1 is set, so index 0 also shows that a new object array starts out with null
    // elements.
    ScriptingArraySetObject(objects, 1, element);
    EXPECT_EQ(GetScriptingArrayElement(objects, 1), element);
    EXPECT_EQ(*ScriptingArrayObjectElementAddress(objects, 1), element);
    EXPECT_EQ(GetScriptingArrayElement(objects, 0), nullptr);

    // IntPtr elements hold native addresses, not script objects, so they have their own set, get
    // and address functions. The address stored here is that of a local, which outlives its last
    // use in this test.
    ScriptArray* pointers = ScriptingArrayNew(ScriptingFindClass("", "System", "IntPtr"), sizeof(void*), 1);
    int target = 0;
    ScriptingArraySetPointer(pointers, 0, &target);
    EXPECT_EQ(GetScriptingArrayPointer(pointers, 0), &target);
    EXPECT_EQ(*ScriptingArrayPointerElementAddress(pointers, 0), &target);
}
