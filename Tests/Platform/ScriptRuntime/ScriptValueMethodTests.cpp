// Methods declared on value types run on the value: inside a box, or where it lies.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace SR = ScriptRuntime;

namespace ScriptValueMethodTests
{
struct Counter
{
    SCRIPT_STRUCT(Counter, kGameAssemblyName, "Tests", "Counter")
public:
    int32_t value;
    float scale;

    int32_t Bump(int32_t by)
    {
        if (by < 0)
            SR::RaiseNew("System", "ArgumentOutOfRangeException", "by");
        value += by;
        return value;
    }
    float Scaled() const { return static_cast<float>(value) * scale; }
};

// Reads a level, raising a script exception below zero and a native one above a hundred.
class Gauge : public ScriptObject
{
    SCRIPT_CLASS(Gauge, ScriptObject, kGameAssemblyName, "Tests", "Gauge")
public:
    int32_t level;

    int32_t Read() const
    {
        if (level < 0)
            SR::RaiseNew("System", "InvalidOperationException", "below zero");
        if (level > 100)
            throw std::runtime_error("gauge broke");
        return level;
    }
    // The stack as seen from inside the call.
    ScriptString* Trace() const { return SR::StringNewUTF8(SR::GetStackTrace().c_str()); }
};

SCRIPT_MEMBERS(Gauge)
{
    SCRIPT_FIELD(level);
    SCRIPT_METHOD(Read);
    SCRIPT_METHOD(Trace);
}

SCRIPT_MEMBERS(Counter)
{
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(scale);
    SCRIPT_METHOD(Bump);
    SCRIPT_METHOD(Scaled);
}

TEST(ScriptValueMethods, RunOnTheValueInPlace)
{
    ScriptTests::StartRuntime();
    ScriptClass* klass = ScriptClassOf<Counter>();
    ASSERT_EQ(SR::ClassGetMethodCount(klass), 2);
    ScriptMethod* bump = SR::ClassGetMethod(klass, 0);
    ScriptMethod* scaled = SR::ClassGetMethod(klass, 1);
    EXPECT_EQ(SR::MethodGetFlags(bump) & kScriptMethodStatic, 0u);

    // On a box, the method changes the boxed value.
    Counter start{5, 0.5f};
    ScriptObject* box = SR::BoxValue(klass, &start);
    int32_t by = 3;
    void* arguments[1] = {&by};
    ScriptObject* thrown = nullptr;
    ScriptObject* result = SR::Invoke(bump, box, arguments, &thrown);
    ASSERT_EQ(thrown, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(SR::ObjectUnbox(result)), 8);
    EXPECT_EQ(static_cast<Counter*>(SR::ObjectUnbox(box))->value, 8);

    result = SR::Invoke(scaled, box, nullptr, &thrown);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<float*>(SR::ObjectUnbox(result)), 4.0f);

    // On a value embedded elsewhere (here in an array), where it lies.
    ScriptArrayOf<Counter>* counters = ScriptNewArray<Counter>(2);
    (*counters)[1] = start;
    ScriptObject* target = SR::ValueInvocationTarget(&(*counters)[1]);
    SR::Invoke(bump, target, arguments, &thrown);
    ASSERT_EQ(thrown, nullptr);
    EXPECT_EQ((*counters)[1].value, 8);
    EXPECT_EQ((*counters)[0].value, 0);

    // A thrown exception comes back as from any method, the value untouched.
    by = -1;
    SR::Invoke(bump, target, arguments, &thrown);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(SR::ClassGetName(SR::ObjectGetClass(thrown)), std::string("ArgumentOutOfRangeException"));
    EXPECT_EQ((*counters)[1].value, 8);
}
}

namespace
{
TEST(ScriptValueMethods, InvokeIntoWritesTheResultWhereTheCallerWantsIt)
{
    using ScriptValueMethodTests::Counter;
    ScriptTests::StartRuntime();
    ScriptClass* klass = ScriptClassOf<Counter>();
    ScriptMethod* bump = SR::ClassGetMethod(klass, 0);
    ScriptMethod* scaled = SR::ClassGetMethod(klass, 1);
    ASSERT_NE(scaled->resultInvoker, nullptr);

    // A value result: its bytes, the value the method ran on changed in place.
    Counter counter{6, 0.5f};
    ScriptObject* target = SR::ValueInvocationTarget(&counter);
    float scale = 0.0f;
    ScriptObject* thrown = nullptr;
    SR::InvokeInto(scaled, target, nullptr, &scale, &thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_EQ(scale, 3.0f);
    int32_t by = 2;
    void* arguments[1] = {&by};
    int32_t bumped = 0;
    SR::InvokeInto(bump, target, arguments, &bumped, &thrown);
    EXPECT_EQ(bumped, 8);
    EXPECT_EQ(counter.value, 8);

    // A thrown exception comes back as from Invoke and nothing is written.
    by = -1;
    bumped = -7;
    SR::InvokeInto(bump, target, arguments, &bumped, &thrown);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(SR::ClassGetName(SR::ObjectGetClass(thrown)), std::string("ArgumentOutOfRangeException"));
    EXPECT_EQ(bumped, -7);

    // A method without a result invoker goes through its boxed result.
    ScriptMethod withoutResultInvoker = *scaled;
    withoutResultInvoker.resultInvoker = nullptr;
    scale = 0.0f;
    SR::InvokeInto(&withoutResultInvoker, target, nullptr, &scale, &thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_EQ(scale, 4.0f);
}
}

namespace
{
// The calls that let an exception go on up: a script exception as thrown, a native one as a
// System.Exception; the frame recorded during the call and gone after it, however it ended.
TEST(ScriptValueMethods, InvokeIntoOrRaiseRaisesWhatTheCallThrows)
{
    using ScriptValueMethodTests::Gauge;
    ScriptTests::StartRuntime();
    ScriptClass* klass = ScriptClassOf<Gauge>();
    ScriptMethod* read = SR::ClassGetMethod(klass, 0);
    ScriptMethod* trace = SR::ClassGetMethod(klass, 1);
    ScriptMethod throughBox = *read;
    throughBox.resultInvoker = nullptr;
    using Call = void (*)(const ScriptMethod*, ScriptObject*, void**, void*);
    const struct
    {
        const char* name;
        Call call;
        const ScriptMethod* read;
    } entries[] = {
        {"InvokeIntoOrRaise", &SR::InvokeIntoOrRaise, read},
        {"CallResultInvokerOrRaise", &SR::CallResultInvokerOrRaise, read},
        {"InvokeIntoOrRaise without a result invoker", &SR::InvokeIntoOrRaise, &throughBox},
    };
    auto* gauge = ScriptNew<Gauge>();
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        gauge->level = 7;
        int32_t level = 0;
        entry.call(entry.read, gauge, nullptr, &level);
        EXPECT_EQ(level, 7);
        ScriptString* stack = nullptr;
        entry.call(trace, gauge, nullptr, &stack);
        EXPECT_EQ(SR::StringToUTF8(stack), "Tests.Gauge:Trace()\n");
        EXPECT_EQ(SR::GetStackTrace(), "");

        const struct
        {
            int32_t level;
            const char* exception;
            const char* message;
        } failures[] = {
            {-1, "System.InvalidOperationException", "below zero"},
            {101, "System.Exception", "gauge broke"},
        };
        for (const auto& failure : failures)
        {
            gauge->level = failure.level;
            level = -5;
            try
            {
                entry.call(entry.read, gauge, nullptr, &level);
                ADD_FAILURE() << "no error at " << failure.level;
            }
            catch (const ScriptThrownException& thrown)
            {
                EXPECT_EQ(SR::ClassGetFullName(SR::ObjectGetClass(thrown.GetException())), failure.exception);
                EXPECT_EQ(SR::StringToUTF8(SR::ExceptionGetMessage(thrown.GetException())), failure.message);
            }
            EXPECT_EQ(level, -5);
            EXPECT_EQ(SR::GetStackTrace(), "");
        }
    }

    // An instance method without a target.
    int32_t level = -5;
    try
    {
        SR::InvokeIntoOrRaise(read, nullptr, nullptr, &level);
        ADD_FAILURE() << "no error without a target";
    }
    catch (const ScriptThrownException& thrown)
    {
        EXPECT_EQ(SR::ObjectGetClass(thrown.GetException()), ScriptClassOf<System::NullReferenceException>());
    }
    EXPECT_EQ(level, -5);
}
}
