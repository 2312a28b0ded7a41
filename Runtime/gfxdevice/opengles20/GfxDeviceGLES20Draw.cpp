// Draw preparation of the OpenGL ES 2.0 device: the program (GLSL or generated fixed
// function) made current and every value the state slots only stored sent to it.
#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/BuiltinObjectMatrices.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles/GlslUniformsGLES.h"
#include "Runtime/gfxdevice/opengles/UniformValueCache.h"
#include "Runtime/gfxdevice/opengles20/DrawPreparationGLES.h"
#include "Runtime/gfxdevice/opengles20/FixedFunctionProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"

namespace draw_preparation_gles20
{
// 1 / sqrt(ln 2) and, on the next line, 1 / ln 2. They rescale the fog density for a power of two:
// exp(-(d*z)^2) equals 2^-((1.2011224*d*z)^2), and exp(-d*z) equals 2^-(1.442695*d*z).
constexpr float kInverseSqrtLn2 = 1.2011224f;
constexpr float kInverseLn2 = 1.442695f;

// Sends one vector of 1 to 4 floats and ignores any other size. With a cache the value goes
// through it, so the cache knows what the program holds; a direct glUniform call beside a live
// cache would leave it out of date.
void SendVectorUniform(UniformValueCache* cache, int location, int columns, const float* values)
{
    if (cache == nullptr)
    {
        switch (columns)
        {
        case 1: glUniform1fv(location, 1, values); break;
        case 2: glUniform2fv(location, 1, values); break;
        case 3: glUniform3fv(location, 1, values); break;
        case 4: glUniform4fv(location, 1, values); break;
        default: break;
        }
        return;
    }
    switch (columns)
    {
    case 1: cache->SetUniform1(false, location, values); break;
    case 2: cache->SetUniform2(false, location, values); break;
    case 3: cache->SetUniform3(false, location, values); break;
    case 4: cache->SetUniform4(false, location, values); break;
    default: break;
    }
}

} // namespace draw_preparation_gles20

using namespace draw_preparation_gles20;

// Sends the property block collected for this draw to the GLSL program, then empties both lists.
// They are emptied even when there is no program to receive them, as in a fixed-function draw, so
// the values cannot leak into a later draw with another shader.
void ApplyPendingMaterialProperties(std::vector<PropertyBlockEntry>& entries, std::vector<float>& values,
                                    const GpuProgram* program, const ProgramParamList* params, GfxDevice& device,
                                    UniformValueCache* cache)
{
    if (program != nullptr && params != nullptr && cache != nullptr)
    {
        const UniformTargetGLES target{&device, cache};
        // Entries are taken in order, so when one name occurs twice the later value ends up in the
        // program.
        for (const PropertyBlockEntry& entry : entries)
        {
            const bool isMatrix = entry.textureDimension == 0 && entry.rows == 4 && entry.columns == 4;
            // Slots the entry will read: one for a texture id, 16 for a 4x4 matrix and 4 for
            // anything else. A vector at offset 8 thus needs values.size() to be at least 12, and
            // an entry reaching past the end is skipped.
            const size_t needed = entry.textureDimension != 0 ? 1 : isMatrix ? 16 : 4;
            if (entry.valueOffset < 0 || static_cast<size_t>(entry.valueOffset) + needed > values.size())
                continue;
            const float* value = &values[static_cast<size_t>(entry.valueOffset)];
            if (entry.textureDimension != 0)
            {
                for (const TextureParameter& texture : params->GetTextureParams())
                    if (texture.nameId == entry.nameId)
                    {
                        // The texture id travels in the float slot's bits.
                        TextureID id = 0;
                        std::memcpy(&id, value, sizeof(id));
                        SetTextureUniformGLES(target, kShaderFragment, texture.index, texture.samplerUnit,
                                              texture.dimension, id);
                        break;
                    }
                continue;
            }
            int bufferIndex = -1;
            const ValueParameter* param = params->FindParam(entry.nameId, bufferIndex);
            if (param == nullptr)
                continue;
            // Shapes must agree on both sides: a 4x4 entry goes to a 4x4 parameter and a vector
            // entry to a single-row one. A mismatch is passed over without a message. For a
            // vector, the parameter's column count is passed on, not the entry's.
            if (isMatrix && param->rowCount == 4 && param->columnCount == 4)
                SetMatrixUniformGLES(target, param->index, value);
            else if (!isMatrix && entry.rows <= 1 && param->rowCount == 1)
                SetVectorUniformGLES(target, param->valueType, param->index, value, param->columnCount);
        }
    }
    entries.clear();
    values.clear();
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    DeviceStateGLES20& s = m_State;
    BuiltinParamValues& builtins = m_BuiltinValues;
    // Targets come first, since binding them can clear the new target through the device, and the
    // state prepared after that must be the draw's own.
    BindTargetsBeforeDraw();
    // The returned pointer is dropped; the call is made for its effect on the state, before
    // worldViewMatrix is read for the object matrices.
    GetMatrix();

    if (s.lightingOn != 0)
    {
        const float* materials[4] = {s.materialEmission, s.materialAmbient, s.materialDiffuse, s.materialSpecular};
        // Relies on emission, ambient, diffuse and specular having consecutive built-in indices in
        // the order of the array above.
        for (int i = 0; i < 4; ++i)
            builtins.SetVector(kFFVectorMaterialEmission + i, materials[i][0], materials[i][1], materials[i][2],
                               materials[i][3]);
        builtins.SetVector(kFFVectorMaterialShininess, s.shininess, s.shininess, s.shininess, s.shininess);
    }
    if (m_Fog.mode > kFogDisabled)
    {
        const float range = m_Fog.end - m_Fog.start;
        // Linear fog is meant to be evaluated as distance * z + w. With start 10 and end 60
        // inverse is 0.02, so z is -0.02 and w is 1.2: distance 10 gives 1 and 60 gives 0. A range
        // within 0.0001 of zero yields 0 for both instead of a division by almost nothing.
        const float inverse = m_Fog.mode == kFogLinear && std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
        builtins.SetVector(kFFVectorFogColor, m_Fog.color[0], m_Fog.color[1], m_Fog.color[2], m_Fog.color[3]);
        builtins.SetVector(kFFVectorFogParams, m_Fog.density * kInverseSqrtLn2, m_Fog.density * kInverseLn2,
                           m_Fog.mode == kFogLinear ? -inverse : 0.0f,
                           m_Fog.mode == kFogLinear ? m_Fog.end * inverse : 0.0f);
    }
    builtins.SetVector(kFFVectorAlphaTestReference, s.alphaRef, s.alphaRef, s.alphaRef, s.alphaRef);

    // These defaults serve a GLSL program without a parameter list: the built-in indices then come
    // from the default table, and with a null cache SendVectorUniform calls GL directly.
    const BuiltinParamIndices* indices = &GetDefaultBuiltinParamIndices();
    static const ProgramParamList kNoParams;
    const ProgramParamList* params = &kNoParams;
    UniformValueCache* cache = nullptr;
    if (s.glslProgram != nullptr)
    {
        // SetShadersThreadable keeps only GLSL programs; the variant of the fog mode is bound
        // and its uniform cache serves the values set here.
        if (s.glslParams != nullptr)
        {
            GlslGpuProgramGLES& program = static_cast<GlslGpuProgramGLES&>(*s.glslProgram);
            // Has to run before the uniforms below, because glUniform writes to the current
            // program. The cache is looked up by variant, so the number returned here must be the
            // one used.
            const int variant = program.ApplyGpuProgram(*s.glslParams, s.glslParamValues.data(), m_Fog);
            indices = &s.glslParams->GetBuiltinIndices();
            params = s.glslParams;
            cache = &program.GetUniformCache(variant);
        }
    }
    else
    {
        builtins.SetVector(kFFVectorColor, s.color[0], s.color[1], s.color[2], s.color[3]);
        for (int unit = 0; unit < s.textureUnitCount && unit < kFFMaxStages; ++unit)
        {
            const float* env = s.textureUnits[unit].envColor;
            builtins.SetVector(kFFVectorTextureEnvColor0 + unit, env[0], env[1], env[2], env[3]);
        }
        FixedFunctionState key;
        BuildFixedFunctionStateGLES(s, m_Fog.mode, key);
        FixedFunctionProgramGLES& program = FixedFunctionProgramFor(key);
        program.Apply(s, builtins);
        indices = &program.params.GetBuiltinIndices();
        params = &program.params;
        cache = &program.uniformCache;
    }

    const ObjectMatrixInputs inputs{&s.worldMatrix, &s.worldViewMatrix, builtins.GetMatrix(kBuiltinMatrixProjection),
                                    s.normalizationMode, builtins.objectScale.w};
    for (int index : {kObjectMVP, kObjectModelView, kObjectModelViewTranspose, kObjectModelViewInverseTranspose,
                      kObjectToWorld, kWorldToObject})
        if (indices->objectMatrices[index].gpuIndex != -1)
            SetBuiltinMatrix(*params, indices->objectMatrices[index], ComputeObjectMatrix(index, inputs).m_Data, 4);
    if (indices->objectMatrices[kObjectNormalMatrix].gpuIndex != -1)
    {
        // Normals are directions and take no translation, so a 3x3 matrix is all the program
        // needs.
        Matrix3x3f normal;
        normal.FromMatrix4x4f(ComputeObjectMatrix(kObjectNormalMatrix, inputs));
        SetBuiltinMatrix(*params, indices->objectMatrices[kObjectNormalMatrix], normal.m_Data, 3);
    }
    if (const BuiltinVectorParamIndex& scale = indices->objectVector[0]; scale.gpuIndex != -1)
        SendVectorUniform(cache, scale.gpuIndex, scale.dimension, &builtins.objectScale.x);

    for (int stage = 0; stage < kFFMaxStages; ++stage)
    {
        const BuiltinMatrixParamIndex& entry = indices->objectMatrices[kObjectTexture0 + stage];
        if (entry.gpuIndex == -1)
            continue;
        Matrix4x4f matrix;
        // A stage past the device's texture units still gets a defined matrix: identity leaves its
        // coordinates unchanged.
        matrix.SetIdentity();
        if (stage < s.textureUnitCount)
        {
            const TextureUnitStateGLES& unit = s.textureUnits[stage];
            matrix = ComputeTextureUnitMatrix(unit.texGenMode, unit.identityMatrix != 0, unit.matrix, inputs);
        }
        SetBuiltinMatrix(*params, entry, matrix.m_Data, 4);
    }

    ApplyPendingMaterialProperties(m_PendingPropertyEntries, m_PendingPropertyValues, s.glslProgram, s.glslParams,
                                   *this, cache);
    AfterDrawPreparation();
}

void GfxDeviceGLES20::BindTargetsBeforeDraw()
{
    BindPendingRenderTargetsGLES20();
}

FixedFunctionProgramGLES& GfxDeviceGLES20::FixedFunctionProgramFor(const FixedFunctionState& key)
{
    return FindOrCreateFixedFunctionProgramGLES20(key);
}

void GfxDeviceGLES20::SetBuiltinMatrix(const ProgramParamList&, const BuiltinMatrixParamIndex& entry,
                                       const float* values, int rows)
{
    if (entry.gpuIndex == -1)
        return;
    // ES 2.0 requires the transpose argument to be GL_FALSE, so the matrices have to arrive in
    // column-major order.
    if (rows == 3)
        glUniformMatrix3fv(entry.gpuIndex, 1, GL_FALSE, values);
    else
        glUniformMatrix4fv(entry.gpuIndex, 1, GL_FALSE, values);
}
