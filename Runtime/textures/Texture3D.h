// Texture3D (class 117): a volume of width x height x depth pixels in one plain format, with
// an optional mip chain halving all three sides. Keeps its pixels on the CPU side and uploads
// them in one device call where the device has 3D textures.
#pragma once

#include <cstdint>

#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/textures/Texture.h"

constexpr int kMaxTexture3DSize = 1024;

class Texture3D : public Texture
{
    DECLARE_OBJECT_CLASS(Texture3D, Texture, 117, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Texture3D(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~Texture3D() override;
    static void RegisterClassCallbacks();

    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override { return m_DataSize; }

    int GetDimension() const override { return kTexDim3D; }
    bool ExtractImage(ImageView& destination, int imageIndex = 0) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool) override { DeleteDeviceTexture(); }
    void UploadToGfxDevice() override { UploadTexture(true); }

    // False, with its message, for sides that are not powers of two or beyond 1024 and for
    // formats other than the plain ones 1 to 9; a failed allocation keeps the old volume.
    bool InitTexture(int width, int height, int depth, int format, bool mipMap);
    void UpdateImageData(bool rebuildMipMaps);
    void RebuildMipMap();
    void UploadTexture(bool force);

    int GetDepth() const { return m_Depth; }
    int GetTextureFormat() const { return m_Format; }
    uint8_t* GetImageData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_TextureUploaded; }

private:
    uint8_t* AllocateImageData(uint64_t size, int format, bool fill) const;
    void FreeImageData();
    void DeleteDeviceTexture();
    bool StoredSizesAreConsistent(uint32_t byteCount) const;

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    uint32_t m_Format = 5;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_TextureUploaded = false;
};

// Bytes of levelCount levels of a volume, each side halved per level down to 1.
uint64_t CalculateVolumeMipChainSize(int levelCount, int width, int height, int depth, int format);
