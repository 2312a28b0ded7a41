/*
 * Turns the device's stored fixed-function state into shaders and linked programs.
 * BuildFixedFunctionStateGLES packs the state into a key; the lookup for that key returns a cached
 * program or generates the missing shaders, links them and stores the result. The public functions
 * come in a 2.0 and a 3.0 set that pass a version to the same code, which selects the cache set
 * and the generated shader text. Link leaves the new program current with its samplers assigned,
 * and Apply later makes it current again and uploads the built-in values.
 */
#include "Runtime/gfxdevice/opengles20/FixedFunctionProgramGLES.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/opengles/FixedFunctionShaderGLES.h"
#include "Runtime/gfxdevice/opengles/GlslShaderCompileGLES.h"
#include "Runtime/gfxdevice/opengles/GlslUniformsGLES.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"

namespace
{
constexpr int kFixedFunctionGLSLVersion20 = 200;
constexpr int kFixedFunctionGLSLVersion30 = 300;

// The three maps hold the same key type but order it differently, so keys that differ only in
// their fragment part share one entry in vertexShaders and still get separate entries in programs.
struct FixedFunctionCachesGLES
{
    std::map<FixedFunctionState, std::unique_ptr<FixedFunctionProgramGLES>, FixedFunctionProgramKeyLess> programs;
    std::map<FixedFunctionState, GLuint, FixedFunctionVertexKeyLess> vertexShaders;
    std::map<FixedFunctionState, GLuint, FixedFunctionFragmentKeyLess> fragmentShaders;
};

GLuint CompileFixedFunctionShader(GLenum kind, const std::string& text)
{
    // The name is returned without checking the compile status here. A shader that did not compile
    // makes the later link fail, and that is where Link notices it.
    const GLuint shader = glCreateShader(kind);
    CompileShaderGLES(shader, kind == GL_VERTEX_SHADER ? kGlslVertexShader : kGlslFragmentShader, text.c_str());
    return shader;
}

// Each device has its own caches: their shaders are written for its shading-language version.
FixedFunctionCachesGLES& GetFixedFunctionCachesGLES(int version)
{
    static FixedFunctionCachesGLES caches20;
    static FixedFunctionCachesGLES caches30;
    return version >= kFixedFunctionGLSLVersion30 ? caches30 : caches20;
}

// The returned reference stays valid when more programs are added, because the map owns each
// program through a unique_ptr. It ends when the caches of this version are cleared, so callers
// must not keep it beyond that.
FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES(const FixedFunctionState& key, int version)
{
    FixedFunctionCachesGLES& caches = GetFixedFunctionCachesGLES(version);
    auto found = caches.programs.find(key);
    if (found != caches.programs.end())
        return *found->second;

    auto vertex = caches.vertexShaders.find(key);
    if (vertex == caches.vertexShaders.end())
        vertex = caches.vertexShaders
                     .emplace(key, CompileFixedFunctionShader(GL_VERTEX_SHADER, BuildVertexShaderSourceGLES(key, version)))
                     .first;
    auto fragment = caches.fragmentShaders.find(key);
    if (fragment == caches.fragmentShaders.end())
        fragment = caches.fragmentShaders
                       .emplace(key, CompileFixedFunctionShader(GL_FRAGMENT_SHADER,
                                                                BuildFragmentShaderSourceGLES(key, version)))
                       .first;
    auto program = std::make_unique<FixedFunctionProgramGLES>();
    // Linking happens before the insertion and its outcome is not tested here, so a failed program
    // is stored too and later lookups find it at once.
    program->Link(vertex->second, fragment->second);
    return *caches.programs.emplace(key, std::move(program)).first->second;
}

void ClearFixedFunctionCachesGLES(int version)
{
    FixedFunctionCachesGLES& caches = GetFixedFunctionCachesGLES(version);
    // OpenGL ES only marks a shader for deletion while it is attached to a program. The shaders
    // really go when programs.clear() runs the destructors, which delete the programs.
    for (const auto& entry : caches.vertexShaders)
        glDeleteShader(entry.second);
    for (const auto& entry : caches.fragmentShaders)
        glDeleteShader(entry.second);
    caches.programs.clear();
    caches.vertexShaders.clear();
    caches.fragmentShaders.clear();
}

FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES(int version)
{
    const FixedFunctionCachesGLES& caches = GetFixedFunctionCachesGLES(version);
    return {caches.programs.size(), caches.vertexShaders.size(), caches.fragmentShaders.size()};
}

} // namespace

void BuildFixedFunctionStateGLES(const DeviceStateGLES20& state, int fogMode, FixedFunctionState& key)
{
    // Filling the whole key first gives unused stage and light slots a fixed value. Otherwise
    // leftovers from the key's earlier contents could make two equal states look different.
    std::memset(&key, 0xFF, sizeof(key));
    std::memset(key.texGenModes, 0, sizeof(key.texGenModes));
    key.textureMatrixBits = 0;
    key.cubeStages = 0;
    key.flags = 0;

    if (state.lightingOn != 0)
    {
        key.flags |= kFFLightingOn;
        key.lightCount = static_cast<uint8_t>(state.lightCount);
        bool allDirectional = true;
        for (int i = 0; i < state.lightCount && i < 8; ++i)
        {
            // Each light takes four bits. Type 1 for light 0 and type 2 for light 1 make the low
            // byte 0x21, while the slots of unused lights keep their 0xF filling.
            key.lightTypes &= ~(0xFu << (4 * i));
            key.lightTypes |= (static_cast<uint32_t>(state.lightTypes[i]) & 0xFu) << (4 * i);
            allDirectional = allDirectional && state.lightTypes[i] == kLightDirectional;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (state.separateSpecular != 0)
            key.flags |= kFFSpecular;
        if (state.colorMaterial == 1)
            key.flags |= kFFColorMaterialEmission;
        else if (state.colorMaterial == 2)
            key.flags |= kFFColorMaterialAmbientDiffuse;
        else if (state.colorMaterial != 0)
            LogError("Unsupported color material mode");
    }
    else
        key.lightCount = 0;

    if (state.vertexColorPresent == 0)
        key.flags |= kFFNoVertexColor;

    const int stages = state.textureUnitCount < kFFMaxStages ? state.textureUnitCount : kFFMaxStages;
    key.stageCount = static_cast<uint8_t>(stages < 0 ? 0 : stages);
    for (int i = 0; i < stages; ++i)
    {
        const TextureUnitStateGLES& unit = state.textureUnits[i];
        key.colorCombiners[i] = unit.colorCombiner;
        key.alphaCombiners[i] = unit.alphaCombiner;
        key.texGenModes[i] = static_cast<uint32_t>(unit.texGenMode);
        if (unit.dimension == 4)
            key.cubeStages |= static_cast<uint8_t>(1u << i);
        // Each stage has two bits: the even one asks for a texture matrix, the odd one for
        // projection. Stage 2 therefore uses bits 4 and 5. Generated coordinates set the matrix
        // bit even when the matrix is identity.
        if (unit.identityMatrix == 0 || unit.texGenMode > 0)
            key.textureMatrixBits |= 1u << (2 * i);
        if (unit.projected != 0)
            key.textureMatrixBits |= 1u << (2 * i + 1);
    }

    key.fogMode = static_cast<int8_t>(fogMode < 0 ? 0 : fogMode);
    const int alphaFunc = state.alphaFunc;
    // With the QCOM extension SetBlendState programs the alpha test in the driver, so the function
    // is kept out of the key. The values 255, 0 and 8 also become 0, which lets those states share
    // one program.
    key.alphaFunc = GetDeviceCapabilities().hasAlphaTestQCOM || alphaFunc == 255 || alphaFunc == 0 || alphaFunc == 8
                        ? 0
                        : static_cast<uint8_t>(alphaFunc);
    if (state.topology == kPrimitivePoints)
        key.flags |= kFFPoints;
}

void FixedFunctionProgramGLES::Link(GLuint vertex, GLuint fragment)
{
    vertexShader = vertex;
    fragmentShader = fragment;
    program = glCreateProgram();
    const int maxAttributes = GetDeviceCapabilities().maxVertexAttribs;
    static const char* const kAttributeNames[] = {"_glesVertex",          "_glesColor",           "_glesNormal",
                                                  "_glesMultiTexCoord0", "_glesMultiTexCoord1", "_glesMultiTexCoord2",
                                                  "_glesMultiTexCoord3", "_glesMultiTexCoord4", "_glesMultiTexCoord5",
                                                  "_glesMultiTexCoord6", "_glesMultiTexCoord7"};
    // A name's index is its attribute location, which puts texture coordinate n at 3 + n. Bindings
    // take effect only at link time, so this must precede glLinkProgram. With 8 attributes,
    // locations 0 to 7 are bound and the last three names are skipped.
    for (GLuint location = 0; location < sizeof(kAttributeNames) / sizeof(kAttributeNames[0]); ++location)
        if (static_cast<int>(location) < maxAttributes)
            glBindAttribLocation(program, location, kAttributeNames[location]);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        LogGLSLErrors(program, kGlslProgram, nullptr);
        glDeleteProgram(program);
        program = 0;
        return;
    }

    // glUniform1i below writes to the current program, so this one has to be current first. Going
    // through the device state, when there is one, lets UseProgramGLES see the change.
    DeviceStateGLES20* state = GetCurrentDeviceStateGLES20();
    if (state != nullptr)
        UseProgramGLES(*state, program);
    else
        glUseProgram(program);
    // Samplers are bound to fixed units below rather than listed.
    EnumerateProgramUniformsGLES(program, params, nullptr, false);
    for (int stage = 0; stage < kFFMaxStages; ++stage)
    {
        const GLint location = glGetUniformLocation(program, ("u_sampler" + std::to_string(stage)).c_str());
        if (location != -1)
            glUniform1i(location, stage);
    }
    for (const ConstantBuffer& buffer : params.GetConstantBuffers())
        GetRealGfxDevice().SetConstantBufferInfo(buffer.nameId, buffer.size);
    uniformCache.Allocate(params, -1, -1);
}

void FixedFunctionProgramGLES::Destroy()
{
    if (program != 0)
        glDeleteProgram(program);
    // Clearing the name lets Destroy run again, for instance from the destructor, without deleting
    // anything twice.
    program = 0;
    uniformCache.Free();
    params = ProgramParamList();
}

void FixedFunctionProgramGLES::Apply(DeviceStateGLES20& state, const BuiltinParamValues& values)
{
    UseProgramGLES(state, program);
    params.MakeReady();
    ApplyUniformValuesGLES(uniformCache, params, &values, nullptr);
}

FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES20(const FixedFunctionState& key)
{
    return FindOrCreateFixedFunctionProgramGLES(key, kFixedFunctionGLSLVersion20);
}

void ClearFixedFunctionCachesGLES20()
{
    ClearFixedFunctionCachesGLES(kFixedFunctionGLSLVersion20);
}

FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES20()
{
    return GetFixedFunctionCacheSizesGLES(kFixedFunctionGLSLVersion20);
}

FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES30(const FixedFunctionState& key)
{
    return FindOrCreateFixedFunctionProgramGLES(key, kFixedFunctionGLSLVersion30);
}

void ClearFixedFunctionCachesGLES30()
{
    ClearFixedFunctionCachesGLES(kFixedFunctionGLSLVersion30);
}

FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES30()
{
    return GetFixedFunctionCacheSizesGLES(kFixedFunctionGLSLVersion30);
}
