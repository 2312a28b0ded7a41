// RenderTexture (class 84): a texture the device renders into, with its colour, resolve and
// depth surfaces made on the device from its settings, and the process-wide active render
// target (null = the back buffer). Uses Texture and the device's render surfaces; the
// back-buffer viewport comes from the render manager through a hook it installs.
#pragma once

#include "Runtime/core/math/Rect.h"
#include "Runtime/textures/Texture.h"

class RenderTexture : public Texture
{
    DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84, false)

public:
    RenderTexture(MemLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;
    static void RegisterClassCallbacks();

    // Sizes and samples brought into range, a cube map made square, the texel size updated.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int GetDimension() const override { return m_Dimension; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    // The pixels live on the device only: nothing to extract, reload or upload from here.
    bool ExtractImage(ImageView&, int) const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Settings; a created texture keeps these frozen (the texture issue adds the checked
    // setters).
    void SetWidth(int width) { m_Width = width; }
    void SetHeight(int height) { m_Height = height; }
    void SetColorFormat(int format) { m_ColorFormat = format; }
    void SetDepthFormat(int format) { m_DepthFormat = format; }
    void SetDimension(int dimension) { m_Dimension = dimension; }
    // Refuses values other than 1, 2, 4 and 8 with a message, and any change once created.
    void SetAntiAliasing(int samples);
    // sRGB reads and writes only in linear rendering and for formats other than the default HDR
    // one; refused once created.
    void SetSRGBReadWrite(bool srgb);
    bool GetSRGBReadWrite() const { return m_SRGB; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    void SetDiscardOnReuse(bool discard) { m_DiscardOnReuse = discard; }
    // The colour, resolved colour and depth contents dropped on the device, when created.
    void DiscardContents();
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }

    // Makes the device surfaces; false, with its message, when a check fails.
    bool Create();
    // Destroys the device surfaces, keeping the settings; the next activation makes them again.
    void Release();
    bool IsCreated() const { return m_ColorHandle.IsValid() || m_DepthHandle.IsValid(); }

    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetResolvedColorSurfaceHandle() const { return m_ResolvedColorHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }

    // Render textures are used only while the device renders to textures and the global
    // switch is on.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    static RenderTexture* GetActive();
    // Null when disabled or given null; the texture once it has surfaces (made on demand).
    static RenderTexture* EnsureCreated(RenderTexture* texture);
    // SetActive's flags.
    enum ActivationFlags : uint32_t
    {
        kActivationNone = 0,
        kActivationKeepViewport = 1,
        // Resolve the previous anti-aliased texture even when the target does not change.
        kActivationAlwaysResolve = 2,
        // Shadow rendering passes both; they reach the device as its flags 1 and 2.
        kActivationDeviceFlag1 = 4,
        kActivationDeviceFlag2 = 8,
    };
    // Face -1: no cube face.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = kActivationNone);
    static bool SetActiveSurfaces(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* texture, int mipLevel, int face, uint32_t flags);

    void ResolveAntiAliasedSurface();

private:
    void DestroySurfaces();
    void UpdateTexelSize();
    int64_t GetRuntimeMemorySizeOfSurfaces() const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_DiscardOnReuse = false;
    bool m_DepthSurfaceFlag = false;
    TextureID m_SecondaryTexID = 0;
    RenderSurfaceHandle m_ColorHandle;
    RenderSurfaceHandle m_ResolvedColorHandle;
    RenderSurfaceHandle m_DepthHandle;
    int64_t m_RegisteredMemorySize = 0;
    bool m_SecondaryTexIDUsed = false;
};

// The bytes a render texture of these settings uses.
int64_t GetRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                   int dimension, bool mipMap);

// The back-buffer viewport (the window rectangle, flipped for the device) that activating
// the back buffer sets; the render manager installs it. Without one the viewport is kept.
using BackBufferViewportFunction = RectInt (*)();
void SetBackBufferViewportFunction(BackBufferViewportFunction function);
BackBufferViewportFunction GetBackBufferViewportFunction();
