/*
 * Answers the scripts' system information calls by fetching a text or number from the device layer
 * or the graphics capabilities at each call, with nothing cached here. Texts pass through
 * SystemInfoText, which makes a script string from them. The functions reach the script runtime
 * through two static tables, which GetSystemInfoBindingGroups hands out.
 */
#include "Runtime/handheld/SystemInfoBindings.h"

#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/SystemInfoCalls.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
// Null texts (no identifier for the vendor) reach scripts as empty strings.
ScriptString* SystemInfoText(const char* text)
{
    return ScriptingStringNewUTF8(text != nullptr ? text : "");
}

ScriptString* SystemInfo_get_operatingSystem()
{
    // The formatted string is a temporary that lives until the whole expression ends, so its
    // characters stay valid while the script string is made.
    return SystemInfoText(FormatString("%s %s", iphone::GetSystemName(), iphone::GetSystemVersion()).c_str());
}

ScriptString* SystemInfo_get_graphicsDeviceName()
{
    return SystemInfoText(GetDeviceCapabilities().rendererString.c_str());
}

ScriptString* SystemInfo_get_graphicsDeviceVersion()
{
    return SystemInfoText(GetDeviceCapabilities().fixedVersionString.c_str());
}

int32_t SystemInfo_get_graphicsShaderLevel()
{
    return GetDeviceCapabilities().shaderCaps;
}

ScriptString* SystemInfo_get_deviceUniqueIdentifier()
{
    return SystemInfoText(iphone::GetVendorIdentifier());
}

ScriptString* SystemInfo_get_deviceName()
{
    return SystemInfoText(iphone::GetDeviceName());
}

ScriptString* SystemInfo_get_deviceModel()
{
    return SystemInfoText(iphone::GetDeviceModel().c_str());
}

// Each entry ties a declared call to the function that answers it. A function added above stays
// unreachable for scripts until it has an entry here.
const InternalCallEntry kSystemInfoCalls[] = {
    BindInternalCall<InternalCalls::SystemInfo::get_operatingSystem>(&SystemInfo_get_operatingSystem),
    BindInternalCall<InternalCalls::SystemInfo::get_graphicsDeviceName>(&SystemInfo_get_graphicsDeviceName),
    BindInternalCall<InternalCalls::SystemInfo::get_graphicsDeviceVersion>(&SystemInfo_get_graphicsDeviceVersion),
    BindInternalCall<InternalCalls::SystemInfo::get_graphicsShaderLevel>(&SystemInfo_get_graphicsShaderLevel),
    BindInternalCall<InternalCalls::SystemInfo::get_deviceUniqueIdentifier>(&SystemInfo_get_deviceUniqueIdentifier),
    BindInternalCall<InternalCalls::SystemInfo::get_deviceName>(&SystemInfo_get_deviceName),
    BindInternalCall<InternalCalls::SystemInfo::get_deviceModel>(&SystemInfo_get_deviceModel),
};

const InternalCallGroup kSystemInfoBindingGroups[] = {
    {"RevazErevav.SystemInfo", kSystemInfoCalls},
};
}

// The span points at a static array, so callers may keep it for the life of the process.
std::span<const InternalCallGroup> GetSystemInfoBindingGroups()
{
    return kSystemInfoBindingGroups;
}
