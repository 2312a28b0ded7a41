// The OpenGL ES 3.0 graphics device (renderer 11). It runs the OpenGL ES 2.0 device's
// state, matrix, fixed-function and program code over its own state record and replaces
// what OpenGL ES 3.0 does in core: render targets as cached framebuffer objects with blits
// and invalidation, 3D textures, uniform buffers for uniform blocks, pooled GL buffers
// (DataBufferGLES30.h) for vertex buffers and immediate mode, and GPU skinning by
// transform feedback (TransformFeedbackSkinningGLES30.h).
#pragma once

#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles30/DeviceStateGLES30.h"

class DynamicGLES3VBO;
class FramebufferCacheGLES30;
class FramebufferGLES30;
class RenderSurfaceGLES30;
struct RenderSurfaceBase;

class GfxDeviceGLES30 : public GfxDeviceGLES20
{
public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    DeviceStateGLES30& GetState30() { return m_State30; }

    void InvalidateState() override;
    void BeforePluginEvent() override {}
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetConstantBufferInfo(int bufferId, int size) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* skin, bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses) override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int format, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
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
    void BeginFrame() override;
    void EndFrame() override;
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
    void ResetDynamicResources() override;
    int GetDefaultRTFormat() const override { return GfxDevice::GetDefaultRTFormat(); }
    int GetDefaultHDRRTFormat() const override { return GfxDevice::GetDefaultHDRRTFormat(); }

    // The host's back buffer as a framebuffer object (RenderSurfaceGLES30.h builds it).
    void SetBackBufferFramebuffer(FramebufferGLES30* framebuffer);
    FramebufferGLES30* GetDefaultFramebuffer() const { return m_State30.defaultFramebuffer; }
    FramebufferGLES30* GetActiveFramebuffer() const { return m_State30.activeFramebuffer; }
    FramebufferCacheGLES30& GetFramebufferCache();
    // The placeholders stand for the host's surfaces and take their sizes.
    void UpdatePlaceholderSizes(const RenderSurfaceBase* color, const RenderSurfaceBase* depth);
    // Forgets the framebuffers of a surface that is going; the default one is bound first
    // when the surface is being drawn into.
    void ForgetSurface(RenderSurfaceGLES30* surface);

protected:
    void BindTargetsBeforeDraw() override {}
    FixedFunctionProgramGLES& FixedFunctionProgramFor(const FixedFunctionState& key) override;
    void SetBuiltinMatrix(const ProgramParamList& params, const BuiltinMatrixParamIndex& entry, const float* values,
                          int rows) override;
    void AfterDrawPreparation() override;
    bool TargetHasColor() const override;
    void PrepareTargetsForClear() override {}
    void ApplyViewportRect(int x, int y, int width, int height) override;
    void ApplyScissorRect(int x, int y, int width, int height) override;

private:
    // The host's back buffer, or framebuffer 0 under the placeholders until it is handed over.
    FramebufferGLES30* DefaultFramebuffer();
    // Binds framebuffer (the default one when null) and makes it active.
    void BindFramebuffer(FramebufferGLES30* framebuffer);
    bool IsSourceMultisampled() const;

    DeviceStateGLES30 m_State30;
    // Made on first use, once the capabilities it reads are final.
    DynamicGLES3VBO* m_DynamicVBO30 = nullptr;
};

// Detects the capabilities on the host's context and makes the device; the registry's
// creation function for renderer 11.
GfxDevice* CreateGfxDeviceGLES30();
// Registers CreateGfxDeviceGLES30 for renderer 11 and the GLSL program factory.
void RegisterGfxDeviceGLES30();

// Helpers of the OpenGL ES 3.0 companions, on the real device's state record.
void SetVertexColorPresentGLES30(bool present);
void UseProgramGLES30(GLuint program);
