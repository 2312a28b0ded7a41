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

    // The record as it crosses to the engine: the name as a zero-terminated UTF-8 string of its
    // own (null for a null name), then the flags.
    struct Native
    {
        char* m_Name;
        int32_t m_Flags;
    };
    // The native form owns a new copy of the name; CleanUpNative frees it.
    static Native ToNative(const WebCamDevice& device);
    // A new script string from the native name, the flags copied.
    static WebCamDevice FromNative(const Native& native);
    // Frees the native name and clears its pointer; a second clean-up does nothing.
    static void CleanUpNative(Native& native);
};
}
