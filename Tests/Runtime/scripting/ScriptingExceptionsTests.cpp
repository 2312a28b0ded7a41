// Script exceptions raised from engine code: class, formatted message, the message buffer's
// limit and the null checks bindings use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/scripting/ScriptingExceptions.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{
using Raised = RaisedScriptException;
// Catch runs a callable and hands back the class name and message of the script exception it
// raised, so the tests can compare them as plain strings. Tests that raise call SetUpScripting
// first; the last one passes only set values, raises nothing and does without it.
constexpr auto Catch = CatchScriptException;
}

TEST(ScriptingExceptions, EachRaiseMakesItsClassWithTheFormattedMessage)
{
    BridgeTests::SetUpScripting();
    struct Case
    {
        // The raise is stored as a callable because it must not run while the table is built, only
        // later inside Catch.
        std::function<void()> raise;
        const char* className;
        const char* message;
    };
    // The message is formatted before it reaches the exception: "%d %s" with 7 and "left" becomes
    // "7 left". A null object leaves the message empty, while the two RequireNotNull checks give
    // "(null)".
    const Case cases[] = {
        {[] { RaiseManagedException("System", "InvalidOperationException", "%d %s", 7, "left"); },
         "System.InvalidOperationException", "7 left"},
        {[] { RaiseDarevException("Tag: %s is not defined!", "Enemy"); }, "RevazErevav.DarevException",
         "Tag: Enemy is not defined!"},
        {[] { RaiseNullReferenceException("no %s", "target"); }, "System.NullReferenceException", "no target"},
        {[] { RaiseArgumentException("bad %c", 'x'); }, "System.ArgumentException", "bad x"},
        {[] { RaiseSecurityException("denied"); }, "System.Security.SecurityException", "denied"},
        {[] { RaiseNullReferenceForObject(nullptr); }, "System.NullReferenceException", ""},
        {[] { RequireNotNull<int>(nullptr); }, "System.NullReferenceException", "(null)"},
        {[] { RequireNotNullWord<uint32_t>(0); }, "System.NullReferenceException", "(null)"},
    };
    for (const Case& c : cases)
    {
        const Raised raised = Catch(c.raise);
        EXPECT_EQ(raised.className, c.className);
        EXPECT_EQ(raised.message, c.message) << c.className;
    }
}

TEST(ScriptingExceptions, LongMessagesAreCutToTheBuffer)
{
    BridgeTests::SetUpScripting();
    // The text must be longer than the buffer. Were the buffer to grow past 6000 characters,
    // nothing would be cut and the comparison would fail.
    const std::string longText(6000, 'a');
    const Raised raised = Catch([&] { RaiseArgumentException("%s", longText.c_str()); });
    // One place of the buffer goes to the terminating null, hence the size minus one.
    EXPECT_EQ(raised.message, std::string(kScriptingExceptionMessageSize - 1, 'a'));
}

TEST(ScriptingExceptions, SetValuesPassTheNullChecks)
{
    int value = 3;
    // The checks return their argument, so a binding can test and use a value in one expression.
    EXPECT_EQ(RequireNotNull(&value), &value);
    EXPECT_EQ(RequireNotNullWord<uint32_t>(42u), 42u);
}
