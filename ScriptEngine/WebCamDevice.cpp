// Members of WebCamDevice.
#include "ScriptEngine/WebCamDevice.h"

#include <cstring>
#include <string>

namespace RevazErevav
{
// Registers the struct's private fields and getters with the script runtime, and converts the
// record to and from a native form whose heap-allocated UTF-8 name stays with the caller until
// CleanUpNative.
SCRIPT_MEMBERS(WebCamDevice)
{
    SCRIPT_FIELD(m_Name).Private();
    SCRIPT_FIELD(m_Flags).Private();
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(get_isFrontFacing);
}

WebCamDevice::Native WebCamDevice::ToNative(const WebCamDevice& device)
{
    Native native{nullptr, device.m_Flags};
    if (device.m_Name != nullptr)
    {
        const std::string name = ScriptRuntime::StringToUTF8(device.m_Name);
        // The extra byte is for the terminator: a three-byte name takes four, and the copy below
        // includes the zero that c_str() supplies.
        native.m_Name = new char[name.size() + 1];
        std::memcpy(native.m_Name, name.c_str(), name.size() + 1);
    }
    return native;
}

WebCamDevice WebCamDevice::FromNative(const Native& native)
{
    return WebCamDevice{native.m_Name != nullptr ? ScriptRuntime::StringNewUTF8(native.m_Name) : nullptr,
                        native.m_Flags};
}

void WebCamDevice::CleanUpNative(Native& native)
{
    delete[] native.m_Name;
    native.m_Name = nullptr;
}
}
