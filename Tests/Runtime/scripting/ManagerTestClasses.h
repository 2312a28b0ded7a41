// Script classes for the scripting manager's tests: a runner whose methods run as script
// code (so the log sees a script stack), and, in an image of their own, stack-trace entry
// points that fail, for the failure paths of the stack-trace operations.
#pragma once

#include <functional>

#include "ScriptEngine/EngineAssembly.h"

inline constexpr const char* kManagerTestsImageName = "ManagerTests.dll";

namespace ManagerTests
{
class ManagerTestLogger : public ScriptObject
{
    SCRIPT_CLASS(ManagerTestLogger, ScriptObject, kGameAssemblyName, "ManagerTests", "ManagerTestLogger")
public:
    // Runs the test's callback from script code.
    static void Run();
    static void Throw();

    static inline std::function<void()> s_Callback;
};

// Stands in for the engine's StackTraceUtility in ManagerTests.dll; every entry point throws.
class ManagerFailingStackTraceUtility : public ScriptObject
{
    SCRIPT_CLASS(ManagerFailingStackTraceUtility, ScriptObject, kManagerTestsImageName, "RevazErevav",
                 "StackTraceUtility")
public:
    static ScriptString* ExtractStackTrace();
    static void ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                   ScriptString*& stackTrace);
    static ScriptString* PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation);
};

// Runs `body` as a script method (the callback of ManagerTestLogger::Run); the exception it
// threw, or null.
ScriptObject* RunAsScript(std::function<void()> body);
}
