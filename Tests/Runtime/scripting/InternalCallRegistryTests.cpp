// Internal calls registered by the engine are what script call sites find by their
// lookup names; a call to a name nobody registered raises a script exception.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Matches the by-reference Vector3 parameter in the lookup name of ProbeGetPosition: the
// registered functions write three floats through the pointer.
struct ProbeVector3
{
    float x, y, z;
};

void GetPosition(ProbeVector3* out)
{
    *out = {1, 2, 3};
}

void GetPositionOther(ProbeVector3* out)
{
    *out = {4, 5, 6};
}

// Adding 10 makes the result differ from the argument, so a returned 12 for layer 2 proves that
// this function ran.
int IsPlaying(int layer)
{
    return layer + 10;
}

int Doubled(int value)
{
    return value * 2;
}

// Each declaration ties a lookup name to a C++ signature. Registered functions are cast to
// InternalCallFunction and lose their type, so this signature has to agree with the function
// registered under the name.
DECLARE_INTERNAL_CALL(ProbeGetPosition, "RevazErevav.Probe::INTERNAL_get_position(RevazErevav.Vector3&)",
                      void(ProbeVector3*));
DECLARE_INTERNAL_CALL(ProbeIsPlaying, "RevazErevav.Probe::IsPlaying(System.Int32)", int(int));
DECLARE_INTERNAL_CALL(ProbeNeverRegistered, "RevazErevav.Probe::NeverRegistered(System.Int32)", int(int));
DECLARE_INTERNAL_CALL(ProbeDoubled, "RevazErevav.Probe::Doubled(System.Int32)", int(int));
}

TEST(InternalCallRegistry, EngineRegistrationsResolveByLookupName)
{
    // Registered without a parameter list, so it answers lookups with any list, both
    // "(RevazErevav.Vector3&)" and "()" below. The next registration includes "(System.Int32)" and
    // answers that list alone.
    RegisterInternalCall("RevazErevav.Probe::INTERNAL_get_position", reinterpret_cast<InternalCallFunction>(&GetPosition));
    RegisterInternalCall("RevazErevav.Probe::IsPlaying(System.Int32)", reinterpret_cast<InternalCallFunction>(&IsPlaying));
    struct Case
    {
        const char* lookup;
        InternalCallFunction expected;
    };
    const Case cases[] = {
        {"RevazErevav.Probe::INTERNAL_get_position(RevazErevav.Vector3&)",
         reinterpret_cast<InternalCallFunction>(&GetPosition)},
        {"RevazErevav.Probe::INTERNAL_get_position()", reinterpret_cast<InternalCallFunction>(&GetPosition)},
        {"RevazErevav.Probe::IsPlaying(System.Int32)", reinterpret_cast<InternalCallFunction>(&IsPlaying)},
        // A registration with a parameter list answers only that list.
        {"RevazErevav.Probe::IsPlaying(System.String)", nullptr},
        {"RevazErevav.Probe::IsPlaying()", nullptr},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ResolveInternalCall(test.lookup), test.expected) << test.lookup;

    // A repeated name keeps the newer function.
    RegisterInternalCall("RevazErevav.Probe::INTERNAL_get_position",
                         reinterpret_cast<InternalCallFunction>(&GetPositionOther));
    // Starts zeroed, so x can become 4 only through GetPositionOther; the replaced GetPosition
    // would have written 1.
    ProbeVector3 position{};
    ProbeGetPosition::Call(&position);
    EXPECT_EQ(position.x, 4);
    EXPECT_EQ(ProbeIsPlaying::Call(2), 12);
}

TEST(InternalCallRegistry, GroupsRegisterBareNamesAndRecordTheirDeclarations)
{
    // The entry takes its name from the ProbeDoubled declaration, and the group supplies the class
    // name.
    const InternalCallEntry entries[] = {BindInternalCall<ProbeDoubled>(&Doubled)};
    const InternalCallGroup groups[] = {{"RevazErevav.Probe", entries}};
    RegisterInternalCallGroups(groups);
    EXPECT_EQ(FindInternalCall("RevazErevav.Probe::Doubled"), reinterpret_cast<InternalCallFunction>(&Doubled));
    // FindInternalCall compares the name as registered, and the group dropped the parameter list.
    // ProbeDoubled::Call still reaches the function by its full lookup name, giving 21 * 2 = 42.
    EXPECT_EQ(FindInternalCall("RevazErevav.Probe::Doubled(System.Int32)"), nullptr);
    EXPECT_EQ(ScriptRuntime::ResolveInternalCallDeclaration(ProbeDoubled::kLookupName), ProbeDoubled::Identity());
    EXPECT_EQ(ProbeDoubled::Call(21), 42);
    // A registration by name alone records no declaration.
    EXPECT_EQ(ScriptRuntime::ResolveInternalCallDeclaration(ProbeIsPlaying::kLookupName), nullptr);
}

TEST(InternalCallRegistry, UnregisteredCallRaisesInsteadOfCallingNull)
{
    try
    {
        // Nothing in these tests registers this name, so the call has to leave by exception;
        // reaching the next line fails the test.
        ProbeNeverRegistered::Call(1);
        FAIL() << "the call returned";
    }
    catch (const ScriptThrownException& thrown)
    {
        // The message quotes the whole lookup name, parameter list included.
        EXPECT_EQ(ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())),
                  "The internal call \"RevazErevav.Probe::NeverRegistered(System.Int32)\" is not registered");
    }
}

TEST(ScriptRuntimeLog, RuntimeErrorsReachTheEngineLog)
{
    // Has to exist before the failing call, so that the error is written while the capture is
    // active.
    ConsoleCapture console;
    // A negative length yields null and a logged error here, not a script exception.
    EXPECT_EQ(ScriptRuntime::ArrayNew(ScriptClassOf<int32_t>(), -3), nullptr);
    EXPECT_NE(console.Text().find("Negative length -3 for an array of Int32"), std::string::npos) << console.Text();
}
