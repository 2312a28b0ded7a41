// The Metal graphics device (renderer 16) over the Metal stand-in: creation and capabilities,
// the process-wide Metal state (device, current command buffer and render encoder), frames as
// the host drives them, lazily begun render passes with their load and store actions, clears,
// viewport and scissor; textures and samplers (MetalTextures.h) and render surfaces with their
// readbacks (RenderSurfaceMetal.cpp). Drawing (pipelines, buffers, programs) is not built yet:
// its slots log an error naming themselves.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/gfxdevice/StateObjectCache.h"

class MTLBundle;
class MTLCommandBuffer;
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

class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    explicit GfxDeviceMetal(MTLDevice* device);
    ~GfxDeviceMetal() override;

    int32_t GetFrameIndex() const { return m_FrameIndex; }
    int32_t GetStartedFrameIndex() const { return m_StartedFrameIndex; }
    void SetFrameIndex(int frame);
    // The sampler state for an entry's settings, made once per settings (MetalTextures.cpp).
    MTLSamplerState* GetSamplerState(const MetalTextureEntry& entry);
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
    void SetUserBackfaceMode(bool enable) override { m_UserBackface = enable; }
    void SetWireframe(bool wire) override { m_Wireframe = wire; }
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* GetMatrix() override;
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_View; }
    const float* GetProjectionMatrix() const override { return m_Projection; }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }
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
    bool IsShaderActive(int) const override { return false; }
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
    bool IsPositionRequiredForTexGenUnit(int) const override { return false; }
    bool IsNormalRequiredForTexGenUnit(int) const override { return false; }
    bool IsPositionRequiredForTexGen() const override { return false; }
    bool IsNormalRequiredForTexGen() const override { return false; }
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

private:
    // The texture and its sampler sent for the stage (vertex or fragment; other stages bind
    // nothing); false for an unknown id or outside a pass.
    __attribute__((noinline)) bool BindTextureMetal(int shaderType, int unit, int samplerUnit, TextureID texture);
    // A slot whose work needs drawing, which this device does not do yet.
    void DrawingSlotUnavailable(const char* slot) const;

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
    float m_World[16];
    float m_View[16];
    float m_Projection[16];
    float m_DeviceProjection[16];
    float m_WorldView[16];
    // The bound-texture cache, all "none" after InvalidateState.
    TextureID m_BoundTextures[kTextureStages][kTextureUnits];
    // Sampler states by the entry's four setting bytes (retained).
    std::map<uint32_t, MTLSamplerState*> m_Samplers;
    uint32_t m_LastSamplerKey = 0;
    MTLSamplerState* m_LastSampler = nullptr;
    int32_t m_FrameIndex = 0;
    int32_t m_StartedFrameIndex = -1;
    std::unique_ptr<DynamicVBO> m_DynamicVBO;
    mutable std::set<std::string> m_LoggedSlots;
};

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
