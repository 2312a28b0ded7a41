/*
 * Maps renderer codes to platform names and finds variant blocks meant for other platforms by
 * substring search.
 */
#include "Runtime/shaders/ShaderPlatforms.h"

#include <cstring>

namespace ShaderLab
{
std::string CurrentShaderName;

const char* GetShaderPlatformName(int rendererCode)
{
    switch (rendererCode)
    {
    case 0: return "opengl";
    case 1: return "d3d9";
    case 2: return "d3d11";
    case 3: return "ps3";
    case 6: return "xbox360";
    // The trailing blank matters to the substring test: "gles " does not occur in "glesdesktop ",
    // so code 8 skips that block.
    case 8: return "gles ";
    case 9: return "flash";
    case 10: return "glesdesktop ";
    case 12: return "psp2";
    case 13: return "ps4";
    case 14: return "xboxone";
    default: return nullptr;
    }
}

bool IsSubProgramForOtherPlatform(int rendererCode, const char* blockName)
{
    const char* platform = GetShaderPlatformName(rendererCode);
    if (blockName == nullptr || platform == nullptr)
        return false;
    return std::strstr(blockName, platform) == nullptr;
}
} // namespace ShaderLab
