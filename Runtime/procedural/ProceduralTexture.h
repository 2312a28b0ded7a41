// ProceduralTexture (class 186): one output of a procedural material, a device-only texture
// whose pixels come from the generation queue or from baked data stored with it. Until data
// arrives it shows a 1 x 1 opaque blue placeholder. Uses the texture base, the device uploads
// and the owning material's property sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/procedural/ProceduralTypes.h"
#include "Runtime/textures/Texture.h"

// Describes one procedural output through three groups of fields: the settings generation works
// from, the baked bytes with the TextureParameters that give their shape, and the shape last put
// on the device. The size and mip getters answer from the device group, so they read 0 on a new
// texture even while its placeholder shows. A width of 0 in TextureParameters stands for no baked
// data. Only the settings and the baked group are stored; the device group, the flags and the
// owner pointer are rebuilt at run time.
struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 60;

    DECLARE_SERIALIZE(TextureParameters)
};

// ProceduralTexture's upload state.
enum ProceduralUploadState : int
{
    // The numeric order matters: AwakeFromLoad compares with <= against the placeholder state to
    // decide whether baked data may still be uploaded. A new state belongs above or below that
    // line accordingly.
    kProceduralNothingUploaded = 0,
    kProceduralPlaceholderUploaded = 1,
    kProceduralBakedUploaded = 3,
    kProceduralGeneratedUploaded = 4,
};

class ProceduralTexture : public Texture
{
    DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ProceduralTexture(MemLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    static ProceduralTexture* Create(AwakeFromLoadMode mode, MemLabel label = kMemTexture);
    static ProceduralTexture* Clone(const ProceduralTexture& source, ProceduralMaterial& owner);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Settles just the format and makes no device call; the uploads wait for AwakeFromLoad.
    void AwakeFromLoadThreaded() override { ResolveTextureFormat(); }
    bool SkipInUnusedAssetScan() const override { return false; }

    int GetDimension() const override { return 2; }
    // There is no readable image to hand out, so the call fails whatever the arguments.
    bool ExtractImage(ImageView&, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_DeviceWidth; }
    int GetDataHeight() const override { return m_DeviceHeight; }
    bool HasMipMap() const override { return m_DeviceMipCount != 1; }
    int CountMipmaps() const override { return m_DeviceMipCount; }
    void UnloadFromGfxDevice(bool) override { ReleaseDeviceTexture(); }
    void UploadToGfxDevice() override;

    // The queue's integration: one generated image (its mip count may be 0, then written back).
    void UploadSubstanceTexture(ProceduralGeneratedImage& output);
    void SetOwnerMaterial(ProceduralMaterial* material);
    ProceduralMaterial* GetOwnerMaterial() const { return m_Owner; }
    void ResetDeviceParameters();
    void ReleaseDeviceTexture();

    uint64_t GetTextureUID() const { return m_TextureUID; }
    void SetTextureUID(uint64_t uid) { m_TextureUID = uid; }
    // The UID holds two identifiers, the package's in the high 32 bits and the current one in the
    // low 32. For 0x0000000500000002 they are 5 and 2.
    uint32_t GetPackageIdentifier() const { return static_cast<uint32_t>(m_TextureUID >> 32); }
    uint32_t GetCurrentIdentifier() const { return static_cast<uint32_t>(m_TextureUID); }
    // Replaces the low half and keeps the package half: setting 9 on 0x0000000500000002 gives
    // 0x0000000500000009.
    void SetCurrentIdentifier(uint32_t identifier) { m_TextureUID = (m_TextureUID & ~0xFFFFFFFFull) | identifier; }
    uint64_t GetAlphaSourceUID() const { return m_AlphaSourceUID; }
    void SetAlphaSourceUID(uint64_t uid) { m_AlphaSourceUID = uid; }
    // Split in the same way as the texture's own UID.
    uint32_t GetAlphaSourcePackageIdentifier() const { return static_cast<uint32_t>(m_AlphaSourceUID >> 32); }
    void SetAlphaSourceCurrentIdentifier(uint32_t identifier)
    {
        m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | identifier;
    }
    uint32_t GetSelectedOutput() const { return m_SelectedOutput; }
    void SetSelectedOutput(uint32_t identifier) { m_SelectedOutput = identifier; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int source) { m_AlphaSource = source; }
    bool IsAlphaSourceGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grayscale) { m_AlphaSourceIsGrayscale = grayscale; }
    int GetMipmaps() const { return m_Mipmaps; }
    void SetMipmaps(int mipmaps) { m_Mipmaps = mipmaps; }
    int GetFormat() const { return m_Format; }
    // Applies the same rule as loading, so 5 or -1 is kept as 0. GetTextureFormat does not follow
    // until ResolveTextureFormat runs.
    void SetFormat(int format) { m_Format = format > 3 || format < 0 ? 0 : format; }
    int GetTextureFormat() const { return m_TextureFormat; }
    InstanceID GetMaterialInstanceID() const { return m_ProceduralMaterial.GetInstanceID(); }
    void SetMaterialInstanceID(InstanceID material) { m_ProceduralMaterial.SetInstanceID(material); }
    int GetUploadState() const { return m_UploadState; }
    bool NeedsRebind() const { return (m_StateFlags & kRebindInMaterial) != 0; }
    TextureID GetSourceTextureID() const { return m_SourceTextureID; }
    // Empty once UploadBakedTexture has sent the data to the device, while the baked parameters
    // remain.
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    // Stores without uploading or checking. The bytes must be exactly the mip chain the parameters
    // describe, or the later upload logs an error and stops.
    void SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters)
    {
        m_BakedData = std::move(data);
        m_BakedParameters = parameters;
    }
    int GetDeviceFormat() const { return m_DeviceFormat; }

    // Texture format from Format; lightmap format 3 reads as 4, which turns DXT1 into DXT5.
    void ResolveTextureFormat();

private:
    // Means that m_TexID has a device texture behind it. RegisterDeviceTexture sets it and
    // ReleaseDeviceTexture clears it.
    static constexpr int kDeviceTextureExists = 0x2;
    // Set by Clone and cleared at the first generated upload, when the clone takes its source's
    // place in the owner's slots.
    static constexpr int kRebindInMaterial = 0x4;

    void UploadPlaceholder();
    void UploadBakedTexture();
    void RebindInMaterial();
    void RegisterDeviceTexture();

    // The stored reference to the material, and the one to trust at destruction, since an instance
    // ID can be looked up again.
    PPtr<ProceduralMaterial> m_ProceduralMaterial;
    // A plain pointer that is not stored and does not keep the material alive. Clone or
    // SetOwnerMaterial fills it in.
    ProceduralMaterial* m_Owner = nullptr;
    uint64_t m_TextureUID = 0;
    uint32_t m_SelectedOutput = 0;
    int m_Type = 0;
    int m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int m_Mipmaps = 0;
    int m_StateFlags = 0;
    int m_UploadState = kProceduralNothingUploaded;
    int m_Format = 0;
    int m_TextureFormat = 33;
    int m_DeviceWidth = 0;
    int m_DeviceHeight = 0;
    int m_DeviceMipCount = 0;
    int m_DeviceFormat = 60;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    // Nonzero just in a clone, where it names the texture to look for in the owner's property
    // sheet.
    TextureID m_SourceTextureID = 0;
};

// Texture format codes from a Format 0..3 (larger values read as 0).
int ProceduralTextureFormatFromCode(int format);
