// Texture2D (class 28): a texture that keeps its pixels on the CPU side, one or more equally
// sized images each with an optional mip chain, read from data files (on the loading thread,
// uploaded on the main thread through the pending-upload list) or made by code. Where the
// device cannot take the data at its own size the texture keeps a device (GL) size, uploads a
// copy scaled to it and a padded copy as its unscaled texture. Uses the image views and the
// blitter, the software block decoder and the device's uploads.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Color.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/textures/Texture.h"

class ImageView;

// Flags of Texture2D::InitTexture.
enum TextureInitFlags
{
    kTextureInitMipMap = 1,
    // Keeps the previous image data and device textures (the caller frees them).
    kTextureInitKeepBuffer = 4,
    // Handed to the device as upload flag 2.
    kTextureInitDeviceFlag = 8,
};

// Upload flags of the device's texture uploads.
enum TextureUploadFlags
{
    kUploadTextureCreate = 1,
    kUploadTextureDeviceFlag = 2,
};

// The largest side Texture2D::InitTexture accepts.
constexpr int kMaxTexture2DSize = 10000;
// The lightmap format that makes the padded image the only device image.
constexpr int kLightmapFormatPaddedOnly = 6;

class Texture2D : public Texture
{
    DECLARE_OBJECT_CLASS(Texture2D, Texture, 28, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Texture2D(MemLabel label, ObjectCreationMode mode);
    ~Texture2D() override;
    static void RegisterClassCallbacks();

    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override { return sizeof(Texture2D); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(ImageView& destination, int imageIndex = 0) const override;
    TextureID GetTextureID() const override { return m_UnscaledTextureUploaded ? m_UnscaledTexID : m_TexID; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool SupportsNonPowerOfTwoSize() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override;

    // False, with its message, for sides outside 0..10000 or an invalid format; an image
    // buffer that cannot be allocated leaves the texture without data but still succeeds.
    virtual bool InitTexture(int width, int height, int format, int flags = kTextureInitMipMap, int imageCount = 1,
                             void* nativeTexture = nullptr);
    virtual void UploadTexture(bool force);
    virtual void RebuildMipMap();
    void ApplyRebuildingMipmaps();
    void ApplyKeepingMipmaps();
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    bool Resize(int width, int height, int format, bool mipMap);

    // A view of level mipLevel of one image; false without data or for a compressed format.
    bool GetImageView(ImageView& view, int imageIndex = 0, int mipLevel = 0) const;
    bool GetWritableImageView(ImageView& view, int imageIndex = 0, int mipLevel = 0)
    {
        return GetImageView(view, imageIndex, mipLevel);
    }
    // Level mipLevel of image 0 as RGBA32 pixels into destination (mip width x mip height).
    bool DecodeMipToRGBA32(int mipLevel, uint8_t* destination) const;
    int CountDataMipmaps() const;

    // Every frame (the preload manager) and when a load is integrated: uploads the textures
    // the loading thread queued.
    static void UploadPendingTextures();

    uint8_t* GetRawImageData() const { return m_ImageData; }
    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    TextureID GetUnscaledTextureID() const { return m_UnscaledTexID; }
    // The label of the pixel buffers: the object's own when that is the texture cache's.
    MemLabel GetImageDataLabel() const;
    // The main device texture (the scaled copy where there is one).
    TextureID GetScaledTextureID() const { return m_TexID; }

    // Pixel access of the CPU copy (readable textures); failures log and change nothing.
    bool CheckVaderDataAccess() const;
    void SetVader(int imageIndex, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetVaderBilinear(int imageIndex, float u, float v) const;
    void SetPixels(int x, int y, int width, int height, int colorCount, const ColorRGBAf* colors,
                   int mipLevel = 0, int imageIndex = 0);
    bool GetPixels(int x, int y, int width, int height, int mipLevel, ColorRGBAf* colors,
                   int imageIndex = 0) const;

protected:
    bool InitTextureInternal(int width, int height, int format, int imageSize, uint8_t* data, int flags,
                             int imageCount);
    uint8_t* AllocateImageData(uint64_t size, int format, bool fill) const;
    void FreeImageData();
    void DeleteDeviceTextures();
    void UpdatePowerOfTwoFlag();
    void UpdateGLSize();
    // Drops stored pixels whose size does not describe them; see the binary read. A subclass
    // whose device call reads its images by other rules adds them.
    virtual bool StoredSizesAreConsistent(uint32_t byteCount) const;
    bool ExtractImageInternal(ImageView& destination, bool scale, int imageIndex) const;
    void CopyCompressedMipPadded(uint8_t* destination, int destinationWidth, int destinationHeight,
                                 int imageIndex) const;

    uint8_t* m_ImageData = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    int m_TextureFormat = 5;
    int m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID = 0;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    int m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
};

// The device size of one side: a multiple of the format's size multiple, rounded up to a
// power of two where the device needs one.
int GetDeviceTextureSize(int size, bool hasMipMap, int format);
// Whether the device takes non-power-of-two sizes for a texture with or without mips.
bool IsNPOTTextureAllowed(bool hasMipMap);
int CalculateMipLevelForSize(int width, int height, int destinationWidth, int destinationHeight);
