// Matrices, fixed-function state, fog and immediate mode on Metal: what the state slots store,
// the fixed-function key built from it for generated programs, the fog buffer the engine's
// programs read, and the immediate-mode vertices drawn through the dynamic buffer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/strings/HalfFloat.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/opengles20/DrawPreparationGLES.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"

namespace
{
// These factors let a program evaluate the fog with exp2: exp2(-d * z / ln 2) equals exp(-d * z),
// and squaring d * z / sqrt(ln 2) before exp2 gives exp(-(d * z)^2). EnableFog multiplies the
// density by them once, so it need not be done per vertex.
constexpr float kInverseSqrtLn2 = 1.2011224f;
constexpr float kInverseLn2 = 1.442695f;
constexpr int kMaxLightsMetal = 8;
// The number is a multiple of 4 but not of 3: quads can be flushed at exactly 2044 vertices, while
// triangles go on to 2046, the next multiple of 3.
constexpr size_t kImmediateFlushVertices = 2044;

// Computes a times b. Both inputs are copied before out is written, so out may be the same array
// as either of them.
void Multiply(const float a[16], const float b[16], float out[16])
{
    Matrix4x4f left;
    left.SetFromFloats(a);
    Matrix4x4f right;
    right.SetFromFloats(b);
    left.MultiplyAssign(right);
    std::memcpy(out, left.m_Data, sizeof(float) * 16);
}

void SetIdentity(float matrix[16])
{
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, and these are the ones divisible
    // by 5.
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}
} // namespace

// ---- matrices ------------------------------------------------------------------------------

void GfxDeviceMetal::UpdateWorldViewMetal()
{
    // Mask 3 covers the world bit and the view bit. The projection bit, 4, is left set because
    // this product doesn't involve the projection.
    Multiply(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), m_World, m_WorldView);
    m_MatrixDirty &= ~3u;
}

// Just marks the world-view matrix as stale. The multiplication waits for GetMatrix or
// BeforeDrawCall, so several world changes between two draws cost one product.
void GfxDeviceMetal::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    m_MatrixDirty |= 1;
}

// Resets the world matrix to identity, so a caller has to set its world matrix after the view, not
// before. The view-projection product uses the projection stored at this moment, which means a new
// projection should be set first.
void GfxDeviceMetal::SetViewMatrix(const float matrix[16])
{
    m_MatrixDirty |= 3;
    std::memcpy(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), matrix, sizeof(float) * 16);
    // The view-projection matrix (built-in matrix 2).
    Multiply(m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection), matrix, m_BuiltinValues.GetMatrix(2));
    SetIdentity(m_World);
}

// Keeps two versions: m_Projection as the caller gave it, and the built-in slot adjusted in place
// to the device's conventions. The adjusted one goes into the view-projection product and the
// object matrices.
void GfxDeviceMetal::SetProjectionMatrix(const float matrix[16])
{
    std::memcpy(m_Projection, matrix, sizeof(m_Projection));
    float* device = m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection);
    std::memcpy(device, matrix, sizeof(float) * 16);
    CalculateDeviceProjectionMatrix(device, UsesOpenGLTextureCoords(), GetInvertProjectionMatrix());
    m_MatrixDirty |= 4;
}

// Brings the world-view matrix up to date when the world or view has changed, then returns a
// pointer to the member itself. The contents change with later matrix calls, so a caller that
// needs the value for longer must copy it.
const float* GfxDeviceMetal::GetMatrix()
{
    if ((m_MatrixDirty & 3) != 0)
        UpdateWorldViewMetal();
    return m_WorldView;
}

// ---- fixed-function state ------------------------------------------------------------------

void GfxDeviceMetal::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    // These values take effect when the next fixed-function key is built; no program is chosen
    // here.
    m_LightingOn = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceMetal::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess)
{
    std::memcpy(m_MaterialAmbient, ambient, sizeof(m_MaterialAmbient));
    std::memcpy(m_MaterialDiffuse, diffuse, sizeof(m_MaterialDiffuse));
    std::memcpy(m_MaterialSpecular, specular, sizeof(m_MaterialSpecular));
    std::memcpy(m_MaterialEmissive, emissive, sizeof(m_MaterialEmissive));
    // Alpha is forced to 1 for these three colours, while the diffuse colour keeps the alpha it
    // was given.
    m_MaterialAmbient[3] = m_MaterialSpecular[3] = m_MaterialEmissive[3] = 1.0f;
    // The range 0 to 1 maps to exponents 0 to 128: 0.5 gives 64, 3 is capped to 128 and -1 gives
    // 0. For a NaN std::min returns its first argument, so the NaN reaches the test below, where
    // the negated comparison catches it.
    const float clamped = std::min(shininess, 1.0f);
    // A shininess that is not a number counts as 0, as a negative one does: as an exponent it
    // would turn every lit pixel into NaN.
    m_MaterialShininess = !(clamped >= 0.0f) ? 0.0f : clamped * 128.0f;
}

void GfxDeviceMetal::SetColor(const float color[4])
{
    m_BuiltinValues.SetVector(kFFVectorColor, color[0], color[1], color[2], color[3]);
}

void GfxDeviceMetal::SetAmbient(const float color[4])
{
    // The slot is looked up by name, and if the name is not a built-in vector the colour is
    // dropped without a message.
    int index = 0;
    if (IsVectorBuiltinParam("glstate_lightmodel_ambient", index))
        m_BuiltinValues.SetVector(index, color[0], color[1], color[2], color[3]);
}

// Sets the number of lights in use and neutralises the rest. With startLight 3 and eight lights,
// the count becomes 3 and lights 3 to 7 turn black; a negative start gives 0. SetLight doesn't
// change the count, so this call decides how many lights the key contains.
void GfxDeviceMetal::DisableLights(int startLight)
{
    const int maxLights = std::min(GetDeviceCapabilities().maxLights, kMaxLightsMetal);
    m_LightCount = std::clamp(startLight, 0, maxLights);
    for (int light = m_LightCount; light < maxLights; ++light)
    {
        m_BuiltinValues.SetVector(kBuiltinLightColor0 + light, 0.0f, 0.0f, 0.0f, 0.0f);
        // A disabled light gets a direction of length 1 instead of zeros, so a program that still
        // normalises it doesn't divide by zero.
        m_BuiltinValues.SetVector(kBuiltinLightPosition0 + light, 0.0f, 0.0f, 1.0f, 0.0f);
    }
}

void GfxDeviceMetal::SetLight(int index, const GfxVertexLight& light)
{
    // Bounds the index by the device's limit and by the fixed maximum, because m_LightTypes is
    // indexed with it next.
    if (index < 0 || index >= std::min(GetDeviceCapabilities().maxLights, kMaxLightsMetal))
        return;
    m_LightTypes[index] = light.type;
    SetupVertexLightParams(m_BuiltinValues, index, light);
}

void GfxDeviceMetal::EnableFog(const GfxFogParams& fog)
{
    m_Fog = fog;
    m_BuiltinValues.SetVector(kFFVectorFogColor, fog.color[0], fog.color[1], fog.color[2], fog.color[3]);
    const float range = fog.end - fog.start;
    // Linear fog with a range of nearly nothing gets 0 instead of a division by a tiny number.
    // With start 10 and end 110 the inverse is 0.01, so the last two parameters are -0.01 and 1.1:
    // distance 10 gives 1.1 - 0.1 = 1, and distance 110 gives 0.
    const float inverse = fog.mode == kFogLinear && std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
    const float params[4] = {fog.density * kInverseSqrtLn2, fog.density * kInverseLn2,
                             fog.mode == kFogLinear ? -inverse : 0.0f, fog.mode == kFogLinear ? fog.end * inverse : 0.0f};
    m_BuiltinValues.SetVector(kFFVectorFogParams, params[0], params[1], params[2], params[3]);
    const float values[8] = {params[0], params[1], params[2], params[3],
                             fog.color[0], fog.color[1], fog.color[2], fog.color[3]};
    // Unchanged values keep the current entry, so repeated calls use no buffer space. Without a
    // buffer the values are not remembered either, so the first call after one exists still writes
    // them.
    if (std::memcmp(values, m_LastFogValues, sizeof(values)) == 0 || m_FogBuffer == nullptr)
        return;
    std::memcpy(m_LastFogValues, values, sizeof(values));
    // Changed fog goes into a new entry, because draws already encoded may still read the old one.
    // After the last entry the position wraps to 0. kFogBufferBytes has to be a multiple of 32, or
    // the last entry would reach past the end of the buffer.
    m_FogEntry += 32;
    if (m_FogEntry >= static_cast<uint32_t>(kFogBufferBytes))
        m_FogEntry = 0;
    uint8_t* entry = static_cast<uint8_t*>(m_FogBuffer->contents()) + m_FogEntry;
    std::memcpy(entry, params, sizeof(params));
    for (int i = 0; i < 4; ++i)
    {
        // The colour is stored as four halves from byte 16, after the four float parameters. That
        // takes 8 bytes, and PrepareDrawMetal binds the fragment stage to the same offset.
        const uint16_t half = FloatToHalf(fog.color[i]);
        std::memcpy(entry + 16 + i * 2, &half, 2);
    }
}

// The fog buffer and the remembered values stay as they are, so enabling the same fog again finds
// its entry still current and writes nothing.
void GfxDeviceMetal::DisableFog()
{
    m_Fog.mode = kFogDisabled;
    m_Fog.density = 0.0f;
}

// The descriptions are kept by pointer, not copied, so the array must outlive the returned object.
// The caller frees that object through DeleteTextureCombiners.
TextureCombiners* GfxDeviceMetal::CreateTextureCombiners(int count, const TextureCombinerDesc* descs,
                                                         const ShaderLab::PropertySheet* sheet, uint32_t)
{
    TextureCombinersMetal* combiners = new TextureCombinersMetal();
    combiners->count = count;
    combiners->descriptions = descs;
    if (sheet != nullptr)
    {
        combiners->texGenModes = 0;
        for (int unit = 0; unit < count && unit < kFixedFunctionUnits; ++unit)
        {
            const TexEnvInfo info = ShaderLab::PropertySheet::GetTexEnvInfo(sheet, descs[unit].textureNameId);
            // Each unit takes four bits, with 15 meaning that no mode is given. Unit 2 with mode
            // 3, for example, adds 3 << 8 = 0x300. SetTextureCombiners unpacks the same layout.
            const uint32_t mode = info.texGen < 0 ? 15u : static_cast<uint32_t>(info.texGen) & 15u;
            combiners->texGenModes |= mode << (4 * unit);
        }
    }
    return combiners;
}

void GfxDeviceMetal::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    // The cast to the concrete type makes delete run on the type that was allocated. The caller's
    // pointer is then nulled through the reference, so it can't be used again by mistake.
    delete static_cast<TextureCombinersMetal*>(combiners);
    combiners = nullptr;
}

// Resolves texture bindings and constant colours from the property sheet into local arrays, then
// hands them to SetTextureCombinersThreadable, which needs no sheet.
void GfxDeviceMetal::SetTextureCombiners(TextureCombiners* handle, const ShaderLab::PropertySheet* sheet)
{
    if (handle == nullptr)
        return;
    const TextureCombinersMetal& combiners = *static_cast<TextureCombinersMetal*>(handle);
    const int units = std::max(std::min(combiners.count, kFixedFunctionUnits), 0);
    TexEnvBinding bindings[kFixedFunctionUnits];
    float colors[kFixedFunctionUnits][4] = {};
    for (int i = 0; i < units; ++i)
    {
        const TextureCombinerDesc& desc = combiners.descriptions[i];
        if (const TexEnv* env = ShaderLab::PropertySheet::FindTexEnvAnyDimension(sheet, desc.textureNameId))
            env->PrepareBinding(desc.textureNameId, -1, sheet, bindings[i]);
        const uint32_t texGen = (combiners.texGenModes >> (4 * i)) & 15u;
        // A mode stored at creation replaces the one in the binding's flags, and the other flag
        // bits are kept. The value 15 leaves the binding's own mode in place.
        if (texGen != 15u)
            bindings[i].flags = static_cast<uint16_t>((bindings[i].flags & ~kTexEnvTexGenMask) |
                                                      ((texGen << kTexEnvTexGenShift) & kTexEnvTexGenMask));
        // A name for the whole colour takes precedence. Otherwise the four components are resolved
        // one by one, each from its named float or, with nameId -1, from the literal in the
        // description.
        if (desc.constantColorNameId != -1)
            std::memcpy(colors[i], ShaderLab::PropertySheet::FindVectorSource(sheet, desc.constantColorNameId).value,
                        sizeof(float) * 4);
        else
            for (int c = 0; c < 4; ++c)
                colors[i][c] = desc.constantColor[c].nameId != -1
                                   ? *ShaderLab::PropertySheet::FindFloatSource(sheet, desc.constantColor[c].nameId).value
                                   : desc.constantColor[c].value;
    }
    SetTextureCombinersThreadable(handle, bindings, colors);
}

void GfxDeviceMetal::SetTextureCombinersThreadable(TextureCombiners* combiners, const TexEnvBinding* unitData,
                                                   const float (*textureColors)[4])
{
    if (combiners == nullptr)
        return;
    // Three limits apply: the combiners' own count, the device's units and the size of the state
    // array. A negative count ends up as 0.
    const int units = std::max(std::min({combiners->count, GetDeviceCapabilities().maxTexUnits, kFixedFunctionUnits}), 0);
    m_TextureUnitCount = units;
    for (int unit = 0; unit < units; ++unit)
    {
        const TexEnvBinding& binding = unitData[unit];
        ApplyTexEnvToDevice(unit, unit, binding);
        TextureUnitMetal& state = m_TextureUnits[unit];
        std::memcpy(state.envColor, textureColors[unit], sizeof(state.envColor));
        state.colorCombiner = static_cast<int32_t>(combiners->descriptions[unit].colorCombiner);
        state.alphaCombiner = static_cast<int32_t>(combiners->descriptions[unit].alphaCombiner);
        state.dimension = static_cast<uint8_t>(binding.GetDimension());
    }
    // Units that dropped out of use lose their bits; otherwise IsPositionRequiredForTexGen and
    // IsNormalRequiredForTexGen would go on asking for data on behalf of a unit that no longer
    // draws.
    for (int unit = units; unit < kFixedFunctionUnits; ++unit)
    {
        m_TexGenPositionMask &= ~(1u << unit);
        m_TexGenNormalMask &= ~(1u << unit);
    }
}

void GfxDeviceMetal::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kFixedFunctionUnits)
        return;
    TextureUnitMetal& state = m_TextureUnits[unit];
    state.texGenMode = static_cast<uint8_t>(texGen);
    // Object-linear and eye-linear generation ask for the vertex position, the sphere-map and the
    // two cube modes for the normal. Any other mode needs neither.
    state.needsPosition = texGen == kFFTexGenObjectLinear || texGen == kFFTexGenEyeLinear;
    state.needsNormal = texGen == kFFTexGenSphereMap || texGen == kFFTexGenCubeReflect || texGen == kFFTexGenCubeNormal;
    // A null matrix is stored as identity, but identityMatrix below follows the flag alone, so the
    // fixed-function key still requests a texture matrix in that case.
    if (identity || matrix == nullptr)
        SetIdentity(state.matrix);
    else
        std::memcpy(state.matrix, matrix, sizeof(state.matrix));
    state.identityMatrix = identity ? 1 : 0;
    // Elements 3, 7, 11 and 15 form the bottom row of the column-major matrix. Anything but 0, 0,
    // 0, 1 there makes the last coordinate vary, so a 2D lookup has to divide by it.
    state.projected = dimension == 2 && !identity &&
                      (state.matrix[3] != 0.0f || state.matrix[7] != 0.0f || state.matrix[11] != 0.0f ||
                       state.matrix[15] != 1.0f);
    const uint32_t bit = 1u << unit;
    // The masks repeat the per-unit flags as one bit per unit, so the queries over all units are a
    // single test against 0.
    m_TexGenPositionMask = state.needsPosition ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = state.needsNormal ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

bool GfxDeviceMetal::IsPositionRequiredForTexGenUnit(int unit) const
{
    // The count test comes before the array access and hides leftovers in units no longer used. A
    // vertex program bound by the engine makes the answer false, since it generates its own
    // coordinates.
    return unit >= 0 && unit < m_TextureUnitCount && unit < kFixedFunctionUnits &&
           m_BoundProgram[kShaderVertex] == nullptr && m_TextureUnits[unit].needsPosition != 0;
}

bool GfxDeviceMetal::IsNormalRequiredForTexGenUnit(int unit) const
{
    return unit >= 0 && unit < m_TextureUnitCount && unit < kFixedFunctionUnits &&
           m_BoundProgram[kShaderVertex] == nullptr && m_TextureUnits[unit].needsNormal != 0;
}

bool GfxDeviceMetal::IsPositionRequiredForTexGen() const
{
    return m_TexGenPositionMask != 0 && m_BoundProgram[kShaderVertex] == nullptr;
}

bool GfxDeviceMetal::IsNormalRequiredForTexGen() const
{
    return m_TexGenNormalMask != 0 && m_BoundProgram[kShaderVertex] == nullptr;
}

void GfxDeviceMetal::BuildFixedFunctionKeyMetal(FixedFunctionState& key, const ChannelBindings& channels) const
{
    // Everything not set below must be 0. Otherwise leftovers such as light types with lighting
    // off would make equal states miss the program caches.
    std::memset(&key, 0, sizeof(key));
    if (m_LightingOn)
    {
        key.flags |= kFFLightingOn;
        key.lightCount = static_cast<uint8_t>(m_LightCount);
        bool allDirectional = true;
        for (int i = 0; i < m_LightCount && i < kMaxLightsMetal; ++i)
        {
            // Four bits per light fill the 32-bit field at eight lights; type 1 for light 2 sets
            // 0x100. With no lights at all, allDirectional stays true.
            key.lightTypes |= (static_cast<uint32_t>(m_LightTypes[i]) & 0xFu) << (4 * i);
            allDirectional = allDirectional && m_LightTypes[i] == kLightDirectional;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (m_SeparateSpecular)
            key.flags |= kFFSpecular;
        if (m_ColorMaterial == 1)
            key.flags |= kFFColorMaterialEmission;
        else if (m_ColorMaterial == 2)
            key.flags |= kFFColorMaterialAmbientDiffuse;
        else if (m_ColorMaterial != 0)
            LogError("Unsupported color material mode");
    }
    const int stages = std::clamp(m_TextureUnitCount, 0, kFFMaxStages);
    key.stageCount = static_cast<uint8_t>(stages);
    for (int i = 0; i < stages; ++i)
    {
        const TextureUnitMetal& unit = m_TextureUnits[i];
        if (unit.dimension == 4)
            key.cubeStages |= static_cast<uint8_t>(1u << i);
        key.colorCombiners[i] = static_cast<uint32_t>(unit.colorCombiner);
        key.alphaCombiners[i] = static_cast<uint32_t>(unit.alphaCombiner);
        key.texGenModes[i] = unit.texGenMode;
        // Each stage has two bits: the even one says that a matrix is applied, the odd one that
        // the result is projected. Stage 1 with both gives bits 2 and 3, or 0xC. Generated
        // coordinates need the matrix even when the unit's own is identity.
        if (unit.texGenMode != 0 || unit.identityMatrix == 0)
            key.textureMatrixBits |= 1u << (2 * i);
        if (unit.projected != 0)
            key.textureMatrixBits |= 1u << (2 * i + 1);
    }
    key.fogMode = static_cast<int8_t>(m_Fog.mode < 0 ? 0 : m_Fog.mode);
    const int alphaTest = m_CurrentBlend != nullptr ? m_CurrentBlend->sourceState.alphaTest : 0;
    // Disabled, -1 and "always pass" all become 0, so these three cases share one program without
    // an alpha test.
    key.alphaFunc = alphaTest == kFuncDisabled || alphaTest == -1 || alphaTest == kFuncAlways
                        ? 0
                        : static_cast<uint8_t>(alphaTest);
    // Depends on PrepareDrawMetal having set m_VertexColorPresent for the same channels before
    // this call.
    if (!m_VertexColorPresent)
        key.flags |= kFFNoVertexColor;
    // What counts is that some enabled target takes its data from the normal channel; which target
    // it is makes no difference.
    for (int target = 1; target <= 12; ++target)
        if ((channels.targetMask & (1u << target)) != 0 && channels.sourceForTarget[target] == kShaderChannelNormal)
            key.flags |= kFFHasNormals;
}

// ---- immediate mode ------------------------------------------------------------------------

void GfxDeviceMetal::ImmediateBegin(PrimitiveTopology topology)
{
    m_ImmediateTopology = topology;
    // Swapping with an empty vector also gives the memory back, whereas clear would keep the
    // capacity of the largest batch so far.
    std::vector<ImmediateVertexMetal>().swap(m_Immediate);
}

void GfxDeviceMetal::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_Immediate.size();
    if (count >= kImmediateFlushVertices)
    {
        // Whole primitives go before the batch outgrows the ring's draw.
        const bool flush = m_ImmediateTopology == kPrimitiveTriangles ? count % 3 == 0 : count % 4 == 0;
        // Flushing waits for a whole number of primitives, so none is split between two draws.
        // Every topology other than triangles is tested in fours.
        if (flush)
        {
            const PrimitiveTopology topology = m_ImmediateTopology;
            ImmediateEnd();
            ImmediateBegin(topology);
        }
    }
    // Normal, colour and texture coordinates are whatever was set last, so they must be set before
    // the vertex they belong to and carry on to the following ones until changed.
    m_CurrentVertex.position[0] = x;
    m_CurrentVertex.position[1] = y;
    m_CurrentVertex.position[2] = z;
    // Capacity doubles from 1, so adding many vertices costs few reallocations; the max is needed
    // because doubling 0 would stay at 0.
    if (m_Immediate.size() == m_Immediate.capacity())
        m_Immediate.reserve(std::max<size_t>(1, m_Immediate.capacity() * 2));
    m_Immediate.push_back(m_CurrentVertex);
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z)
{
    m_CurrentVertex.normal[0] = x;
    m_CurrentVertex.normal[1] = y;
    m_CurrentVertex.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a)
{
    // The float colour is packed into 32 bits here, once per colour change and not once per
    // vertex.
    m_CurrentVertex.color = ToColorRGBA32(ColorRGBAf{r, g, b, a}).GetPacked();
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z)
{
    for (float* coord : m_CurrentVertex.texCoords)
    {
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // An invalid unit is logged and ignored, leaving the current vertex unchanged, because the
    // index would otherwise run past texCoords.
    if (unit < 0 || unit > 3)
    {
        LogError(FormatString("Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3));
        return;
    }
    m_CurrentVertex.texCoords[unit][0] = x;
    m_CurrentVertex.texCoords[unit][1] = y;
    m_CurrentVertex.texCoords[unit][2] = z;
}

void GfxDeviceMetal::ImmediateEnd()
{
    // An empty batch produces no draw, so calling this twice in a row is harmless.
    if (m_Immediate.empty())
        return;
    int texCoordCount = 0;
    // With a vertex program bound by the engine, the channels saved by SetShadersThreadable are
    // used and the texture coordinate count stays 0. Otherwise the channels are rebuilt with the
    // position alone.
    if (!IsShaderActive(kShaderVertex))
    {
        // Generated programs read positions and the texture coordinates of the units in use.
        texCoordCount = m_TextureUnitCount;
        m_ImmediateChannels = ChannelBindings();
        m_ImmediateChannels.Bind(kShaderChannelVertex, 1);
    }
    // Called for its effect on m_DynamicVBO, which the next line uses directly, so it has to stay
    // in front of the draw.
    GetDynamicVBO();
    m_DynamicVBO->DrawCustomMetal(m_ImmediateTopology, texCoordCount, m_ImmediateChannels,
                                  static_cast<uint32_t>(m_Immediate.size()), m_Immediate.data());
    // Emptying the batch after the draw stops a later ImmediateEnd from drawing the same vertices
    // again.
    m_Immediate.clear();
}
