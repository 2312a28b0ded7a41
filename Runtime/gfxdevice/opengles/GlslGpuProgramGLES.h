// The GPU program of both OpenGL ES devices: one GLSL source with a vertex and a fragment
// section, compiled and linked as variant 0 when created and, per fog mode, as a further
// variant with fog code patched in on first request. Lists its uniforms for the engine and
// applies a draw's values, textures and fog uniforms to the variant the fog mode selects.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/UniformValueCache.h"

class ChannelBindings;

class GlslGpuProgramGLES : public GpuProgramGL
{
public:
    GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // The devices call the variant-answering form below.
    void ApplyGpuProgram(const ProgramParamList&, const uint8_t*) override {}

    // Binds the variant of fog.mode (variant 0 when that one is not built), sends the values
    // and textures of the buffer and, for a fog variant, the fog colour and parameters.
    // Answers the variant used; 0 and nothing done for a program without GL objects.
    int ApplyGpuProgram(const ProgramParamList& params, const uint8_t* values, const GfxFogParams& fog);

    // Builds the variant of a fog mode once; answers the variant to use for it (0 when the
    // mode has no fog or its variant failed).
    int CreateFogVariant(int fogMode, ProgramParamList& params, ChannelBindings& channels);

    // Compiles and links one variant into m_Programs[variant] (or loads it from the cache).
    bool CompileVariant(int variant, const std::string& vertexText, const std::string& fragmentText,
                        ChannelBindings& channels);

    UniformValueCache& GetUniformCache(int variant) { return m_UniformCaches[variant]; }
    GLuint GetVertexShader(int variant) const { return m_VertexShaders[variant]; }
    GLuint GetFragmentShader(int variant) const { return m_FragmentShaders[variant]; }
    bool HasFogVariantFailed(int variant) const { return m_FogVariantFailed[variant] != 0; }

private:
    void DiscardVariant(int variant);

    // m_SourceText of the base holds the prepared fragment text of variant 0.
    UniformValueCache m_UniformCaches[kFogModeCount];
    std::string m_VertexSource;
    GLuint m_VertexShaders[kFogModeCount] = {};
    GLuint m_FragmentShaders[kFogModeCount] = {};
    GLint m_FogColorLocations[kFogModeCount] = {-1, -1, -1, -1};
    GLint m_FogParamsLocations[kFogModeCount] = {-1, -1, -1, -1};
    uint8_t m_FogVariantFailed[kFogModeCount] = {};
};

// The program factory of the OpenGL ES devices (source without its kind prefix).
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);

// The device slot that prepares a stage's parameter list for a fog mode (both OpenGL ES
// devices): makes the list when missing and builds the fog variant into it; when the mode
// falls back to variant 0, the list describes variant 0, so the draw still gets its values.
void CreateGlslShaderParametersGLES(GpuProgramStageEntry* entry, int fogMode);
