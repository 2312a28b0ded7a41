/*
 * Fills the capabilities record from the current GL context: driver strings first, then limits,
 * GPU flags and debug features, and finally a console log of what was found. A context must be
 * current, and one of the extension loaders must have run, because the debug flags look at
 * pointers in the active extension table. Fields such as hasMultiSample and maxSamplesQueryEnum
 * are inputs here and have to be set beforehand.
 */
#include "Runtime/gfxdevice/opengles/GLESRendererInfo.h"

#include <GLES2/gl2.h>

#include <cctype>
#include <cstring>

#include "Runtime/core/logging/Console.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxHostQueries.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"

namespace
{
GLStringFunction gGLStringLookup = nullptr;

// Substitutes a placeholder for a null answer, which glGetString gives without a current context.
// The capability strings are built from this result, and a std::string must not be built from
// null.
const char* GLStringOrUnknown(GLenum name)
{
    const GLubyte* raw = gGLStringLookup != nullptr ? gGLStringLookup(name) : glGetString(name);
    const char* text = reinterpret_cast<const char*>(raw);
    return text != nullptr ? text : "<unknown>";
}

GLint GetGLInteger(GLenum name)
{
    // Preset to zero because glGetIntegerv leaves the variable unwritten when it rejects the enum.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
} // namespace

void SetGLStringFunction(GLStringFunction lookup)
{
    gGLStringLookup = lookup;
}

std::string ParseGLESDriverLibrary(const char* version)
{
    // Three space-separated tokens are expected before the library: "OpenGL", "ES" and
    // a version number; the library is everything after the third token's space.
    const char* cursor = version;
    // "OpenGL ES 2.0 build 7" yields "build 7". "OpenGL ES 2.0" yields "n/a", since no space
    // follows the number, and so does a doubled space, which makes an empty word.
    for (int token = 0; token < 3; ++token)
    {
        const char* space = std::strchr(cursor, ' ');
        if (space == nullptr)
            return "n/a";
        const std::string word(cursor, space);
        const bool expected = token == 0   ? word == "OpenGL"
                              : token == 1 ? word == "ES"
                                           : std::isdigit(static_cast<unsigned char>(word[0])) != 0;
        if (word.empty() || !expected)
            return "n/a";
        cursor = space + 1;
    }
    return cursor;
}

int EstimateGLESVideoMemoryMB(int physicalMemoryMB)
{
    // 3000 MB rounds up to 4096 and gives 1024; exactly 2048 stays and gives 512. Zero or a
    // negative size leaves 1, and the integer division then gives 0.
    int powerOfTwo = 1;
    while (powerOfTwo < physicalMemoryMB)
        powerOfTwo *= 2;
    return powerOfTwo / 4;
}

void InitGLESRendererInfo(DeviceCapabilities& caps)
{
    caps.rendererID = 0;
    caps.rendererString = GLStringOrUnknown(GL_RENDERER);
    caps.vendorString = GLStringOrUnknown(GL_VENDOR);
    caps.driverVersionString = GLStringOrUnknown(GL_VERSION);
    caps.driverLibraryString = ParseGLESDriverLibrary(caps.driverVersionString.c_str());
    caps.fixedVersionString = caps.driverVersionString;
    caps.videoMemoryMB = static_cast<float>(EstimateGLESVideoMemoryMB(GfxHostPhysicalMemoryMB()));

    caps.maxVertexAttribs = GetGLInteger(GL_MAX_VERTEX_ATTRIBS);
    caps.maxVaryings = GetGLInteger(GL_MAX_VARYING_VECTORS);
    caps.maxVertexTextureUnits = GetGLInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    // An enum chosen by extension detection is kept; only an unset one gets the core value.
    if (caps.maxSamplesQueryEnum == 0)
        caps.maxSamplesQueryEnum = 0x8D57; // GL_MAX_SAMPLES
    if (caps.hasMultiSample)
        caps.maxSamples = GetGLInteger(caps.maxSamplesQueryEnum);

    const std::string& renderer = caps.rendererString;
    caps.isPowerVR = renderer.find("PowerVR") != std::string::npos;
    caps.isMali = renderer.find("Mali") != std::string::npos;
    caps.isAdreno = renderer.find("Adreno") != std::string::npos;
    caps.isTegra = renderer.find("Tegra") != std::string::npos;
    caps.isIntel = renderer.find("Intel") != std::string::npos;
    // Every GPU of this platform takes the tile-based renderer's path.
    caps.isPowerVR = true;
    caps.clearInsteadOfReload = true;

    // A feature needs both its extension string and its function pointers, so a set flag means the
    // matching entries can be called.
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    caps.hasDebugMarker = QueryGLExtension("GL_EXT_debug_marker") && table.pushGroupMarker != nullptr &&
                          table.popGroupMarker != nullptr;
    caps.hasAlphaTestQCOM = QueryGLExtension("GL_QCOM_alpha_test") && table.alphaFuncQCOM != nullptr;
    caps.hasKHRDebug = QueryGLExtension("GL_KHR_debug") && table.debugMessageControl != nullptr &&
                       table.debugMessageCallback != nullptr;
    caps.useBufferDataForUpdates = false;
    caps.forceGLBuffers = false;

    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.driverVersionString.c_str());
    // Asks the driver directly, so a lookup installed through SetGLStringFunction does not alter
    // this list.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions != nullptr)
        PrintConsoleLines(extensions, -1);
    else
        PrintConsole("glGetString(GL_EXTENSIONS) - failure");
}
