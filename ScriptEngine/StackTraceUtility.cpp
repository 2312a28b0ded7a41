// The stack-trace texts the engine asks for when it logs and when it reports a script
// exception, and the clean-up of a raw trace for display.
#include "ScriptEngine/StackTraceUtility.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace RevazErevav
{
// CaptureWithoutOwnFrame compares a frame's method name with the names used here, so renaming
// ExtractStackTrace or ExtractStringFromExceptionInternal means changing the text passed to it as
// well.
SCRIPT_MEMBERS(StackTraceUtility)
{
    SCRIPT_STATIC_FIELD(projectFolder).Private();
    SCRIPT_METHOD(SetProjectFolder);
    SCRIPT_METHOD(ExtractStackTrace);
    SCRIPT_METHOD(ExtractFormattedStackTrace);
    SCRIPT_METHOD(IsSystemStacktraceType);
    SCRIPT_METHOD(ExtractStringFromException);
    SCRIPT_METHOD(ExtractStringFromExceptionInternal);
    SCRIPT_METHOD(PostprocessStacktrace);
}

namespace
{
// Matched as plain prefixes. The closing dot keeps a user type such as "SystemMonitor" from
// counting as part of "System.".
constexpr const char* kSystemTypePrefixes[] = {"DarevEditor.", "RevazErevav.", "System.", "DarevScript.Lang.",
                                               "Boo.Lang.", "RevazErevav.SetupCoroutine"};

bool TraceStartsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares unequal, so no length test is needed. An empty
    // prefix matches every text.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool TraceEndsWith(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    // The size test must come first: the subtraction is unsigned and would wrap round for a text
    // shorter than the suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool TraceContains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool IsTraceWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimTraceLine(const std::string& line)
{
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && IsTraceWhiteSpace(line[begin]))
        ++begin;
    // Stops at begin, so a line of nothing but white space yields an empty string.
    while (end > begin && IsTraceWhiteSpace(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

// The part must not be empty: find would then succeed at the same place for ever. The search goes
// on from the cut, so a match formed across it from earlier characters stays: taking "ab" out of
// "aabb" leaves "ab".
void RemoveEvery(std::string& text, const std::string& part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

void ReplaceEvery(std::string& text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
}

std::string ProjectFolderText()
{
    return StackTraceUtility::projectFolder != nullptr ? ScriptRuntime::StringToUTF8(StackTraceUtility::projectFolder)
                                                       : std::string();
}

bool IsSystemTypeName(const std::string& name)
{
    for (const char* prefix : kSystemTypePrefixes)
        if (TraceStartsWith(name, prefix))
            return true;
    return false;
}

// The current call stack without the frame of the calling member itself: when the engine
// invokes it, its own frame is the innermost one (a direct C++ call pushes none).
System::Diagnostics::StackTrace* CaptureWithoutOwnFrame(const char* ownMethodName)
{
    System::Diagnostics::StackTrace* trace = System::Diagnostics::StackTrace::Capture(0);
    System::Diagnostics::StackFrame* innermost = trace->GetFrame(0);
    if (innermost == nullptr || innermost->GetMethod() == nullptr)
        return trace;
    // Both class and name must match before a frame is dropped. When ExtractStringFromException
    // calls the internal method directly, the innermost frame carries the outer name and therefore
    // stays in the trace.
    const ScriptMethod* method = innermost->GetMethod();
    if (method->klass == ScriptClassOf<StackTraceUtility>() && std::strcmp(method->name, ownMethodName) == 0)
        return System::Diagnostics::StackTrace::Capture(1);
    return trace;
}

bool IsDebugClass(const ScriptClass* klass)
{
    // The namespace can be null, so it is tested before strcmp, which may not be given null.
    return std::strcmp(ScriptRuntime::ClassGetName(klass), "Debug") == 0 && klass->nameSpace != nullptr &&
           std::strcmp(klass->nameSpace, "RevazErevav") == 0;
}
}

// The folder is cut off as plain text, so it should end with its separator: "/proj/" turns
// "/proj/A.cs" into "A.cs", while "/proj" would leave "/A.cs".
void StackTraceUtility::SetProjectFolder(ScriptString* folder)
{
    projectFolder = folder;
}

ScriptString* StackTraceUtility::ExtractStackTrace()
{
    return ExtractFormattedStackTrace(CaptureWithoutOwnFrame("ExtractStackTrace"));
}

ScriptString* StackTraceUtility::ExtractFormattedStackTrace(System::Diagnostics::StackTrace* stackTrace)
{
    if (stackTrace == nullptr)
        ScriptRuntime::RaiseNullReference();
    std::string text;
    text.reserve(255);
    const std::string folder = ProjectFolderText();
    for (int32_t i = 0; i < stackTrace->get_FrameCount(); ++i)
    {
        System::Diagnostics::StackFrame* frame = stackTrace->GetFrame(i);
        const ScriptMethod* method = frame->GetMethod();
        if (method == nullptr || method->klass == nullptr)
            continue;
        text += ScriptRuntime::FormatStackFrameMethod(method);
        // The location is left off for the engine's own Debug class and for frames without a file
        // name; the method is still printed.
        if (frame->GetFileName() != nullptr && !IsDebugClass(method->klass))
        {
            std::string file = ScriptRuntime::StringToUTF8(frame->GetFileName());
            // An unset folder reads as empty; it then matches every file and erases nothing.
            if (TraceStartsWith(file, folder.c_str()))
                file.erase(0, folder.size());
            text += " (at " + file + ":" + std::to_string(frame->GetFileLineNumber()) + ")";
        }
        text += '\n';
    }
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

bool StackTraceUtility::IsSystemStacktraceType(ScriptObject* name)
{
    if (name == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The parameter is a plain object, so its class is checked before the static_cast, which
    // checks nothing at run time. The raise must not return, or the cast would read a foreign
    // object as a string.
    if (ScriptRuntime::ObjectGetClass(name) != ScriptClassOf<ScriptString>())
        ScriptRuntime::RaiseNew("System", "InvalidCastException", "Cannot cast the name to a string");
    return IsSystemTypeName(ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(name)));
}

// Both strings are placeholders that the internal method replaces through its reference
// parameters. The result is the message, a line break, then the traces. A null or wrong object
// raises ArgumentException from there.
ScriptString* StackTraceUtility::ExtractStringFromException(ScriptObject* exception)
{
    ScriptString* message = ScriptRuntime::StringNewUTF8("");
    ScriptString* stackTrace = ScriptRuntime::StringNewUTF8("");
    ExtractStringFromExceptionInternal(exception, message, stackTrace);
    const std::string text =
        ScriptRuntime::StringToUTF8(message) + "\n" + ScriptRuntime::StringToUTF8(stackTrace);
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                           ScriptString*& stackTrace)
{
    if (exceptiono == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "ExtractStringFromExceptionInternal called with null exception");
    if (!ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(exceptiono),
                                          ScriptClassOf<System::Exception>(), false))
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "ExtractStringFromExceptionInternal called with an exceptoin that was not of type "
                                "System.Exception");

    auto* outermost = static_cast<System::Exception*>(exceptiono);
    std::string text;
    text.reserve(outermost->_stackTraceString != nullptr
                     ? 2 * static_cast<std::size_t>(ScriptRuntime::StringLength(outermost->_stackTraceString))
                     : 512);
    std::string name;
    std::string trace;
    // An exception that was never raised has no trace: it counts as empty.
    for (System::Exception* current = outermost; current != nullptr; current = current->_innerException)
    {
        const std::string ownTrace = ScriptRuntime::StringToUTF8(current->_stackTraceString);
        // Walks from the outermost exception inwards and puts each trace in front, so the root
        // cause is on top. For A wrapping B this gives B's trace, "Rethrow as A: ...", then A's
        // trace. The name is overwritten each time round, so the message returned is the innermost
        // exception's.
        trace = trace.empty() ? ownTrace : ownTrace + "\n" + trace;
        name = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(current));
        const std::string ownMessage = ScriptRuntime::StringToUTF8(current->_message);
        // A message of white space alone is dropped, which leaves just the class name without a
        // dangling colon.
        if (!TrimTraceLine(ownMessage).empty())
            name += ": " + ownMessage;
        if (current->_innerException != nullptr)
            trace = "Rethrow as " + name + "\n" + trace;
    }
    message = ScriptRuntime::StringNewUTF8(name.c_str());
    // After the exceptions' own traces comes the stack of this call, which shows how the code got
    // to the place where the exception is reported.
    text += trace + "\n";
    text += ScriptRuntime::StringToUTF8(
        ExtractFormattedStackTrace(CaptureWithoutOwnFrame("ExtractStringFromExceptionInternal")));
    stackTrace = ScriptRuntime::StringNewUTF8(text.c_str());
}

// Cleans a raw trace line by line and ends each kept line with a line break. With "/proj/" as the
// folder, "at Foo.Bar () [0x00010] in /proj/Foo.cs:12" becomes "Foo.Bar () (at Foo.cs:12)". A null
// trace gives an empty string; the flag adds the removal of engine frames.
ScriptString* StackTraceUtility::PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation)
{
    if (oldString == nullptr)
        return ScriptRuntime::StringNewUTF8("");
    const std::string input = ScriptRuntime::StringToUTF8(oldString);
    std::vector<std::string> lines;
    for (std::size_t start = 0;;)
    {
        const std::size_t end = input.find('\n', start);
        // Runs at least once, so even an empty input yields one empty line, which is skipped
        // later. Trimming also removes the carriage return of Windows line ends.
        lines.push_back(TrimTraceLine(input.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }

    const std::string folder = ProjectFolderText();
    std::string text;
    text.reserve(input.size());
    const bool strip = stripEngineInternalInformation;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        std::string line = lines[i];
        if (line.empty() || line[0] == '\n' || TraceStartsWith(line, "in (unmanaged)"))
            continue;
        // Ends the whole clean-up, not just this line: everything from here outwards is dropped.
        if (strip && TraceStartsWith(line, "DarevEditor.EditorGUIUtility:RenderGameViewCameras"))
            break;
        // In a run of system frames just the last one before another kind of line survives,
        // without its location. It shows which engine call the user code made. The final line has
        // no successor to compare with and passes unchanged.
        if (strip && i + 1 < lines.size() && IsSystemTypeName(line))
        {
            if (IsSystemTypeName(lines[i + 1]))
                continue;
            const std::size_t location = line.find(" (at");
            if (location != std::string::npos)
                line.erase(location);
        }
        if (TraceContains(line, "(wrapper managed-to-native)") || TraceContains(line, "(wrapper delegate-invoke)") ||
            TraceContains(line, "at <0x00000> <unknown method>"))
            continue;
        if (strip && TraceStartsWith(line, "[") && TraceEndsWith(line, "]"))
            continue;
        if (TraceStartsWith(line, "at "))
            line.erase(0, 3);
        // Cutting the bracketed offset joins the spaces on either side of it. The two steps below
        // look for "  in " with two spaces, so this must come before them.
        const std::size_t offset = line.find("[0x");
        if (offset != std::string::npos)
        {
            const std::size_t close = line.find(']', offset);
            if (close != std::string::npos)
                line.erase(offset, close - offset + 1);
        }
        RemoveEvery(line, "  in <filename unknown>:0");
        // Removing an empty string is an argument error of the runtime's string replacement;
        // the engine sets the folder before it first cleans a trace.
        if (folder.empty())
            ScriptRuntime::RaiseNew("System", "ArgumentException", "The string to remove is empty");
        // Done before the backslashes are turned, so the folder has to use the same separators as
        // the raw trace to be found.
        RemoveEvery(line, folder);
        ReplaceEvery(line, '\\', '/');
        // Takes the last match, because the file part stands at the end of the line. Both texts
        // are five characters long, and the closing bracket is added at the end.
        const std::size_t in = line.rfind("  in ");
        if (in != std::string::npos)
        {
            line.replace(in, 5, " (at ");
            line += ')';
        }
        text += line;
        text += '\n';
    }
    return ScriptRuntime::StringNewUTF8(text.c_str());
}
}
