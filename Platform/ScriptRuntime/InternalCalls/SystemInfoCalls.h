// The internal calls of RevazErevav.SystemInfo: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::SystemInfo
{
DECLARE_INTERNAL_CALL(get_operatingSystem, "RevazErevav.SystemInfo::get_operatingSystem()", ScriptString*());
DECLARE_INTERNAL_CALL(get_graphicsDeviceName, "RevazErevav.SystemInfo::get_graphicsDeviceName", ScriptString*());
DECLARE_INTERNAL_CALL(get_graphicsDeviceVersion, "RevazErevav.SystemInfo::get_graphicsDeviceVersion", ScriptString*());
DECLARE_INTERNAL_CALL(get_graphicsShaderLevel, "RevazErevav.SystemInfo::get_graphicsShaderLevel()", int32_t());
DECLARE_INTERNAL_CALL(get_deviceUniqueIdentifier,
                      "RevazErevav.SystemInfo::get_deviceUniqueIdentifier()",
                      ScriptString*());
DECLARE_INTERNAL_CALL(get_deviceName, "RevazErevav.SystemInfo::get_deviceName", ScriptString*());
DECLARE_INTERNAL_CALL(get_deviceModel, "RevazErevav.SystemInfo::get_deviceModel()", ScriptString*());
}
