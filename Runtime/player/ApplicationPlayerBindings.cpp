#include "Runtime/player/ApplicationPlayerBindings.h"

#include <cstdint>

#include "Runtime/iphone/DeviceInfo.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/settings/BuildSettings.h"

namespace
{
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
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr && settings->isDebugBuild;
}

template <class F>
InternalCallFunction ApplicationPlayerEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kApplicationPlayerCalls[] = {
    {"RevazErevav.Application::CaptureScreenshot", ApplicationPlayerEntry(&Application_CaptureScreenshot)},
    {"RevazErevav.Application::set_runInBackground", ApplicationPlayerEntry(&Application_set_runInBackground)},
    {"RevazErevav.Application::set_targetFrameRate", ApplicationPlayerEntry(&Application_set_targetFrameRate)},
    {"RevazErevav.Application::get_internetReachability",
     ApplicationPlayerEntry(&Application_get_internetReachability)},
};

const InternalCallEntry kDebugPlayerCalls[] = {
    {"RevazErevav.Debug::get_isDebugBuild", ApplicationPlayerEntry(&Debug_get_isDebugBuild)},
};

const InternalCallGroup kApplicationPlayerBindingGroups[] = {
    {"RevazErevav.Application", kApplicationPlayerCalls},
    {"RevazErevav.Debug", kDebugPlayerCalls},
};
}

std::span<const InternalCallGroup> GetApplicationPlayerBindingGroups()
{
    return kApplicationPlayerBindingGroups;
}
