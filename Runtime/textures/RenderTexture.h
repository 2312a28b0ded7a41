// RenderTexture (class 84): a texture the device renders into, with its colour, resolve and
// depth surfaces made on the device from its settings, and the process-wide active render
// target (null = the back buffer). Uses Texture and the device's render surfaces; the
// back-buffer viewport comes from the render manager through a hook it installs.
#pragma once

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/textures/Texture.h"

class RenderTexture : public Texture
{
    DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    RenderTexture(MemLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;
    static void RegisterClassCallbacks();

    // Sizes and samples brought into range, a cube map made square, wrap and filter fitted to
    // the size and format; joins the list of render textures.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The bytes of the surfaces these settings make, times the samples.
    int64_t GetRuntimeMemorySize() const override;

    int GetDimension() const override { return m_Dimension; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    // The pixels live on the device only: nothing to extract, reload or upload from here.
    bool ExtractImage(ImageView&, int) const override { return false; }
    int CountMipmaps() const override { return 1; }
    // No anisotropy for depth formats or a sampled depth buffer; the depth buffer's id gets
    // the same sampler.
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Settings. A created texture keeps them frozen: each setter refuses a change then with
    // its message and keeps the old value.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int format);
    // Format 7 stands for the device's default format.
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    // Refuses values other than 1, 2, 4 and 8 with a message, and any change once created.
    void SetAntiAliasing(int samples);
    // Mip maps only where the device generates them for this dimension.
    void SetMipMap(bool mipMap);
    bool GetMipMap() const { return m_MipMap; }
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    // sRGB reads and writes only in linear rendering and for formats other than the default HDR
    // one; refused once created.
    void SetSRGBReadWrite(bool srgb);
    bool GetSRGBReadWrite() const { return m_SRGB; }
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    void SetDiscardOnReuse(bool discard) { m_DiscardOnReuse = discard; }
    // The colour, resolved colour and depth contents dropped on the device, when created.
    void DiscardContents();
    // The surfaces of texture, or of the back buffer for null.
    static void DiscardSurfaceContents(RenderTexture* texture, bool color, bool depth);
    // Copies a rectangle of the current target into this texture (made first when needed); the
    // rectangle is cut to the texture.
    void GrabPixels(int x, int y, int width, int height);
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
    // sRGB writes on in linear rendering for the back buffer (null) or an sRGB texture.
    static void SetSRGBWrite(RenderTexture* texture);
    // Every render texture's surfaces destroyed and the back buffer bound (a device reset); each
    // makes them again at its next activation.
    static void ReleaseAll();
    // The render textures awoken and not yet destroyed, the last awoken first.
    static List<RenderTexture>& GetRenderTextures();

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
    ListNode<RenderTexture> m_RenderTexturesNode{this};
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
