// Members of Application: internal calls, the overload defaults of level loading, screenshots
// and authorization replies, and the log handler's registration and dispatch.
#include "ScriptEngine/Application.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
using AppText = ScriptString*;

EngineCall<void()> s_AppQuit("RevazErevav.Application::Quit()");
EngineCall<int32_t()> s_AppGetLoadedLevel("RevazErevav.Application::get_loadedLevel()");
EngineCall<AppText()> s_AppGetLoadedLevelName("RevazErevav.Application::get_loadedLevelName()");
EngineCall<AsyncOperation*(AppText, int32_t, bool, bool)> s_AppLoadLevelAsync(
    "RevazErevav.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)");
EngineCall<bool()> s_AppGetIsPlaying("RevazErevav.Application::get_isPlaying()");
EngineCall<bool()> s_AppGetIsEditor("RevazErevav.Application::get_isEditor()");
EngineCall<RuntimePlatform()> s_AppGetPlatform("RevazErevav.Application::get_platform()");
EngineCall<void(AppText, int32_t)> s_AppCaptureScreenshot(
    "RevazErevav.Application::CaptureScreenshot(System.String,System.Int32)");
EngineCall<void(bool)> s_AppSetRunInBackground("RevazErevav.Application::set_runInBackground(System.Boolean)");
EngineCall<AppText()> s_AppGetPersistentDataPath("RevazErevav.Application::get_persistentDataPath()");
EngineCall<AppText()> s_AppGetDarevVersion("RevazErevav.Application::get_darevVersion()");
EngineCall<void(int32_t)> s_AppSetTargetFrameRate("RevazErevav.Application::set_targetFrameRate(System.Int32)");
EngineCall<void(bool, bool)> s_AppSetLogCallbackDefined(
    "RevazErevav.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)");
EngineCall<void(ThreadPriority)> s_AppSetBackgroundLoadingPriority(
    "RevazErevav.Application::set_backgroundLoadingPriority(RevazErevav.ThreadPriority)");
EngineCall<NetworkReachability()> s_AppGetInternetReachability(
    "RevazErevav.Application::get_internetReachability()");
EngineCall<void(bool, bool)> s_AppReplyToUserAuthorizationRequest(
    "RevazErevav.Application::ReplyToUserAuthorizationRequest(System.Boolean,System.Boolean)");
EngineCall<int32_t()> s_AppGetUserAuthorizationRequestMode(
    "RevazErevav.Application::GetUserAuthorizationRequestMode_Internal()");
}

SCRIPT_DELEGATE_MEMBERS(Application::LogCallback);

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
    s_AppQuit();
}

int32_t Application::get_loadedLevel()
{
    return s_AppGetLoadedLevel();
}

ScriptString* Application::get_loadedLevelName()
{
    return s_AppGetLoadedLevelName();
}

AsyncOperation* Application::LoadLevelAsync(ScriptString* monoLevelName, int32_t index, bool additive,
                                            bool mustCompleteNextFrame)
{
    return s_AppLoadLevelAsync(monoLevelName, index, additive, mustCompleteNextFrame);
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
    return s_AppGetIsPlaying();
}

bool Application::get_isEditor()
{
    return s_AppGetIsEditor();
}

RuntimePlatform Application::get_platform()
{
    return s_AppGetPlatform();
}

void Application::CaptureScreenshot(ScriptString* filename, int32_t superSize)
{
    s_AppCaptureScreenshot(filename, superSize);
}

void Application::CaptureScreenshot(ScriptString* filename)
{
    CaptureScreenshot(filename, 0);
}

void Application::set_runInBackground(bool value)
{
    s_AppSetRunInBackground(value);
}

ScriptString* Application::get_persistentDataPath()
{
    return s_AppGetPersistentDataPath();
}

ScriptString* Application::get_darevVersion()
{
    return s_AppGetDarevVersion();
}

void Application::set_targetFrameRate(int32_t value)
{
    s_AppSetTargetFrameRate(value);
}

void Application::set_backgroundLoadingPriority(ThreadPriority value)
{
    s_AppSetBackgroundLoadingPriority(value);
}

NetworkReachability Application::get_internetReachability()
{
    return s_AppGetInternetReachability();
}

void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    s_AppReplyToUserAuthorizationRequest(reply, remember);
}

void Application::ReplyToUserAuthorizationRequest(bool reply)
{
    ReplyToUserAuthorizationRequest(reply, false);
}

int32_t Application::GetUserAuthorizationRequestMode_Internal()
{
    return s_AppGetUserAuthorizationRequestMode();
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
    s_AppSetLogCallbackDefined(defined, threaded);
}
}
