// The OpenGL ES 2.0 graphics device (renderer 8): creation with capability detection,
// the GL state cache behind every state slot, textures and their sampling state, render
// targets through the render-surface layer, frames and presentation; the preparation of
// every draw (GfxDeviceGLES20Draw.cpp), the vertex buffers (VBOGLES20.h,
// DynamicVBOGLES20.h) and immediate mode (GfxDeviceGLES20Immediate.cpp).
#pragma once

#include <memory>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"

// Forward declarations are enough here because the class uses these types by pointer or reference.
// A source file that deletes m_DynamicVBO needs the full definition, since deleting an incomplete
// type can be undefined.
class DynamicGLES2VBO;
struct FixedFunctionProgramGLES;
struct FixedFunctionState;

// Much of the state set here is left in m_State, m_Fog or the built-in values, and BeforeDrawCall
// turns it into a current program, uniforms and bound targets just before the draw. A value
// without a GL call of its own therefore takes effect at the next draw, not at the moment it is
// set. The protected virtuals are the steps a derived device can replace without rewriting
// BeforeDrawCall.
class GfxDeviceGLES20 : public GfxThreadableDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    // Hands out the live record for reading and writing, not a copy. In a derived device it is the
    // record that device passed to the protected constructor, so the reference may name the base
    // part of a larger object.
    DeviceStateGLES20& GetState() { return m_State; }

    void InvalidateState() override;
    void BeforePluginEvent() override;
    void AfterPluginEvent() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    BlendStateObject* CreateBlendState(const BlendStateDesc& desc) override;
    DepthStateObject* CreateDepthState(const DepthStateDesc& desc) override;
    StencilStateObject* CreateStencilState(const StencilStateDesc& desc) override;
    RasterStateObject* CreateRasterState(const RasterStateDesc& desc) override;
    void SetBlendState(const BlendStateObject* state, float alphaRef) override;
    void SetRasterState(const RasterStateObject* state) override;
    void SetDepthState(const DepthStateObject* state) override;
    void SetStencilState(const StencilStateObject* state, int stencilRef) override;
    // Ignored, and the getter below answers false, so code that saves and restores the setting
    // gets false back whatever it asked for.
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool enable) override;
    // OpenGL ES 2.0 has no polygon mode to draw outlines with, so the request is dropped and
    // GetWireframe keeps answering false.
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* GetMatrix() override;
    const float* GetWorldMatrix() const override { return m_State.worldMatrix.GetPtr(); }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_State.projectionMatrix.GetPtr(); }
    // Same storage as GetProjectionMatrix: the device holds one projection matrix, so a caller
    // sees no difference between the two forms.
    const float* GetDeviceProjectionMatrix() const override { return m_State.projectionMatrix.GetPtr(); }
    void SetNormalizationBackface(int normalizationMode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    // The cached value is compared with 1 rather than tested for being non-zero, so a cache entry
    // holding neither 0 nor 1 reads as disabled.
    bool IsScissorEnabled() const override { return m_State.scissorEnabled == 1; }
    void GetScissorRect(int out[4]) const override;
    TextureCombiners* CreateTextureCombiners(int count, const TextureCombinerDesc* descs, const ShaderLab::PropertySheet* sheet,
                                             uint32_t flags) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLab::PropertySheet* sheet) override;
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureName(TextureID, const char*) override {}
    void SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                              const ShaderLab::PropertySheet* sheet) override;
    bool IsShaderActive(int shaderType) const override;
    void DestroySubProgram(GpuProgramStageEntry* entry) override;
    void DisableLights(int startLight) override;
    void SetLight(int index, const GfxVertexLight& light) override;
    void SetAmbient(const float color[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    int GetCurrentFogMode() const override { return m_Fog.mode; }
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    // There is no GPU skinning on this device: creation yields null and the four calls below do
    // nothing. A caller has to check for null and skin on the CPU, because going on regardless
    // would leave the vertices unskinned without an error.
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
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    // Flag changes are dropped here, so a surface goes on with the flags it was created with.
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}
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
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    // Stores a whole vertex: the position given plus the normal, colour and texture coordinates
    // set last. Those have to be set before the call, since a later change reaches the following
    // vertices alone.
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
    // Has to come after the last state change and before the GL draw call, since it makes the
    // program current and sends the uniforms. This device ignores the flag that tells immediate
    // mode from other draws.
    void BeforeDrawCall(bool immediateMode) override;
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    void ResetDynamicResources() override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    void* GetNativeTexture(TextureID texture) override;

    bool IsCombineModeSupported(uint32_t) override { return true; }
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const TexEnvBinding* unitData,
                                       const float (*textureColors)[4]) override;
    void SetShadersThreadable(const ChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const ProgramParamList* const params[kShaderTypeCount],
                              const uint8_t* const buffers[kShaderTypeCount]) override;
    void CreateShaderParameters(GpuProgramStageEntry* entry, int fogMode) override;

protected:
    // The OpenGL ES 3.0 device shares this device's state, matrix, fixed-function and
    // program code over its own, larger state record; this constructor only adopts the
    // record and leaves every GL step to the derived device.
    explicit GfxDeviceGLES20(DeviceStateGLES20& derivedState);

    // The device-independent part of the state reset: fog, cached GL state, matrices, the
    // depth state and the built-in values.
    void ResetSharedStateGLES();

    // Steps of BeforeDrawCall where the devices differ.
    virtual void BindTargetsBeforeDraw();
    // Asked for when no GLSL program is set. BeforeDrawCall keeps pointers into the result, to its
    // parameter list and uniform cache, until the draw is prepared, so the program must not be
    // freed or moved before AfterDrawPreparation.
    virtual FixedFunctionProgramGLES& FixedFunctionProgramFor(const FixedFunctionState& key);
    // A built-in 4x4 matrix (rows 4) or the 3x3 normal matrix (rows 3) of the program whose
    // parameter list is params.
    virtual void SetBuiltinMatrix(const ProgramParamList& params, const BuiltinMatrixParamIndex& entry,
                                  const float* values, int rows);
    // The last step of BeforeDrawCall, reached with the program chosen and the uniforms sent. This
    // device has nothing to add at that point.
    virtual void AfterDrawPreparation() {}
    // Whether the render target drawn into has a colour attachment (blend and clear
    // drop colour writes without one).
    virtual bool TargetHasColor() const;
    // glClear writes to whichever framebuffer is bound, while the surface layer may still be
    // holding back a target change. A clear issued before that change is bound would land in the
    // previous target.
    virtual void PrepareTargetsForClear();
    virtual void ApplyViewportRect(int x, int y, int width, int height);
    virtual void ApplyScissorRect(int x, int y, int width, int height);

    // Declared ahead of m_State because members are initialised in declaration order: a reference
    // bound to *m_OwnedState needs the pointer set first. With the protected constructor the
    // record belongs to the derived device instead.
    std::unique_ptr<DeviceStateGLES20> m_OwnedState;
    // A reference cannot be reseated, so the device works on one record for its whole life and
    // cannot be assigned.
    DeviceStateGLES20& m_State;
    // Kept beside the state record, not in it. BeforeDrawCall treats a mode at or below
    // kFogDisabled as no fog and leaves the fog vectors as they were.
    GfxFogParams m_Fog;

private:
    void ApplyFlushBeforeReupload(TextureID texture);

    bool m_FlushedForReuploadThisFrame = false;
    bool m_SharedOnly = false;
    // Made on first use, once the capabilities it reads are final.
    DynamicGLES2VBO* m_DynamicVBO = nullptr;
};

// Detects the capabilities on the host's context and makes the device; the registry's
// creation function for renderer 8.
GfxDevice* CreateGfxDeviceGLES20();
// Registers CreateGfxDeviceGLES20 for renderer 8 and the GLSL program factory (the host does so
// at start-up).
void RegisterGfxDeviceGLES20();
