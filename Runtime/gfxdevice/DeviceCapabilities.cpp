/*
 * Owns the process-wide capabilities record and a cached copy of the driver's extension string.
 * The record is built with its defaults on first access, so it does not depend on the order in
 * which globals are constructed. Extension queries fetch the string through the installed
 * function, keep it and test it word by word.
 */
#include "Runtime/gfxdevice/DeviceCapabilities.h"

#include <cstring>

#include "Runtime/graphics/image/TextureFormat.h"

namespace
{
GLExtensionStringFunction gGLExtensionStringFunction = nullptr;
std::string gGLExtensionString;
bool gGLExtensionStringFetched = false;

DeviceCapabilities& CapabilitiesWithDefaults()
{
    static DeviceCapabilities caps = [] {
        DeviceCapabilities fresh;
        InitDeviceCapabilities(fresh);
        return fresh;
    }();
    return caps;
}
} // namespace

DeviceCapabilities& GetDeviceCapabilities()
{
    return CapabilitiesWithDefaults();
}

void InitDeviceCapabilities(DeviceCapabilities& caps)
{
    caps = DeviceCapabilities();
    for (int format = 0; format <= 14; ++format)
        caps.supportsTextureFormat[format] = true;
    caps.supportsRenderTextureFormat[kRTFormatDefault] = true;
    caps.supportsRenderTextureFormat[kRTFormatDefaultHDR] = true;
}

bool ExtensionStringHasWord(const char* extensions, const char* name)
{
    if (extensions == nullptr || name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    const char* search = extensions;
    // A hit inside a longer word is skipped: looking for GL_foo in "GL_foo_bar GL_foo" rejects the
    // first hit and takes the second. Resuming after the whole hit loses nothing, because name has
    // no blank and so no separate word can start inside it.
    while (const char* match = std::strstr(search, name))
    {
        const char* end = match + length;
        const bool startsWord = match == extensions || match[-1] == ' ';
        const bool endsWord = *end == ' ' || *end == '\0';
        if (startsWord && endsWord)
            return true;
        search = end;
    }
    return false;
}

void SetGLExtensionStringFunction(GLExtensionStringFunction fetch)
{
    gGLExtensionStringFunction = fetch;
    gGLExtensionString.clear();
    // Makes the next query ask the new function instead of answering from the old string.
    gGLExtensionStringFetched = false;
}

bool QueryGLExtension(const char* name)
{
    if (!gGLExtensionStringFetched)
    {
        const char* extensions = gGLExtensionStringFunction != nullptr ? gGLExtensionStringFunction() : nullptr;
        if (extensions == nullptr)
            return false;
        gGLExtensionString = extensions;
        gGLExtensionStringFetched = true;
    }
    return ExtensionStringHasWord(gGLExtensionString.c_str(), name);
}

void ComputePrePassCapability(DeviceCapabilities& caps, int physicalMemoryMB)
{
    // 449 MB is too little, 450 MB is enough.
    const bool enoughMemory = physicalMemoryMB >= 450 || physicalMemoryMB == 0;
    caps.hasPrePassRenderLoop = caps.shaderCaps >= 30 && caps.hasRenderToTexture &&
                                caps.supportsRenderTextureFormat[kRTFormatDepth] && caps.hasRenderToCubemapDepth &&
                                caps.hasTwoSidedStencil && enoughMemory;
}

std::string GetGpuUnsupportedReason(const DeviceCapabilities&)
{
    return std::string();
}
