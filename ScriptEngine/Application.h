// The running application as scripts see it: quitting, level loading, platform facts, paths,
// frame rate, screenshots, reachability, user-authorization answers, and the one script log
// handler with the log's enumerations.
#pragma once

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/AsyncOperation.h"

namespace RevazErevav
{
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

enum class ThreadPriority : int32_t
{
    Low = 0,
    BelowNormal = 1,
    Normal = 2,
    High = 4,
};

enum class NetworkReachability : int32_t
{
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Flag bits.
enum class UserAuthorization : int32_t
{
    WebCam = 1,
    Microphone = 2,
};

enum class RuntimePlatform : int32_t
{
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    OSXWebPlayer = 3,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    PS3 = 9,
    XBOX360 = 10,
    Android = 11,
    NaCl = 12,
    LinuxPlayer = 13,
    FlashPlayer = 15,
    MetroPlayerX86 = 18,
    MetroPlayerX64 = 19,
    MetroPlayerARM = 20,
    WP8Player = 21,
    BB10Player = 22,
    BlackBerryPlayer = 22,
    TizenPlayer = 23,
    PSP2 = 24,
    PS4 = 25,
    PSMPlayer = 26,
    XboxOne = 27,
    SamsungTVPlayer = 28,
};
}
SCRIPT_ENUM(RevazErevav::LogType, kEngineAssemblyName, "RevazErevav", "LogType");
SCRIPT_ENUM(RevazErevav::ThreadPriority, kEngineAssemblyName, "RevazErevav", "ThreadPriority");
SCRIPT_ENUM(RevazErevav::NetworkReachability, kEngineAssemblyName, "RevazErevav", "NetworkReachability");
SCRIPT_ENUM(RevazErevav::UserAuthorization, kEngineAssemblyName, "RevazErevav", "UserAuthorization");
SCRIPT_ENUM(RevazErevav::RuntimePlatform, kEngineAssemblyName, "RevazErevav", "RuntimePlatform");

namespace RevazErevav
{
class Application : public ScriptObject
{
    SCRIPT_CLASS(Application, ScriptObject, kEngineAssemblyName, "RevazErevav", "Application")
public:
    // What the log handler receives: the message, its cleaned stack trace and its type; with the
    // asynchronous pair BeginInvoke and EndInvoke (Platform/ScriptRuntime/ScriptDelegate.h).
    class LogCallback : public ScriptDelegateOf<void(ScriptString*, ScriptString*, LogType)>
    {
        SCRIPT_CLASS(LogCallback, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "Application/LogCallback")
    };

    static void Quit();
    static int32_t get_loadedLevel();
    static ScriptString* get_loadedLevelName();

    // A null name loads by index; an index of -1 loads by name. Null when the level is not
    // in the build.
    static AsyncOperation* LoadLevelAsync(ScriptString* monoLevelName, int32_t index, bool additive,
                                          bool mustCompleteNextFrame);
    static void LoadLevel(int32_t index);
    static void LoadLevel(ScriptString* name);
    static AsyncOperation* LoadLevelAsync(int32_t index);
    static AsyncOperation* LoadLevelAsync(ScriptString* levelName);
    static void LoadLevelAdditive(int32_t index);
    static void LoadLevelAdditive(ScriptString* name);
    static AsyncOperation* LoadLevelAdditiveAsync(ScriptString* levelName);

    static bool get_isPlaying();
    static bool get_isEditor();
    static RuntimePlatform get_platform();
    static void CaptureScreenshot(ScriptString* filename, int32_t superSize);
    static void CaptureScreenshot(ScriptString* filename);
    static void set_runInBackground(bool value);
    static ScriptString* get_persistentDataPath();
    static ScriptString* get_darevVersion();
    static void set_targetFrameRate(int32_t value);
    static void set_backgroundLoadingPriority(ThreadPriority value);
    static NetworkReachability get_internetReachability();

    static void ReplyToUserAuthorizationRequest(bool reply, bool remember);
    static void ReplyToUserAuthorizationRequest(bool reply);
    static int32_t GetUserAuthorizationRequestMode_Internal();
    static UserAuthorization GetUserAuthorizationRequestMode();

    // The one handler of every log message delivered to scripts; null removes it, and the
    // engine then calls no script code per message.
    static void RegisterLogCallback(LogCallback* handler);
    // The engine's entry point for each delivered message.
    static void CallLogCallback(ScriptString* logString, ScriptString* stackTrace, LogType type);
    static void SetLogCallbackDefined(bool defined, bool threaded);

private:
    static inline LogCallback* s_LogCallback = nullptr;
};
}
