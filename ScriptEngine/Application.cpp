// Members of Application: internal calls, the overload defaults of level loading, screenshots
// and authorization replies, and the log handler's registration and dispatch.
#include "ScriptEngine/Application.h"

#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
using AppText = ScriptString*;

}

SCRIPT_ASYNC_DELEGATE_MEMBERS(Application::LogCallback);

SCRIPT_MEMBERS(Application)
{
    using LoadByName = void (*)(ScriptString*);
    using LoadByIndex = void (*)(int32_t);
    using LoadAsyncByName = AsyncOperation* (*)(ScriptString*);
    using LoadAsyncByIndex = AsyncOperation* (*)(int32_t);
    SCRIPT_METHOD(Quit);
    SCRIPT_METHOD(get_loadedLevel);
    SCRIPT_METHOD(get_loadedLevelName);
    builder.Method<static_cast<AsyncOperation* (*)(ScriptString*, int32_t, bool, bool)>(&Application::LoadLevelAsync)>(
        "LoadLevelAsync");
    builder.Method<static_cast<LoadByIndex>(&Application::LoadLevel)>("LoadLevel");
    builder.Method<static_cast<LoadByName>(&Application::LoadLevel)>("LoadLevel");
    builder.Method<static_cast<LoadAsyncByIndex>(&Application::LoadLevelAsync)>("LoadLevelAsync");
    builder.Method<static_cast<LoadAsyncByName>(&Application::LoadLevelAsync)>("LoadLevelAsync");
    builder.Method<static_cast<LoadByIndex>(&Application::LoadLevelAdditive)>("LoadLevelAdditive");
    builder.Method<static_cast<LoadByName>(&Application::LoadLevelAdditive)>("LoadLevelAdditive");
    SCRIPT_METHOD(LoadLevelAdditiveAsync);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_isEditor);
    SCRIPT_METHOD(get_platform);
    builder.Method<static_cast<void (*)(ScriptString*, int32_t)>(&Application::CaptureScreenshot)>(
        "CaptureScreenshot");
    builder.Method<static_cast<void (*)(ScriptString*)>(&Application::CaptureScreenshot)>("CaptureScreenshot");
    SCRIPT_METHOD(set_runInBackground);
    SCRIPT_METHOD(get_persistentDataPath);
    SCRIPT_METHOD(get_darevVersion);
    SCRIPT_METHOD(set_targetFrameRate);
    SCRIPT_METHOD(set_backgroundLoadingPriority);
    SCRIPT_METHOD(get_internetReachability);
    builder.Method<static_cast<void (*)(bool, bool)>(&Application::ReplyToUserAuthorizationRequest)>(
        "ReplyToUserAuthorizationRequest");
    builder.Method<static_cast<void (*)(bool)>(&Application::ReplyToUserAuthorizationRequest)>(
        "ReplyToUserAuthorizationRequest");
    SCRIPT_METHOD(GetUserAuthorizationRequestMode_Internal);
    SCRIPT_METHOD(GetUserAuthorizationRequestMode);
    SCRIPT_METHOD(RegisterLogCallback);
    SCRIPT_METHOD(CallLogCallback);
    SCRIPT_METHOD(SetLogCallbackDefined);
    SCRIPT_STATIC_FIELD(s_LogCallback).Private();
}

void Application::Quit()
{
    CallEngine<InternalCalls::Application::Quit>();
}

int32_t Application::get_loadedLevel()
{
    return CallEngine<InternalCalls::Application::get_loadedLevel>();
}

ScriptString* Application::get_loadedLevelName()
{
    return CallEngine<InternalCalls::Application::get_loadedLevelName, AppText>();
}

AsyncOperation* Application::LoadLevelAsync(ScriptString* monoLevelName, int32_t index, bool additive,
                                            bool mustCompleteNextFrame)
{
    return CallEngine<InternalCalls::Application::LoadLevelAsync, AsyncOperation*>(monoLevelName, index, additive, mustCompleteNextFrame);
}

void Application::LoadLevel(int32_t index)
{
    LoadLevelAsync(nullptr, index, false, true);
}

void Application::LoadLevel(ScriptString* name)
{
    LoadLevelAsync(name, -1, false, true);
}

AsyncOperation* Application::LoadLevelAsync(int32_t index)
{
    return LoadLevelAsync(nullptr, index, false, false);
}

AsyncOperation* Application::LoadLevelAsync(ScriptString* levelName)
{
    return LoadLevelAsync(levelName, -1, false, false);
}

void Application::LoadLevelAdditive(int32_t index)
{
    LoadLevelAsync(nullptr, index, true, true);
}

void Application::LoadLevelAdditive(ScriptString* name)
{
    LoadLevelAsync(name, -1, true, true);
}

AsyncOperation* Application::LoadLevelAdditiveAsync(ScriptString* levelName)
{
    return LoadLevelAsync(levelName, -1, true, false);
}

bool Application::get_isPlaying()
{
    return CallEngine<InternalCalls::Application::get_isPlaying>();
}

bool Application::get_isEditor()
{
    return CallEngine<InternalCalls::Application::get_isEditor>();
}

RuntimePlatform Application::get_platform()
{
    return CallEngine<InternalCalls::Application::get_platform, RuntimePlatform>();
}

void Application::CaptureScreenshot(ScriptString* filename, int32_t superSize)
{
    CallEngine<InternalCalls::Application::CaptureScreenshot>(filename, superSize);
}

void Application::CaptureScreenshot(ScriptString* filename)
{
    CaptureScreenshot(filename, 0);
}

void Application::set_runInBackground(bool value)
{
    CallEngine<InternalCalls::Application::set_runInBackground>(value);
}

ScriptString* Application::get_persistentDataPath()
{
    return CallEngine<InternalCalls::Application::get_persistentDataPath, AppText>();
}

ScriptString* Application::get_darevVersion()
{
    return CallEngine<InternalCalls::Application::get_darevVersion, AppText>();
}

void Application::set_targetFrameRate(int32_t value)
{
    CallEngine<InternalCalls::Application::set_targetFrameRate>(value);
}

void Application::set_backgroundLoadingPriority(ThreadPriority value)
{
    CallEngine<InternalCalls::Application::set_backgroundLoadingPriority>(value);
}

NetworkReachability Application::get_internetReachability()
{
    return CallEngine<InternalCalls::Application::get_internetReachability, NetworkReachability>();
}

void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    CallEngine<InternalCalls::Application::ReplyToUserAuthorizationRequest>(reply, remember);
}

void Application::ReplyToUserAuthorizationRequest(bool reply)
{
    ReplyToUserAuthorizationRequest(reply, false);
}

int32_t Application::GetUserAuthorizationRequestMode_Internal()
{
    return CallEngine<InternalCalls::Application::GetUserAuthorizationRequestMode_Internal>();
}

UserAuthorization Application::GetUserAuthorizationRequestMode()
{
    return static_cast<UserAuthorization>(GetUserAuthorizationRequestMode_Internal());
}

void Application::RegisterLogCallback(LogCallback* handler)
{
    s_LogCallback = handler;
    SetLogCallbackDefined(handler != nullptr, false);
}

void Application::CallLogCallback(ScriptString* logString, ScriptString* stackTrace, LogType type)
{
    if (s_LogCallback != nullptr)
        s_LogCallback->Invoke(logString, stackTrace, type);
}

void Application::SetLogCallbackDefined(bool defined, bool threaded)
{
    CallEngine<InternalCalls::Application::SetLogCallbackDefined>(defined, threaded);
}
}
