// Draw preparation of the Metal device: the programs the engine binds (or fixed-function
// programs generated and cached per key), the pipeline state, the per-draw constants in the
// ring (built-in matrices, material values, pending properties) and the fog buffer's binding.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/strings/HalfFloat.h"
#include "Runtime/gfxdevice/BuiltinObjectMatrices.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/metal/FixedFunctionShaderMetal.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/GpuProgramMetal.h"
#include "Runtime/gfxdevice/opengles20/DrawPreparationGLES.h"

namespace
{
// Process-wide caches of generated programs: the vertex cache ordered by the vertex-relevant
// fields of the key, the fragment cache by the fragment-relevant ones.
std::map<FixedFunctionState, GpuProgramMetal*, FixedFunctionVertexKeyLess>& VertexProgramCache()
{
    // A function-local static is constructed at the first call, so the cache doesn't depend on the
    // start-up order of other globals. The map owns the programs through raw pointers, and a null
    // pointer is a valid entry: it records a key whose program could not be made.
    static std::map<FixedFunctionState, GpuProgramMetal*, FixedFunctionVertexKeyLess> cache;
    return cache;
}

std::map<FixedFunctionState, GpuProgramMetal*, FixedFunctionFragmentKeyLess>& FragmentProgramCache()
{
    // Two keys that differ just in vertex fields compare equal here and share one fragment
    // program, while the vertex cache holds an entry for each of them.
    static std::map<FixedFunctionState, GpuProgramMetal*, FixedFunctionFragmentKeyLess> cache;
    return cache;
}


// The result 0 stands for "no attachment" in the pipeline key, so a missing texture and an unused
// slot give the same key.
uint64_t FormatOf(const MTLTexture* texture)
{
    return texture != nullptr ? static_cast<uint64_t>(texture->vaderFormat()) : 0;
}

// Surfaces with this flag enter the pipeline key as if they were not attached, even when they have
// a texture pointer.
bool HasNoStorage(const RenderSurfaceMetal* surface)
{
    return (surface->flags & kMetalSurfaceNoStorage) != 0;
}

// The vector a pending entry carries, converted by the parameter's type; nothing when it would
// reach past the stage's constants (offsets come with the shader's data).
void WritePropertyValue(uint8_t* data, int areaSize, const ValueParameter& param, const float* values, bool matrix)
{
    // A matrix carries 16 values. A vector carries as many as the parameter has columns, capped at
    // the four floats the caller's array holds.
    const int count = matrix ? 16 : std::min<int>(param.columnCount, 4);
    int type = param.valueType;
    // Matrices are stored as floats or, for any other declared type, as halves. Vectors keep
    // float, half and short, and every remaining type is written as int.
    if (matrix && type != kShaderParamFloat)
        type = kShaderParamHalf;
    else if (!matrix && type != kShaderParamFloat && type != kShaderParamHalf && type != kShaderParamShort)
        type = kShaderParamInt;
    // The end of the write is checked against the area, not just its start: a value of 16 bytes at
    // offset 240 of a 256-byte area passes, at 244 it is dropped. A negative index must be
    // filtered by the caller, as ApplyPendingPropertiesMetal does.
    if (param.index + MetalConstantBytes(type, count) <= areaSize)
        WriteMetalConstant(data + param.index, type, values, count);
}

// The first constant buffer alone sizes the stage's area, matching what is reserved in the ring. A
// list without buffers gives 0, which makes the bounds checks of the writers reject their writes.
int ConstantAreaSize(const ProgramParamList& params)
{
    return params.GetConstantBuffers().empty() ? 0 : params.GetConstantBuffers()[0].size;
}
} // namespace

// Gives null while there is no Metal device, so callers have to test the pointer before writing
// through it.
uint8_t* MetalStageConstants(int stage)
{
    GfxDeviceMetal* device = GetRealGfxDeviceMetal();
    return device != nullptr ? device->GetConstantRing().StageData(stage) : nullptr;
}

// The vertex count is the return value and the fragment count goes out through the reference.
// Failed keys are counted too, since they stay in the caches as null entries.
size_t GetFixedFunctionProgramCacheSizesMetal(size_t& fragmentPrograms)
{
    fragmentPrograms = FragmentProgramCache().size();
    return VertexProgramCache().size();
}

// Deletes the programs first and then empties the maps; null entries of failed keys pass through
// delete without effect. The active slots of a device are not touched, so a device that last drew
// with a generated program needs SetShadersThreadable before its next draw.
void ClearFixedFunctionProgramsMetal()
{
    for (auto& entry : VertexProgramCache())
        delete entry.second;
    VertexProgramCache().clear();
    for (auto& entry : FragmentProgramCache())
        delete entry.second;
    FragmentProgramCache().clear();
}

bool GfxDeviceMetal::IsShaderActive(int shaderType) const
{
    // Tests the program the engine bound, not the active one. A generated program sits in
    // m_ActiveProgram alone, so fixed-function drawing still reports the stage as inactive, which
    // ImmediateEnd relies on. Stage numbers out of range give false.
    return shaderType >= 0 && shaderType < kShaderTypeCount && m_BoundProgram[shaderType] != nullptr;
}

void GfxDeviceMetal::SetShadersMainThread(GpuProgramStageEntry* const*, const ShaderLab::PropertySheet*)
{
    // GraphicsHelper::SetShaders binds through SetShadersThreadable on this device.
    LogError("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

// Fills the empty slot with the pointer from slot 0 and makes no copy, so the modes share one list
// and a change through one shows in the others. Mode 0 is excluded because it is the source, and a
// slot already filled is left as it is.
void GfxDeviceMetal::CreateShaderParameters(GpuProgramStageEntry* entry, int fogMode)
{
    // Metal programs take one parameter list for every fog mode: the fog comes in its own buffer.
    if (entry != nullptr && fogMode > 0 && fogMode < kFogModeCount && entry->params[fogMode] == nullptr)
        entry->params[fogMode] = entry->params[0];
}

void GfxDeviceMetal::DestroySubProgram(GpuProgramStageEntry* entry)
{
    if (entry == nullptr)
        return;
    // The stages let go of a program bound last, so no later draw reads it or its lists.
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        // Without the null test, an entry that has no program would match each stage with nothing
        // bound, and the lines below would then wipe a generated program from the active slots.
        if (entry->program == nullptr || m_BoundProgram[stage] != entry->program)
            continue;
        // Bound and active slots are emptied together. With an active slot null, the next
        // PrepareDrawMetal falls back to generated programs instead of using the destroyed one.
        m_BoundProgram[stage] = nullptr;
        m_ActiveProgram[stage] = nullptr;
        m_ActiveParams[stage] = nullptr;
    }
    DestroyGpuProgram(entry->program);
    // The pointer is cleared before the entry goes, so nothing that runs during the delete can
    // reach the destroyed program.
    entry->program = nullptr;
    delete entry;
}

// Works in two passes over the stages: the first records programs and reserves constant space, the
// second lets each program write its constants. The writes have to wait for EndReserve, because
// the sizes of all stages must be known to the ring first.
void GfxDeviceMetal::SetShadersThreadable(const ChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                                          const ProgramParamList* const params[kShaderTypeCount],
                                          const uint8_t* const buffers[kShaderTypeCount])
{
    // The channels are kept by value for ImmediateEnd, which needs them after this call has
    // returned. A null pointer resets them to an empty set.
    m_ImmediateChannels = channels != nullptr ? *channels : ChannelBindings();
    EnsureRenderPassMetal();
    m_ConstantRing.BeginBlock();
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
    {
        GpuProgram* program = programs[stage];
        // Only Metal programs run here (kinds 1 and 2); anything else counts as none bound.
        GpuProgramMetal* metal =
            program != nullptr && (program->GetKind() == kShaderVertex || program->GetKind() == kShaderFragment)
                ? static_cast<GpuProgramMetal*>(program)
                : nullptr;
        // Both slots start out equal. PrepareDrawMetal may later put a generated program into the
        // active slot, while the bound slot keeps what the engine asked for, and that difference
        // tells the two kinds of drawing apart.
        m_ActiveProgram[stage] = metal;
        m_BoundProgram[stage] = metal;
        // The list is stored even when the program was rejected, so a non-null list doesn't prove
        // that the stage has a program. Readers have to test m_ActiveProgram as well.
        m_ActiveParams[stage] = params[stage];
        if (metal != nullptr && params[stage] != nullptr && !params[stage]->GetConstantBuffers().empty())
            m_ConstantRing.Reserve(stage, params[stage]->GetConstantBuffers()[0].size);
    }
    m_ConstantRing.EndReserve();
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
        if (m_ActiveProgram[stage] != nullptr && m_ActiveParams[stage] != nullptr)
            m_ActiveProgram[stage]->ApplyGpuProgram(*m_ActiveParams[stage], buffers[stage]);
}

// Makes everything ready for one draw call and returns false when the draw must be skipped. The
// order matters: programs first, then the pipeline key built from them, then the constants, and
// last the encoder state, which needs an open render pass.
bool GfxDeviceMetal::PrepareDrawMetal(const VertexDescriptorEntry* vd, const ChannelBindings& channels)
{
    if (vd == nullptr)
        return false;
    // The vertex colour counts as present when target 2 is enabled and is fed by the colour
    // channel; target 2 fed by another channel counts as absent. This has to be set before
    // BuildFixedFunctionKeyMetal, which reads it.
    const int colorTarget = 2;
    m_VertexColorPresent = (channels.targetMask & (1u << colorTarget)) != 0 &&
                           channels.sourceForTarget[colorTarget] == kShaderChannelColor;
    // One empty stage is enough to replace both with generated programs. The active slots stay
    // filled afterwards, so following draws skip this block until SetShadersThreadable or
    // DestroySubProgram empties a slot.
    if (m_ActiveProgram[kShaderVertex] == nullptr || m_ActiveProgram[kShaderFragment] == nullptr)
    {
        FixedFunctionState key;
        BuildFixedFunctionKeyMetal(key, channels);
        // The caches are searched separately because one key can hit in one and miss in the other.
        // For instance, a change in a fragment field alone finds the old vertex program and builds
        // just a new fragment program.
        auto& vertexCache = VertexProgramCache();
        auto& fragmentCache = FragmentProgramCache();
        auto vertex = vertexCache.find(key);
        auto fragment = fragmentCache.find(key);
        if (vertex == vertexCache.end() && fragment == fragmentCache.end())
        {
            // When both programs are missing, one source is compiled into one library and both
            // entry points are taken from it, which saves a second compile. The library is let go
            // after both programs have been made from it.
            MTLLibrary* library = CreateMetalLibrary(BuildFixedFunctionSourceMetal(key));
            vertex = vertexCache
                         .emplace(key, CreateGpuProgramMetalFromLibrary(kShaderVertex, library,
                                                                        kFixedFunctionVertexEntryMetal))
                         .first;
            fragment = fragmentCache
                           .emplace(key, CreateGpuProgramMetalFromLibrary(kShaderFragment, library,
                                                                          kFixedFunctionFragmentEntryMetal))
                           .first;
            MTLClear(library);
        }
        else if (vertex == vertexCache.end())
            vertex = vertexCache
                         .emplace(key, CreateGpuProgramMetalFromSource(kShaderVertex, BuildVertexProgramSourceMetal(key),
                                                                       kFixedFunctionVertexEntryMetal))
                         .first;
        else if (fragment == fragmentCache.end())
            fragment = fragmentCache
                           .emplace(key, CreateGpuProgramMetalFromSource(kShaderFragment,
                                                                         BuildFragmentShaderSourceMetal(key),
                                                                         kFixedFunctionFragmentEntryMetal))
                           .first;
        // A key whose programs failed stays failed; its draws are dropped.
        if (vertex->second == nullptr || fragment->second == nullptr)
            return false;
        // Only the active slots change. m_BoundProgram stays as the engine left it, so the fog
        // choice below and IsShaderActive still see fixed-function drawing.
        m_ActiveProgram[kShaderVertex] = vertex->second;
        m_ActiveProgram[kShaderFragment] = fragment->second;
        m_ActiveParams[kShaderVertex] = &GetFixedFunctionVertexParamsMetal();
        m_ActiveParams[kShaderFragment] = &GetFixedFunctionFragmentParamsMetal();
        // Generated programs need a ring block with their own sizes, reserved in the same order of
        // calls as in SetShadersThreadable. The first constant buffer is read without a check, so
        // both generated parameter lists must have at least one.
        m_ConstantRing.BeginBlock();
        m_ConstantRing.Reserve(kShaderVertex, m_ActiveParams[kShaderVertex]->GetConstantBuffers()[0].size);
        m_ConstantRing.Reserve(kShaderFragment, m_ActiveParams[kShaderFragment]->GetConstantBuffers()[0].size);
        m_ConstantRing.EndReserve();
        // Environment colours go to consecutive vector slots: unit 2 writes slot
        // kFFVectorTextureEnvColor0 + 2. The enum therefore has to keep these slots adjacent.
        for (int unit = 0; unit < m_TextureUnitCount && unit < kFixedFunctionUnits; ++unit)
        {
            const float* env = m_TextureUnits[unit].envColor;
            m_BuiltinValues.SetVector(kFFVectorTextureEnvColor0 + unit, env[0], env[1], env[2], env[3]);
        }
        if (m_LightingOn)
        {
            // The array order has to match the order of the vector slots after
            // kFFVectorMaterialEmission: emissive, ambient, diffuse, specular. Swapping two
            // entries would feed one material colour to another term without any error.
            const float* materials[4] = {m_MaterialEmissive, m_MaterialAmbient, m_MaterialDiffuse, m_MaterialSpecular};
            for (int i = 0; i < 4; ++i)
                m_BuiltinValues.SetVector(kFFVectorMaterialEmission + i, materials[i][0], materials[i][1],
                                          materials[i][2], materials[i][3]);
            m_BuiltinValues.SetVector(kFFVectorMaterialShininess, m_MaterialShininess, m_MaterialShininess,
                                      m_MaterialShininess, m_MaterialShininess);
        }
        // The values set above must be in m_BuiltinValues before this, since WriteConstants takes
        // them from there.
        m_ActiveProgram[kShaderVertex]->WriteConstants(*m_ActiveParams[kShaderVertex], m_BuiltinValues, nullptr);
        m_ActiveProgram[kShaderFragment]->WriteConstants(*m_ActiveParams[kShaderFragment], m_BuiltinValues, nullptr);
    }

    // Without blend or depth state no pipeline or depth-stencil state can be made for the draw.
    if (m_CurrentBlend == nullptr || m_CurrentDepth == nullptr)
        return false;
    const MetalDeviceState& state = GetMetalDeviceState();
    MetalPipelineKey key;
    // Zeroing the whole key, padding included, leaves unused colour slots at format 0 and lets
    // equal state give keys with equal bytes.
    std::memset(static_cast<void*>(&key), 0, sizeof(key));
    key.vertexProgram = m_ActiveProgram[kShaderVertex];
    key.fragmentProgram = m_ActiveProgram[kShaderFragment];
    key.vertexDescriptor = vd;
    key.blendState = m_CurrentBlend;
    for (int i = 0; i < state.setup.count && i < 4; ++i)
        if (const RenderSurfaceMetal* surface = state.setup.colors[i])
            key.colorFormats[i] = HasNoStorage(surface) ? 0 : FormatOf(surface->texture);
    // The stencil format of a depth surface is taken from its resolveTexture. Without that texture
    // the format is 0 and hasStencil stays 0.
    if (const RenderSurfaceMetal* depth = state.setup.depth; depth != nullptr && !HasNoStorage(depth))
    {
        key.depthFormat = FormatOf(depth->texture);
        key.stencilFormat = FormatOf(depth->resolveTexture);
        key.hasStencil = depth->resolveTexture != nullptr ? 1 : 0;
    }
    // Fog enters the pipeline key just for a vertex program the engine bound. Generated programs
    // have the fog mode in their own key already, so here they get 0 and no fog buffer is bound
    // for them.
    key.fogMode = m_BoundProgram[kShaderVertex] != nullptr && m_Fog.mode > 0 ? m_Fog.mode : 0;
    key.sampleCount = state.setup.colors[0] != nullptr ? state.setup.colors[0]->samples : 1;
    key.depthWrite = m_CurrentDepth->sourceState.depthWrite ? 1 : 0;
    MTLRenderPipelineState* pipeline = GetPipelineStateMetal(key);
    // This runs before the pipeline is tested for null, so a draw dropped just below has still
    // used up its pending properties, and they do not leak into the next one.
    BeforeDrawCall(false);
    // The encoder is read after BeforeDrawCall because that call ensures the render pass; a
    // pointer fetched earlier could belong to the time before the pass was opened.
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    // A pipeline the driver refused cannot draw: the draw is dropped.
    if (pipeline == nullptr || encoder == nullptr)
        return false;
    // Textures set before the pass opened go into it now.
    if ((m_PendingTextureUnits[0] | m_PendingTextureUnits[1]) != 0)
        BindPendingTexturesMetal();
    // Setting the same pipeline again is skipped. A fresh Metal encoder starts without a pipeline,
    // so m_LastPipeline must not carry over from one encoder to the next.
    if (pipeline != m_LastPipeline)
    {
        m_LastPipeline = pipeline;
        encoder->setRenderPipelineState(pipeline);
    }
    ApplyRenderStateMetal();
    if (key.fogMode >= 1 && m_FogBuffer != nullptr)
    {
        // The offsets follow the 32-byte entry EnableFog writes: the vertex stage reads the four
        // float parameters at its start, the fragment stage the half-precision colour 16 bytes
        // further on.
        encoder->setVertexBuffer(m_FogBuffer, m_FogEntry, 6);
        encoder->setFragmentBuffer(m_FogBuffer, m_FogEntry + 16, 1);
    }
    return true;
}

// Tells whether the object transform is the one the cached matrices were computed from. If not, it
// stores the new inputs and discards the cached results. It has to run before
// CachedObjectMatrixMetal, which trusts that the cache belongs to its inputs.
bool GfxDeviceMetal::KeepObjectMatricesMetal(const ObjectMatrixInputs& inputs)
{
    ObjectMatrixCache& cache = m_ObjectMatrices;
    // Bytes are compared, not float values: 0.0 and -0.0 count as different, which costs a
    // recomputation at worst, and a NaN with the same bits counts as equal. With computed at 0
    // nothing has been derived yet, so the answer is false.
    const bool same = cache.computed != 0 && cache.normalizationMode == inputs.normalizationMode &&
                      std::memcmp(&cache.inverseScale, &inputs.inverseScale, sizeof(float)) == 0 &&
                      std::memcmp(cache.world, inputs.world->GetPtr(), sizeof(cache.world)) == 0 &&
                      std::memcmp(cache.worldView, inputs.worldView->GetPtr(), sizeof(cache.worldView)) == 0 &&
                      std::memcmp(cache.projection, inputs.deviceProjection, sizeof(cache.projection)) == 0;
    if (same)
        return true;
    std::memcpy(cache.world, inputs.world->GetPtr(), sizeof(cache.world));
    std::memcpy(cache.worldView, inputs.worldView->GetPtr(), sizeof(cache.worldView));
    std::memcpy(cache.projection, inputs.deviceProjection, sizeof(cache.projection));
    cache.normalizationMode = inputs.normalizationMode;
    cache.inverseScale = inputs.inverseScale;
    // Clearing the bits marks each cached matrix as stale without touching its data.
    cache.computed = 0;
    return false;
}

// Computes a matrix at its first use for the current transform and afterwards returns the stored
// copy. Bit n of computed stands for matrix n, so index 3 tests 1 << 3 = 8. The returned pointer
// leads into the cache, whose contents change with a later transform.
const float* GfxDeviceMetal::CachedObjectMatrixMetal(int index, const ObjectMatrixInputs& inputs)
{
    ObjectMatrixCache& cache = m_ObjectMatrices;
    const uint32_t bit = 1u << index;
    if ((cache.computed & bit) == 0)
    {
        std::memcpy(cache.matrices[index], ComputeObjectMatrix(index, inputs).m_Data, sizeof(cache.matrices[index]));
        cache.computed |= bit;
    }
    return cache.matrices[index];
}

// Decides whether the built-ins written for an earlier draw are still right in the ring. The
// transform is not compared here, so a true result counts only after KeepObjectMatricesMetal has
// returned true, as BeforeDrawCall arranges.
bool GfxDeviceMetal::BuiltinsInBlockMetal() const
{
    const BuiltinBlockInputs& block = m_BuiltinBlock;
    if (!block.valid || !m_ConstantRing.HoldsCopyOfLastBlock())
        return false;
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
    {
        // A stage without a program compares as null whatever list is left in its slot;
        // RememberBuiltinsInBlockMetal stores it the same way. The lists are compared by address.
        const ProgramParamList* params = m_ActiveProgram[stage] != nullptr ? m_ActiveParams[stage] : nullptr;
        if (params != block.params[stage])
            return false;
    }
    if (std::memcmp(block.objectScale, &m_BuiltinValues.objectScale.x, sizeof(block.objectScale)) != 0)
        return false;
    const int units = std::min(m_TextureUnitCount, kFixedFunctionUnits);
    if (units != block.textureUnitCount)
        return false;
    // Texture matrices depend on the generation mode, the identity flag and the matrix of each
    // unit, so a change in any of the three forces a new write.
    for (int unit = 0; unit < units; ++unit)
    {
        const TextureUnitMetal& state = m_TextureUnits[unit];
        if (state.texGenMode != block.texGenModes[unit] || state.identityMatrix != block.identityMatrices[unit] ||
            std::memcmp(state.matrix, block.textureMatrices[unit], sizeof(state.matrix)) != 0)
            return false;
    }
    return true;
}

// Records what the built-ins were written from, for BuiltinsInBlockMetal to compare at the next
// draw. With valid false the other fields keep old contents, which is harmless because valid is
// tested before them.
void GfxDeviceMetal::RememberBuiltinsInBlockMetal(bool valid)
{
    BuiltinBlockInputs& block = m_BuiltinBlock;
    block.valid = valid;
    if (!valid)
        return;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        block.params[stage] = stage > 0 && m_ActiveProgram[stage] != nullptr ? m_ActiveParams[stage] : nullptr;
    std::memcpy(block.objectScale, &m_BuiltinValues.objectScale.x, sizeof(block.objectScale));
    const int units = std::min(m_TextureUnitCount, kFixedFunctionUnits);
    block.textureUnitCount = units;
    for (int unit = 0; unit < units; ++unit)
    {
        const TextureUnitMetal& state = m_TextureUnits[unit];
        // An unknown generation mode logs at every draw: such a block is never taken as kept.
        if (state.texGenMode > kFFTexGenCubeNormal)
            block.valid = false;
        block.texGenModes[unit] = state.texGenMode;
        block.identityMatrices[unit] = state.identityMatrix;
        std::memcpy(block.textureMatrices[unit], state.matrix, sizeof(state.matrix));
    }
}

// Copies each built-in the stage's program declares to its offset in the ring. The stage must have
// a parameter list, which BeforeDrawCall checks before the call.
void GfxDeviceMetal::WriteBuiltinsMetal(int stage, const BuiltinParamIndices& indices, const ObjectMatrixInputs& inputs)
{
    uint8_t* data = m_ConstantRing.StageData(stage);
    const int areaSize = ConstantAreaSize(*m_ActiveParams[stage]);
    // A negative offset means the program doesn't have the parameter. A matrix takes 64 bytes: in
    // an area of 256 it fits at offset 192, while at 196 it would end at 260 and is skipped.
    const auto fits = [areaSize](int offset, int bytes) { return offset >= 0 && offset + bytes <= areaSize; };
    for (int index : {kObjectMVP, kObjectModelView, kObjectModelViewTranspose, kObjectModelViewInverseTranspose,
                      kObjectToWorld, kWorldToObject, kObjectNormalMatrix})
    {
        const int offset = indices.objectMatrices[index].gpuIndex;
        // The matrix is asked for after the check, so matrices the program doesn't use are not
        // computed at all.
        if (fits(offset, 64))
            std::memcpy(data + offset, CachedObjectMatrixMetal(index, inputs), sizeof(float) * 16);
    }
    // The dimension says how many floats to copy: 3 writes x, y and z in 12 bytes and leaves the
    // following bytes alone. Values outside 1 to 4 are refused, as they would read past the
    // vector.
    if (const BuiltinVectorParamIndex& scale = indices.objectVector[0];
        scale.dimension >= 1 && scale.dimension <= 4 && fits(scale.gpuIndex, 4 * scale.dimension))
        std::memcpy(data + scale.gpuIndex, &m_BuiltinValues.objectScale.x, sizeof(float) * scale.dimension);
    for (int unit = 0; unit < kFixedFunctionUnits; ++unit)
    {
        const int offset = indices.objectMatrices[kObjectTexture0 + unit].gpuIndex;
        if (!fits(offset, 64))
            continue;
        // Units beyond those in use get the identity matrix, so a program that declares their
        // matrix reads defined values instead of leftovers in the ring.
        Matrix4x4f matrix;
        matrix.SetIdentity();
        if (unit < m_TextureUnitCount)
        {
            const TextureUnitMetal& state = m_TextureUnits[unit];
            Matrix4x4f unitMatrix;
            unitMatrix.SetFromFloats(state.matrix);
            matrix = ComputeTextureUnitMatrix(state.texGenMode, state.identityMatrix != 0, unitMatrix, inputs);
        }
        std::memcpy(data + offset, matrix.m_Data, sizeof(float) * 16);
    }
}

// Refreshes the per-draw constants, in this order: world-view matrix, render pass, built-ins,
// pending properties, and last the step to the next ring position. Built-ins still valid from the
// previous block are not written again.
void GfxDeviceMetal::BeforeDrawCall(bool)
{
    if ((m_MatrixDirty & 3) != 0)
        UpdateWorldViewMetal();
    EnsureRenderPassMetal();
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    Matrix4x4f world;
    world.SetFromFloats(m_World);
    Matrix4x4f worldView;
    worldView.SetFromFloats(m_WorldView);
    // The inputs point at the two local matrices and so are valid during this call only. The
    // inverse scale comes from the w component of objectScale.
    const ObjectMatrixInputs inputs{&world, &worldView, m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection),
                                    m_NormalizationMode, m_BuiltinValues.objectScale.w};
    // Both checks run: the matrix cache must see every transform.
    const bool sameTransform = KeepObjectMatricesMetal(inputs);
    // BuiltinsInBlockMetal is skipped when the transform changed, since the built-ins have to be
    // rewritten then anyway.
    const bool inBlock = sameTransform && BuiltinsInBlockMetal();
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
    {
        if (m_ActiveProgram[stage] == nullptr || m_ActiveParams[stage] == nullptr)
            continue;
        const BuiltinParamIndices& indices = m_ActiveParams[stage]->GetBuiltinIndices();
        m_BuiltinParamIndices[stage] = &indices;
        if (stage == kShaderVertex || stage == kShaderFragment)
        {
            if (!inBlock)
                WriteBuiltinsMetal(stage, indices, inputs);
            if (encoder != nullptr)
                m_ConstantRing.Bind(stage, *encoder);
        }
    }
    // A property may overwrite a built-in's bytes: the next draw then writes them again.
    const bool properties = !m_PendingPropertyEntries.empty();
    // Properties are applied after the built-ins so that a property wins where both use the same
    // bytes.
    if (properties)
        for (int stage = 1; stage < kShaderTypeCount; ++stage)
            if (m_ActiveProgram[stage] != nullptr && m_ActiveParams[stage] != nullptr)
                ApplyPendingPropertiesMetal(*m_ActiveParams[stage], stage);
    // When the block was kept and no property was written, the existing record still describes it
    // and can stay.
    if (!inBlock || properties)
        RememberBuiltinsInBlockMetal(!properties);
    // Pending properties serve a single draw; left in the lists they would be applied to the next
    // one too.
    m_PendingPropertyEntries.clear();
    m_PendingPropertyValues.clear();
    // Advancing comes last because the writes above go to the current ring position.
    m_ConstantRing.Advance();
}

// Sends each pending entry to the matching texture or constant of one stage. Entries the stage
// doesn't declare are passed over silently, since another stage may use them.
void GfxDeviceMetal::ApplyPendingPropertiesMetal(const ProgramParamList& params, int stage)
{
    uint8_t* data = m_ConstantRing.StageData(stage);
    const int areaSize = ConstantAreaSize(params);
    for (const PropertyBlockEntry& entry : m_PendingPropertyEntries)
    {
        const bool isMatrix = entry.textureDimension == 0 && entry.rows == 4 && entry.columns == 4;
        // Counts the float slots the entry reads: 1 for a texture, 16 for a matrix, otherwise its
        // columns but at least 1. A matrix at offset 8 thus needs 24 values in the list, and with
        // fewer the entry is skipped.
        const size_t needed = entry.textureDimension != 0 ? 1 : isMatrix ? 16 : std::max<int>(entry.columns, 1);
        if (entry.valueOffset < 0 || static_cast<size_t>(entry.valueOffset) + needed > m_PendingPropertyValues.size())
            continue;
        const float* value = &m_PendingPropertyValues[static_cast<size_t>(entry.valueOffset)];
        if (entry.textureDimension != 0)
        {
            if (const TextureParameter* texture = params.FindTextureParam(entry.nameId, entry.textureDimension))
            {
                // The texture id travels in the float slot's bits.
                TextureID id = 0;
                // The bits are copied as they are; a conversion from float to integer would change
                // the id.
                std::memcpy(&id, value, sizeof(id));
                SetTexture(stage, texture->index, texture->samplerUnit, id, texture->dimension,
                           std::numeric_limits<float>::infinity());
            }
            continue;
        }
        int bufferIndex = -1;
        const ValueParameter* param = params.FindParam(entry.nameId, bufferIndex);
        if (param == nullptr || param->index < 0)
            continue;
        // A matrix goes only into a matrix parameter, a vector only into a vector one.
        if (isMatrix != (param->rowCount > 1))
            continue;
        if (isMatrix)
        {
            WritePropertyValue(data, areaSize, *param, value, true);
            continue;
        }
        // A one-column entry gives x and leaves y, z and w at 0, so a wider parameter still
        // receives defined values.
        float vector[4] = {value[0], 0.0f, 0.0f, 0.0f};
        if (entry.columns == 4)
            std::memcpy(vector, value, sizeof(vector));
        WritePropertyValue(data, areaSize, *param, vector, false);
    }
}
