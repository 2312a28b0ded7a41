// The stack-trace text the engine asks for when it logs and when it reports a script exception.
#include "ScriptEngine/StackTraceUtility.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(StackTraceUtility)
{
    SCRIPT_METHOD(ExtractStackTrace);
    SCRIPT_METHOD(ExtractStringFromExceptionInternal);
    SCRIPT_METHOD(PostprocessStacktrace);
    SCRIPT_METHOD(SetProjectFolder);
    SCRIPT_STATIC_FIELD(projectFolder).Private();
}

namespace
{
constexpr const char* kOwnFramePrefix = "RevazErevav.StackTraceUtility:";
// The engine's logging entry points: frames a reader of a log entry does not need.
constexpr const char* kEngineLoggingFramePrefixes[] = {"RevazErevav.Debug:", "RevazErevav.Application:CallLogCallback"};

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}
}

ScriptString* StackTraceUtility::ExtractStackTrace()
{
    std::string trace = ScriptRuntime::GetStackTrace();
    // Called through the runtime, the innermost frame is this method itself.
    if (StartsWith(trace, kOwnFramePrefix))
    {
        const size_t end = trace.find('\n');
        trace.erase(0, end == std::string::npos ? trace.size() : end + 1);
    }
    return ScriptRuntime::StringNewUTF8(trace.c_str());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                           ScriptString*& stackTrace)
{
    if (exceptiono == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "ExtractStackTrace called with null exception");
    std::string text = ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(exceptiono));
    const std::string exceptionMessage = ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(exceptiono));
    if (!exceptionMessage.empty())
        text += ": " + exceptionMessage;
    message = ScriptRuntime::StringNewUTF8(text.c_str());

    ScriptString* trace = nullptr;
    if (ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(exceptiono), ScriptClassOf<System::Exception>(),
                                         false))
        trace = static_cast<System::Exception*>(exceptiono)->_stackTraceString;
    stackTrace = trace != nullptr ? trace : ScriptRuntime::StringNewUTF8("");
}

ScriptString* StackTraceUtility::PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation)
{
    if (oldString == nullptr)
        return ScriptRuntime::StringNewUTF8("");
    const std::string text = ScriptRuntime::StringToUTF8(oldString);
    const std::string folder = ScriptRuntime::StringToUTF8(projectFolder);
    std::string result;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        const bool lastLineUnterminated = end == std::string::npos;
        if (lastLineUnterminated)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;

        bool keep = !StartsWith(line, kOwnFramePrefix);
        if (stripEngineInternalInformation)
            for (const char* prefix : kEngineLoggingFramePrefixes)
                keep = keep && !StartsWith(line, prefix);
        if (!keep)
            continue;
        if (!folder.empty())
            for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
                line.erase(at, folder.size());
        result += line;
        if (!lastLineUnterminated)
            result += '\n';
    }
    return ScriptRuntime::StringNewUTF8(result.c_str());
}

void StackTraceUtility::SetProjectFolder(ScriptString* folder)
{
    projectFolder = folder;
}
}
