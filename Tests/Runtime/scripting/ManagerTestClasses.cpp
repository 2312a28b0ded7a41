/*
 * Gives the scripting manager's tests a way to run C++ code beneath a script method, and
 * stack-trace entry points that always raise. RunAsScript stores the body in a static callback,
 * invokes Run through the script runtime, and hands back whatever exception came out. The member
 * tables at the end make the methods visible to the runtime by name.
 */
#include "Tests/Runtime/scripting/ManagerTestClasses.h"

#include <string>

namespace ManagerTests
{
void ManagerTestLogger::Run()
{
    if (s_Callback)
        s_Callback();
}

void ManagerTestLogger::Throw()
{
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "the manager test gave up");
}

ScriptString* ManagerFailingStackTraceUtility::ExtractStackTrace()
{
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no trace");
}

void ManagerFailingStackTraceUtility::ExtractStringFromExceptionInternal(ScriptObject*, ScriptString*&,
                                                                         ScriptString*&)
{
    ScriptRuntime::RaiseNew("System", "NotSupportedException", "no text");
}

ScriptString* ManagerFailingStackTraceUtility::PostprocessStacktrace(ScriptString*, bool)
{
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no clean-up");
}

ScriptObject* RunAsScript(std::function<void()> body)
{
    // Run takes no arguments, so the body reaches it through this static, which must be set before
    // the invocation.
    ManagerTestLogger::s_Callback = std::move(body);
    ScriptMethod* run = nullptr;
    ScriptClass* klass = ScriptClassOf<ManagerTestLogger>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == "Run")
            run = ScriptRuntime::ClassGetMethod(klass, i);
    void* noArguments[1] = {nullptr};
    ScriptObject* thrown = nullptr;
    // Run is static, hence the null instance. An exception from the body lands in thrown, which
    // otherwise stays null.
    ScriptRuntime::Invoke(run, nullptr, noArguments, &thrown);
    // Releases whatever the body captured once the call is over.
    ManagerTestLogger::s_Callback = nullptr;
    return thrown;
}
}

using namespace ManagerTests;

// RunAsScript searches these registered names for "Run".
SCRIPT_MEMBERS(ManagerTestLogger)
{
    SCRIPT_METHOD(Run);
    SCRIPT_METHOD(Throw);
}

SCRIPT_MEMBERS(ManagerFailingStackTraceUtility)
{
    SCRIPT_METHOD(ExtractStackTrace);
    SCRIPT_METHOD(ExtractStringFromExceptionInternal);
    SCRIPT_METHOD(PostprocessStacktrace);
}
