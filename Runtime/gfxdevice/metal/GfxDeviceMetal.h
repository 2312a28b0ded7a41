// The Metal graphics device (renderer 16) over the Metal stand-in: creation and capabilities,
// the process-wide Metal state (device, current command buffer and render encoder), frames as
// the host drives them, lazily begun render passes with their load and store actions, clears,
// viewport and scissor; textures and samplers (MetalTextures.h), render surfaces with their
// readbacks (RenderSurfaceMetal.cpp); state objects with the pipeline and depth-stencil caches
// (GfxDeviceMetalState.cpp), draw preparation and constants (GfxDeviceMetalDraw.cpp), vertex
// buffers (MetalVertexBuffers.h), matrices, fixed-function state, fog and immediate mode
// (GfxDeviceMetalFixedFunction.cpp).
#pragma once

#include <atomic>
#include <cstring>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <vector>

#include "Runtime/gfxdevice/BuiltinObjectMatrices.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/gfxdevice/StateObjectCache.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/metal/MetalConstantBufferRing.h"
#include "Runtime/gfxdevice/metal/MetalVertexBuffers.h"
#include "Runtime/gfxdevice/opengles/FixedFunctionState.h"

class GpuProgramMetal;
class MTLBuffer;
class MTLBundle;
class MTLCommandBuffer;
class MTLDepthStencilState;
class MTLFunction;
class MTLRenderPipelineState;
class MTLCommandQueue;
class MTLDevice;
class MTLRenderCommandEncoder;
class MTLSamplerState;
class MTLTexture;
struct MTLClass;
struct MetalTextureEntry;
struct DeviceCapabilities;

// The render-surface record of this device: the shared head, then its textures.
struct RenderSurfaceMetal : RenderSurfaceBase
{
    // What the surface renders into (retained); null for surfaces without storage of their own.
    MTLTexture* texture = nullptr;
    // Multisample colour: the single-sample texture each pass resolves into. Depth: the stencil
    // texture (null without stencil). Retained.
    MTLTexture* resolveTexture = nullptr;
};

// Surface flags the device reads: no storage, and mipmaps generated when a pass ends.
constexpr uint32_t kMetalSurfaceNoStorage = kSurfaceNoStorage;
constexpr uint32_t kMetalSurfaceAutoMips = kSurfaceMipMaps | kSurfaceAutoGenerateMips;

struct MetalRenderTargetSetup
{
    RenderSurfaceMetal* colors[4] = {};
    RenderSurfaceMetal* depth = nullptr;
    int32_t count = 1;
    int32_t mipLevel = 0;
    int32_t face = 0;

    bool operator==(const MetalRenderTargetSetup& other) const;
};

// Encoder states: a pass must begin before the next draw, a pass is open, the pass was ended
// for the present or the host's own rendering.
enum MetalEncoderState : int32_t
{
    kMetalEncoderNeedsPass = 0,
    kMetalEncoderEncoding = 1,
    kMetalEncoderEnded = 2,
};

// The classes every descriptor is made from, looked up by name in the host's bundle.
enum MetalClassIndex
{
    kMetalClassDepthStencilDescriptor,
    kMetalClassStencilDescriptor,
    kMetalClassRenderPipelineDescriptor,
    kMetalClassRenderPipelineColorAttachmentDescriptor,
    kMetalClassRenderPassDescriptor,
    kMetalClassRenderPassAttachmentDescriptor,
    kMetalClassRenderPassColorAttachmentDescriptor,
    kMetalClassRenderPassDepthAttachmentDescriptor,
    kMetalClassRenderPassStencilAttachmentDescriptor,
    kMetalClassSamplerDescriptor,
    kMetalClassVertexDescriptor,
    kMetalClassVertexAttributeDescriptor,
    kMetalClassVertexBufferLayoutDescriptor,
    kMetalClassTextureDescriptor,
    kMetalClassCount,
};

// One Metal device exists per process: the Metal objects it works with live here.
struct MetalDeviceState
{
    MTLDevice* device = nullptr;                 // retained
    MTLCommandBuffer* commandBuffer = nullptr;   // retained, null when none
    MTLRenderCommandEncoder* encoder = nullptr;  // borrowed from the command buffer
    int32_t encoderState = kMetalEncoderNeedsPass;
    const MTLClass* classes[kMetalClassCount] = {};
    // Written by the completion handler's thread, read by the ring code without a lock.
    std::atomic<int32_t> currentFrame{0};
    std::atomic<int32_t> completedFrame{0};
    MetalRenderTargetSetup setup;
    int32_t viewport[4] = {};
    int32_t scissor[4] = {};
    RenderSurfaceMetal backBufferColor;
    RenderSurfaceMetal backBufferDepth;
};
// Made before any code runs (constant-initialised), so binding reaches it without a guard.
extern MetalDeviceState gMetalDeviceState;
inline MetalDeviceState& GetMetalDeviceState()
{
    return gMetalDeviceState;
}

// The depth-stencil cache's key; zero-filled before it is set, compared bytewise.
struct MetalDepthStencilKey
{
    const DepthStateObject* depth;
    const StencilStateObject* stencil;
    uint8_t swapFaces;
};

// The pipeline cache's key; zero-filled before it is set, compared bytewise.
struct MetalPipelineKey
{
    const GpuProgramMetal* vertexProgram;
    const GpuProgramMetal* fragmentProgram;
    const VertexDescriptorEntry* vertexDescriptor;
    const BlendStateObject* blendState;
    uint64_t colorFormats[4];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t fogMode;
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
};

struct MetalKeyBytesLess
{
    template <class Key>
    bool operator()(const Key& a, const Key& b) const
    {
        return std::memcmp(&a, &b, sizeof(Key)) < 0;
    }
};

// Bytewise equality of two zero-filled keys, a 32-bit word at a time, inline: the caches keep
// their last hit, which an unchanged draw asks for again.
template <class Key>
bool SameMetalKeyBytes(const Key& a, const Key& b)
{
    static_assert(sizeof(Key) % sizeof(uint32_t) == 0, "keys are whole words");
    const unsigned char* left = reinterpret_cast<const unsigned char*>(&a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(&b);
    uint32_t differ = 0;
    for (size_t i = 0; i < sizeof(Key); i += sizeof(uint32_t))
    {
        uint32_t x = 0;
        uint32_t y = 0;
        std::memcpy(&x, left + i, sizeof(x));
        std::memcpy(&y, right + i, sizeof(y));
        differ |= x ^ y;
    }
    return differ == 0;
}

// One fixed-function texture unit as the combiners and the texture transforms set it.
struct TextureUnitMetal
{
    float matrix[16];
    float envColor[4];
    int32_t colorCombiner;
    int32_t alphaCombiner;
    uint8_t dimension;
    uint8_t texGenMode;
    uint8_t identityMatrix;
    uint8_t projected;
    uint8_t needsPosition;
    uint8_t needsNormal;

    void Reset();
};

// The combiner handle: the caller's descriptions and each unit's declared texture generation
// (4 bits per unit, 15 for none).
struct TextureCombinersMetal : TextureCombiners
{
    uint32_t texGenModes = 0xFFFFFFFFu;
};

// An immediate-mode vertex: position, normal, colour (red in the lowest byte), four texture
// coordinates.
struct ImmediateVertexMetal
{
    float position[3];
    float normal[3];
    uint32_t color;
    float texCoords[4][3];
};
static_assert(sizeof(ImmediateVertexMetal) == 76, "immediate vertices are 76 bytes");

// The constant area of a stage in the current block of the real Metal device (null without one).
uint8_t* MetalStageConstants(int stage);

class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    explicit GfxDeviceMetal(MTLDevice* device);
    ~GfxDeviceMetal() override;

    int32_t GetFrameIndex() const { return m_FrameIndex; }
    int32_t GetStartedFrameIndex() const { return m_StartedFrameIndex; }
    void SetFrameIndex(int frame);
    // The sampler state for an entry's settings, made once per settings (MetalTextures.cpp).
    MTLSamplerState* GetSamplerStateMetal(const MetalTextureEntry& entry);
    size_t GetSamplerCacheSize() const { return m_Samplers.size(); }

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    BlendStateObject* CreateBlendState(const BlendStateDesc& desc) override { return m_Blend.FindOrCreate(desc); }
    DepthStateObject* CreateDepthState(const DepthStateDesc& desc) override { return m_Depth.FindOrCreate(desc); }
    StencilStateObject* CreateStencilState(const StencilStateDesc& desc) override
    {
        return m_Stencil.FindOrCreate(desc);
    }
    RasterStateObject* CreateRasterState(const RasterStateDesc& desc) override { return m_Raster.FindOrCreate(desc); }
    void SetBlendState(const BlendStateObject* state, float alphaRef) override;
    void SetRasterState(const RasterStateObject* state) override;
    void SetDepthState(const DepthStateObject* state) override;
    void SetStencilState(const StencilStateObject* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetInvertProjectionMatrix(bool invert) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* GetMatrix() override;
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_BuiltinValues.GetMatrix(kBuiltinMatrixView); }
    const float* GetProjectionMatrix() const override { return m_Projection; }
    const float* GetDeviceProjectionMatrix() const override { return m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection); }
    void SetNormalizationBackface(int normalizationMode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int out[4]) const override;
    TextureCombiners* CreateTextureCombiners(int count, const TextureCombinerDesc* descs,
                                             const ShaderLab::PropertySheet* sheet, uint32_t flags) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLab::PropertySheet* sheet) override;
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                              const ShaderLab::PropertySheet* sheet) override;
    bool IsShaderActive(int shaderType) const override;
    void DestroySubProgram(GpuProgramStageEntry* entry) override;
    void DisableLights(int startLight) override;
    void SetLight(int index, const GfxVertexLight& light) override;
    void SetAmbient(const float color[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const float*) override {}
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int format, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}
    void* CreateNativeTextureRecord(void* nativeTexture) override;
    void RegisterNativeTexture(TextureID texture, void* nativeTexture) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int masterTextureLimit, int usageMode,
                         int colorSpace, int options) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    int GetPresentMode() override { return 1; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(PrimitiveTopology topology) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediateMode) override;
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    int GetCurrentFogMode() const override { return m_Fog.mode; }
    void ResetDynamicResources() override {}
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    void* GetNativeGfxDevice() override;
    void* GetNativeTexture(TextureID texture) override;
    uint64_t ReservedOp181() override { return 0; }
    bool SetDisplayTarget(int) override { return false; }

    bool IsCombineModeSupported(uint32_t) override { return true; }
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const TexEnvBinding* unitData,
                                       const float (*textureColors)[4]) override;
    void SetShadersThreadable(const ChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const ProgramParamList* const params[kShaderTypeCount],
                              const uint8_t* const buffers[kShaderTypeCount]) override;
    void CreateShaderParameters(GpuProgramStageEntry* entry, int fogMode) override;

    static constexpr int kTextureStages = 6;
    static constexpr int kTextureUnits = 32;
    static constexpr TextureID kNoTexture = ~TextureID(0);
    static constexpr int kFixedFunctionUnits = 8;
    static constexpr int kFogBufferBytes = 32768;

    // ---- state objects and the caches (GfxDeviceMetalState.cpp) ----
    // Null when creating the pipeline failed (printed once per key and cached).
    MTLRenderPipelineState* GetPipelineStateMetal(const MetalPipelineKey& key);
    MTLDepthStencilState* GetDepthStencilStateMetal(const MetalDepthStencilKey& key);
    // Sends the dirty depth-stencil and raster state to the encoder.
    void ApplyRenderStateMetal();
    // The program's function for the fog mode, building the variant on first use.
    static MTLFunction* GetProgramFunctionMetal(GpuProgramMetal* program, int fogMode);
    size_t GetPipelineCacheSize() const { return m_PipelineCache.size(); }
    // Drops and releases the pipelines made from a program that is going away, with the kept
    // last hit and the encoder's pipeline when they are among them, and forgets the program as
    // active: a program made later at the same address must not find them.
    void ForgetProgramPipelinesMetal(const GpuProgramMetal* program);
    size_t GetDepthStencilCacheSize() const { return m_DepthStencilCache.size(); }

    // Taken from the host at creation; before 8.1 a flipped projection exchanges the stencil faces.
    void SetHostIsOS81OrNewer(bool newer) { m_HostIsOS81OrNewer = newer; }

    // ---- draw preparation (GfxDeviceMetalDraw.cpp) ----
    // Opens the pass, binds programs (generating fixed-function ones), the pipeline and the
    // constants; false when nothing may be drawn.
    bool PrepareDrawMetal(const VertexDescriptorEntry* vd, const ChannelBindings& channels);
    MetalConstantBufferRing& GetConstantRing() { return m_ConstantRing; }
    GpuProgramMetal* GetActiveProgram(int stage) const { return m_ActiveProgram[stage]; }
    const ProgramParamList* GetActiveParams(int stage) const { return m_ActiveParams[stage]; }
    // The fixed-function key of the current state and the draw's channels.
    void BuildFixedFunctionKeyMetal(FixedFunctionState& key, const ChannelBindings& channels) const;

    // ---- vertex buffers (MetalVertexBuffers.cpp) ----
    void SetVertexBufferCached(MTLBuffer* buffer, uint32_t offset, int stream);
    void BindDefaultAttributeBuffer();
    const VertexDescriptorEntry* GetVertexDescriptorMetal(const ChannelBindings& channels,
                                                          const ChannelInfo channelDescs[kShaderChannelCount],
                                                          uint32_t strides);
    const VertexDescriptorEntry* GetChannelMaskVertexDescriptorMetal(const ChannelBindings& channels,
                                                                     uint32_t channelMask);
    const VertexDescriptorEntry* GetImmediateVertexDescriptorMetal(int texCoordCount, uint32_t sourceMask);
    size_t GetVertexDescriptorCacheSize() const { return m_VertexLayouts.size() + m_ImmediateLayouts.size(); }

    // ---- fog and fixed-function state ----
    uint32_t GetFogEntryOffset() const { return m_FogEntry; }
    MTLBuffer* GetFogBuffer() const { return m_FogBuffer; }
    const float* GetMaterialAmbient() const { return m_MaterialAmbient; }
    const float* GetMaterialDiffuse() const { return m_MaterialDiffuse; }
    float GetMaterialShininess() const { return m_MaterialShininess; }
    int GetTextureUnitCount() const { return m_TextureUnitCount; }
    const TextureUnitMetal& GetTextureUnit(int unit) const { return m_TextureUnits[unit]; }
    size_t GetImmediateVertexCount() const { return m_Immediate.size(); }
    DynamicMetalVBO* GetDynamicVBOIfMade() const { return m_DynamicVBO.get(); }

private:
    // The texture and its sampler sent for the stage (vertex or fragment; other stages bind
    // nothing); false for an id without a texture (the placeholder bound in its place) or outside
    // a pass, where the next draw binds it.
    __attribute__((noinline)) bool BindTextureMetal(int shaderType, int unit, int samplerUnit, TextureID texture);

    StateObjectCache<BlendStateDesc, BlendStateObject> m_Blend;
    StateObjectCache<DepthStateDesc, DepthStateObject> m_Depth;
    StateObjectCache<StencilStateDesc, StencilStateObject> m_Stencil;
    StateObjectCache<RasterStateDesc, RasterStateObject> m_Raster;
    const BlendStateObject* m_CurrentBlend = nullptr;
    const RasterStateObject* m_CurrentRaster = nullptr;
    const DepthStateObject* m_CurrentDepth = nullptr;
    const StencilStateObject* m_CurrentStencil = nullptr;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    int m_StencilRef = -1;
    int m_NormalizationMode = -1;
    bool m_NormalizationBackface = false;
    bool m_UserBackface = false;
    bool m_Wireframe = false;
    std::map<MetalDepthStencilKey, MTLDepthStencilState*, MetalKeyBytesLess> m_DepthStencilCache;
    std::map<MetalPipelineKey, MTLRenderPipelineState*, MetalKeyBytesLess> m_PipelineCache;
    // The last key asked for and its state (entries go with the device, or with their programs).
    MetalPipelineKey m_LastPipelineKey{};
    MTLRenderPipelineState* m_LastPipelineFound = nullptr;
    bool m_HasLastPipelineKey = false;
    MTLRenderPipelineState* m_LastPipeline = nullptr;
    bool m_HostIsOS81OrNewer = true;

    // Matrices: world, projection as given, world-view recomputed when bits 1 (world) or
    // 2 (view) are set; 4 marks the projection.
    float m_World[16];
    float m_Projection[16];
    float m_WorldView[16];
    uint32_t m_MatrixDirty = 0;
    void UpdateWorldViewMetal();

    // The per-object matrices of the last draws and what they were computed from: draws that
    // keep their transform (an unchanged state, the passes of one object) write the same values
    // again without inverting and multiplying again. The inputs are compared bit for bit, so a
    // kept matrix is exactly the one the computation would give. 1,160 bytes.
    static constexpr int kObjectCachedMatrixCount = kObjectNormalMatrix + 1;
    struct ObjectMatrixCache
    {
        float world[16];
        float worldView[16];
        float projection[16];
        int normalizationMode;
        float inverseScale;
        // A bit per matrix index computed for these inputs.
        uint32_t computed;
        float matrices[kObjectCachedMatrixCount][16];
    };
    ObjectMatrixCache m_ObjectMatrices{};
    // Forgets the kept matrices when the inputs differ from those they were computed from;
    // answers whether they were the same.
    bool KeepObjectMatricesMetal(const ObjectMatrixInputs& inputs);

    // What the built-ins in the constant ring's block were last written from. While the ring
    // holds that block copied forward and none of it changed (nor did a property overwrite a
    // value after them), the block already holds every built-in the draw would write, so the
    // draw writes none. The kept transform is checked by KeepObjectMatricesMetal.
    struct BuiltinBlockInputs
    {
        bool valid;
        const ProgramParamList* params[kShaderTypeCount];
        float objectScale[4];
        int textureUnitCount;
        uint8_t texGenModes[kFixedFunctionUnits];
        uint8_t identityMatrices[kFixedFunctionUnits];
        float textureMatrices[kFixedFunctionUnits][16];
    };
    BuiltinBlockInputs m_BuiltinBlock{};
    bool BuiltinsInBlockMetal() const;
    void RememberBuiltinsInBlockMetal(bool valid);
    void WriteBuiltinsMetal(int stage, const BuiltinParamIndices& indices, const ObjectMatrixInputs& inputs);
    // The matrix of a per-object index (below kObjectCachedMatrixCount) for the kept inputs.
    const float* CachedObjectMatrixMetal(int index, const ObjectMatrixInputs& inputs);

    // Stages 1 to 5: the programs and parameters of the next draw, and what the engine bound.
    MetalConstantBufferRing m_ConstantRing;
    GpuProgramMetal* m_ActiveProgram[kShaderTypeCount] = {};
    const ProgramParamList* m_ActiveParams[kShaderTypeCount] = {};
    GpuProgram* m_BoundProgram[kShaderTypeCount] = {};
    bool m_VertexColorPresent = true;
    void ApplyPendingPropertiesMetal(const ProgramParamList& params, int stage);

    // Vertex buffers bound at indices 1 to 4 (streams 0 to 3), offset -1 when unknown.
    MTLBuffer* m_BoundVertexBuffers[kMaxVertexStreams] = {};
    int64_t m_BoundVertexOffsets[kMaxVertexStreams] = {-1, -1, -1, -1};
    MTLBuffer* m_DefaultAttributeBuffer = nullptr;
    struct VertexLayoutKey
    {
        uint32_t strides;
        uint32_t targetMask;
        uint32_t sourceMask;
        int8_t sourceForTarget[kVertexInputCount];
        uint8_t padding[3];
        ChannelInfo channels[kShaderChannelCount];
        uint32_t texGenPositionMask;
        uint32_t texGenNormalMask;
    };
    struct ImmediateLayoutKey
    {
        int32_t texCoordCount;
        uint32_t sourceMask;
        uint32_t texGenPositionMask;
        uint32_t texGenNormalMask;
    };
    std::map<VertexLayoutKey, VertexDescriptorEntry, MetalKeyBytesLess> m_VertexLayouts;
    // The last layout asked for and its entry.
    VertexLayoutKey m_LastVertexLayoutKey{};
    const VertexDescriptorEntry* m_LastVertexLayout = nullptr;
    std::map<ImmediateLayoutKey, VertexDescriptorEntry, MetalKeyBytesLess> m_ImmediateLayouts;

    // Fixed-function state.
    TextureUnitMetal m_TextureUnits[kFixedFunctionUnits];
    int32_t m_TextureUnitCount = 0;
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    float m_MaterialAmbient[4] = {};
    float m_MaterialDiffuse[4] = {};
    float m_MaterialSpecular[4] = {};
    float m_MaterialEmissive[4] = {};
    float m_MaterialShininess = 0.0f;
    int32_t m_LightTypes[8] = {};
    int32_t m_LightCount = 0;
    int32_t m_ColorMaterial = 0;
    bool m_LightingOn = false;
    bool m_SeparateSpecular = false;
    void ResetTextureUnitsMetal();

    // Fog: the engine's record, and the ring of 32-byte entries (parameters, colour in halves)
    // the engine's programs read.
    GfxFogParams m_Fog;
    MTLBuffer* m_FogBuffer = nullptr;
    uint32_t m_FogEntry = 0;
    float m_LastFogValues[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    // Immediate mode.
    std::vector<ImmediateVertexMetal> m_Immediate;
    ImmediateVertexMetal m_CurrentVertex{};
    PrimitiveTopology m_ImmediateTopology = kPrimitiveTriangles;
    ChannelBindings m_ImmediateChannels;
    // The bound-texture cache, all "none" after InvalidateState.
    TextureID m_BoundTextures[kTextureStages][kTextureUnits];
    // Units of the vertex (0) and fragment (1) stages whose texture was set while no pass was
    // open, with the texture and sampler unit: the next draw's preparation binds them into its
    // pass (the cache stays as it was until then, so setting the unit again inside the pass binds).
    uint32_t m_PendingTextureUnits[2] = {};
    TextureID m_PendingTextures[2][kTextureUnits] = {};
    int32_t m_PendingSamplerUnits[2][kTextureUnits] = {};
    void BindPendingTexturesMetal();
    // Sampler states by the entry's four setting bytes (retained).
    std::map<uint32_t, MTLSamplerState*> m_Samplers;
    uint32_t m_LastSamplerKey = 0;
    MTLSamplerState* m_LastSampler = nullptr;
    int32_t m_FrameIndex = 0;
    int32_t m_StartedFrameIndex = -1;
    std::unique_ptr<DynamicMetalVBO> m_DynamicVBO;
};

// The generated fixed-function programs cached for the process (vertex and fragment), and their
// release when the device goes (their functions belong to its Metal device).
size_t GetFixedFunctionProgramCacheSizesMetal(size_t& fragmentPrograms);
void ClearFixedFunctionProgramsMetal();

// The real device when it is the Metal one, else null.
GfxDeviceMetal* GetRealGfxDeviceMetal();

// ---- creation -------------------------------------------------------------------------------

// Reads the rendering size from the host, prints it and sets the window rectangle; null when the
// host has no Metal device.
GfxDevice* CreateGfxDeviceMetal();
void InitMetalCaps(DeviceCapabilities& caps);
// Registers CreateGfxDeviceMetal for renderer 16.
void RegisterGfxDeviceMetal();

// ---- host-facing operations (the host calls them once per frame) ----------------------------

void StartFrameMetal(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth, int frameIndex);
void SetBackBufferSurfacesMetal(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth);
// Borrowed; stays current. The host schedules its drawable's presentation on it.
MTLCommandBuffer* CurrentCommandBufferMetal();
// +1 and forgotten: the next operation that needs a command buffer makes a new one.
MTLCommandBuffer* TakeCommandBufferMetal();
// Any thread: the GPU finished the command buffer of that frame.
void FrameCompletedMetal(int frameIndex);
void EndRenderEncoderMetal();
void ApplyRenderTargetsMetal(const MetalRenderTargetSetup& setup);

// ---- internal operations the Metal files share ----------------------------------------------

void AcquireCommandBufferMetal();
void BeginRenderPassMetal(uint32_t clearFlags, const float color[4], float depth, int stencil);
void EnsureRenderPassMetal();
void SetViewportMetal(const int rect[4]);
void SetScissorMetal(const int rect[4]);
// Ends the open encoder without changing the encoder state, generating the first colour
// surface's mipmaps when it asks for them.
void EndEncoderForReadbackMetal();
// The texture of a surface that readbacks and grabs read: the resolve texture when set.
MTLTexture* ReadSourceTextureMetal(const RenderSurfaceMetal& surface);
