/*
 * Connects script calls on Application and Debug to the player: small functions convert the
 * arguments and forward them, tables bind each function to its internal call, and groups pair a
 * table with the script class's full name. Nothing is registered here; the caller gets the groups
 * and does that.
 */
#include "Runtime/player/ApplicationPlayerBindings.h"

#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/settings/BuildSettings.h"

namespace
{
// A plain name lands in the Documents folder; an absolute path is kept as it is rather than
// joined under Documents, since the TakeScreenshot state action captures into the user's
// Pictures folder by its full path.
void Application_CaptureScreenshot(ScriptString* fileName, int32_t superSize)
{
    RequestScreenshot(ScriptingStringToUTF8(fileName), superSize);
}

void Application_set_runInBackground(bool runInBackground)
{
    SetRunInBackground(runInBackground);
}

void Application_set_targetFrameRate(int32_t frameRate)
{
    SetTargetFrameRate(frameRate);
}

int32_t Application_get_internetReachability()
{
    return iphone::GetInternetReachability();
}

bool Debug_get_isDebugBuild()
{
    // Looked up on each call, and missing build settings count as a release build.
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr && settings->isDebugBuild;
}

// Each entry ties a declared internal call to the function that serves it, so a new call needs
// both a function above and an entry here.
const InternalCallEntry kApplicationPlayerCalls[] = {
    BindInternalCall<InternalCalls::Application::CaptureScreenshot>(&Application_CaptureScreenshot),
    BindInternalCall<InternalCalls::Application::set_runInBackground>(&Application_set_runInBackground),
    BindInternalCall<InternalCalls::Application::set_targetFrameRate>(&Application_set_targetFrameRate),
    BindInternalCall<InternalCalls::Application::get_internetReachability>(&Application_get_internetReachability),
};

const InternalCallEntry kDebugPlayerCalls[] = {
    BindInternalCall<InternalCalls::Debug::get_isDebugBuild>(&Debug_get_isDebugBuild),
};

const InternalCallGroup kApplicationPlayerBindingGroups[] = {
    {"RevazErevav.Application", kApplicationPlayerCalls},
    {"RevazErevav.Debug", kDebugPlayerCalls},
};
}

std::span<const InternalCallGroup> GetApplicationPlayerBindingGroups()
{
    // The span points at an array with static storage, so it stays valid after the return.
    return kApplicationPlayerBindingGroups;
}
