#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace texture2d_storage
{
// Batches of queued textures above this many image bytes keep the loading thread out until
// they are on the device.
constexpr int64_t kLockedUploadBatchBytes = 524288;
constexpr uint32_t kImageDataAlignment = 32;
constexpr uint8_t kUninitialisedFill = 0xCD;

Mutex gPendingUploadMutex;
std::vector<Texture2D*> gPendingUploads;

// 0 counts as a power of two.
bool IsPowerOfTwoSide(int value)
{
    return value >= 0 && (value & (value - 1)) == 0;
}

int NextPowerOfTwoSide(int value)
{
    if (value <= 0)
        return 0;
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

int CeilLog2OfSide(int value)
{
    int log = 0;
    for (int power = 1; power < value; power <<= 1)
        ++log;
    return log;
}

int RoundUpToMultiple(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// One image with its mip chain, counted in 64 bits: the largest sides and formats pass
// 32 bits, and the caller refuses them.
uint64_t ImageSizeOfChain(int width, int height, int format, bool mipMap)
{
    if (!mipMap)
        return static_cast<uint64_t>(CalculateImageSize(width, height, format));
    uint64_t total = 0;
    const int levels = CountMipLevels(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1);
    for (int level = 0; level < levels; ++level)
        total += static_cast<uint64_t>(
            CalculateImageSize(std::max(width >> level, 1), std::max(height >> level, 1), format));
    return total;
}

int PaddingBytesOfFormat(int format)
{
    return IsAnyCompressedTextureFormat(format) ? 0 : GetBytesFromTextureFormat(format);
}

// An image handed to the device: the texture's own data or a copy made for the upload.
struct UploadImage
{
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int format = 0;
    int imageSize = 0;
    int mipCount = 1;
    bool owned = false;
};

void FreeUploadImage(UploadImage& image)
{
    if (image.owned)
        FreeWithLabel(image.data, kMemTexture);
    image = UploadImage();
}
}

int GetDeviceTextureSize(int size, bool hasMipMap, int format)
{
    const int multiple = std::max(GetFormatSizeMultiple(format), 1);
    size = texture2d_storage::RoundUpToMultiple(std::max(size, 0), multiple);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (IsAnyCompressedTextureFormat(format) && caps.npot < 2 && caps.npotRoundsCompressedMips)
        size = texture2d_storage::NextPowerOfTwoSide(size);
    if (!IsNPOTTextureAllowed(hasMipMap))
        size = texture2d_storage::NextPowerOfTwoSide(size);
    return size;
}

bool IsNPOTTextureAllowed(bool hasMipMap)
{
    const int npot = GetDeviceCapabilities().npot;
    return hasMipMap ? npot == 2 : npot >= 1;
}

int CalculateMipLevelForSize(int width, int height, int destinationWidth, int destinationHeight)
{
    using texture2d_storage::CeilLog2OfSide;
    const int levelX = CeilLog2OfSide(width) - CeilLog2OfSide(destinationWidth);
    const int levelY = CeilLog2OfSide(height) - CeilLog2OfSide(destinationHeight);
    return std::max({levelX, levelY, 0});
}

Texture2D::Texture2D(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (IsGfxDeviceCreated())
        m_UnscaledTexID = GetRealGfxDevice().CreateTextureID();
}

Texture2D::~Texture2D()
{
    {
        // A texture destroyed while queued leaves the list.
        ScopedLock lock(texture2d_storage::gPendingUploadMutex);
        std::vector<Texture2D*>& pending = texture2d_storage::gPendingUploads;
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    }
    FreeImageData();
    Texture2D::ReleaseResources();
}

void Texture2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

bool Texture2D::ReleaseResources()
{
    DeleteDeviceTextures();
    if (m_UnscaledTexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDevice().FreeTextureID(m_UnscaledTexID);
    m_UnscaledTexID = 0;
    return Texture::ReleaseResources();
}

void Texture2D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeFromLoad(mode);
    if ((mode & ~kAwakeInstantiated) == 0 && m_ImageData == nullptr)
        return;
    // Read on the loading thread: the pending list has normally uploaded it already.
    if ((mode & 2) != 0 && m_TextureUploaded)
        return;
    UploadTexture(false);
}

void Texture2D::AwakeFromLoadThreaded()
{
    Texture::AwakeFromLoadThreaded();
    {
        ScopedLock lock(texture2d_storage::gPendingUploadMutex);
        texture2d_storage::gPendingUploads.push_back(this);
    }
    // Gives the main thread room to take the list between reads.
    Thread::Sleep(0.001);
}

void Texture2D::UploadPendingTextures()
{
    Mutex& mutex = texture2d_storage::gPendingUploadMutex;
    mutex.Lock();
    std::vector<Texture2D*> batch;
    batch.swap(texture2d_storage::gPendingUploads);
    int64_t batchBytes = 0;
    for (const Texture2D* texture : batch)
        batchBytes += texture->m_CompleteImageSize;
    const bool keepLocked = batchBytes > texture2d_storage::kLockedUploadBatchBytes;
    if (!keepLocked)
        mutex.Unlock();
    for (Texture2D* texture : batch)
    {
        if (texture->m_ImageData != nullptr)
            texture->UploadTexture(false);
    }
    if (keepLocked)
        mutex.Unlock();
}

bool Texture2D::SupportsNonPowerOfTwoSize() const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.npot == 0)
        return false;
    if (caps.npot == 1 && caps.npotRoundsCompressedMips && IsAnyCompressedTextureFormat(m_TextureFormat))
        return false;
    return m_MipMap ? caps.npot == 2 : true;
}

int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CountMipLevels(static_cast<uint32_t>(m_GLWidth), static_cast<uint32_t>(m_GLHeight), 1) : 1;
}

int Texture2D::CountDataMipmaps() const
{
    return m_MipMap ? CountMipLevels(static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height), 1) : 1;
}

void Texture2D::ApplySettings()
{
    const int colorSpace = GetDeviceColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), HasMipMap(), colorSpace);
    NotifyMipBiasChanged();
}

void Texture2D::UnloadFromGfxDevice(bool force)
{
    // Pixels a script made non-readable cannot come back: keep the device copy.
    if (m_IsUnreloadable && !force)
        return;
    DeleteDeviceTextures();
}

void Texture2D::UploadToGfxDevice()
{
    if (m_IsUnreloadable)
        return;
    if (m_ImageData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    const GLTextureSettings settings = m_TextureSettings;
    GetPersistentManager().ReloadFromDisk(this);
    m_TextureSettings = settings;
    ApplySettings();
}

uint8_t* Texture2D::AllocateImageData(uint64_t size, int format, bool fill) const
{
    const uint64_t bytes = std::max<uint64_t>(size + texture2d_storage::PaddingBytesOfFormat(format), 1);
    auto* data = static_cast<uint8_t*>(AllocateWithLabel(bytes, texture2d_storage::kImageDataAlignment,
                                                         kMemTexture, kAllocateMayFail, __FILE__, __LINE__));
    if (data != nullptr && fill)
        std::memset(data, texture2d_storage::kUninitialisedFill, bytes);
    return data;
}

void Texture2D::FreeImageData()
{
    if (m_ImageData != nullptr)
        FreeWithLabel(m_ImageData, kMemTexture);
    m_ImageData = nullptr;
}

void Texture2D::DeleteDeviceTextures()
{
    if (!IsGfxDeviceCreated())
    {
        m_TextureUploaded = m_UnscaledTextureUploaded = false;
        return;
    }
    if (m_TextureUploaded)
    {
        GetGfxDevice().DeleteTexture(m_TexID);
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded)
    {
        GetGfxDevice().DeleteTexture(m_UnscaledTexID);
        m_UnscaledTextureUploaded = false;
    }
}

void Texture2D::UpdatePowerOfTwoFlag()
{
    m_PowerOfTwo = texture2d_storage::IsPowerOfTwoSide(m_Width) && texture2d_storage::IsPowerOfTwoSide(m_Height);
    // Restricted devices cannot repeat a non-power-of-two texture.
    if (!m_PowerOfTwo && !m_MipMap && GetDeviceCapabilities().npot == 1)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::UpdateGLSize()
{
    m_GLWidth = GetDeviceTextureSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetDeviceTextureSize(m_Height, m_MipMap, m_TextureFormat);
    SetTexelSize(m_GLWidth > 0 ? 1.0f / static_cast<float>(m_GLWidth) : 1.0f,
                 m_GLHeight > 0 ? 1.0f / static_cast<float>(m_GLHeight) : 1.0f);
}

bool Texture2D::InitTexture(int width, int height, int format, int flags, int imageCount, void* nativeTexture)
{
    if (width < 0 || width > kMaxTexture2DSize || height < 0 || height > kMaxTexture2DSize)
    {
        LogError("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        LogError("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    if (imageCount < 0)
        return false;
    const uint64_t imageSize =
        texture2d_storage::ImageSizeOfChain(width, height, format, (flags & kTextureInitMipMap) != 0);
    const uint64_t total = imageSize * static_cast<uint64_t>(imageCount);
    // Sizes are kept as ints: anything that does not fit with its padding is refused.
    constexpr uint64_t kLargestImageData = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (imageSize > kLargestImageData ||
        total + static_cast<uint64_t>(texture2d_storage::PaddingBytesOfFormat(format)) > kLargestImageData)
        return false;

    uint8_t* data = nullptr;
    if (nativeTexture != nullptr)
    {
        GfxDevice& device = GetRealGfxDevice();
        device.RegisterNativeTexture(m_TexID, device.CreateNativeTextureRecord(nativeTexture));
    }
    else
        data = AllocateImageData(total, format, true);
    return InitTextureInternal(width, height, format, static_cast<int>(imageSize), data, flags, imageCount);
}

bool Texture2D::InitTextureInternal(int width, int height, int format, int imageSize, uint8_t* data, int flags,
                                    int imageCount)
{
    if ((flags & kTextureInitKeepBuffer) == 0)
    {
        FreeImageData();
        DeleteDeviceTextures();
    }
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_ImageData = data;
    m_MipMap = (flags & kTextureInitMipMap) != 0;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePowerOfTwoFlag();
    UpdateGLSize();
    return true;
}

bool Texture2D::StoredSizesAreConsistent(uint32_t byteCount) const
{
    if (!IsValidTextureFormat(m_TextureFormat) || m_Width < 0 || m_Width > kMaxTexture2DSize || m_Height < 0 ||
        m_Height > kMaxTexture2DSize || m_ImageCount < 0)
        return false;
    const uint64_t imageSize = texture2d_storage::ImageSizeOfChain(m_Width, m_Height, m_TextureFormat, m_MipMap);
    return static_cast<uint64_t>(m_CompleteImageSize) == imageSize &&
           static_cast<uint64_t>(byteCount) == imageSize * static_cast<uint64_t>(m_ImageCount);
}

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", 16);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", 1);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", 16);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", 16);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", 1);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    if constexpr (TransferFunction::IsReading())
    {
        uint32_t byteCount = 0;
        transfer.TransferTypelessSize(byteCount, "image data", 1);
        FreeImageData();
        DeleteDeviceTextures();
        // The file's sizes decide what uploads and pixel access address: pixels that do not
        // match them are refused rather than trusted.
        if (!StoredSizesAreConsistent(byteCount))
        {
            LogError("Texture image data does not match its size and format", GetInstanceID());
            m_Width = m_Height = m_ImageCount = m_CompleteImageSize = 0;
            m_MipMap = false;
            transfer.TransferTypelessBytes(byteCount, nullptr);
        }
        else
        {
            m_ImageData = AllocateImageData(byteCount, m_TextureFormat, false);
            if (m_ImageData == nullptr)
                m_CompleteImageSize = 0;
            transfer.TransferTypelessBytes(byteCount, m_ImageData);
        }
        UpdateGLSize();
        UpdatePowerOfTwoFlag();
    }
    else
    {
        uint32_t byteCount =
            m_ImageData != nullptr ? static_cast<uint32_t>(m_ImageCount) * static_cast<uint32_t>(m_CompleteImageSize)
                                   : 0;
        transfer.TransferTypelessSize(byteCount, "image data", 1);
        transfer.TransferTypelessBytes(byteCount, m_ImageData);
    }
}

IMPLEMENT_OBJECT_SERIALIZE(Texture2D)

bool Texture2D::GetImageView(ImageView& view, int imageIndex, int mipLevel) const
{
    if (m_ImageData == nullptr || IsAnyCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int width = std::max(m_Width >> mipLevel, 1);
    const int height = std::max(m_Height >> mipLevel, 1);
    uint8_t* data = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                    CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    view.Set(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat, data);
    return true;
}

bool Texture2D::ExtractImage(ImageView& destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
}

bool Texture2D::ExtractImageInternal(ImageView& destination, bool scale, int imageIndex) const
{
    if (m_ImageData == nullptr)
    {
        LogError("Texture is not accessible.", GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int level = std::min(
        CalculateMipLevelForSize(m_Width, m_Height, destination.GetWidth(), destination.GetHeight()),
        CountDataMipmaps() - 1);
    const int sourceWidth = std::max(m_Width >> level, 1);
    const int sourceHeight = std::max(m_Height >> level, 1);
    const uint8_t* levelData = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                               CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);

    ImageView source;
    std::vector<uint32_t> decoded;
    if (IsAnyCompressedTextureFormat(m_TextureFormat))
    {
        const int decodedWidth = texture2d_storage::RoundUpToMultiple(sourceWidth, 4);
        const int decodedHeight = texture2d_storage::RoundUpToMultiple(sourceHeight, 4);
        decoded.resize(static_cast<size_t>(decodedWidth) * static_cast<size_t>(decodedHeight));
        if (!DecodeCompressedImage(m_TextureFormat, sourceWidth, sourceHeight, levelData, decodedWidth,
                                   decodedHeight, decoded.data()))
            return false;
        source.Set(sourceWidth, sourceHeight, decodedWidth * 4, kTexFormatRGBA32, decoded.data());
    }
    else
        source.Set(sourceWidth, sourceHeight, GetRowBytesFromWidthAndFormat(sourceWidth, m_TextureFormat),
                   m_TextureFormat, const_cast<uint8_t*>(levelData));

    if (scale)
        destination.BlitImage(source, kBlitFilterBilinear);
    else
    {
        destination.BlitImage(source, kBlitFilterNone);
        PadImage(destination, sourceWidth, sourceHeight);
    }
    return true;
}

void Texture2D::CopyCompressedMipPadded(uint8_t* destination, int destinationWidth, int destinationHeight,
                                        int imageIndex) const
{
    if (m_ImageData == nullptr)
    {
        LogError("Texture data can not be accessed", GetInstanceID());
        return;
    }
    const int level = std::min(CalculateMipLevelForSize(m_Width, m_Height, destinationWidth, destinationHeight),
                               CountDataMipmaps() - 1);
    const uint8_t* levelData = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                               CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);
    CopyCompressedBlocksPadded(m_TextureFormat, levelData, std::max(m_Width >> level, 1),
                               std::max(m_Height >> level, 1), destination, destinationWidth, destinationHeight, true);
}

void Texture2D::UploadTexture(bool force)
{
    using texture2d_storage::UploadImage;
    if (m_ImageData == nullptr)
    {
        LogError("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0 || !IsGfxDeviceCreated())
        return;
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    UploadImage scaled;
    UploadImage padded;
    const UploadImage own{m_ImageData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize, CountMipmaps(), false};
    const int multiple = std::max(GetFormatSizeMultiple(m_TextureFormat), 1);
    const bool paddedOnly = m_LightmapFormat == kLightmapFormatPaddedOnly;
    if (m_Width % multiple == 0 && m_Height % multiple == 0 && (m_PowerOfTwo || SupportsNonPowerOfTwoSize()))
    {
        // The device takes the data as stored: no copy.
        scaled = padded = own;
        SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    }
    else
    {
        const bool compressed = IsAnyCompressedTextureFormat(m_TextureFormat);
        auto allocate = [this](int format) {
            UploadImage image;
            image.format = format;
            image.width = GetDeviceTextureSize(m_Width, m_MipMap, format);
            image.height = GetDeviceTextureSize(m_Height, m_MipMap, format);
            image.imageSize =
                static_cast<int>(texture2d_storage::ImageSizeOfChain(image.width, image.height, format, m_MipMap));
            // An RGBA32 copy of block data may be smaller than the GL size and so hold fewer
            // levels: the device is told only the levels the copy has.
            image.mipCount = std::min(CountMipmaps(), m_MipMap ? CountMipLevels(image.width, image.height, 1) : 1);
            image.data = AllocateImageData(static_cast<uint64_t>(image.imageSize) * m_ImageCount, format, false);
            image.owned = true;
            return image;
        };
        if (!paddedOnly)
            scaled = allocate(compressed ? kTexFormatRGBA32 : m_TextureFormat);
        padded = allocate(m_TextureFormat);
        if ((!paddedOnly && scaled.data == nullptr) || padded.data == nullptr)
        {
            FreeUploadImage(scaled);
            FreeUploadImage(padded);
            LogError("No Texture memory available to upload", GetInstanceID());
            return;
        }
        for (int image = 0; image < m_ImageCount; ++image)
        {
            for (int level = 0; level < CountMipmaps(); ++level)
            {
                auto levelView = [image, level](const UploadImage& target, ImageView& view) {
                    const int width = std::max(target.width >> level, 1);
                    const int height = std::max(target.height >> level, 1);
                    uint8_t* data = target.data + static_cast<size_t>(image) * static_cast<size_t>(target.imageSize) +
                                    CalculateMipChainSize(target.width, target.height, target.format, level);
                    view.Set(width, height, GetRowBytesFromWidthAndFormat(width, target.format), target.format, data);
                    return data;
                };
                ImageView view;
                if (!paddedOnly && level < scaled.mipCount)
                {
                    levelView(scaled, view);
                    ExtractImageInternal(view, true, image);
                }
                uint8_t* paddedLevel = levelView(padded, view);
                if (compressed)
                    CopyCompressedMipPadded(paddedLevel, std::max(padded.width >> level, 1),
                                            std::max(padded.height >> level, 1), image);
                else
                    ExtractImageInternal(view, false, image);
            }
        }
        if (paddedOnly)
        {
            scaled = padded;
            padded = own;
        }
    }

    if (paddedOnly)
    {
        m_GLWidth = scaled.width;
        m_GLHeight = scaled.height;
        SetTexelSize(1.0f / static_cast<float>(m_GLWidth), 1.0f / static_cast<float>(m_GLHeight));
    }

    GfxDevice& device = GetGfxDevice();
    const int colorSpace = GetDeviceColorSpace();
    const uint32_t deviceFlag = (m_InitFlags & kTextureInitDeviceFlag) != 0 ? kUploadTextureDeviceFlag : 0;
    const int skippedLevels = std::min(GetGlobalTextureQuality(), scaled.mipCount - 1);
    const uint32_t mainFlags = ((force || !m_TextureUploaded) ? kUploadTextureCreate : 0) | deviceFlag;
    device.UploadTexture2D(m_TexID, GetDimension(), scaled.data, scaled.imageSize, scaled.width, scaled.height,
                           scaled.format, scaled.mipCount, mainFlags, skippedLevels, m_LightmapFormat, colorSpace, 0);
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    m_TextureUploaded = true;

    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && !paddedOnly)
    {
        const uint32_t unscaledFlags = ((force || !m_UnscaledTextureUploaded) ? kUploadTextureCreate : 0) | deviceFlag;
        m_UnscaledTextureUploaded = true;
        const int paddedSkipped = std::min(GetGlobalTextureQuality(), padded.mipCount - 1);
        device.UploadTexture2D(m_UnscaledTexID, GetDimension(), padded.data, padded.imageSize, padded.width,
                               padded.height, padded.format, padded.mipCount, unscaledFlags, paddedSkipped,
                               m_LightmapFormat, colorSpace, 0);
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), m_MipMap, colorSpace);
    }

    FreeUploadImage(scaled);
    FreeUploadImage(padded);
    if (!m_IsReadable)
    {
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::RebuildMipMap()
{
    if (m_ImageData == nullptr || !m_MipMap)
        return;
    if (IsAnyCompressedTextureFormat(m_TextureFormat))
    {
        LogError("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMap(m_ImageData + static_cast<size_t>(image) * static_cast<size_t>(m_CompleteImageSize), m_Width,
                     m_Height, 1, m_TextureFormat);
}

void Texture2D::ApplyRebuildingMipmaps()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::ApplyKeepingMipmaps()
{
    UploadTexture(false);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }
    if (!IsAnyCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        ApplyRebuildingMipmaps();
    else
        ApplyKeepingMipmaps();
}

bool Texture2D::Resize(int width, int height, int format, bool mipMap)
{
    if (!m_IsReadable)
    {
        LogError("Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsAnyCompressedTextureFormat(format))
    {
        LogError("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, mipMap ? kTextureInitMipMap : 0, 1, nullptr);
}

bool Texture2D::DecodeMipToRGBA32(int mipLevel, uint8_t* destination) const
{
    if (m_ImageData == nullptr || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int mipWidth = std::max(m_Width >> mipLevel, 1);
    const int mipHeight = std::max(m_Height >> mipLevel, 1);
    if (!IsAnyCompressedTextureFormat(m_TextureFormat))
    {
        // Image views cannot address Alpha16 pixels: nothing to convert.
        if (m_TextureFormat == kTexFormatAlpha16)
            return true;
        ImageView source;
        if (!GetImageView(source, 0, mipLevel))
            return false;
        ImageView target(mipWidth, mipHeight, mipWidth * 4, kTexFormatRGBA32, destination);
        target.BlitImage(source);
        return true;
    }
    const int minimum = std::max(GetMinimumMipSizeForFormat(m_TextureFormat), 1);
    const int width = std::max(mipWidth, minimum);
    const int height = std::max(mipHeight, minimum);
    const uint8_t* levelData = m_ImageData + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    if (width % minimum == 0 && height % minimum == 0)
        return DecodeCompressedImage(m_TextureFormat, width, height, levelData, width, height,
                                     reinterpret_cast<uint32_t*>(destination));
    const int decodedWidth = texture2d_storage::RoundUpToMultiple(width, minimum);
    const int decodedHeight = texture2d_storage::RoundUpToMultiple(height, minimum);
    std::vector<uint32_t> decoded(static_cast<size_t>(decodedWidth) * static_cast<size_t>(decodedHeight));
    if (!DecodeCompressedImage(m_TextureFormat, width, height, levelData, decodedWidth, decodedHeight,
                               decoded.data()))
        return false;
    ImageView source(width, height, decodedWidth * 4, kTexFormatRGBA32, decoded.data());
    ImageView target(width, height, width * 4, kTexFormatRGBA32, destination);
    target.BlitImage(source);
    return true;
}
