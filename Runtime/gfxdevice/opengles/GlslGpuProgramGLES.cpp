/*
 * Builds GLSL programs from one source text and applies them with their values at draw time.
 * Variant 0 is the program without fog code, compiled in the constructor; the other slots hold fog
 * variants, made on request by patching the stored source. Each variant has its own GL program,
 * uniform cache and fog uniform locations, but all share variant 0's attribute locations. Where a
 * fog variant is missing or failed, applying falls back to variant 0. Building, applying and
 * destroying all issue GL calls, so they need the context current.
 */
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslShaderCompileGLES.h"
#include "Runtime/gfxdevice/opengles/GlslSourcePreparation.h"
#include "Runtime/gfxdevice/opengles/GlslUniformsGLES.h"
#include "Runtime/gfxdevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/shaders/GLSLFogPatching.h"
#include "Runtime/shaders/ShaderLoadingName.h"
#include "Runtime/shaders/TexEnv.h"

namespace glsl_gpu_program_gles
{
// Identifies this class at run time; CreateGlslShaderParametersGLES tests it before its
// static_cast.
constexpr int kGlslProgramKind = 6;
// The scales convert base e to base 2: exp(-d*z) equals exp2(-d*z / ln 2), and exp(-(d*z)^2)
// equals exp2(-(d*z / sqrt(ln 2))^2).
constexpr float kFogExp2DensityScale = 1.2011224f; // sqrt(1 / ln 2)
constexpr float kFogExpDensityScale = 1.442695f;   // 1 / ln 2
constexpr size_t kVectorRecordBytes = 16;
constexpr size_t kMinimumArrayFloats = 16;

// Value records of the constant buffers follow the list's own and precede the textures;
// their values reach the driver through the device's uniform buffers.
const uint8_t* SkipConstantBufferValues(const ProgramParamList& params, const uint8_t* cursor)
{
    // The walk must match the writer's layout byte for byte, or the textures behind it are read
    // from the wrong place. A single vector takes 16 bytes whatever its column count. Anything
    // else is an int32 followed by at least 16 floats: a 3x3 matrix wants 9 but takes 4 + 64 = 68
    // bytes, and an array of three 4x4 matrices takes 4 + 192 = 196.
    for (const ConstantBuffer& buffer : params.GetConstantBuffers())
        for (const ValueParameter& param : buffer.valueParams)
        {
            if (param.rowCount == 1 && param.arraySize < 2)
                cursor += kVectorRecordBytes;
            else
            {
                const size_t wanted =
                    static_cast<size_t>(std::max(param.arraySize, 1)) * param.rowCount * param.columnCount;
                cursor += sizeof(int32_t) + sizeof(float) * std::max(wanted, kMinimumArrayFloats);
            }
        }
    return cursor;
}
} // namespace glsl_gpu_program_gles

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    m_Kind = glsl_gpu_program_gles::kGlslProgramKind;
    output.perFogModeParams = true;
    // An empty source creates no GL program, and ApplyGpuProgram then does nothing.
    if (source.empty())
        return;

    // Assumed unsupported until the last line of the constructor, so every early return leaves the
    // mark in place.
    m_NotSupported = true;
    m_Programs[0] = glCreateProgram();
    ChannelBindings& channels = output.CreateChannels();
    std::string vertexText;
    std::string fragmentText;
    SplitGlslProgramSource(source, vertexText, fragmentText);
    if (!CompileVariant(0, vertexText, fragmentText, channels))
    {
        LogGLSLErrors(m_Programs[0], kGlslProgram, nullptr);
        LogWarning(FormatString("Warning: Creation of shader '%s' failed.", GetShaderLoadingName().c_str()));
        return;
    }

    // Kept only after a successful compile. An empty m_SourceText therefore tells CreateFogVariant
    // and CreateGlslShaderParametersGLES that there is nothing to build on.
    m_VertexSource = std::move(vertexText);
    m_SourceText = std::move(fragmentText);
    ProgramParamList& params = output.CreateParams();
    InitProgramParametersGLES(m_Programs[0], params, output.usedProperties);
    params.MakeReady();
    // Variant 0 has no fog uniforms, hence the two -1 locations.
    m_UniformCaches[0].Allocate(params, -1, -1);

    if (static_cast<int>(params.GetTextureParams().size()) > GetDeviceCapabilities().maxTexUnits)
    {
        PrintConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.",
                     GetShaderLoadingName().c_str());
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    DeviceStateGLES20* state = GetCurrentDeviceStateGLES20();
    for (int variant = 0; variant < kFogModeCount; ++variant)
    {
        // GL puts off deleting a program that is in use, and the device state would go on naming
        // it as current although GL may hand the same name out again. Unbinding first avoids both.
        if (state != nullptr && m_Programs[variant] != 0 && state->currentGLProgram == m_Programs[variant])
            UseProgramGLES(*state, 0);
        DiscardVariant(variant);
        m_UniformCaches[variant].Free();
    }
}

// Zeroing the names makes a second call harmless and marks the slot as unbuilt, which
// ApplyGpuProgram and CreateFogVariant test for. The uniform cache is not freed here.
void GlslGpuProgramGLES::DiscardVariant(int variant)
{
    if (m_VertexShaders[variant] != 0)
        glDeleteShader(m_VertexShaders[variant]);
    if (m_FragmentShaders[variant] != 0)
        glDeleteShader(m_FragmentShaders[variant]);
    if (m_Programs[variant] != 0)
        glDeleteProgram(m_Programs[variant]);
    m_VertexShaders[variant] = m_FragmentShaders[variant] = 0;
    m_Programs[variant] = 0;
}

// Expects m_Programs[variant] to exist already. A cache hit returns true with no shader objects
// made. On failure the objects created so far stay in their slots: CreateFogVariant discards them
// at once, while those of variant 0 wait for the destructor.
bool GlslGpuProgramGLES::CompileVariant(int variant, const std::string& vertexText, const std::string& fragmentText,
                                        ChannelBindings& channels)
{
    const GLuint program = m_Programs[variant];
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Variant 0 binds the fixed attributes (and its channels) once, before the cache is tried
    // or before compiling; fog variants take variant 0's locations.
    bool attributesDone = false;
    const auto bindAttributes = [&]()
    {
        // Set before the outcome is known, so a failed binding is not repeated on the compile
        // path. Bindings only take effect at link time, which is why they must come before
        // glLinkProgram.
        attributesDone = true;
        if (variant != 0)
        {
            // With equal locations, vertex input set up for variant 0 also fits every fog variant.
            CopyAttributeBindingsGLES(program, m_Programs[0]);
            return true;
        }
        return BindVertexAttributesGLES(vertexText, channels, program);
    };
    std::string cacheFile;
    if (caps.hasProgramBinary)
    {
        cacheFile = ProgramBinaryCacheFileName(vertexText, fragmentText);
        if (bindAttributes() && LoadProgramBinaryGLES(program, cacheFile))
            return true;
    }

    if (caps.maxVertexTextureUnits == 0 && VertexTextSamplesTextures(vertexText))
    {
        LogError(FormatString("GLES20: %s:\n", GetShaderLoadingName().c_str()));
        LogError("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    m_VertexShaders[variant] = glCreateShader(GL_VERTEX_SHADER);
    // A failed binding does not stop the compile.
    if (!attributesDone)
        bindAttributes();
    if (!CompileShaderGLES(m_VertexShaders[variant], kGlslVertexShader, vertexText.c_str()))
        return false;

    m_FragmentShaders[variant] = glCreateShader(GL_FRAGMENT_SHADER);
    const std::string compiledFragment = InsertFragmentPrecision(fragmentText, caps.hasHighPrecisionFragment);
    if (!CompileShaderGLES(m_FragmentShaders[variant], kGlslFragmentShader, compiledFragment.c_str()))
        return false;

    glAttachShader(program, m_VertexShaders[variant]);
    glAttachShader(program, m_FragmentShaders[variant]);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        LogGLSLErrors(program, kGlslProgram, nullptr);
        return false;
    }
    // Stored only after a good link, under the name computed above from the same capability test.
    if (caps.hasProgramBinary)
        StoreProgramBinaryGLES(program, cacheFile);
    return true;
}

// Returns fogMode when that variant is usable and 0 when the caller should use variant 0. Failures
// are remembered per mode, so a shader that cannot be patched or compiled is tried once and not on
// every request.
int GlslGpuProgramGLES::CreateFogVariant(int fogMode, ProgramParamList& params, ChannelBindings& channels)
{
    if (fogMode <= 0 || fogMode >= kFogModeCount)
        return 0;
    if (m_FogVariantFailed[fogMode] != 0 || m_SourceText.empty())
        return 0;
    if (m_Programs[fogMode] != 0)
        return fogMode;

    // Copies, because the patcher edits the texts in place and the stored ones must stay free of
    // fog code for the other modes.
    std::string vertexText = m_VertexSource;
    std::string fragmentText = m_SourceText;
    const bool room = CanUseVertexFogVaryings(vertexText, GetDeviceCapabilities().maxVaryings);
    if (!PatchGLSLFog(vertexText, fragmentText, fogMode, room))
    {
        PrintConsole("failed to patch fog code into shader");
        m_FogVariantFailed[fogMode] = 1;
        return 0;
    }

    m_Programs[fogMode] = glCreateProgram();
    if (!CompileVariant(fogMode, vertexText, fragmentText, channels))
    {
        DiscardVariant(fogMode);
        m_FogVariantFailed[fogMode] = 1;
        return 0;
    }
    InitProgramParametersGLES(m_Programs[fogMode], params, nullptr);
    // A location is -1 when the linked program does not use the uniform; ApplyGpuProgram skips the
    // upload then.
    m_FogParamsLocations[fogMode] = glGetUniformLocation(m_Programs[fogMode], "_darev_FogParams");
    m_FogColorLocations[fogMode] = glGetUniformLocation(m_Programs[fogMode], "_darev_FogColor");
    params.MakeReady();
    m_UniformCaches[fogMode].Allocate(params, m_FogParamsLocations[fogMode], m_FogColorLocations[fogMode]);
    return fogMode;
}

int GlslGpuProgramGLES::ApplyGpuProgram(const ProgramParamList& params, const uint8_t* values, const GfxFogParams& fog)
{
    if (m_Programs[0] == 0)
        return 0;
    // The mode is clamped before it indexes the arrays, so an out-of-range value picks the nearest
    // slot. A slot without a program falls back to 0, and the return value tells the caller which
    // variant was really used.
    int variant = std::clamp(fog.mode, 0, kFogModeCount - 1);
    if (m_Programs[variant] == 0)
        variant = 0;
    UseProgramOnCurrentDeviceGLES(m_Programs[variant]);

    UniformValueCache& cache = m_UniformCaches[variant];
    // The value block holds the list's own values, then constant buffer values, then one
    // TexEnvBinding per texture in list order. The cursor runs through all three, and a null
    // result skips the texture part.
    const uint8_t* cursor = ApplyUniformValuesGLES(cache, params, nullptr, values);
    if (cursor != nullptr)
    {
        cursor = glsl_gpu_program_gles::SkipConstantBufferValues(params, cursor);
        for (const TextureParameter& texture : params.GetTextureParams())
        {
            TexEnvBinding binding;
            // Copied out because the byte stream need not be aligned for the struct.
            std::memcpy(static_cast<void*>(&binding), cursor, sizeof(binding));
            ApplyTexEnvToDevice(texture.index, texture.index, binding);
            cursor += sizeof(binding);
        }
    }

    if (variant > 0)
    {
        if (m_FogColorLocations[variant] != -1)
            cache.SetUniform4(false, m_FogColorLocations[variant], fog.color);
        if (m_FogParamsLocations[variant] != -1)
        {
            float fogParams[4] = {fog.density * glsl_gpu_program_gles::kFogExp2DensityScale,
                                  fog.density * glsl_gpu_program_gles::kFogExpDensityScale, 0.0f, 0.0f};
            const float range = fog.end - fog.start;
            // Linear fog becomes depth * z + w. With start 10 and end 60, z is -0.02 and w is 1.2,
            // giving 1 at depth 10 and 0 at depth 60. A range near zero leaves both at 0 instead
            // of dividing by it.
            if (fog.mode == kFogLinear && std::abs(range) > 0.0001f)
            {
                fogParams[2] = -1.0f / range;
                fogParams[3] = fog.end / range;
            }
            cache.SetUniform4(false, m_FogParamsLocations[variant], fogParams);
        }
    }
    return variant;
}

GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    return new GlslGpuProgramGLES(source, output);
}

// Makes sure the stage entry has a parameter list for the fog mode, creating it on first use.
// Entries without a program, or with one of another kind, are left alone.
void CreateGlslShaderParametersGLES(GpuProgramStageEntry* entry, int fogMode)
{
    if (entry == nullptr || entry->program == nullptr ||
        entry->program->GetKind() != glsl_gpu_program_gles::kGlslProgramKind)
        return;
    GlslGpuProgramGLES& program = static_cast<GlslGpuProgramGLES&>(*entry->program);
    const int index = std::clamp(fogMode, 0, kFogModeCount - 1);
    if (entry->params[index] == nullptr)
        entry->params[index] = new ProgramParamList();
    ProgramParamList& params = *entry->params[index];
    // Fog variants copy variant 0's attribute locations and bind no channels themselves.
    ChannelBindings unusedChannels;
    ChannelBindings& channels = entry->channels != nullptr ? *entry->channels : unusedChannels;
    // A program that never compiled has nothing to list.
    if (program.CreateFogVariant(fogMode, params, channels) == 0 &&
        params.GetStatus() == ProgramParamList::kStatusNew && !program.GetSourceText().empty())
    {
        // Reached for mode 0 and for fog variants that could not be built. Drawing falls back to
        // variant 0 in those cases, so the list describes that program; the status test keeps a
        // list that is already filled from being filled again.
        InitProgramParametersGLES(program.GetGLProgram(0), params, nullptr);
        params.MakeReady();
    }
}
