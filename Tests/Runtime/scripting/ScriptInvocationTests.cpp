/*
 * Calls methods of a script test class from native code and checks how arguments are converted,
 * counted and stored, and how exceptions come back. The fixture creates one MessageBehaviour,
 * whose members record what its methods received, and points an exception log hook at its own
 * list. Tests look a method up by name, invoke it directly or through an invocation object, then
 * compare the recorded members and the list. The list is reached through a global pointer that is
 * valid only between SetUp and TearDown. One further test covers the lookup of internal calls and
 * needs no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

using namespace BridgeTests;

namespace
{
struct LoggedException
{
    ScriptingExceptionInfo info;
    int32_t instanceID;
};

std::vector<LoggedException>* gExceptions = nullptr;

void RecordException(const ScriptingExceptionInfo& info, int32_t instanceID)
{
    if (gExceptions != nullptr)
        gExceptions->push_back({info, instanceID});
}

class ScriptInvocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Scripting has to be running before the first script object can be created.
        SetUpScripting();
        behaviour = ScriptNew<MessageBehaviour>();
        // A recognisable id: the exception test expects exactly -500 in its log entry.
        SetScriptingObjectInstanceID(behaviour, -500);
        // The list is in place before the hook is installed; TearDown goes the other way round, so
        // the hook never runs with a pointer to a dead list.
        gExceptions = &exceptions;
        SetScriptingExceptionLogHook(&RecordException);
    }
    void TearDown() override
    {
        SetScriptingExceptionLogHook(nullptr);
        gExceptions = nullptr;
    }

    // The same lookup finds Update, TakeInt and TakeTwo, which take none, one and two parameters,
    // so the -1 does not restrict the count.
    ScriptingMethodHandle Method(const char* name)
    {
        return ScriptingFindMethod(ScriptClassOf<MessageBehaviour>(), name, -1, 0);
    }

    const CommonScriptingClasses& Common() { return GetScriptingManager().GetCommonClasses(); }

    MessageBehaviour* behaviour = nullptr;
    std::vector<LoggedException> exceptions;
};
}

TEST_F(ScriptInvocationTest, NumericArgumentsAreConvertedToTheParameterType)
{
    const double minusTwoPointSeven = -2.7;
    const double twoPointSevenDouble = 2.7;
    const float twoPointSeven = 2.7f;
    const int32_t three = 3;
    struct Case
    {
        ScriptClass* boxClass;
        const void* value;
        int32_t expected;
    };
    // Conversion truncates toward zero. The negative case tells this from rounding down: -2.7 must
    // give -2, where a floor would give -3. The int goes through unchanged.
    const Case cases[] = {
        {Common().floatSingle, &twoPointSeven, 2},
        {Common().floatDouble, &twoPointSevenDouble, 2},
        {Common().floatDouble, &minusTwoPointSeven, -2},
        {Common().int32, &three, 3},
    };
    for (const Case& c : cases)
    {
        ScriptObject* thrown = nullptr;
        ScriptingInvokeMethodWithArgument(behaviour, Method("TakeInt"),
                                          ScriptRuntime::BoxValue(c.boxClass, c.value), &thrown);
        EXPECT_EQ(thrown, nullptr);
        EXPECT_EQ(behaviour->m_ReceivedInt, c.expected);
    }

    ScriptObject* thrown = nullptr;
    ScriptingInvokeMethodWithArgument(behaviour, Method("TakeFloat"),
                                      ScriptRuntime::BoxValue(Common().int32, &three), &thrown);
    EXPECT_FLOAT_EQ(behaviour->m_ReceivedFloat, 3.0f);

    // No conversion from a long here: the script side's reflective call widens it instead.
    const int64_t big = 5;
    ScriptingInvokeMethodWithArgument(behaviour, Method("TakeFloat"),
                                      ScriptRuntime::BoxValue(Common().int64, &big), &thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_FLOAT_EQ(behaviour->m_ReceivedFloat, 5.0f);

    // A parameterless method ignores the argument.
    const int updates = behaviour->m_Updates;
    ScriptingInvokeMethodWithArgument(behaviour, Method("Update"),
                                      ScriptRuntime::BoxValue(Common().int32, &three), &thrown);
    EXPECT_EQ(behaviour->m_Updates, updates + 1);
}

TEST_F(ScriptInvocationTest, ANumberWithNoIntToTruncateToIsRefusedInsteadOfPassed)
{
    // Not a number, both infinities, and two finite values outside the int range: 3.0e9 is above
    // 2147483647, and -2147483649.0 is one below the lowest int.
    const double cases[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 3.0e9, -2147483649.0};
    for (const double value : cases)
    {
        // A marker none of the inputs could produce. If it is still there after the call, the
        // method was never entered with a made-up number.
        behaviour->m_ReceivedInt = 7;
        ScriptObject* thrown = nullptr;
        ScriptingInvokeMethodWithArgument(behaviour, Method("TakeInt"),
                                          ScriptRuntime::BoxValue(Common().floatDouble, &value), &thrown);
        EXPECT_NE(thrown, nullptr) << value;
        EXPECT_EQ(behaviour->m_ReceivedInt, 7) << value;
    }
    // The ends of the int range still truncate.
    const double lowest = -2147483648.9;
    ScriptObject* thrown = nullptr;
    ScriptingInvokeMethodWithArgument(behaviour, Method("TakeInt"),
                                      ScriptRuntime::BoxValue(Common().floatDouble, &lowest), &thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_EQ(behaviour->m_ReceivedInt, INT32_MIN);
}

TEST_F(ScriptInvocationTest, AThrownExceptionGivesNullAndIsLoggedOnceWithItsObject)
{
    ScriptingInvocationNoArgs invocation(Method("Throw"));
    invocation.object = behaviour;
    // The object id for the log entry is set separately from the object the method is called on.
    invocation.objectInstanceIDContextForException = GetScriptingObjectInstanceID(behaviour);
    EXPECT_EQ(invocation.Invoke(), nullptr);
    ASSERT_NE(invocation.exception, nullptr);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].instanceID, -500);
    EXPECT_EQ(exceptions[0].info.message, "InvalidOperationException: the script gave up");
    EXPECT_NE(exceptions[0].info.stackTrace.find("Throw"), std::string::npos) << exceptions[0].info.stackTrace;

    // With logging off the exception is only kept.
    ScriptingInvocation quiet(Method("Throw"));
    quiet.object = behaviour;
    quiet.logException = false;
    EXPECT_EQ(quiet.Invoke(), nullptr);
    EXPECT_NE(quiet.exception, nullptr);
    // Still the one entry from the first invocation, so the quiet one added none.
    EXPECT_EQ(exceptions.size(), 1u);
}

TEST_F(ScriptInvocationTest, ArgumentListsMustMatchTheMethod)
{
    ScriptingInvocation invocation(Method("TakeTwo"));
    invocation.object = behaviour;
    invocation.arguments.AddInt(1);
    // TakeTwo needs two arguments and has one, so Check fails and InvokeIfValid returns null.
    EXPECT_FALSE(invocation.Check());
    EXPECT_EQ(invocation.InvokeIfValid(), nullptr);
    invocation.arguments.AddInt(2);
    invocation.arguments.AddInt(3);
    // There are three arguments now. Adjusting drops the surplus one, which leaves two and makes
    // the list valid.
    invocation.AdjustArgumentsToMethod();
    EXPECT_EQ(invocation.arguments.GetCount(), 2);
    EXPECT_TRUE(invocation.Check());

    ScriptingInvocation byName(ScriptClassOf<MessageBehaviour>(), "TakeInt");
    byName.object = behaviour;
    byName.arguments.AddInt(41);
    byName.InvokeIfValid();
    EXPECT_EQ(behaviour->m_ReceivedInt, 41);
}

TEST(ScriptingBridgeTest, AnInternalCallRegisteredWithoutParametersServesALookupWithThem)
{
    // Only the address matters, and it is never called. Being static, it stays valid after the
    // test, as the registration is not undone here.
    static int marker;
    RegisterInternalCall("RevazErevav.Transform::INTERNAL_get_position", &marker);
    // The lookup name carries a parameter list that the registered name lacks, and must still find
    // the same address.
    EXPECT_EQ(ResolveInternalCall("RevazErevav.Transform::INTERNAL_get_position(RevazErevav.Vector3&)"), &marker);
}

TEST_F(ScriptInvocationTest, AFullArgumentListDropsTheNextArgumentAndKeepsItsOwn)
{
    ScriptingArgumentList list;
    for (int i = 0; i < ScriptingArgumentList::kMaxArguments; ++i)
        list.AddInt(i);
    // The list is full, so each kind of argument is tried once more. None may raise the count or
    // overwrite a stored slot.
    list.AddInt(99);
    list.AddFloat(1.0f);
    list.AddBoolean(true);
    list.AddObject(behaviour);
    ASSERT_EQ(list.GetCount(), ScriptingArgumentList::kMaxArguments);
    for (int i = 0; i < ScriptingArgumentList::kMaxArguments; ++i)
    {
        // An int argument is passed by address, and that address must be the list's own slot with
        // the same index.
        EXPECT_EQ(list.arguments[i], &list.values[i]);
        EXPECT_EQ(list.values[i], i);
        EXPECT_EQ(list.kinds[i], kScriptingArgumentInt);
    }
}

TEST_F(ScriptInvocationTest, AnInvocationWithoutAMethodIsNotCalled)
{
    ScriptingInvocation invocation;
    invocation.object = behaviour;
    // Without a method there is no parameter count to adjust to, so the argument added below must
    // survive a second adjustment.
    invocation.AdjustArgumentsToMethod();
    EXPECT_EQ(invocation.InvokeIfValid(), nullptr);
    invocation.arguments.AddInt(1);
    invocation.AdjustArgumentsToMethod();
    EXPECT_EQ(invocation.arguments.GetCount(), 1);
    EXPECT_EQ(invocation.InvokeIfValid(), nullptr);
}
