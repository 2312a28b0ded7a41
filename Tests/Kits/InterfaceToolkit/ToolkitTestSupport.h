// The interface toolkit's tests: the engine started once with the toolkit's module and a time
// manager, text helpers, and the script exception a call raises.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ToolkitTests
{
ScriptString* Text(const char* text);
std::string UTF8(const ScriptString* text);

// The engine's screen manager for the scope of a test, made when the engine has none, its screen
// at the given size; the screen's state put back at the end.
class ScopedScreenManager
{
public:
    explicit ScopedScreenManager(int width = 320, int height = 240);
    ~ScopedScreenManager();
    ScopedScreenManager(const ScopedScreenManager&) = delete;
    ScopedScreenManager& operator=(const ScopedScreenManager&) = delete;

private:
    bool m_Made;
    int m_Width, m_Height;
};

// A fresh folder under the system's temporary directory, removed with its contents at the end.
class ScopedTemporaryFolder
{
public:
    ScopedTemporaryFolder();
    ~ScopedTemporaryFolder();
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;
    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// The engine's log lines for the scope of a test.
class ScopedLogCapture
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    const std::vector<std::string>& Lines() const;
    void Clear();
};

// A script class's asset for the scope of a test, as a scene that uses the class brings one: the
// engine adds a required script component only through its asset. Made when none exists and
// destroyed again at the end.
class ScopedScriptAsset
{
public:
    explicit ScopedScriptAsset(ScriptClass* klass);
    ~ScopedScriptAsset();
    ScopedScriptAsset(const ScopedScriptAsset&) = delete;
    ScopedScriptAsset& operator=(const ScopedScriptAsset&) = delete;

private:
    int32_t m_Made = 0;
};

// The event camera's class-wide state put back as the program starts with it.
void ResetEventCameraClassState();

// The class and message of the script exception a call raises, or "" when it returns.
template <class Call>
std::string Raised(Call&& call)
{
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        ScriptObject* exception = thrown.GetException();
        return std::string(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(exception))) + ": " +
               UTF8(ScriptRuntime::ExceptionGetMessage(exception));
    }
    return "";
}
}
