/*
 * Runs a fixed sequence of engine calls inside a behaviour's Start and appends each result as text
 * to g_ValueProbeRows. Start installs OnLog as the log callback first, so messages logged by later
 * calls land among its own rows in the order they happen. The helpers above it turn script values,
 * raised exceptions and floats into comparable text. Reordering the calls changes the rows, and
 * the callback is removed before the last message so that it adds none.
 */
#include "Tests/ScriptEngine/ValueProbe.h"

#include <cstdio>
#include <cstring>

namespace Tests
{
namespace
{
using RevazErevav::Application;
using RevazErevav::Debug;
using RevazErevav::PlayerPrefs;
using RevazErevav::Time;

ScriptString* ProbeText(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// Nine significant digits are enough to tell any two floats apart, so a rounded limit such as
// 0.0001f shows as 9.99999975e-05.
std::string ProbeFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// "System.NullReferenceException" for what the call raised, "none" when it raised nothing.
template <class Call>
std::string ProbeRaised(Call&& call)
{
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        return ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
    }
    return "none";
}

// Builds an exception without throwing it, so its trace and inner exception are exactly the given
// texts and object.
System::Exception* ProbeException(const char* name, const char* message, const char* trace, System::Exception* inner)
{
    auto* exception = static_cast<System::Exception*>(
        ScriptRuntime::ExceptionFromName(ScriptRuntime::GetCoreLibraryImage(), "System", name, message));
    exception->_stackTraceString = ProbeText(trace);
    exception->_innerException = inner;
    return exception;
}

// Returns the first method of that name, so overloads are not told apart; null when there is none.
const ScriptMethod* ValueProbeMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<ValueProbe>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::strcmp(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i)), name) == 0)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}
}

SCRIPT_MEMBERS(ValueProbe)
{
    SCRIPT_FIELD(handledCount);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnLog);
}

void ValueProbe::OnLog(ScriptString* condition, ScriptString* stackTrace, RevazErevav::LogType type)
{
    g_ValueProbeRows.push_back("log " + ScriptRuntime::StringToUTF8(condition) + " | " +
                               std::to_string(static_cast<int>(type)));
    g_ValueProbeTraces.push_back(ScriptRuntime::StringToUTF8(stackTrace));
    // The count is already 1 when the nested Log runs, so a re-entrant call could not log again
    // without end.
    if (handledCount++ == 0)
        Debug::Log(ProbeText("from the handler"));
}

void ValueProbe::Start()
{
    Application::RegisterLogCallback(
        ScriptDelegateCreate<Application::LogCallback>(this, ValueProbeMethod("OnLog")));
    Debug::Log(ProbeText("x"));
    Debug::Log(nullptr);
    // Unlike Log, which writes "Null" for a null message, LogWarning raises.
    g_ValueProbeRows.push_back("LogWarning(null) raises " + ProbeRaised([] { Debug::LogWarning(nullptr); }));

    g_ValueProbeRows.push_back("cleaned " + ScriptRuntime::StringToUTF8(RevazErevav::StackTraceUtility::PostprocessStacktrace(
                                                ProbeText("at Hero:Move(Single) [0x0001a] in "
                                                          "ZI2DEVTOBEIMPLEMENTEDAssets/Hero.cs:42"),
                                                true)));
    // Three levels deep, with a blank message in the middle: that level should be written as its
    // type name alone, without a colon.
    System::Exception* chain = ProbeException(
        "Exception", "outer", "O",
        ProbeException("InvalidOperationException", "  ", "M", ProbeException("ArgumentException", "bad", "I", nullptr)));
    ScriptString* message = nullptr;
    ScriptString* trace = nullptr;
    RevazErevav::StackTraceUtility::ExtractStringFromExceptionInternal(chain, message, trace);
    g_ValueProbeRows.push_back("exception " + ScriptRuntime::StringToUTF8(message) + " | " +
                               ScriptRuntime::StringToUTF8(trace));

    // Zero is below the smallest step and is raised to it, whereas the time scale of 101 below is
    // refused and the old value stays.
    Time::set_fixedDeltaTime(0.0f);
    g_ValueProbeRows.push_back("fixedDeltaTime " + ProbeFloat(Time::get_fixedDeltaTime()));
    Time::set_timeScale(101.0f);
    g_ValueProbeRows.push_back("timeScale " + ProbeFloat(Time::get_timeScale()));

    // Stored as a float and read as an int, so the default 7 comes back.
    PlayerPrefs::SetFloat(ProbeText("vol"), 0.5f);
    g_ValueProbeRows.push_back("GetInt(vol, 7) " + std::to_string(PlayerPrefs::GetInt(ProbeText("vol"), 7)));
    PlayerPrefs::SetInt(ProbeText("a@b"), 12);
    g_ValueProbeRows.push_back("GetInt(a_b) " + std::to_string(PlayerPrefs::GetInt(ProbeText("a_b"), 0)));
    PlayerPrefs::SetString(ProbeText("kept"), ProbeText("over a restart"));
    PlayerPrefs::Save();

    // A level that is not in the build logs an error through OnLog before this call returns null.
    RevazErevav::AsyncOperation* missing = Application::LoadLevelAsync(ProbeText("Missing"));
    g_ValueProbeRows.push_back(std::string("LoadLevelAsync(Missing) ") + (missing == nullptr ? "null" : "an operation"));

    Application::RegisterLogCallback(nullptr);
    Debug::Log(ProbeText("after the handler went"));
}
}
