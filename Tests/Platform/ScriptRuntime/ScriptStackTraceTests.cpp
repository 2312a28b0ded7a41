// Stack capture as frames: innermost first, skipping the innermost ones asked, each frame's
// method text with its declaring type and parameter types, and no source position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptStackTrace.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace SR = ScriptRuntime;

namespace ScriptStackTraceTests
{
// Builds a script stack two calls deep: Outer invokes Inner through the runtime, and Inner
// captures. The skip count goes in and the trace comes out through the statics, because Inner
// returns nothing.
class Tracer : public ScriptObject
{
    SCRIPT_CLASS(Tracer, ScriptObject, kGameAssemblyName, "Tests", "Tracer")
public:
    static inline int32_t s_Skip = 0;
    static inline System::Diagnostics::StackTrace* s_Captured = nullptr;

    static void Inner(int32_t, ScriptString*) { s_Captured = System::Diagnostics::StackTrace::Capture(s_Skip); }
    void Outer(ScriptArrayOf<float>*, int32_t&)
    {
        int32_t number = 1;
        // A value argument is passed as the address of the value, a reference argument as the
        // object pointer itself, here a null string.
        void* arguments[2] = {&number, nullptr};
        ScriptObject* thrown = nullptr;
        // Goes through Invoke, not a direct C++ call, so that Inner gets a frame of its own above
        // Outer's.
        SR::Invoke(FindMethod("Inner"), nullptr, arguments, &thrown);
    }

    // Returns the first declared method with this name, or null. That is enough here because
    // Tracer has no overloads.
    static const ScriptMethod* FindMethod(const char* name)
    {
        ScriptClass* klass = ScriptClassOf<Tracer>();
        for (int i = 0; i < SR::ClassGetMethodCount(klass); ++i)
            if (std::string(SR::MethodGetName(SR::ClassGetMethod(klass, i))) == name)
                return SR::ClassGetMethod(klass, i);
        return nullptr;
    }
};

SCRIPT_MEMBERS(Tracer)
{
    SCRIPT_METHOD(Inner);
    SCRIPT_METHOD(Outer);
}

std::vector<std::string> CaptureThroughOuter(int32_t skip)
{
    Tracer::s_Skip = skip;
    // Cleared before the run, so a trace left by an earlier call cannot pass for this one.
    Tracer::s_Captured = nullptr;
    int32_t count = 0;
    void* arguments[2] = {nullptr, &count};
    ScriptObject* thrown = nullptr;
    SR::Invoke(Tracer::FindMethod("Outer"), ScriptNew<Tracer>(), arguments, &thrown);
    EXPECT_EQ(thrown, nullptr);
    std::vector<std::string> frames;
    System::Diagnostics::StackTrace* trace = Tracer::s_Captured;
    Tracer::s_Captured = nullptr;
    // Tells a run in which Inner never captured from a trace without frames, which is a valid
    // result when the skip count is large.
    if (trace == nullptr)
        return {"(no capture)"};
    for (int32_t i = 0; i < trace->get_FrameCount(); ++i)
    {
        System::Diagnostics::StackFrame* frame = trace->GetFrame(i);
        EXPECT_EQ(frame->GetFileName(), nullptr);
        EXPECT_EQ(frame->GetFileLineNumber(), 0);
        frames.push_back(SR::FormatStackFrameMethod(frame->GetMethod()));
    }
    // The index equal to the count and the index -1 lie just outside the range at either end; both
    // give null instead of raising.
    EXPECT_EQ(trace->GetFrame(trace->get_FrameCount()), nullptr);
    EXPECT_EQ(trace->GetFrame(-1), nullptr);
    return frames;
}

TEST(ScriptStackTrace, CaptureListsTheInvokedMethodsInnermostFirst)
{
    ScriptTests::StartRuntime();
    // Script type names appear here, not the C++ ones: int32_t is Int32, an array ends in [] and a
    // by-reference parameter in &.
    const std::string inner = "Tests.Tracer:Inner(Int32, String)";
    const std::string outer = "Tests.Tracer:Outer(Single[], Int32&)";
    EXPECT_EQ(CaptureThroughOuter(0), (std::vector<std::string>{inner, outer}));
    EXPECT_EQ(CaptureThroughOuter(1), (std::vector<std::string>{outer}));
    // Only two frames exist, so skipping five leaves an empty trace, and a negative skip counts as
    // zero.
    EXPECT_EQ(CaptureThroughOuter(5), (std::vector<std::string>{}));
    EXPECT_EQ(CaptureThroughOuter(-3), (std::vector<std::string>{inner, outer}));

    // Outside script code the stack is empty; the exception text uses the same frame lines.
    EXPECT_EQ(System::Diagnostics::StackTrace::Capture(0)->get_FrameCount(), 0);
    Tracer::s_Skip = 0;
    EXPECT_EQ(SR::GetStackTrace(), "");
}
}
