// Render state on Metal: the state setters, the engine-to-Metal translation tables, the
// pipeline-state and depth-stencil-state caches, the raster state sent to the encoder and the
// programs' functions by fog mode.
#include <cstdio>
#include <cstring>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/GpuProgramMetal.h"

namespace
{
// Engine render state is recorded here and turned into Metal objects and encoder calls. Most
// setters store a pointer or flag and mark raster or depth-stencil state dirty;
// ApplyRenderStateMetal later sends the dirty parts to the current encoder. Blend state takes
// another path: it is part of the pipeline key, so it reaches Metal when GetPipelineStateMetal
// builds a pipeline. Both caches own the objects they hand out and store null for a failed build.
// Pipeline keys hold program addresses, so ForgetProgramPipelinesMetal has to run before a
// program's memory is reused.
const MTLBlendFactor kBlendFactors[] = {
    MTLBlendFactorZero,
    MTLBlendFactorOne,
    MTLBlendFactorDestinationColor,
    MTLBlendFactorSourceColor,
    MTLBlendFactorOneMinusDestinationColor,
    MTLBlendFactorSourceAlpha,
    MTLBlendFactorOneMinusSourceColor,
    MTLBlendFactorDestinationAlpha,
    MTLBlendFactorOneMinusDestinationAlpha,
    MTLBlendFactorSourceAlphaSaturated,
    MTLBlendFactorOneMinusSourceAlpha,
};

// Indexed by the engine's compare function, so the order is fixed by that numbering. Index 0 and
// index 8 both give Always; index 4, for instance, gives LessEqual.
const MTLCompareFunction kCompareFunctions[] = {
    MTLCompareFunctionAlways, MTLCompareFunctionNever,   MTLCompareFunctionLess,
    MTLCompareFunctionEqual,  MTLCompareFunctionLessEqual, MTLCompareFunctionGreater,
    MTLCompareFunctionNotEqual, MTLCompareFunctionGreaterEqual, MTLCompareFunctionAlways,
};

const MTLStencilOperation kStencilOperations[] = {
    MTLStencilOperationKeep,          MTLStencilOperationZero,          MTLStencilOperationReplace,
    MTLStencilOperationIncrementClamp, MTLStencilOperationDecrementClamp, MTLStencilOperationInvert,
    MTLStencilOperationIncrementWrap, MTLStencilOperationDecrementWrap,
};

// N is deduced from the array, so the bound follows the table when entries are added.
// kBlendFactors has 11 entries: value 10 gives OneMinusSourceAlpha, while 11 or -1 gives the
// fallback instead of reading outside the table.
template <class T, size_t N>
T FromTable(const T (&table)[N], int value, T fallback)
{
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : fallback;
}

// The cast relies on the engine's operations from kBlendOpAdd to kBlendOpMax having the same
// numbers as Metal's. Renumbering either end would silently select another operation.
MTLBlendOperation BlendOperationOf(int op)
{
    // The logical operations have no Metal form: they blend as add.
    return op >= kBlendOpAdd && op <= kBlendOpMax ? static_cast<MTLBlendOperation>(op) : MTLBlendOperationAdd;
}

// Any mode other than front or back, unknown values included, turns culling off.
MTLCullMode CullModeOf(int mode)
{
    return mode == kCullFront ? MTLCullModeFront : mode == kCullBack ? MTLCullModeBack : MTLCullModeNone;
}

// True when the state equals what a new Metal attachment descriptor already does: no blending and
// all channels written. The write mask has to be part of the test, because the pipeline builder
// sets the mask only when this returns false.
bool IsOpaqueDefault(const BlendStateDesc& blend)
{
    return blend.srcBlend == kBlendOne && blend.srcBlendAlpha == kBlendOne && blend.dstBlend == kBlendZero &&
           blend.dstBlendAlpha == kBlendZero && blend.blendOp == kBlendOpAdd && blend.blendOpAlpha == kBlendOpAdd &&
           blend.colorWriteMask == kColorWriteAll;
}

// Returns a new descriptor that the caller owns, or null when the face's function is disabled or
// the instance can't be made. Metal runs no stencil test on a face whose descriptor is null.
MTLStencilDescriptor* NewStencilFace(const MTLClass* cls, const StencilStateDesc& desc, bool front)
{
    const int function = front ? desc.stencilFuncFront : desc.stencilFuncBack;
    if (function == kFuncDisabled)
        return nullptr;
    MTLStencilDescriptor* face = MTLNewInstance<MTLStencilDescriptor>(cls);
    if (face == nullptr)
        return nullptr;
    face->stencilCompareFunction = FromTable(kCompareFunctions, function, MTLCompareFunctionAlways);
    face->stencilFailureOperation =
        FromTable(kStencilOperations, front ? desc.stencilFailOpFront : desc.stencilFailOpBack, MTLStencilOperationKeep);
    face->depthFailureOperation = FromTable(kStencilOperations, front ? desc.stencilZFailOpFront : desc.stencilZFailOpBack,
                                            MTLStencilOperationKeep);
    face->depthStencilPassOperation =
        FromTable(kStencilOperations, front ? desc.stencilPassOpFront : desc.stencilPassOpBack, MTLStencilOperationKeep);
    // The engine state has one pair of masks, so both faces share them, unlike the functions and
    // operations above.
    face->readMask = desc.readMask;
    face->writeMask = desc.writeMask;
    return face;
}
} // namespace

// ---- setters -------------------------------------------------------------------------------

void TextureUnitMetal::Reset()
{
    // The diagonal of a 4x4 matrix sits at 0, 5, 10 and 15, the multiples of 5 below 16, so this
    // writes the identity.
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    for (float& component : envColor)
        component = -1.0f;
    colorCombiner = -1;
    alphaCombiner = -1;
    dimension = 0;
    texGenMode = 255;
    // Has to agree with the identity matrix written above.
    identityMatrix = 1;
    projected = 0;
    needsPosition = 0;
    needsNormal = 0;
}

void GfxDeviceMetal::ResetTextureUnitsMetal()
{
    for (TextureUnitMetal& unit : m_TextureUnits)
        unit.Reset();
    m_TextureUnitCount = 0;
    m_TexGenPositionMask = 0;
    m_TexGenNormalMask = 0;
}

// Forgets what has been recorded and bound without sending anything or releasing any state object.
// The pipeline and depth-stencil caches are kept, since their entries don't depend on what the
// encoder currently holds.
void GfxDeviceMetal::InvalidateState()
{
    m_Immediate.clear();
    // clear() alone keeps the capacity; this asks for the memory back as well.
    m_Immediate.shrink_to_fit();
    m_CurrentVertex = ImmediateVertexMetal{};
    m_CurrentBlend = nullptr;
    m_CurrentRaster = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    // The flags must be raised by hand. The current pointers are null now, so a following
    // SetDepthState(nullptr) returns early and would not raise one itself.
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        m_ActiveProgram[stage] = nullptr;
        m_ActiveParams[stage] = nullptr;
        m_BoundProgram[stage] = nullptr;
    }
    for (auto& stage : m_BoundTextures)
        for (TextureID& texture : stage)
            texture = kNoTexture;
    m_PendingTextureUnits[0] = 0;
    m_PendingTextureUnits[1] = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        m_BoundVertexBuffers[stream] = nullptr;
        m_BoundVertexOffsets[stream] = -1;
    }
    m_LastPipeline = nullptr;
    // No caller's reference of 0 or more matches -1, so SetStencilState(nullptr, 0) after this
    // still counts as a change.
    m_StencilRef = -1;
    ResetTextureUnitsMetal();
}

// Raises no dirty flag, because blending belongs to the pipeline and not to the encoder state. The
// alpha reference is written on each call, as it can change while the state object stays the same;
// it fills all four components.
void GfxDeviceMetal::SetBlendState(const BlendStateObject* state, float alphaRef)
{
    m_CurrentBlend = state;
    m_BuiltinValues.SetVector(115, alphaRef, alphaRef, alphaRef, alphaRef);
}

void GfxDeviceMetal::SetRasterState(const RasterStateObject* state)
{
    // The comparison is by address: editing the description inside the same object would not cause
    // it to be sent again.
    if (state == m_CurrentRaster)
        return;
    m_CurrentRaster = state;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetDepthState(const DepthStateObject* state)
{
    if (state == m_CurrentDepth)
        return;
    m_CurrentDepth = state;
    m_DepthStencilDirty = true;
}

// The reference value is not part of the depth-stencil key. Going from reference 1 to 2 with the
// same state therefore finds the cached object again and just sends the new value with it.
void GfxDeviceMetal::SetStencilState(const StencilStateObject* state, int stencilRef)
{
    if (state == m_CurrentStencil && stencilRef == m_StencilRef)
        return;
    m_CurrentStencil = state;
    m_StencilRef = stencilRef;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool invert)
{
    // Compare before calling the base setter, which changes the value being compared.
    if (invert == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    m_MatrixDirty |= 4;
    // The winding and the stencil faces follow the flip.
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackface)
        return;
    m_UserBackface = enable;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetNormalizationBackface(int normalizationMode, bool backface)
{
    // Stored ahead of the early return, since the mode can change while the backface flag does
    // not. The raster state is not derived from the mode, so it needs no dirty flag.
    m_NormalizationMode = normalizationMode;
    if (backface == m_NormalizationBackface)
        return;
    m_NormalizationBackface = backface;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetWireframe(bool wire)
{
    if (wire == m_Wireframe)
        return;
    m_Wireframe = wire;
    m_RasterDirty = true;
}

// ---- caches --------------------------------------------------------------------------------

MTLFunction* GfxDeviceMetal::GetProgramFunctionMetal(GpuProgramMetal* program, int fogMode)
{
    if (program == nullptr)
        return nullptr;
    // Slot 0 holds the function without fog and slots 1 to 3 hold the fog variants, so any other
    // mode falls back to slot 0.
    if (fogMode < 1 || fogMode > 3)
        return program->GetFunction(0);
    if (MTLFunction* variant = program->GetFunction(fogMode))
        return variant;
    // A failed variant leaves its bit set, for example bit value 4 for mode 2. The plain function
    // is then used and the compile is not tried again for each new pipeline.
    if ((program->GetFogFailedMask() & (1u << fogMode)) != 0)
        return program->GetFunction(0);
    // Variants are made on first use, so the first pipeline with a given fog mode pays for a
    // shader compile.
    return program->CreateFogVariant(fogMode);
}

// Looks in three places, cheapest first: the last key used, the cache, then a new build. The cache
// keeps ownership of the result, which is null if the build failed.
MTLRenderPipelineState* GfxDeviceMetal::GetPipelineStateMetal(const MetalPipelineKey& key)
{
    // A separate flag marks the remembered key as valid, because null is a legitimate remembered
    // result for a key that failed to build.
    if (m_HasLastPipelineKey && SameMetalKeyBytes(key, m_LastPipelineKey))
        return m_LastPipelineFound;
    const auto found = m_PipelineCache.find(key);
    if (found != m_PipelineCache.end())
    {
        // Copied as raw bytes because the check above compares bytes: a plain assignment need not
        // carry padding over, and equal keys could then look different.
        std::memcpy(static_cast<void*>(&m_LastPipelineKey), &key, sizeof(key));
        m_LastPipelineFound = found->second;
        m_HasLastPipelineKey = true;
        return found->second;
    }
    MetalDeviceState& state = GetMetalDeviceState();
    MTLRenderPipelineState* result = nullptr;
    MTLRef<MTLRenderPipelineDescriptor> desc = MTLRef<MTLRenderPipelineDescriptor>::Adopt(
        MTLNewInstance<MTLRenderPipelineDescriptor>(state.classes[kMetalClassRenderPipelineDescriptor]));
    if (desc)
    {
        desc->depthAttachmentVaderFormat = static_cast<MTLVaderFormat>(key.depthFormat);
        desc->stencilAttachmentVaderFormat = static_cast<MTLVaderFormat>(key.stencilFormat);
        desc->sampleCount = static_cast<uint32_t>(key.sampleCount);
        for (int i = 0; i < state.setup.count && i < 4; ++i)
        {
            MTLRef<MTLRenderPipelineColorAttachmentDescriptor> attachment =
                MTLRef<MTLRenderPipelineColorAttachmentDescriptor>::Adopt(
                    MTLNewInstance<MTLRenderPipelineColorAttachmentDescriptor>(
                        state.classes[kMetalClassRenderPipelineColorAttachmentDescriptor]));
            // A slot whose descriptor can't be made keeps its defaults, and the rest of the
            // pipeline is still built.
            if (!attachment)
                continue;
            attachment->vaderFormat = static_cast<MTLVaderFormat>(key.colorFormats[i]);
            if (key.blendState != nullptr && key.colorFormats[i] != 0 && !IsOpaqueDefault(key.blendState->sourceState))
            {
                const BlendStateDesc& blend = key.blendState->sourceState;
                // A state that differs from the default in its write mask alone also gets here.
                // Blending with One, Zero and Add returns the source colour unchanged, so enabling
                // it does not alter the result.
                attachment->blendingEnabled = true;
                attachment->rgbBlendOperation = BlendOperationOf(blend.blendOp);
                attachment->alphaBlendOperation = BlendOperationOf(blend.blendOpAlpha);
                attachment->sourceRGBBlendFactor = FromTable(kBlendFactors, blend.srcBlend, MTLBlendFactorOne);
                attachment->sourceAlphaBlendFactor = FromTable(kBlendFactors, blend.srcBlendAlpha, MTLBlendFactorOne);
                attachment->destinationRGBBlendFactor = FromTable(kBlendFactors, blend.dstBlend, MTLBlendFactorZero);
                attachment->destinationAlphaBlendFactor =
                    FromTable(kBlendFactors, blend.dstBlendAlpha, MTLBlendFactorZero);
                attachment->writeMask = static_cast<uint32_t>(blend.colorWriteMask);
            }
            desc->setColorAttachment(i, attachment.get());
        }
        // The const is cast away because asking for a function may compile a fog variant and store
        // it in the program. Both stages get the same fog mode, since the patched fragment
        // function reads the fogVar that the patched vertex function writes.
        desc->setVertexFunction(GetProgramFunctionMetal(const_cast<GpuProgramMetal*>(key.vertexProgram), key.fogMode));
        desc->setFragmentFunction(
            GetProgramFunctionMetal(const_cast<GpuProgramMetal*>(key.fragmentProgram), key.fogMode));
        desc->setVertexDescriptor(key.vertexDescriptor != nullptr ? key.vertexDescriptor->descriptor : nullptr);
        NSError* error = nullptr;
        result = state.device != nullptr ? state.device->newRenderPipelineStateWithDescriptor(desc.get(), &error)
                                         : nullptr;
        if (error != nullptr)
        {
            PrintConsole("Metal: Error creating pipeline state: %s\n%s\n", error->localizedDescription().c_str(),
                         error->localizedFailureReason().c_str());
            error->release();
        }
    }
    // A null result is stored too, so a key that can't be built is reported once and not on each
    // draw. It stays until one of its programs is forgotten.
    m_PipelineCache.emplace(key, result);
    std::memcpy(static_cast<void*>(&m_LastPipelineKey), &key, sizeof(key));
    m_LastPipelineFound = result;
    m_HasLastPipelineKey = true;
    return result;
}

// Called from the program's destructor. A later program may be allocated at the same address, and
// its key would then match a pipeline built from the old functions. The whole cache is walked
// because the program can be in either stage of a key.
void GfxDeviceMetal::ForgetProgramPipelinesMetal(const GpuProgramMetal* program)
{
    for (auto entry = m_PipelineCache.begin(); entry != m_PipelineCache.end();)
    {
        if (entry->first.vertexProgram != program && entry->first.fragmentProgram != program)
        {
            ++entry;
            continue;
        }
        // A pipeline made later may get the released one's address: the next draw sends its own.
        if (entry->second != nullptr && entry->second == m_LastPipeline)
            m_LastPipeline = nullptr;
        MTLClear(entry->second);
        // erase returns the next entry, which is why the loop header has no increment.
        entry = m_PipelineCache.erase(entry);
    }
    // The remembered result is a second copy of a pointer that was just released, and it would be
    // returned without consulting the cache.
    if (m_HasLastPipelineKey &&
        (m_LastPipelineKey.vertexProgram == program || m_LastPipelineKey.fragmentProgram == program))
    {
        m_HasLastPipelineKey = false;
        m_LastPipelineFound = nullptr;
    }
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        if (m_ActiveProgram[stage] == program)
        {
            m_ActiveProgram[stage] = nullptr;
            m_ActiveParams[stage] = nullptr;
        }
        if (m_BoundProgram[stage] == program)
            m_BoundProgram[stage] = nullptr;
    }
}

// The key holds the addresses of the engine's state objects plus the face swap. The cache owns the
// result, and a null result is cached as well.
MTLDepthStencilState* GfxDeviceMetal::GetDepthStencilStateMetal(const MetalDepthStencilKey& key)
{
    const auto found = m_DepthStencilCache.find(key);
    if (found != m_DepthStencilCache.end())
        return found->second;
    MetalDeviceState& state = GetMetalDeviceState();
    MTLRef<MTLStencilDescriptor> front;
    MTLRef<MTLStencilDescriptor> back;
    // Without a stencil state both references stay empty, which leaves stencil testing off for
    // both faces.
    if (key.stencil != nullptr)
    {
        const MTLClass* cls = state.classes[kMetalClassStencilDescriptor];
        front = MTLRef<MTLStencilDescriptor>::Adopt(NewStencilFace(cls, key.stencil->sourceState, true));
        back = MTLRef<MTLStencilDescriptor>::Adopt(NewStencilFace(cls, key.stencil->sourceState, false));
    }
    MTLDepthStencilState* result = nullptr;
    MTLRef<MTLDepthStencilDescriptor> desc = MTLRef<MTLDepthStencilDescriptor>::Adopt(
        MTLNewInstance<MTLDepthStencilDescriptor>(state.classes[kMetalClassDepthStencilDescriptor]));
    if (desc)
    {
        // Without a depth state the Metal defaults stand: the test always passes and depth is not
        // written.
        if (key.depth != nullptr)
        {
            desc->depthCompareFunction =
                FromTable(kCompareFunctions, key.depth->sourceState.depthFunc, MTLCompareFunctionAlways);
            desc->depthWriteEnabled = key.depth->sourceState.depthWrite;
        }
        // The faces are exchanged only where m_HostIsOS81OrNewer is false. Elsewhere, keys that
        // differ just in swapFaces produce equivalent objects under two entries.
        const bool swap = !m_HostIsOS81OrNewer && key.swapFaces != 0;
        desc->setFrontFaceStencil(swap ? back.get() : front.get());
        desc->setBackFaceStencil(swap ? front.get() : back.get());
        char label[32];
        // Numbered by the cache size before this entry goes in, so the first object is
        // DepthState_#0. The longest possible number still fits in 32 characters.
        std::snprintf(label, sizeof(label), "DepthState_#%i", static_cast<int>(m_DepthStencilCache.size()));
        desc->setLabel(label);
        if (state.device != nullptr)
            result = state.device->newDepthStencilStateWithDescriptor(desc.get());
    }
    m_DepthStencilCache.emplace(key, result);
    return result;
}

// Without an encoder it returns before touching the flags, so pending changes wait for the next
// one. Encoder state does not carry over between encoders, so the flags must be raised again for a
// new one.
void GfxDeviceMetal::ApplyRenderStateMetal()
{
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    if (encoder == nullptr)
        return;
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        MetalDepthStencilKey key;
        // Clears the padding as well, so keys with equal members have equal bytes.
        std::memset(static_cast<void*>(&key), 0, sizeof(key));
        key.depth = m_CurrentDepth;
        key.stencil = m_CurrentStencil;
        key.swapFaces = GetInvertProjectionMatrix() ? 1 : 0;
        encoder->setDepthStencilState(GetDepthStencilStateMetal(key));
        encoder->setStencilReferenceValue(static_cast<uint32_t>(m_StencilRef));
    }
    // With no raster state set the flag stays raised, and the first real state is still sent.
    if (m_RasterDirty && m_CurrentRaster != nullptr)
    {
        m_RasterDirty = false;
        const RasterStateDesc& raster = m_CurrentRaster->sourceState;
        encoder->setCullMode(CullModeOf(raster.cullMode));
        // With culling on, the winding is counter-clockwise when an odd number of the three flags
        // is set. Inverted projection alone gives counter-clockwise; inverted projection plus user
        // backface cancel out and give clockwise. With culling off it stays clockwise.
        const bool counterClockwise = raster.cullMode != kCullOff &&
                                      ((m_NormalizationBackface == m_UserBackface) == GetInvertProjectionMatrix());
        encoder->setFrontFacingWinding(counterClockwise ? MTLWindingCounterClockwise : MTLWindingClockwise);
        encoder->setDepthBias(static_cast<float>(raster.depthBias), raster.slopeScaledDepthBias, 0.0f);
        encoder->setTriangleFillMode(m_Wireframe ? MTLTriangleFillModeLines : MTLTriangleFillModeFill);
    }
}
