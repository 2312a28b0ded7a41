/*
 * Owns the pixel memory of a 2D texture and decides when it goes to the device. Pixels come from
 * InitTexture or from Transfer, which both check sizes before storing a block and then derive the
 * device size, texel size and power-of-two flag. Textures read on a loading thread are queued
 * under a mutex and uploaded in batches by UploadPendingTextures; others upload in AwakeFromLoad
 * or Apply. Two device ids are kept, each with its own uploaded flag, and deletion and sampler
 * updates follow those flags. The readable and unreloadable flags decide whether a reload uses
 * memory, reads from disk or does nothing.
 */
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
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/Texture2DInternal.h"

namespace texture2d_storage
{
// Batches of queued textures above this many image bytes keep the loading thread out until
// they are on the device.
constexpr int64_t kLockedUploadBatchBytes = 524288;
constexpr uint32_t kImageDataAlignment = 32;
// Gives new pixels the same starting content each time instead of whatever the memory held before.
constexpr uint8_t kUninitialisedFill = 0xCD;

// Guards the list below, which loading threads fill, UploadPendingTextures empties and the
// destructor edits.
Mutex gPendingUploadMutex;
std::vector<Texture2D*> gPendingUploads;

// 0 counts as a power of two.
bool IsPowerOfTwoSide(int value)
{
    return value >= 0 && (value & (value - 1)) == 0;
}

int PaddingBytesOfFormat(int format)
{
    // One pixel's worth of extra bytes for uncompressed formats, none for compressed ones.
    return IsAnyCompressedTextureFormat(format) ? 0 : GetBytesFromTextureFormat(format);
}
}

Texture2D::Texture2D(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_UnscaledTexID = IsGfxDeviceCreated() ? GetRealGfxDevice().CreateTextureID() : CreateTextureIDWithoutDevice();
}

Texture2D::~Texture2D()
{
    {
        // A texture destroyed while queued leaves the list.
        ScopedLock lock(texture2d_storage::gPendingUploadMutex);
        std::vector<Texture2D*>& pending = texture2d_storage::gPendingUploads;
        // Removes every occurrence, since a texture may have been queued more than once. A pointer
        // left behind would be followed by the next UploadPendingTextures.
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
    // The device textures are deleted while their ids still exist; the ids are freed afterwards,
    // this class's own here and m_TexID in the base.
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
    // With no mode bit besides kAwakeInstantiated and no pixels there is nothing to upload yet.
    // Any other bit lets a texture without pixels go on to the checks below.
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
        // The lock ends with this inner scope, before the sleep. Held through the sleep, it would
        // keep out the very thread the pause is meant for.
        ScopedLock lock(texture2d_storage::gPendingUploadMutex);
        texture2d_storage::gPendingUploads.push_back(this);
    }
    // Gives the main thread room to take the list between reads.
    Thread::Sleep(0.001);
}

void Texture2D::UploadPendingTextures()
{
    Mutex& mutex = texture2d_storage::gPendingUploadMutex;
    // Locked by hand rather than by scope, because the size of the batch decides when the mutex is
    // released.
    mutex.Lock();
    std::vector<Texture2D*> batch;
    // Empties the shared list in one step. Textures queued after the unlock go into the next
    // batch.
    batch.swap(texture2d_storage::gPendingUploads);
    int64_t batchBytes = 0;
    for (const Texture2D* texture : batch)
        batchBytes += texture->m_CompleteImageSize;
    // Two 256 by 256 textures of 4 bytes a pixel without mips make 524288 bytes, which is not
    // above the limit, so the mutex is released before uploading. A third makes 786432, and
    // loading threads then wait in AwakeFromLoadThreaded until the batch is done.
    const bool keepLocked = batchBytes > texture2d_storage::kLockedUploadBatchBytes;
    if (!keepLocked)
        mutex.Unlock();
    for (Texture2D* texture : batch)
    {
        // A queued texture may hold no pixels, for example after a refused load.
        if (texture->m_ImageData != nullptr)
            texture->UploadTexture(false);
    }
    if (keepLocked)
        mutex.Unlock();
}

int Texture2D::CountMipmaps() const
{
    // Counts from the device size, whereas CountDataMipmaps counts from the stored size. The two
    // can differ when GetDeviceTextureSize changes a side, so pixel access must use the other one.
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
    // The second id gets the same sampler, but only while it has a texture on the device.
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
    // Matches UnloadFromGfxDevice, which keeps the device copy of such a texture unless forced.
    if (m_IsUnreloadable)
        return;
    if (m_ImageData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // Reading from disk runs Transfer, which overwrites the settings. The copy saves sampler
    // changes made since loading, and they are applied again once the pixels are back.
    const GLTextureSettings settings = m_TextureSettings;
    GetPersistentManager().ReloadFromDisk(this);
    m_TextureSettings = settings;
    ApplySettings();
}

MemLabel Texture2D::GetImageDataLabel() const
{
    // Textures that belong to a texture cache keep their pixels under the cache's label so
    // that the cache's memory shows apart; every other texture's pixels are Texture memory.
    return GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

uint8_t* Texture2D::AllocateImageData(uint64_t size, int format, bool fill) const
{
    // At least one byte is requested, so an empty image still gets a block and null can stand for
    // no pixels. A 2 by 2 image of 4 bytes a pixel asks for 16 + 4 = 20 bytes.
    const uint64_t bytes = std::max<uint64_t>(size + texture2d_storage::PaddingBytesOfFormat(format), 1);
    auto* data = static_cast<uint8_t*>(AllocateWithLabel(bytes, texture2d_storage::kImageDataAlignment,
                                                         GetImageDataLabel(), kAllocateMayFail, __FILE__, __LINE__));
    // Loading passes fill as false, because the file's bytes overwrite the block anyway.
    if (data != nullptr && fill)
        std::memset(data, texture2d_storage::kUninitialisedFill, bytes);
    return data;
}

void Texture2D::FreeImageData()
{
    // The block must be freed under the label it was allocated with, so both sides ask
    // GetImageDataLabel.
    if (m_ImageData != nullptr)
        FreeWithLabel(m_ImageData, GetImageDataLabel());
    m_ImageData = nullptr;
}

void Texture2D::DeleteDeviceTextures()
{
    if (!IsGfxDeviceCreated())
    {
        // Without a device nothing can be deleted, but the flags must not go on claiming an
        // upload.
        m_TextureUploaded = m_UnscaledTextureUploaded = false;
        return;
    }
    if (m_TextureUploaded)
    {
        GetGfxDevice().DeleteTexture(m_TexID);
        // Clearing the flag makes repeated calls harmless: the destructor, a reload and a new
        // InitTexture may all come through here.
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
    // Reads the sizes and the mip flag, so those must be set first. It may also change the wrap
    // mode, which reaches the device with the next ApplySettings.
    m_PowerOfTwo = texture2d_storage::IsPowerOfTwoSide(m_Width) && texture2d_storage::IsPowerOfTwoSide(m_Height);
    // Restricted devices cannot repeat a non-power-of-two texture.
    if (!m_PowerOfTwo && !m_MipMap && GetDeviceCapabilities().npot == 1)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::UpdateGLSize()
{
    // Texel sizes come from the device size, not the stored one: a device width of 256 gives
    // 0.00390625. A side of 0 gives 1 instead of a division by zero.
    m_GLWidth = GetDeviceTextureSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetDeviceTextureSize(m_Height, m_MipMap, m_TextureFormat);
    SetTexelSize(m_GLWidth > 0 ? 1.0f / static_cast<float>(m_GLWidth) : 1.0f,
                 m_GLHeight > 0 ? 1.0f / static_cast<float>(m_GLHeight) : 1.0f);
}

bool Texture2D::InitTexture(int width, int height, int format, int flags, int imageCount, void* nativeTexture)
{
    // The checks come before any change, so a refused call leaves the texture with its old pixels
    // and sizes.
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
    // A texture holds at least one image: its upload, decode and views all read image 0.
    if (imageCount < 1)
        return false;
    const uint64_t imageSize =
        texture2d_internal::ImageSizeOfChain(width, height, format, (flags & kTextureInitMipMap) != 0);
    // Computed in 64 bits so that a large product is seen rather than wrapped: two images of
    // 1073741824 bytes make 2147483648, one more than an int holds.
    const uint64_t total = imageSize * static_cast<uint64_t>(imageCount);
    // Sizes are kept as ints: anything that does not fit with its padding is refused.
    constexpr uint64_t kLargestImageData = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // The single image is tested first. Once it fits an int, multiplying it by an int count cannot
    // overflow 64 bits, so the total can be relied on in the second test.
    if (imageSize > kLargestImageData ||
        total + static_cast<uint64_t>(texture2d_storage::PaddingBytesOfFormat(format)) > kLargestImageData)
        return false;

    uint8_t* data = nullptr;
    if (nativeTexture != nullptr)
    {
        GfxDevice& device = GetRealGfxDevice();
        // The texture's id is tied to the given native object. No pixel block is made, so
        // m_ImageData becomes null and GetImageView refuses.
        device.RegisterNativeTexture(m_TexID, device.CreateNativeTextureRecord(nativeTexture));
    }
    else
        data = AllocateImageData(total, format, true);
    return InitTextureInternal(width, height, format, static_cast<int>(imageSize), data, flags, imageCount);
}

// Takes ownership of data, which FreeImageData later frees under this texture's label; it must
// therefore come from an allocation with that label.
bool Texture2D::InitTextureInternal(int width, int height, int format, int imageSize, uint8_t* data, int flags,
                                    int imageCount)
{
    // With kTextureInitKeepBuffer nothing is freed here, yet m_ImageData is still overwritten
    // below. A caller using that flag has to hold on to the old block itself.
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
    // Both updates read the fields assigned above, so they come last.
    UpdatePowerOfTwoFlag();
    UpdateGLSize();
    return true;
}

bool Texture2D::StoredSizesAreConsistent(uint32_t byteCount) const
{
    // Format and sides are checked before they enter the size calculation below.
    if (!IsValidTextureFormat(m_TextureFormat) || m_Width < 0 || m_Width > kMaxTexture2DSize || m_Height < 0 ||
        m_Height > kMaxTexture2DSize || m_ImageCount < 0)
        return false;
    const uint64_t imageSize = texture2d_internal::ImageSizeOfChain(m_Width, m_Height, m_TextureFormat, m_MipMap);
    // No images but an image with bytes (a byte count of 0 matches their product): the upload,
    // decode and views of image 0 would read those bytes from a block that holds none.
    if (m_ImageCount == 0 && imageSize > 0)
        return false;
    // A 4 by 4 image of 4 bytes a pixel without mips must store 64, and two of them a byte count
    // of 128. A negative stored size turns into a huge unsigned number and fails the comparison.
    return static_cast<uint64_t>(m_CompleteImageSize) == imageSize &&
           static_cast<uint64_t>(byteCount) == imageSize * static_cast<uint64_t>(m_ImageCount);
}

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these calls is the order in the file, and reading and writing share it. Moving
    // one changes the layout for data already saved.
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

    // Chosen at compile time: reading has to check sizes and replace the storage, while writing
    // only passes on what is there.
    if constexpr (TransferFunction::IsReading())
    {
        uint32_t byteCount = 0;
        transfer.TransferTypelessSize(byteCount, "image data", 1);
        // The fields already describe the new image, so the old block and device copies no longer
        // fit them and go before anything new is stored.
        FreeImageData();
        DeleteDeviceTextures();
        // The file's sizes decide what uploads and pixel access address: pixels that do not
        // match them are refused rather than trusted.
        if (!StoredSizesAreConsistent(byteCount))
        {
            LogError("Texture image data does not match its size and format", GetInstanceID());
            // Leaves an empty texture behind: with no images, GetImageView refuses every index.
            m_Width = m_Height = m_ImageCount = m_CompleteImageSize = 0;
            m_MipMap = false;
            transfer.TransferTypelessBytes(byteCount, nullptr);
        }
        else
        {
            m_ImageData = AllocateImageData(byteCount, m_TextureFormat, false);
            // After a failed allocation the texture counts for no bytes in an upload batch, and
            // the null pixels keep it from being uploaded there.
            if (m_ImageData == nullptr)
                m_CompleteImageSize = 0;
            transfer.TransferTypelessBytes(byteCount, m_ImageData);
        }
        // Runs after both branches, so a refused image gets its derived values from the zeroed
        // sizes.
        UpdateGLSize();
        UpdatePowerOfTwoFlag();
    }
    else
    {
        // The padding of the block is not written: two images of 64 bytes give 128. A texture
        // without pixels writes a count of 0.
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
    // Compressed formats are refused because their blocks cannot be addressed as rows of single
    // pixels. The level is checked against the stored chain, not the device's.
    if (m_ImageData == nullptr || IsAnyCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    // A side stops at 1 while the other goes on halving: level 2 of 8 by 2 is 2 by 1.
    const int width = std::max(m_Width >> mipLevel, 1);
    const int height = std::max(m_Height >> mipLevel, 1);
    // Skips whole images first, then the levels before the wanted one. For 8 by 8 with 4 bytes a
    // pixel a full chain is 256 + 64 + 16 + 4 = 340 bytes, so level 1 of image 1 starts at 340 +
    // 256 = 596. The pointer leads into the texture's own pixels and is invalid once FreeImageData
    // runs.
    uint8_t* data = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                    CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    view.Set(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat, data);
    return true;
}

bool Texture2D::ExtractImage(ImageView& destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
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
    // Each image carries its own chain, m_CompleteImageSize bytes apart. Only memory changes here;
    // the device sees it after an upload.
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMap(m_ImageData + static_cast<size_t>(image) * static_cast<size_t>(m_CompleteImageSize), m_Width,
                     m_Height, 1, m_TextureFormat);
}

void Texture2D::ApplyRebuildingMipmaps()
{
    // Rebuilt before the upload, or the device would get the old smaller levels.
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::ApplyKeepingMipmaps()
{
    UploadTexture(false);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // Set before the upload, so UploadTexture already runs with the new flags. Afterwards Resize
    // refuses, UploadToGfxDevice does nothing and an unforced unload keeps the device copy.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }
    // Compressed textures take the other path even when mipmaps were asked for, which avoids the
    // error RebuildMipMap would log.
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
    // Tests the new format only, so a compressed texture can be resized to an uncompressed one.
    if (IsAnyCompressedTextureFormat(format))
    {
        LogError("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    // The old picture is not scaled. On success the pixels are replaced by one image of filler
    // bytes and the device copies are deleted, so the caller writes new pixels and calls Apply.
    return InitTexture(width, height, format, mipMap ? kTextureInitMipMap : 0, 1, nullptr);
}
