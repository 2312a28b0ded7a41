// Texture2D's way to the device: device sizes, the scaled and padded copies where the device
// cannot take the data as stored, and the uploads themselves; also the RGBA32 decode of a level.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture2DInternal.h"

namespace texture2d_upload
{
// The smallest power of two not below value: 5 gives 8 and 8 stays 8. Zero and negative sides give
// 0, so an empty side is not turned into one pixel.
int NextPowerOfTwoSide(int value)
{
    if (value <= 0)
        return 0;
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// The exponent of the power of two a side rounds up to: 5 and 8 both give 3, while 1 and anything
// below it give 0.
int CeilLog2OfSide(int value)
{
    int log = 0;
    for (int power = 1; power < value; power <<= 1)
        ++log;
    return log;
}

// An image handed to the device: the texture's own data or a copy made for the upload.
struct UploadImage
{
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int format = 0;
    // Bytes of one image with its mip chain, not of the whole buffer; the images follow each other
    // at this distance.
    int imageSize = 0;
    int mipCount = 1;
    // True for a copy allocated for the upload, which FreeUploadImage releases; false where data
    // is borrowed from the texture.
    bool owned = false;
};

// The level data to decode. ETC2 levels whose sides are no multiple of 4 are stored at
// 4 or 8 bits per vader (a 6 x 6 level keeps 18 bytes) while the decoder reads whole blocks
// (32 bytes): such a level is decoded from a copy completed with zeros, so that the decoder
// neither reads the next image's bytes nor past the end of the pixels.
const uint8_t* LevelForDecoding(int format, int width, int height, const uint8_t* level,
                                std::vector<uint8_t>& completed)
{
    // The range test relies on the ETC2 formats being numbered in one run from RGB to RGBA8.
    // Levels of other formats go to the decoder as stored.
    if (format < kTexFormatETC2_RGB || format > kTexFormatETC2_RGBA8)
        return level;
    const size_t stored = static_cast<size_t>(CalculateImageSize(width, height, format));
    const size_t blocks = static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4) *
                          (format == kTexFormatETC2_RGBA8 ? 16 : 8);
    // With sides that are multiples of 4 both counts agree (8 x 8 at 4 bits is 32 bytes, as are 2
    // x 2 blocks of 8), so no copy is needed.
    if (blocks <= stored)
        return level;
    // The returned pointer then points into the caller's vector, which has to stay alive and
    // unchanged until the decode is done.
    completed.assign(blocks, 0);
    std::copy(level, level + stored, completed.begin());
    return completed.data();
}

void FreeUploadImage(UploadImage& image, MemLabel label)
{
    if (image.owned)
        FreeWithLabel(image.data, label);
    // Clearing the pointer and the owned flag makes a second call on the same image harmless.
    image = UploadImage();
}
}

int GetDeviceTextureSize(int size, bool hasMipMap, int format)
{
    const int multiple = std::max(GetFormatSizeMultiple(format), 1);
    // The multiple comes first and the power of two after it: a side of 10 with a multiple of 4
    // becomes 12, then 16 where a power of two is needed.
    size = texture2d_internal::RoundUpToMultiple(std::max(size, 0), multiple);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Compressed formats can need a power of two even without mips: at npot 1 the test below would
    // let them through. SupportsNonPowerOfTwoSize applies the same rule and has to stay in step
    // with this one.
    if (IsAnyCompressedTextureFormat(format) && caps.npot < 2 && caps.npotRoundsCompressedMips)
        size = texture2d_upload::NextPowerOfTwoSide(size);
    if (!IsNPOTTextureAllowed(hasMipMap))
        size = texture2d_upload::NextPowerOfTwoSide(size);
    return size;
}

bool IsNPOTTextureAllowed(bool hasMipMap)
{
    const int npot = GetDeviceCapabilities().npot;
    // npot is graded: 0 allows no such sizes, 1 allows them without mips, 2 allows them with mips
    // too.
    return hasMipMap ? npot == 2 : npot >= 1;
}

int CalculateMipLevelForSize(int width, int height, int destinationWidth, int destinationHeight)
{
    using texture2d_upload::CeilLog2OfSide;
    // Rounded-up logarithms let a level match its device-sized counterpart: for a side of 100
    // uploaded as 128, the device's 64 gives 7 - 6 = 1, the stored level of 50.
    const int levelX = CeilLog2OfSide(width) - CeilLog2OfSide(destinationWidth);
    const int levelY = CeilLog2OfSide(height) - CeilLog2OfSide(destinationHeight);
    // The side that shrinks more decides: 1024 x 1024 into 256 x 128 gives max(2, 3) = 3. A larger
    // destination gives 0. The result is not limited to the levels a texture has; callers clamp
    // it.
    return std::max({levelX, levelY, 0});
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

// Fills destination from the stored level closest to its size, so the upload can ask for each
// device level by handing over a view of that size. Block data is decoded to RGBA32 first. With
// scale the level is stretched over the destination; without it the pixels keep their size and the
// remainder is padded.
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
    // Images lie one after another, each with its whole mip chain. The casts come before the
    // multiplication because the offset of a later image is computed in size_t, not int.
    const uint8_t* levelData = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                               CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);

    ImageView source;
    std::vector<uint32_t> decoded;
    if (IsAnyCompressedTextureFormat(m_TextureFormat))
    {
        // The decoder writes whole blocks, so a 6 x 6 level needs an 8 x 8 buffer.
        const int decodedWidth = texture2d_internal::RoundUpToMultiple(sourceWidth, 4);
        const int decodedHeight = texture2d_internal::RoundUpToMultiple(sourceHeight, 4);
        decoded.resize(static_cast<size_t>(decodedWidth) * static_cast<size_t>(decodedHeight));
        std::vector<uint8_t> completed;
        const uint8_t* blocks =
            texture2d_upload::LevelForDecoding(m_TextureFormat, sourceWidth, sourceHeight, levelData, completed);
        if (!DecodeCompressedImage(m_TextureFormat, sourceWidth, sourceHeight, blocks, decodedWidth,
                                   decodedHeight, decoded.data()))
            return false;
        // The view has the level's real width but the buffer's row length: for 6 x 6 that is 32
        // bytes per row, which keeps the two extra columns out of the blit.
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
        // The source size tells the padding where the copied pixels end.
        PadImage(destination, sourceWidth, sourceHeight);
    }
    return true;
}

// The compressed counterpart of the unscaled extraction: it picks the level the same way but
// copies blocks without decoding them, so the padded copy keeps the texture's format.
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

// Settles which images the device gets, uploads the main one to m_TexID and, where the device size
// differs from the data size, a padded one to m_UnscaledTexID. Temporary copies live until both
// uploads are done. With force the device textures are created again even if they were uploaded
// before.
void Texture2D::UploadTexture(bool force)
{
    using texture2d_upload::UploadImage;
    if (m_ImageData == nullptr)
    {
        LogError("No Texture memory available to upload", GetInstanceID());
        return;
    }
    // An empty texture or a missing device is no error, so nothing is logged. The test also keeps
    // the texel size divisions below from dividing by zero.
    if (m_Width == 0 || m_Height == 0 || !IsGfxDeviceCreated())
        return;
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    UploadImage scaled;
    UploadImage padded;
    const UploadImage own{m_ImageData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize, CountMipmaps(), false};
    const int multiple = std::max(GetFormatSizeMultiple(m_TextureFormat), 1);
    const bool paddedOnly = m_LightmapFormat == kLightmapFormatPaddedOnly;
    // Both conditions are needed: a 10 x 10 texture whose format has a multiple of 4 takes the
    // copying path even on a device that accepts any size.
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
            // The size depends on the copy's format, so the RGBA32 and the block copy of one
            // texture can differ: 10 x 10 may stay so as RGBA32 but become 12 x 12 in blocks of 4.
            image.width = GetDeviceTextureSize(m_Width, m_MipMap, format);
            image.height = GetDeviceTextureSize(m_Height, m_MipMap, format);
            const uint64_t imageSize =
                texture2d_internal::ImageSizeOfChain(image.width, image.height, format, m_MipMap);
            // An RGBA32 copy of block data may be smaller than the GL size and so hold fewer
            // levels: the device is told only the levels the copy has.
            image.mipCount = std::min(CountMipmaps(), m_MipMap ? CountMipLevels(image.width, image.height, 1) : 1);
            image.owned = true;
            // Rounding up to the device size can take a texture that fits its int sizes past
            // them (10000 x 10000 ARGBFloat becomes 16384 x 16384): such a copy is not made,
            // as when it cannot be allocated, rather than sized by a wrapped count.
            if (imageSize * static_cast<uint64_t>(m_ImageCount) > static_cast<uint64_t>(INT32_MAX) - 16)
                return image;
            // The limit just checked covers all images together, so the size of one fits an int.
            image.imageSize = static_cast<int>(imageSize);
            image.data = AllocateImageData(imageSize * m_ImageCount, format, false);
            return image;
        };
        // Blocks cannot be resampled, so the scaled copy of a compressed texture is RGBA32, while
        // the padded copy keeps the stored format.
        if (!paddedOnly)
            scaled = allocate(compressed ? kTexFormatRGBA32 : m_TextureFormat);
        padded = allocate(m_TextureFormat);
        // Either all needed copies exist or none is used. No device call has been made yet, so
        // textures uploaded earlier stay as they are.
        if ((!paddedOnly && scaled.data == nullptr) || padded.data == nullptr)
        {
            FreeUploadImage(scaled, GetImageDataLabel());
            FreeUploadImage(padded, GetImageDataLabel());
            LogError("No Texture memory available to upload", GetInstanceID());
            return;
        }
        for (int image = 0; image < m_ImageCount; ++image)
        {
            for (int level = 0; level < CountMipmaps(); ++level)
            {
                // Points view at one level of one image in a copy and returns its first byte.
                // Offsets come from the copy's own size and format, not the texture's; sides stop
                // at 1, so 16 x 4 at level 3 is 2 x 1.
                auto levelView = [image, level](const UploadImage& target, ImageView& view) {
                    const int width = std::max(target.width >> level, 1);
                    const int height = std::max(target.height >> level, 1);
                    uint8_t* data = target.data + static_cast<size_t>(image) * static_cast<size_t>(target.imageSize) +
                                    CalculateMipChainSize(target.width, target.height, target.format, level);
                    view.Set(width, height, GetRowBytesFromWidthAndFormat(width, target.format), target.format, data);
                    return data;
                };
                ImageView view;
                // The loop counts the texture's levels, and a smaller RGBA32 copy may have fewer.
                // Writing a level it lacks would run past its image.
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
        // The padded copy takes the main slot and ownership moves with it. The other slot gets the
        // borrowed data, so the two frees at the end release the copy once.
        if (paddedOnly)
        {
            scaled = padded;
            padded = own;
        }
    }

    if (paddedOnly)
    {
        // The GL size now follows what is really uploaded, and the texel size with it.
        m_GLWidth = scaled.width;
        m_GLHeight = scaled.height;
        SetTexelSize(1.0f / static_cast<float>(m_GLWidth), 1.0f / static_cast<float>(m_GLHeight));
    }

    GfxDevice& device = GetGfxDevice();
    const int colorSpace = GetDeviceColorSpace();
    const uint32_t deviceFlag = (m_InitFlags & kTextureInitDeviceFlag) != 0 ? kUploadTextureDeviceFlag : 0;
    // At least one level has to remain: a quality setting of 3 with a single level skips 0.
    const int skippedLevels = std::min(GetGlobalTextureQuality(), scaled.mipCount - 1);
    // A texture that is already on the device is updated without the create flag unless force is
    // set.
    const uint32_t mainFlags = ((force || !m_TextureUploaded) ? kUploadTextureCreate : 0) | deviceFlag;
    device.UploadTexture2D(m_TexID, GetDimension(), scaled.data, scaled.imageSize, scaled.width, scaled.height,
                           scaled.format, scaled.mipCount, mainFlags, skippedLevels, m_LightmapFormat, colorSpace, 0);
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    m_TextureUploaded = true;

    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && !paddedOnly)
    {
        // The flags are worked out before m_UnscaledTextureUploaded is set; the other way round,
        // the first upload would lack the create flag. Once set, GetTextureID returns this texture
        // instead of the scaled one.
        const uint32_t unscaledFlags = ((force || !m_UnscaledTextureUploaded) ? kUploadTextureCreate : 0) | deviceFlag;
        m_UnscaledTextureUploaded = true;
        // Counted separately because the padded copy can have more levels than the scaled one.
        const int paddedSkipped = std::min(GetGlobalTextureQuality(), padded.mipCount - 1);
        device.UploadTexture2D(m_UnscaledTexID, GetDimension(), padded.data, padded.imageSize, padded.width,
                               padded.height, padded.format, padded.mipCount, unscaledFlags, paddedSkipped,
                               m_LightmapFormat, colorSpace, 0);
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), m_MipMap, colorSpace);
    }

    FreeUploadImage(scaled, GetImageDataLabel());
    FreeUploadImage(padded, GetImageDataLabel());
    // This has to come after the uploads, since the images may point straight at m_ImageData.
    // Uploading again then needs new pixel data.
    if (!m_IsReadable)
    {
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}


// Writes a level of image 0 as tightly packed RGBA32 rows. False means there is no data, no such
// level or no view of it; true does not promise that pixels were written.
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
    // Levels below the format's minimum are decoded at that minimum, and destination needs room
    // for it: with a minimum of 4, a 2 x 1 level writes 4 x 4 pixels, 64 bytes.
    const int width = std::max(mipWidth, minimum);
    const int height = std::max(mipHeight, minimum);
    std::vector<uint8_t> completed;
    const uint8_t* stored = m_ImageData + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    const uint8_t* levelData = texture2d_upload::LevelForDecoding(m_TextureFormat, width, height, stored, completed);
    // A block format the software decoder does not take (DXT, ATC, EAC, ASTC) leaves the
    // destination as it was; the texture is still readable, so the call succeeds and its
    // readers go on with what the destination holds.
    if (width % minimum == 0 && height % minimum == 0)
    {
        // Whole blocks fill the destination exactly, so they are decoded in place without a
        // temporary buffer.
        DecodeCompressedImage(m_TextureFormat, width, height, levelData, width, height,
                              reinterpret_cast<uint32_t*>(destination));
        return true;
    }
    // Otherwise the blocks reach past the level: with a minimum of 4, 6 x 6 is decoded into 8 x 8
    // and its 6 x 6 corner is copied out, dropping the extra columns and rows.
    const int decodedWidth = texture2d_internal::RoundUpToMultiple(width, minimum);
    const int decodedHeight = texture2d_internal::RoundUpToMultiple(height, minimum);
    std::vector<uint32_t> decoded(static_cast<size_t>(decodedWidth) * static_cast<size_t>(decodedHeight));
    if (!DecodeCompressedImage(m_TextureFormat, width, height, levelData, decodedWidth, decodedHeight,
                               decoded.data()))
        return true;
    ImageView source(width, height, decodedWidth * 4, kTexFormatRGBA32, decoded.data());
    ImageView target(width, height, width * 4, kTexFormatRGBA32, destination);
    target.BlitImage(source);
    return true;
}
