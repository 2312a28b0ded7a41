/*
 * Picks how to build a GPU program by comparing the start of its source with known prefixes and
 * with the renderer of the current device. Program classes register their constructors in a table,
 * which must happen before a source of their kind can become a program.
 * IsGpuProgramSourceSupported and CreateGpuProgramFromSource walk the same prefixes in the same
 * order, so a new prefix belongs in both. Lists and errors made on the way are gathered in a
 * CreateGpuProgramOutput.
 */
#include "Runtime/gfxdevice/GpuProgram.h"

#include <cstring>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

namespace
{
GpuProgramFactory gGpuProgramFactories[kGpuProgramFamilyCount] = {};

const char* const kUnsupportedProgramPrefixes[] = {
    "vs_1_1",         "vs_2_0",         "vs_3_0",  "ps_2_0",      "ps_3_0",      "vs_4_0_level_9",
    "ps_4_0_level_9", "vs_dx11",        "vs_4_0",  "vs_5_0",      "ps_dx11",     "ps_4_0",
    "ps_5_0",         "gs_4_0",         "gs_5_0",  "hs_5_0",      "ds_5_0",      "vs_360",
    "ps_360",         "sce_vp_rsx",     "sce_fp_rsx", "agal_vs",  "agal_ps",     "sce_vp_psp2",
    "sce_fp_psp2",    "sce_vs",         "sce_ps",  "sce_hs",      "sce_ds",      "sce_gs",
};

const char* const kDesktopProgramPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0",
                                               "!!GLSL"};

bool SourceStartsWith(const std::string& source, const char* prefix)
{
    // A source shorter than the prefix compares unequal, so no length check is needed.
    return source.compare(0, std::strlen(prefix), prefix) == 0;
}

template <size_t N>
bool SourceStartsWithAny(const std::string& source, const char* const (&prefixes)[N])
{
    for (const char* prefix : prefixes)
    {
        if (SourceStartsWith(source, prefix))
            return true;
    }
    return false;
}

int CurrentRendererForPrograms()
{
    return IsGfxDeviceCreated() ? GetRealGfxDevice().GetRenderer() : static_cast<int>(kGfxRendererUnsupported);
}

bool IsGLES2Renderer(int renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == 10;
}

GpuProgram* MakeRegisteredProgram(GpuProgramFamily family, const std::string& source, CreateGpuProgramOutput& output)
{
    GpuProgramFactory factory = gGpuProgramFactories[family];
    // A family with no registered factory gives null without an entry in output.errors.
    return factory != nullptr ? factory(source, output) : nullptr;
}

const char* const kATIfsMessage = "@TODO: found ATIfs1.0 shader; those are not supported anymore\n";
} // namespace

CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    // usedProperties is not freed here, as this class never creates it. Code that keeps one of the
    // other three after this object goes must take the pointer and set the member to null.
    delete params;
    delete errors;
    delete channels;
}

ProgramParamList& CreateGpuProgramOutput::CreateParams()
{
    if (params == nullptr)
        params = new ProgramParamList();
    return *params;
}

ChannelBindings& CreateGpuProgramOutput::CreateChannels()
{
    if (channels == nullptr)
        channels = new ChannelBindings();
    return *channels;
}

void RegisterGpuProgramFactory(GpuProgramFamily family, GpuProgramFactory factory)
{
    gGpuProgramFactories[family] = factory;
}

bool IsGpuProgramSourceSupported(const std::string& source)
{
    const int renderer = CurrentRendererForPrograms();
    // With no device there is nothing to check against, so every source passes, even the desktop
    // ones refused below.
    if (renderer == kGfxRendererUnsupported)
        return true;
    if (SourceStartsWithAny(source, kDesktopProgramPrefixes))
        return false;
    // Must come before the "!!GLES" test, which also matches this prefix.
    if (SourceStartsWith(source, "!!GLES3"))
        return renderer == kGfxRendererOpenGLES30;
    if (SourceStartsWith(source, "!!GLES"))
        return IsGLES2Renderer(renderer);
    if (SourceStartsWith(source, "!!ATIfs1.0"))
    {
        PrintConsole("%s", kATIfsMessage);
        return false;
    }
    if (SourceStartsWithAny(source, kUnsupportedProgramPrefixes))
        return false;
    if (SourceStartsWith(source, "metal_vs") || SourceStartsWith(source, "metal_fs"))
        return renderer == kGfxRendererMetal;
    // Unknown text passes here; CreateGpuProgramFromSource is what reports it.
    return true;
}

GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output)
{
    const int renderer = CurrentRendererForPrograms();
    if (SourceStartsWithAny(source, kDesktopProgramPrefixes))
        return nullptr;
    // Cutting 7 characters removes "!!GLES3", and 6 below removes "!!GLES". A renderer that does
    // not fit gives null with no error text.
    if (SourceStartsWith(source, "!!GLES3"))
        return renderer == kGfxRendererOpenGLES30 ? MakeRegisteredProgram(kGpuProgramGLSL, source.substr(7), output) : nullptr;
    if (SourceStartsWith(source, "!!GLES"))
        return IsGLES2Renderer(renderer) ? MakeRegisteredProgram(kGpuProgramGLSL, source.substr(6), output) : nullptr;
    if (SourceStartsWith(source, "!!ATIfs1.0"))
    {
        PrintConsole("%s", kATIfsMessage);
        return nullptr;
    }
    if (SourceStartsWithAny(source, kUnsupportedProgramPrefixes))
        return nullptr;
    // Metal source goes to its factory whole, with the prefix still in front.
    if (SourceStartsWith(source, "metal_vs") || SourceStartsWith(source, "metal_fs"))
        return renderer == kGfxRendererMetal ? MakeRegisteredProgram(kGpuProgramMetal, source, output) : nullptr;

    // This marker is only logged. The two cases below add to output.errors, and an unknown source
    // is quoted by its first 10 characters.
    if (source == "!!error")
        PrintConsole("Shader had programs with errors, disabling subshader\n");
    else if (source.empty())
        AddShaderError(output.errors, "Empty program string", -1);
    else
        AddShaderError(output.errors, FormatString("Unrecognized program string: %s ...", source.substr(0, 10).c_str()),
                       -1);
    return nullptr;
}
