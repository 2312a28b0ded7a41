/*
 * Turns script stacks and script exceptions into text by invoking script methods without an
 * instance. The log hook takes the current stack, adds the native location and sends the result
 * through post-processing, a step that exception extraction shares. Each invocation catches a
 * thrown script exception in a local slot, which is checked before any result is used. The hook
 * finds its method by name on every call, while the other functions take theirs from the manager's
 * common classes.
 */
#include "Runtime/scripting/ScriptingStackTrace.h"

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace
{
// Set on the first post-processing of the process, whatever happens next.
bool sProjectFolderGiven = false;

// The member pointer selects which entry point to read. A missing manager gives an empty handle,
// so callers cover both a missing manager and a missing method with one IsEmpty test.
ScriptingMethodHandle CommonEntryPoint(ScriptingMethodHandle CommonScriptingClasses::*slot)
{
    const ScriptingManager* manager = GetScriptingManagerIfExists();
    return manager != nullptr ? manager->GetCommonClasses().*slot : ScriptingMethodHandle{};
}
}

void ScriptingStackTraceHook(const std::string& /*message*/, std::string& strippedStackTrace,
                             std::string& stackTrace, int /*errorNum*/, std::string& file, int& line, LogMode mode,
                             int /*instanceID*/)
{
    // These checks and the two lookups below come before the first write, so an entry turned away
    // keeps the trace texts it came with.
    if (!IsMainThread() || ScriptRuntime::ThreadCurrent() == nullptr || (mode & kLogNoStackTrace) != 0)
        return;
    ScriptingClassPtr klass = ScriptingFindClass(kScriptingEngineAssemblyName, kScriptingEngineNamespace,
                                                 "StackTraceUtility");
    if (klass == nullptr)
        return;
    ScriptingMethodHandle extract = ScriptingFindMethod(klass, "ExtractStackTrace", 0, 0);
    if (extract.IsEmpty())
        return;

    // The method takes no parameters; the single null is there because a C++ array cannot have
    // zero elements.
    void* noArguments[1] = {nullptr};
    ScriptingObjectPtr thrown = nullptr;
    ScriptingObjectPtr trace = ScriptRuntime::Invoke(extract.method, nullptr, noArguments, &thrown);
    if (thrown != nullptr)
    {
        PrintConsole("Failed to extract zi2dev stacktrace from Log message\n");
        return;
    }
    // The caller's text is replaced before the empty test, so an empty script stack leaves
    // stackTrace empty, without a location line.
    stackTrace = ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(trace));
    if (stackTrace.empty())
        return;
    if ((mode & kLogNoLocationLine) == 0)
        stackTrace = FormatString("%s\n[%s line %d]", stackTrace.c_str(), file.c_str(), line);
    PostprocessScriptingStackTrace(stackTrace, strippedStackTrace);
}

void PostprocessScriptingStackTrace(const std::string& rawStackTrace, std::string& out)
{
    if (!sProjectFolderGiven)
    {
        // Set ahead of the invoke and the logging, so a nested call arriving during either skips
        // this block, and an entry point that throws is not tried again.
        sProjectFolderGiven = true;
        ScriptingMethodHandle setProjectFolder = CommonEntryPoint(&CommonScriptingClasses::setProjectFolder);
        if (!setProjectFolder.IsEmpty())
        {
            void* arguments[1] = {ScriptRuntime::StringNewUTF8(kScriptingProjectFolder)};
            ScriptingObjectPtr thrown = nullptr;
            ScriptRuntime::Invoke(setProjectFolder.method, nullptr, arguments, &thrown);
            if (thrown != nullptr)
                LogScriptingException(thrown, 0, nullptr);
        }
    }

    ScriptingMethodHandle postprocess = CommonEntryPoint(&CommonScriptingClasses::postprocessStacktrace);
    if (postprocess.IsEmpty())
        return;
    // The runtime takes a value-type argument as a pointer to the value and a reference type as
    // the object pointer itself, hence the address of this local beside the plain string.
    bool stripEngineInternalInformation = true;
    void* arguments[2] = {ScriptRuntime::StringNewUTF8(rawStackTrace.c_str()), &stripEngineInternalInformation};
    ScriptingObjectPtr thrown = nullptr;
    ScriptingObjectPtr result = ScriptRuntime::Invoke(postprocess.method, nullptr, arguments, &thrown);
    if (thrown != nullptr)
    {
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    out = ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(result));
}

// Both false returns come before the first write, so info is then unchanged. A missing extraction
// method is not a failure: the fixed fields are still filled and the result is true.
bool ExtractScriptingExceptionInfo(ScriptingObjectPtr exception, ScriptingExceptionInfo& info)
{
    if (exception == nullptr)
        return false;
    // Both slots live on this (attached) thread's stack, where the collector sees them.
    ScriptString* message = nullptr;
    ScriptString* stackTrace = nullptr;
    ScriptingMethodHandle extract = CommonEntryPoint(&CommonScriptingClasses::extractStringFromExceptionInternal);
    if (!extract.IsEmpty())
    {
        // The last two arguments are the addresses of the string slots, which the script method
        // fills as out parameters.
        void* arguments[3] = {exception, &message, &stackTrace};
        ScriptingObjectPtr thrown = nullptr;
        ScriptRuntime::Invoke(extract.method, nullptr, arguments, &thrown);
        if (thrown != nullptr)
        {
            // Names only the class of the second exception; getting its text would take the same
            // extraction that has just thrown.
            LogError(std::string("Couldn't extract exception string from exception (another exception of class '") +
                     ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown)) +
                     "' was thrown while processing the stack trace)");
            return false;
        }
    }
    // A slot left null keeps whatever text info already held.
    if (message != nullptr)
        info.message = ScriptRuntime::StringToUTF8(message);
    if (stackTrace != nullptr)
        info.stackTrace = ScriptRuntime::StringToUTF8(stackTrace);
    PostprocessScriptingStackTrace(info.stackTrace, info.strippedStackTrace);
    // These values are fixed and not read from the trace; -1 cannot be mistaken for a real line
    // number.
    info.errorNumber = 0;
    info.sourceFile = "currently not available on zi2dev";
    info.sourceLine = -1;
    return true;
}
