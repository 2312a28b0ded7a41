// Texture (class 27): the base of every texture asset. Holds the device texture id, the
// sampling settings, the texel size and the UV scale; the subclasses own the pixels. Also the
// process-wide texture quality (top mip levels skipped on upload) and anisotropy limits.
// Texture slots of property sheets see it through TexEnvTexture, which keeps their user list.
// Uses the object model and the device's texture ids and samplers.
#pragma once

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/shaders/TexEnvTexture.h"

class ImageView;

enum TextureFilterMode
{
    kTexFilterPoint = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

// The sampler of a device texture, serialized as four 4-byte fields in this order.
struct GLTextureSettings
{
    int32_t m_FilterMode = kTexFilterBilinear;
    int32_t m_Aniso = 1; // 0: off
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kTexWrapRepeat;

    DECLARE_SERIALIZE(GLTextureSettings)

    void Reset() { *this = GLTextureSettings(); }
    void CheckConsistency();
    // 1 when anisotropy is off or the filter is point, else m_Aniso within the global limits.
    int GetEffectiveAniso() const;
    void Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const;
};

class Texture : public NamedObject, public TexEnvTexture
{
    DECLARE_OBJECT_CLASS(Texture, NamedObject, 27, true)

public:
    Texture(MemLabel label, ObjectCreationMode mode);
    ~Texture() override;
    static void RegisterClassCallbacks();

    bool ReleaseResources() override;
    void CheckConsistency() override { m_TextureSettings.CheckConsistency(); }
    void Reset() override;
    bool SkipInUnusedAssetScan() const override { return true; }

    int GetDimension() const override = 0;
    // Copies one image into the view, converting and scaling as the view asks.
    virtual bool ExtractImage(ImageView& destination, int imageIndex = 0) const = 0;
    TextureID GetTextureID() const override { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool SupportsNonPowerOfTwoSize() const { return false; }
    int GetGLWidth() const override { return GetDataWidth(); }
    int GetGLHeight() const override { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipmaps() const = 0;
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool force) = 0;
    virtual void UploadToGfxDevice() = 0;

    // Setters re-apply the sampler only when the value changes.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipMapBias(float bias);
    void SetAnisoLevel(int level);
    void SetLightmapFormat(int format);
    void SetColorSpace(int colorSpace);
    void SetColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetColorSpace() const { return m_ColorSpace; }
    // The colour space handed to the device: m_ColorSpace in linear rendering, else gamma.
    int GetDeviceColorSpace() const;
    float GetTexelSizeX() const override { return m_TexelSizeX; }
    float GetTexelSizeY() const override { return m_TexelSizeY; }
    float GetUVScaleX() const override { return m_UVScaleX; }
    float GetUVScaleY() const override { return m_UVScaleY; }
    float GetTexEnvMipBias() const override { return m_TextureSettings.m_MipBias; }

    // Marks whether the content is stored upside down: the texel size's y made positive or
    // negative (negated only when its sign differs).
    void SetTexelSizeYSign(bool positive);
    // Binds the texture to that property of the global sheet with an identity placement.
    void SetGlobalShaderProperty(int propertyId);

    // Top mip levels skipped on upload; with reload, every loaded texture is uploaded again.
    static int GetGlobalTextureQuality();
    static void SetGlobalTextureQuality(int level, bool reload);
    // 0 off, 1 per texture, 2 forced on; sets the limits and re-applies every sampler.
    static void SetAnisotropicMode(int mode, bool force = false);
    static int GetAnisotropicMode();
    // Every loaded texture in instance-id order: unloaded (with force), then uploaded.
    static void ReloadAllTextures(bool unload, bool upload, bool force);

protected:
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    void SetUVScale(float x, float y)
    {
        m_UVScaleX = x;
        m_UVScaleY = y;
        NotifyUVScaleChanged();
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int m_LightmapFormat = 0;
    int m_ColorSpace = 0;

private:
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
};

// Procedural outputs are generated again through their materials, a module above the
// textures: it installs the regeneration that the quality change and the full reload call
// (null: nothing to regenerate).
using ProceduralTextureReload = void (*)(bool unload, bool reload);
void SetProceduralTextureReload(ProceduralTextureReload reload);
ProceduralTextureReload GetProceduralTextureReload();

// The limits every texture's m_Aniso is clamped into; out-of-range values are reported and
// stored all the same.
void SetAnisoLimits(int minimum, int maximum);
void GetAnisoLimits(int& minimum, int& maximum);
