/*
 * Answers the script queries about the system, the device and the graphics renderer. Device texts
 * come from the iphone functions and graphics facts from the device capabilities, read afresh on
 * each call. Text results pass through SystemInfoText, and GetSystemInfoBindingGroups gives out
 * the table that ties each getter to its script name.
 */
#include "Runtime/iphone/SystemInfoBindings.h"

#include <cstdint>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/iphone/DeviceInfo.h"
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
    // The formatted text is a temporary that lives until the end of this statement, so its pointer
    // is good for the conversion but must not be kept. A system name "A" and version "1.2" give "A
    // 1.2".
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

// Brings getters with text and integer results to one pointer type for the table. The compiler no
// longer checks the signature after this, so each getter has to match its script declaration.
template <class F>
InternalCallFunction SystemInfoEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kSystemInfoCalls[] = {
    {"RevazErevav.SystemInfo::get_operatingSystem", SystemInfoEntry(&SystemInfo_get_operatingSystem)},
    {"RevazErevav.SystemInfo::get_graphicsDeviceName", SystemInfoEntry(&SystemInfo_get_graphicsDeviceName)},
    {"RevazErevav.SystemInfo::get_graphicsDeviceVersion", SystemInfoEntry(&SystemInfo_get_graphicsDeviceVersion)},
    {"RevazErevav.SystemInfo::get_graphicsShaderLevel", SystemInfoEntry(&SystemInfo_get_graphicsShaderLevel)},
    {"RevazErevav.SystemInfo::get_deviceUniqueIdentifier",
     SystemInfoEntry(&SystemInfo_get_deviceUniqueIdentifier)},
    {"RevazErevav.SystemInfo::get_deviceName", SystemInfoEntry(&SystemInfo_get_deviceName)},
    {"RevazErevav.SystemInfo::get_deviceModel", SystemInfoEntry(&SystemInfo_get_deviceModel)},
};

const InternalCallGroup kSystemInfoBindingGroups[] = {
    {"RevazErevav.SystemInfo", kSystemInfoCalls},
};
}

// The returned span refers to static storage and needs no freeing.
std::span<const InternalCallGroup> GetSystemInfoBindingGroups()
{
    return kSystemInfoBindingGroups;
}
