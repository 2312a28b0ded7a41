/*
 * Answers script calls with constants or with values from the core, and carries log messages the
 * other way, into script code. SetLogCallbackDefined installs or removes the log hook; while it is
 * installed, the hook packs a message into an invocation of the script side's callback. The
 * authorization calls work on the shared user-authorization state, where a grant must pass a test
 * that a denial skips.
 */
#include "Runtime/scripting/bindings/ApplicationBindings.h"

#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/core/logging/Log.h"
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
    // A null hook takes the delivery away again; the threaded flag is passed on in both cases.
    SetLogTypeHook(defined ? &ApplicationLogCallbackHook : nullptr, threaded);
}

// Any script could grant itself the camera and the microphone through this call: a grant counts
// only from the dialog, while the GUI dispatch hands it the events. Denials always pass.
void Application_ReplyToUserAuthorizationRequest(bool reply, bool /*remember*/)
{
    // A refused grant returns before the state is touched, so the requested modes and the waiting
    // operation stay pending and the user can still answer in the dialog. The flag must therefore
    // be set around the dialog's event dispatch and cleared after it.
    if (reply && !GetUserAuthorizationState().dialogReceivesEvents)
    {
        LogWarning("Authorization can only be granted by the user in the authorization dialog; the grant is ignored.");
        return;
    }
    ReplyToUserAuthorizationRequest(reply);
}

int32_t Application_GetUserAuthorizationRequestMode_Internal()
{
    // The value is a set of flag bits: 0 when nothing is being asked, 1 for the camera, 2 for the
    // microphone, 3 for both.
    return static_cast<int32_t>(GetUserAuthorizationState().requestedModes);
}

const InternalCallEntry kApplicationCalls[] = {
    BindInternalCall<InternalCalls::Application::get_isPlaying>(&Application_get_isPlaying),
    BindInternalCall<InternalCalls::Application::get_isEditor>(&Application_get_isEditor),
    BindInternalCall<InternalCalls::Application::get_platform>(&Application_get_platform),
    BindInternalCall<InternalCalls::Application::get_persistentDataPath>(&Application_get_persistentDataPath),
    BindInternalCall<InternalCalls::Application::get_darevVersion>(&Application_get_darevVersion),
    BindInternalCall<InternalCalls::Application::SetLogCallbackDefined>(&Application_SetLogCallbackDefined),
    BindInternalCall<InternalCalls::Application::ReplyToUserAuthorizationRequest>(&Application_ReplyToUserAuthorizationRequest),
    BindInternalCall<InternalCalls::Application::GetUserAuthorizationRequestMode_Internal>(&Application_GetUserAuthorizationRequestMode_Internal),
};

const InternalCallGroup kApplicationBindingGroups[] = {
    {"RevazErevav.Application", kApplicationCalls},
};
}

void ApplicationLogCallbackHook(const std::string& message, const std::string& stackTrace, LogType type)
{
    // Messages can be logged while there is no scripting manager or no callback method to call;
    // those are not forwarded.
    ScriptingManager* manager = GetScriptingManagerIfExists();
    if (manager == nullptr || manager->GetCommonClasses().callLogCallback.IsEmpty())
        return;
    // A handler's exception is logged by the invocation; the log drops it, as it is still
    // delivering this message.
    ScriptingInvocation invocation(manager->GetCommonClasses().callLogCallback);
    // Arguments are positional: message, stack trace, then type as an integer. The order has to
    // match the parameters of the script method.
    invocation.arguments.AddString(message.c_str());
    invocation.arguments.AddString(stackTrace.c_str());
    invocation.arguments.AddInt(static_cast<int32_t>(type));
    invocation.Invoke();
}

std::span<const InternalCallGroup> GetApplicationBindingGroups()
{
    // Refers to a static table, so the caller may keep the span.
    return kApplicationBindingGroups;
}
