// Internal calls: registration by full name, resolution by lookup name with parameter
// list, and the call site's behaviour for a name nobody registered.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
namespace SR = ScriptRuntime;

namespace
{
// Binds small C++ functions to script-visible names and checks which one a lookup or a call
// reaches. The three functions add 1, 2 and 3, so a result or an address tells them apart. Names
// go in through AddInternalCall and come back as an address from ResolveInternalCall or as a call
// through a declared call site. Nothing here unregisters a name, so each test keeps to names of
// its own, and the name used by Caller must stay unregistered.
int First(int value)
{
    return value + 1;
}

int Second(int value)
{
    return value + 2;
}

int Third(int value)
{
    return value + 3;
}

DECLARE_INTERNAL_CALL(CallerMissing, "Tests.Caller::Missing(System.Int32)", int(int));
// Declared with its parameter list, while the test registers the bare name; the call has to match
// the two.
DECLARE_INTERNAL_CALL(ThingIncrement, "Tests.Thing::Increment(System.Int32)", int(int));

// A script method whose body is an internal call that was never registered.
class Caller : public ScriptObject
{
    SCRIPT_CLASS(Caller, ScriptObject, kGameAssemblyName, "Tests", "Caller")
public:
    static int CallMissing()
    {
        return CallerMissing::Call(1);
    }
};

class ScriptInternalCallTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }
};
}

SCRIPT_MEMBERS(Caller)
{
    SCRIPT_METHOD(CallMissing);
}

TEST_F(ScriptInternalCallTest, LookupNamesFindRegistrationsWithAndWithoutParameterLists)
{
    SR::AddInternalCall("Tests.Transform::INTERNAL_get_position", reinterpret_cast<const void*>(&First));
    SR::AddInternalCall("Tests.Thing::Overloaded(System.Int32)", reinterpret_cast<const void*>(&Second));
    struct Case
    {
        const char* lookup;
        const void* expected;
    };
    // A lookup with a parameter list also finds a registration made without one, whatever the list
    // says. A registration that has a list matches only that exact list, so the bare name and the
    // Single overload both give null.
    const Case cases[] = {
        {"Tests.Transform::INTERNAL_get_position", reinterpret_cast<const void*>(&First)},
        {"Tests.Transform::INTERNAL_get_position(RevazErevav.Vector3&)", reinterpret_cast<const void*>(&First)},
        {"Tests.Transform::INTERNAL_get_position()", reinterpret_cast<const void*>(&First)},
        {"Tests.Thing::Overloaded(System.Int32)", reinterpret_cast<const void*>(&Second)},
        {"Tests.Thing::Overloaded(System.Single)", nullptr},
        {"Tests.Thing::Overloaded", nullptr},
        {"Tests.Transform::INTERNAL_get_positio", nullptr},
        {"", nullptr},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SR::ResolveInternalCall(test.lookup), test.expected) << test.lookup;

    // A second registration of a name replaces the first.
    SR::AddInternalCall("Tests.Transform::INTERNAL_get_position", reinterpret_cast<const void*>(&Third));
    EXPECT_EQ(SR::ResolveInternalCall("Tests.Transform::INTERNAL_get_position(RevazErevav.Vector3&)"),
              reinterpret_cast<const void*>(&Third));
}

TEST_F(ScriptInternalCallTest, CallSiteResolvesOnceAndCalls)
{
    SR::AddInternalCall("Tests.Thing::Increment", reinterpret_cast<const void*>(&First));
    EXPECT_EQ(ThingIncrement::Call(1), 2);
    // The resolved function is kept.
    SR::AddInternalCall("Tests.Thing::Increment", reinterpret_cast<const void*>(&Second));
    // Second would give 1 + 2 = 3, so 2 shows the call site did not look the name up again.
    EXPECT_EQ(ThingIncrement::Call(1), 2);
}

TEST_F(ScriptInternalCallTest, UnregisteredCallRaisesAnExceptionNamingIt)
{
    // Index 0 is CallMissing, the only method Caller declares.
    ScriptMethod* method = SR::ClassGetMethod(ScriptClassOf<Caller>(), 0);
    ScriptObject* exception = nullptr;
    // CallMissing is static and has no parameters, so both the target and the argument array may
    // be null.
    EXPECT_EQ(SR::Invoke(method, nullptr, nullptr, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::MissingMethodException>());
    EXPECT_EQ(SR::StringToUTF8(SR::ExceptionGetMessage(exception)),
              "The internal call \"Tests.Caller::Missing(System.Int32)\" is not registered");
}
