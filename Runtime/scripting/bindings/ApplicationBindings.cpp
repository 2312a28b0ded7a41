#include "Runtime/scripting/bindings/ApplicationBindings.h"

#include <cstdint>

#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/UserAuthorization.h"

namespace
{
// RevazErevav.RuntimePlatform.IPhonePlayer: every build of this player says so.
constexpr int32_t kApplicationRuntimePlatform = 8;
constexpr const char* kApplicationEngineVersion = "4.6.5f1";

bool Application_get_isPlaying()
{
    return IsPlayModeActive();
}

bool Application_get_isEditor()
{
    return false;
}

int32_t Application_get_platform()
{
    return kApplicationRuntimePlatform;
}

ScriptString* Application_get_persistentDataPath()
{
    return ScriptingStringNewUTF8(GetPersistentDataPath().c_str());
}

ScriptString* Application_get_darevVersion()
{
    return ScriptingStringNewUTF8(kApplicationEngineVersion);
}

void Application_SetLogCallbackDefined(bool defined, bool threaded)
{
    SetLogTypeHook(defined ? &ApplicationLogCallbackHook : nullptr, threaded);
}

void Application_ReplyToUserAuthorizationRequest(bool reply, bool /*remember*/)
{
    ReplyToUserAuthorizationRequest(reply);
}

int32_t Application_GetUserAuthorizationRequestMode_Internal()
{
    return static_cast<int32_t>(GetUserAuthorizationState().requestedModes);
}

template <class F>
InternalCallFunction ApplicationEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kApplicationCalls[] = {
    {"RevazErevav.Application::get_isPlaying", ApplicationEntry(&Application_get_isPlaying)},
    {"RevazErevav.Application::get_isEditor", ApplicationEntry(&Application_get_isEditor)},
    {"RevazErevav.Application::get_platform", ApplicationEntry(&Application_get_platform)},
    {"RevazErevav.Application::get_persistentDataPath", ApplicationEntry(&Application_get_persistentDataPath)},
    {"RevazErevav.Application::get_darevVersion", ApplicationEntry(&Application_get_darevVersion)},
    {"RevazErevav.Application::SetLogCallbackDefined", ApplicationEntry(&Application_SetLogCallbackDefined)},
    {"RevazErevav.Application::ReplyToUserAuthorizationRequest",
     ApplicationEntry(&Application_ReplyToUserAuthorizationRequest)},
    {"RevazErevav.Application::GetUserAuthorizationRequestMode_Internal",
     ApplicationEntry(&Application_GetUserAuthorizationRequestMode_Internal)},
};

const InternalCallGroup kApplicationBindingGroups[] = {
    {"RevazErevav.Application", kApplicationCalls},
};
}

void ApplicationLogCallbackHook(const std::string& message, const std::string& stackTrace, LogType type)
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    if (manager == nullptr || manager->GetCommonClasses().callLogCallback.IsEmpty())
        return;
    // A handler's exception is logged by the invocation; the log drops it, as it is still
    // delivering this message.
    ScriptingInvocation invocation(manager->GetCommonClasses().callLogCallback);
    invocation.arguments.AddString(message.c_str());
    invocation.arguments.AddString(stackTrace.c_str());
    invocation.arguments.AddInt(static_cast<int32_t>(type));
    invocation.Invoke();
}

std::span<const InternalCallGroup> GetApplicationBindingGroups()
{
    return kApplicationBindingGroups;
}
