/*
 * Keeps a volume's pixels and mip chain in one CPU buffer and mirrors them to a device texture.
 * Pixels arrive either through InitTexture, which allocates a filled buffer for the caller to
 * write, or through Transfer, which reads them from serialized data; UploadTexture then sends the
 * whole chain. The buffer, m_DataSize, the sides, the format and the mipmap flag describe one
 * another and must change together. m_TextureUploaded records whether a device texture exists, and
 * replacing the pixels clears it so the next upload starts afresh.
 */
#include "Runtime/textures/Texture3D.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace texture3d_storage
{
constexpr uint32_t kVolumeDataAlignment = 32;
// Upper end of the accepted format range, shared by InitTexture and the check on loaded data.
constexpr int kLargestVolumeFormat = 9;

// 0 passes, as it does for 2D textures.
bool IsPowerOfTwoSideOrZero(int value)
{
    return value >= 0 && (value & (value - 1)) == 0;
}

// The range test comes first, so a format outside 1 to 9 is refused without asking
// IsValidTextureFormat.
bool IsVolumeFormat(int format)
{
    return format >= 1 && format <= kLargestVolumeFormat && IsValidTextureFormat(format);
}

bool IsVolumeSide(int value)
{
    return value >= 0 && value <= kMaxTexture3DSize;
}
}

// Sums in 64 bits because 1024x1024x1024 at 4 bytes per pixel is already 2^32. With 4 bytes, a
// 4x2x1 volume of three levels takes 32 + 8 + 4 = 44 bytes. A side of 0 counts as 1, so an empty
// volume still has a nonzero size.
uint64_t CalculateVolumeMipChainSize(int levelCount, int width, int height, int depth, int format)
{
    uint64_t total = 0;
    const uint64_t bytes = static_cast<uint64_t>(GetBytesFromTextureFormat(format));
    for (int level = 0; level < levelCount; ++level)
        total += bytes * static_cast<uint64_t>(std::max(width >> level, 1)) *
                 static_cast<uint64_t>(std::max(height >> level, 1)) * static_cast<uint64_t>(std::max(depth >> level, 1));
    return total;
}

Texture3D::~Texture3D()
{
    FreeImageData();
    m_DataSize = 0;
    DeleteDeviceTexture();
}

void Texture3D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The device texture goes first, then the base class releases its own resources. The CPU pixels
// stay, so a later upload can recreate the device copy.
bool Texture3D::ReleaseResources()
{
    DeleteDeviceTexture();
    return Texture::ReleaseResources();
}

void Texture3D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeFromLoad(mode);
    // When no bit other than kAwakeInstantiated is set, the upload is attempted only if there are
    // pixels. Other modes call it regardless, and UploadTexture does its own check of m_Data.
    if ((mode & ~kAwakeInstantiated) != 0 || m_Data != nullptr)
        UploadTexture(false);
}

// The largest of the three sides matters for the chain, so depth is passed too. Without the mipmap
// flag the volume has just its base level.
int Texture3D::CountMipmaps() const
{
    return m_MipMap ? CountMipLevels(static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height),
                                     static_cast<uint32_t>(m_Depth))
                    : 1;
}

// Returns null when memory runs out, because the allocation is allowed to fail; callers must
// check. The caller owns the buffer and releases it with the same kMemTexture label.
uint8_t* Texture3D::AllocateImageData(uint64_t size, int format, bool fill) const
{
    // One extra pixel is allocated past the end. It is not part of m_DataSize, so it is neither
    // uploaded nor serialized.
    const uint64_t bytes = size + static_cast<uint64_t>(GetBytesFromTextureFormat(format));
    auto* data = static_cast<uint8_t*>(AllocateWithLabel(bytes, texture3d_storage::kVolumeDataAlignment, kMemTexture,
                                                         kAllocateMayFail, __FILE__, __LINE__));
    // The pattern covers the extra pixel as well. Loading passes fill as false since the bytes are
    // about to be read in.
    if (data != nullptr && fill)
        std::memset(data, 0xCD, bytes);
    return data;
}

// Leaves m_DataSize alone, so a caller that does not install a new buffer must clear the size
// itself, as the destructor does.
void Texture3D::FreeImageData()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemTexture);
    m_Data = nullptr;
}

// Can be called repeatedly: the flag is cleared even when no device exists, and a second call then
// does nothing.
void Texture3D::DeleteDeviceTexture()
{
    if (m_TextureUploaded && IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(m_TexID);
    m_TextureUploaded = false;
}

// All checks and the allocation come before any member changes, so a failure leaves the old
// pixels, sides and device texture in place. Sides of 0 are accepted, while 96 is refused because
// 96 & 95 is 64.
bool Texture3D::InitTexture(int width, int height, int depth, int format, bool mipMap)
{
    using namespace texture3d_storage;
    if (!IsPowerOfTwoSideOrZero(width) || !IsPowerOfTwoSideOrZero(height) || !IsPowerOfTwoSideOrZero(depth))
    {
        LogError("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        LogError("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (!IsVolumeSide(width) || !IsVolumeSide(height) || !IsVolumeSide(depth))
    {
        LogError("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int levels = mipMap ? CountMipLevels(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                               static_cast<uint32_t>(depth))
                              : 1;
    const uint64_t size = CalculateVolumeMipChainSize(levels, width, height, depth, format);
    // The size is kept in 32 bits; a larger volume is refused like a failed allocation.
    uint8_t* data = size <= 0xFFFFFFF0ull ? AllocateImageData(size, format, true) : nullptr;
    if (data == nullptr)
        return false;
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = static_cast<uint32_t>(format);
    m_MipMap = mipMap;
    // The old buffer must be freed before m_Data is overwritten, or its only pointer here would be
    // lost. Dropping the device texture makes the next upload treat the new volume as a first one.
    FreeImageData();
    DeleteDeviceTexture();
    m_Data = data;
    m_DataSize = static_cast<uint32_t>(size);
    // A side of 0 gets a texel size of 1 to avoid dividing by zero.
    SetTexelSize(width > 0 ? 1.0f / static_cast<float>(width) : 1.0f,
                 height > 0 ? 1.0f / static_cast<float>(height) : 1.0f);
    return true;
}

void Texture3D::UpdateImageData(bool rebuildMipMaps)
{
    if (rebuildMipMaps)
        RebuildMipMap();
    UploadTexture(false);
}

// Recalculates the lower levels in place from level 0 of the same buffer; nothing is uploaded
// here. A volume without a mip chain or pixels is left alone without a message.
void Texture3D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsAnyCompressedTextureFormat(static_cast<int>(m_Format)))
    {
        LogError("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, static_cast<int>(m_Format));
}

// Sends all levels in a single call. It returns silently when the device, 3D support or pixels are
// lacking, and m_TextureUploaded then keeps its value.
void Texture3D::UploadTexture(bool force)
{
    // A volume without texels has nothing to send, whatever its mipmap flag says.
    if (!IsGfxDeviceCreated() || !GetDeviceCapabilities().has3DTextures || m_Data == nullptr || m_Width <= 0 ||
        m_Height <= 0 || m_Depth <= 0)
        return;
    // The flag is 1 when no upload is on record or the caller forces it, and 0 when an existing
    // device texture is refreshed.
    const uint32_t flags = (force || !m_TextureUploaded) ? 1 : 0;
    GetGfxDevice().UploadTexture3D(m_TexID, m_Data, static_cast<int>(m_DataSize), m_Width, m_Height, m_Depth,
                                   static_cast<int>(m_Format), CountMipmaps(), flags);
    ApplySettings();
    m_TextureUploaded = true;
}

// Yields only the first depth slice of level 0, scaled to the destination's size. The image index
// is ignored.
bool Texture3D::ExtractImage(ImageView& destination, int) const
{
    if (m_Data == nullptr)
        return false;
    const int format = static_cast<int>(m_Format);
    // The view borrows m_Data without copying. The first slice starts at the beginning of the
    // buffer, so no offset is needed.
    ImageView slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, format), format, m_Data);
    destination.BlitImage(slice, kBlitFilterBilinear);
    return true;
}

// Relies on the sides, format and mipmap flag already read, since CountMipmaps uses them. Both the
// stored size and the byte count must equal the calculated 64-bit size, so a chain too large for
// 32 bits cannot match by wrapping round.
bool Texture3D::StoredSizesAreConsistent(uint32_t byteCount) const
{
    using namespace texture3d_storage;
    if (!IsVolumeFormat(static_cast<int>(m_Format)) || !IsVolumeSide(m_Width) || !IsVolumeSide(m_Height) ||
        !IsVolumeSide(m_Depth))
        return false;
    const uint64_t size = CalculateVolumeMipChainSize(CountMipmaps(), m_Width, m_Height, m_Depth,
                                                      static_cast<int>(m_Format));
    return m_DataSize == size && byteCount == size;
}

template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(m_Depth, "m_Depth", 16);
    transfer.Transfer(m_Format, "m_Format", 16);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", 16);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");

    if constexpr (TransferFunction::IsReading())
    {
        uint32_t byteCount = 0;
        transfer.TransferTypelessSize(byteCount, "image data", 1);
        // The old pixels and device texture belong to the previous sizes, which the fields read
        // above have already replaced.
        FreeImageData();
        DeleteDeviceTexture();
        // The sizes in the file decide what the upload reads: a volume they do not describe
        // is refused rather than trusted.
        if (!StoredSizesAreConsistent(byteCount))
        {
            LogError("Texture3D image data does not match its size and format", GetInstanceID());
            // Zero sides and no mipmap flag leave an empty volume, which UploadTexture skips.
            m_Width = m_Height = m_Depth = 0;
            m_DataSize = 0;
            m_MipMap = false;
            // The byte transfer still runs with the stored count, but without a destination
            // buffer.
            transfer.TransferTypelessBytes(byteCount, nullptr);
            return;
        }
        // byteCount has been matched against the sides and format at this point, so it is a
        // fitting size for the allocation.
        m_Data = AllocateImageData(byteCount, static_cast<int>(m_Format), false);
        // The size must not outlive the buffer: GetRuntimeMemorySize and the next save would
        // otherwise describe pixels that are not there.
        if (m_Data == nullptr)
            m_DataSize = 0;
        SetTexelSize(m_Width > 0 ? 1.0f / static_cast<float>(m_Width) : 1.0f,
                     m_Height > 0 ? 1.0f / static_cast<float>(m_Height) : 1.0f);
        transfer.TransferTypelessBytes(byteCount, m_Data);
    }
    else
    {
        // Without pixels a count of 0 is written, whatever m_DataSize holds.
        uint32_t byteCount = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypelessSize(byteCount, "image data", 1);
        transfer.TransferTypelessBytes(byteCount, m_Data);
    }
}

IMPLEMENT_OBJECT_SERIALIZE(Texture3D)
