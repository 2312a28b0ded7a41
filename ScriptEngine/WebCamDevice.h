// One camera device of the platform as scripts see it: its name and whether it faces the user.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
struct WebCamDevice
{
    SCRIPT_STRUCT(WebCamDevice, kEngineAssemblyName, "RevazErevav", "WebCamDevice")
public:
    // Bit 0 of the flags: the camera faces the user.
    static constexpr int32_t kFrontFacing = 1;

    ScriptString* m_Name;
    int32_t m_Flags;

    ScriptString* get_name() const { return m_Name; }
    bool get_isFrontFacing() const { return (m_Flags & kFrontFacing) != 0; }
};
}
