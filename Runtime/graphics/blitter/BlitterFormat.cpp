/*
 * Describes pixel layouts by a flags word and channel masks, and maps texture formats onto such
 * descriptors. Bit counts and top bits are derived from the masks while a descriptor is built, so
 * changing a mask afterwards would leave them stale. A fixed set of known descriptors is built
 * once and searched by equality. The owned image pairs a descriptor with a pixel buffer that is
 * freed with it.
 */
#include "Runtime/graphics/blitter/BlitterFormat.h"

#include <bit>
#include <cstddef>

#include "Runtime/graphics/image/TextureFormat.h"

ChannelMaskInfo AnalyzeChannelMask(uint32_t mask)
{
    // Without this case the zero count of 32 would make the top bit -1. For other masks the span
    // from lowest to highest set bit counts: 0x07E0 has bits 5 to 10, which gives {6, 10}.
    if (mask == 0)
        return {0, 255};
    const int top = 31 - std::countl_zero(mask);
    const int bottom = std::countr_zero(mask);
    return {static_cast<uint8_t>(top - bottom + 1), static_cast<uint8_t>(top)};
}

namespace
{
void FillChannelInfo(BlitterVaderFormat& format, BlitterChannel channel, uint32_t mask)
{
    const ChannelMaskInfo info = AnalyzeChannelMask(mask);
    format.bitCount[channel] = info.bitCount;
    format.topBit[channel] = info.topBit;
}
} // namespace

BlitterVaderFormat::BlitterVaderFormat(uint32_t bitsPerVader, uint32_t red, uint32_t green, uint32_t blue,
                                       uint32_t alpha, uint32_t kind)
    : flags(bitsPerVader | kind | kBlitterRGBALayout), redMask(red), greenMask(green), blueMask(blue),
      alphaMask(alpha)
{
    FillChannelInfo(*this, kBlitterBlue, blue);
    FillChannelInfo(*this, kBlitterGreen, green);
    FillChannelInfo(*this, kBlitterRed, red);
    FillChannelInfo(*this, kBlitterAlpha, alpha);
}

BlitterVaderFormat BlitterVaderFormat::LuminanceAlpha(uint32_t bitsPerVader, uint32_t luminance, uint32_t alpha)
{
    // Red and green keep the default zeros for bit count and top bit. That differs from an
    // analysed empty mask, whose top bit is 255.
    BlitterVaderFormat format;
    format.flags = bitsPerVader | kBlitterIntegerKind | kBlitterLuminanceAlphaLayout;
    format.blueMask = luminance;
    format.alphaMask = alpha;
    FillChannelInfo(format, kBlitterBlue, luminance);
    FillChannelInfo(format, kBlitterAlpha, alpha);
    return format;
}

BlitterVaderFormat GetBlitterVaderFormat(int textureFormat)
{
    switch (textureFormat)
    {
    case kTexFormatAlpha8:
        return BlitterVaderFormat::LuminanceAlpha(8, 0, 0xFF);
    case kTexFormatARGB4444:
        return {16, 0x0F00, 0x00F0, 0x000F, 0xF000, kBlitterIntegerKind};
    case kTexFormatRGB24:
        return {24, 0x0000FF, 0x00FF00, 0xFF0000, 0, kBlitterIntegerKind};
    case kTexFormatRGBA32:
        return {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, kBlitterIntegerKind};
    case kTexFormatARGB32:
        return {32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, kBlitterIntegerKind};
    case kTexFormatARGBFloat:
        // These masks are single bits, not bit ranges, since a 32-bit mask could not span a
        // 128-bit pixel. The top bits come out as 1, 2, 3 and 0 for red, green, blue and alpha.
        return {128, 2, 4, 8, 1, kBlitterFloatKind};
    case kTexFormatRGB565:
        return {16, 0xF800, 0x07E0, 0x001F, 0, kBlitterIntegerKind};
    case kTexFormatBGR24:
        return {24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kBlitterIntegerKind};
    case kTexFormatRGBA4444:
        return {16, 0xF000, 0x0F00, 0x00F0, 0x000F, kBlitterIntegerKind};
    case kTexFormatBGRA32:
        return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kBlitterIntegerKind};
    case kTexFormatRGBAHalf:
        return {64, 1, 2, 4, 8, kBlitterHalfKind};
    default:
        // With no kind bit set, the integer, half and float tests all fail for this descriptor, so
        // FlipImageVertically leaves such an image alone.
        return {};
    }
}

namespace
{
struct WellKnownBlitterFormats
{
    BlitterVaderFormat formats[kWellKnownBlitterFormatCount];

    WellKnownBlitterFormats()
    {
        // The enum value is the index, so a new enum entry needs its own line here. BGR24 and
        // BGRA32 match entries of this table, while RGB24 and RGBA32 have red and blue the other
        // way round and do not.
        formats[kBlitterL8] = BlitterVaderFormat::LuminanceAlpha(8, 0xFF, 0);
        formats[kBlitterR3G3B2] = {8, 0xE0, 0x1C, 0x03, 0, kBlitterIntegerKind};
        formats[kBlitterR5G6B5] = {16, 0xF800, 0x07E0, 0x001F, 0, kBlitterIntegerKind};
        formats[kBlitterR8G8B8] = {24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kBlitterIntegerKind};
        formats[kBlitterA1R5G5B5] = {16, 0x7C00, 0x03E0, 0x001F, 0x8000, kBlitterIntegerKind};
        formats[kBlitterA4R4G4B4] = {16, 0x0F00, 0x00F0, 0x000F, 0xF000, kBlitterIntegerKind};
        formats[kBlitterA8R8G8B8] = {32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, kBlitterIntegerKind};
    }
};

const WellKnownBlitterFormats& GetWellKnownBlitterFormats()
{
    // The static guard makes the first use safe when two threads blit at once.
    static const WellKnownBlitterFormats s_Formats;
    return s_Formats;
}
} // namespace

const BlitterVaderFormat& GetWellKnownBlitterFormat(WellKnownBlitterFormat which)
{
    // The argument must be a real table index; kNotWellKnown is -1 and must be filtered out by the
    // caller.
    return GetWellKnownBlitterFormats().formats[which];
}

WellKnownBlitterFormat FindWellKnownBlitterFormat(const BlitterVaderFormat& format)
{
    const WellKnownBlitterFormats& known = GetWellKnownBlitterFormats();
    for (int i = 0; i < kWellKnownBlitterFormatCount; ++i)
        if (known.formats[i] == format)
            return static_cast<WellKnownBlitterFormat>(i);
    return kNotWellKnown;
}

OwnedBlitterImage::OwnedBlitterImage(int32_t imageWidth, int32_t imageHeight, const BlitterVaderFormat& imageFormat)
{
    width = imageWidth;
    height = imageHeight;
    format = imageFormat;
    const int32_t bytes = static_cast<int32_t>(imageFormat.BytesPerVader());
    pitch = imageWidth * bytes;
    // The product is formed in size_t, and neither size may be negative. A 4 by 2 image of 4-byte
    // pixels gets 4 * (8 + 1) = 36 bytes with a pitch of 16. The contents start uninitialised.
    pixels = new uint8_t[static_cast<size_t>(bytes) * (static_cast<size_t>(imageWidth) * imageHeight + 1)];
}

// The pointer must still be the start of the allocation here. A plain BlitterImage copied from
// this one shares the buffer and must not outlive it.
OwnedBlitterImage::~OwnedBlitterImage() { delete[] pixels; }
