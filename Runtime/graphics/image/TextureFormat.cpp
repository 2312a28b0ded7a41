/*
 * Answers questions about texture formats from one table indexed by format number, and computes
 * image and mip-chain sizes from per-format rules. Sizes are worked out in 64 bits and clamped to
 * kLargestImageSize when they are returned as int, so an oversized image reports the limit and not
 * a wrapped number. The two functions at the end copy blocks of compressed formats between memory
 * areas of different widths.
 */
#include "Runtime/graphics/image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace texture_format_table
{
struct FormatFacts
{
    // Zero for compressed formats, whose vaders have no byte size of their own; row bytes computed
    // from it are then 0 as well.
    uint8_t bytesPerVader;
    uint8_t sizeMultiple;
    uint8_t minimumMip;
    bool valid;
    bool compressed;
};

// Also the answer for numbers outside the table. Its multiple and minimum of 1 leave sizes
// unchanged for a caller that rounds with them.
constexpr FormatFacts kUnassigned = {0, 1, 1, false, false};
constexpr FormatFacts Plain(uint8_t bytes) { return {bytes, 1, 1, true, false}; }
constexpr FormatFacts Blocks4x4() { return {0, 4, 4, true, true}; }
constexpr FormatFacts Pvrtc(uint8_t minimumMip) { return {0, 1, minimumMip, true, true}; }
constexpr FormatFacts Container() { return {0, 1, 1, true, true}; }

// The position in this list is the format number, so an entry that is added or removed in the
// middle shifts the facts of all formats after it.
constexpr FormatFacts kFacts[kTextureFormatCount] = {
    kUnassigned,    // 0
    Plain(1),       // 1 Alpha8
    Plain(2),       // 2 ARGB4444
    Plain(3),       // 3 RGB24
    Plain(4),       // 4 RGBA32
    Plain(4),       // 5 ARGB32
    Plain(16),      // 6 ARGBFloat
    Plain(2),       // 7 RGB565
    Plain(3),       // 8 BGR24
    Plain(2),       // 9 Alpha16
    Blocks4x4(),    // 10 DXT1
    Blocks4x4(),    // 11 DXT3
    Blocks4x4(),    // 12 DXT5
    Plain(2),       // 13 RGBA4444
    Plain(4),       // 14 BGRA32
    kUnassigned,    // 15
    kUnassigned,    // 16
    Plain(8),       // 17 RGBAHalf
    kUnassigned, kUnassigned, kUnassigned, kUnassigned, kUnassigned, kUnassigned, // 18-23
    kUnassigned, kUnassigned, kUnassigned, kUnassigned, kUnassigned, kUnassigned, // 24-29
    Pvrtc(16),      // 30 PVRTC_RGB2
    Pvrtc(16),      // 31 PVRTC_RGBA2
    Pvrtc(8),       // 32 PVRTC_RGB4
    Pvrtc(8),       // 33 PVRTC_RGBA4
    Blocks4x4(),    // 34 ETC_RGB4
    Blocks4x4(),    // 35 ATC_RGB4
    Blocks4x4(),    // 36 ATC_RGBA8
    kUnassigned,    // 37
    Container(),    // 38 ATF_RGB_DXT1
    Container(),    // 39 ATF_RGBA_JPG
    Container(),    // 40 ATF_RGB_JPG
    Blocks4x4(), Blocks4x4(), Blocks4x4(), Blocks4x4(), // 41-44 EAC
    Blocks4x4(), Blocks4x4(), Blocks4x4(),              // 45-47 ETC2
    Container(), Container(), Container(), Container(), Container(), Container(), // 48-53 ASTC RGB
    Container(), Container(), Container(), Container(), Container(), Container(), // 54-59 ASTC RGBA
};

const FormatFacts& Facts(int format)
{
    if (format < 0 || format >= kTextureFormatCount)
        return kUnassigned;
    return kFacts[format];
}

// Rounds up for values from 0: 5 over 4 is (5 + 3) / 4 = 2, and 0 stays 0.
int64_t CeilDiv(int64_t value, int64_t divisor) { return (value + divisor - 1) / divisor; }

int CompressedBlockBytes(int format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return 8;
    // Formats that are not listed count as 16 bytes, so a new format with 8-byte blocks needs a
    // case above.
    default:
        return 16;
    }
}

// Block side of the ASTC formats, in the order in which their numbers run; the RGB and RGBA groups
// both use it.
const int kAstcFootprints[6] = {4, 5, 6, 8, 10, 12};
} // namespace texture_format_table

int GetBytesFromTextureFormat(int format) { return texture_format_table::Facts(format).bytesPerVader; }
int GetRowBytesFromWidthAndFormat(int width, int format) { return width * GetBytesFromTextureFormat(format); }
bool IsValidTextureFormat(int format) { return texture_format_table::Facts(format).valid; }
bool IsAnyCompressedTextureFormat(int format) { return texture_format_table::Facts(format).compressed; }

bool IsPlainTextureFormat(int format)
{
    // Narrower than having a byte size in the table: Alpha16 has 2 bytes per vader and is valid,
    // but lies just past this range and is not plain.
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32 || format == kTexFormatRGBAHalf;
}

int GetFormatSizeMultiple(int format) { return texture_format_table::Facts(format).sizeMultiple; }
int GetMinimumMipSizeForFormat(int format) { return texture_format_table::Facts(format).minimumMip; }

bool IsDepthRTFormat(int renderTextureFormat)
{
    return renderTextureFormat == kRTFormatDepth || renderTextureFormat == kRTFormatShadowMap;
}

bool IsPointFilterOnlyRTFormat(int renderTextureFormat)
{
    switch (renderTextureFormat)
    {
    case 1:
    case 2:
    case 3:
    case 13:
    case 15:
        return true;
    default:
        return false;
    }
}

int64_t CalculateImageSize64(int width, int height, int format)
{
    using texture_format_table::CeilDiv;
    const int64_t w = width;
    const int64_t h = height;
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
        // Partly covered blocks are stored whole: 5 x 5 in DXT1 takes 2 x 2 blocks, or 32 bytes.
        return CeilDiv(w, 4) * CeilDiv(h, 4) * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return CeilDiv(w, 4) * CeilDiv(h, 4) * 16;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        // Small sides count as the format's minimum, so a 4 x 4 level takes 16 x 8 vaders at 2
        // bits, which is 32 bytes.
        return (std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 + 7) / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        // The minimum here is 8 x 8 vaders at 4 bits, again 32 bytes.
        return (std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 + 7) / 8;
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return (std::max<int64_t>(w, 4) * std::max<int64_t>(h, 4) * 4 + 7) / 8;
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return (std::max<int64_t>(w, 4) * std::max<int64_t>(h, 4) * 8 + 7) / 8;
    case kTexFormatATF_RGB_DXT1:
    case kTexFormatATF_RGBA_JPG:
    case kTexFormatATF_RGB_JPG:
        // Width and height do not determine the size of these containers, so no size is given.
        return 0;
    default:
        break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        // The remainder maps both groups of six onto the same footprints. A 7 x 7 image with
        // footprint 5 needs 2 x 2 blocks of 16 bytes, or 64.
        const int64_t footprint = texture_format_table::kAstcFootprints[(format - kTexFormatASTC_RGB_4x4) % 6];
        return CeilDiv(w, footprint) * CeilDiv(h, footprint) * 16;
    }
    // An unassigned format has 0 bytes per vader and so gets size 0.
    return h * w * GetBytesFromTextureFormat(format);
}

int CalculateImageSize(int width, int height, int format)
{
    return static_cast<int>(std::min<int64_t>(CalculateImageSize64(width, height, format), kLargestImageSize));
}

int CalculateImageSizeExpanded24Bit(int width, int height, int format)
{
    // Three-byte formats are counted as four bytes per vader: 2 x 2 in RGB24 gives 16, not 12.
    if (format == kTexFormatRGB24 || format == kTexFormatBGR24)
        format = kTexFormatARGB32;
    return CalculateImageSize(width, height, format);
}

int CountMipLevels(uint32_t width, uint32_t height, uint32_t depth)
{
    // The largest side decides, and each level halves it rounding down: 5, 2, 1 makes 3 levels.
    // Three zero sides give 0.
    uint32_t largest = std::max(width, std::max(height, depth));
    int levels = 0;
    while (largest != 0)
    {
        ++levels;
        largest >>= 1;
    }
    return levels;
}

int CalculateMipChainSize(int width, int height, int format, int levelCount)
{
    if (width == 0 || height == 0 || levelCount <= 0)
        return 0;
    // Sides are 32-bit: from level 31 on every level is 1 x 1, and shifting by 32 or more
    // would be undefined (on this hardware it shifts by the count modulo 32).
    const auto side = [](int size, int level) { return level < 31 ? std::max(size >> level, 1) : 1; };
    int64_t total = 0;
    // Once the limit is reached further levels cannot change the clamped result. 4 x 4 RGBA32 with
    // 3 levels adds 64 + 16 + 4 = 84; levels asked for beyond 1 x 1 each add another 1 x 1 image.
    for (int level = 0; level < levelCount && total < kLargestImageSize; ++level)
        total += CalculateImageSize64(side(width, level), side(height, level), format);
    return static_cast<int>(std::min<int64_t>(total, kLargestImageSize));
}

int CalculateCompleteMipChainSize(int width, int height, int format)
{
    return CalculateMipChainSize(width, height, format, CountMipLevels(width, height, 1));
}

// Copies a packed image of 4 x 4 blocks to the top left of a larger one. The destination must have
// at least as many blocks each way as the source, because whole source rows are copied. Without
// clear, the bytes around the copy keep their old contents.
void CopyCompressedBlocksPadded(int format, const uint8_t* source, int sourceWidth, int sourceHeight,
                                uint8_t* destination, int destinationWidth, int destinationHeight, bool clear)
{
    const int blockBytes = texture_format_table::CompressedBlockBytes(format);
    const int sourceRowBytes = texture_format_table::CeilDiv(sourceWidth, 4) * blockBytes;
    const int destinationRowBytes = texture_format_table::CeilDiv(destinationWidth, 4) * blockBytes;
    const int sourceRows = texture_format_table::CeilDiv(sourceHeight, 4);
    for (int row = 0; row < sourceRows; ++row)
    {
        std::memcpy(destination, source, sourceRowBytes);
        // A DXT1 source 8 wide going to a width of 16 copies 16 bytes per block row and clears the
        // 16 after them.
        if (clear && destinationRowBytes > sourceRowBytes)
            std::memset(destination + sourceRowBytes, 0, destinationRowBytes - sourceRowBytes);
        source += sourceRowBytes;
        destination += destinationRowBytes;
    }
    const int rowsBelow = texture_format_table::CeilDiv(destinationHeight, 4) - sourceRows;
    // The destination pointer has moved past the last copied row by now, so clearing starts at the
    // first row below.
    if (clear && rowsBelow > 0)
        std::memset(destination, 0, static_cast<size_t>(rowsBelow) * destinationRowBytes);
}

const uint8_t* ConvertDXT1BlocksToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                                       int destinationWidth)
{
    const int blocksAcross = texture_format_table::CeilDiv(width, 4);
    // Only the destination has a pitch of its own; source blocks are read without gaps.
    // Destination blocks to the right of the image are not written.
    const int destinationPitch = texture_format_table::CeilDiv(destinationWidth, 4) * 16;
    for (int row = 0; row < texture_format_table::CeilDiv(height, 4); ++row)
    {
        uint8_t* block = destination + static_cast<size_t>(row) * destinationPitch;
        for (int column = 0; column < blocksAcross; ++column)
        {
            // With all bits set, both alpha end points are 255 and each index is 7, which decodes
            // to 255, so the block is opaque.
            std::memset(block, 0xFF, 8);
            // DXT5 keeps its end points and colour indices in the second half, laid out as in a
            // DXT1 block, so the 8 bytes are copied unchanged.
            std::memcpy(block + 8, source, 8);
            block += 16;
            source += 8;
        }
    }
    // Points just past the last block read, where the next level of a packed mip chain begins.
    return source;
}
