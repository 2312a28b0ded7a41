// Blitter vader descriptors: mask analysis, the texture-format mapping, the well-known
// list and the owned temporary image.
#include <gtest/gtest.h>

#include "Runtime/graphics/blitter/BlitterFormat.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace blitter_format_tests
{
// Pins the descriptor layer from the bottom up: masks are analysed first, then whole descriptors
// built from texture formats, then the lookup against the known list, and last a temporary image
// sized from a descriptor. The later tests take their descriptors from GetBlitterVaderFormat, so a
// wrong mask there can surface in the lookup test too. The tests share no state and can run in any
// order.
TEST(BlitterFormat, AnalyzeChannelMaskCountsFromLowestToHighestBit)
{
    // The count spans lowest to highest set bit, holes included: 0x101 has bits 0 and 8 set and
    // gives 8 - 0 + 1 = 9, not 2. An empty mask has count 0 and top bit 255.
    const struct
    {
        uint32_t mask;
        int bitCount, topBit;
    } cases[] = {{0, 0, 255}, {0x07E0, 6, 10}, {0x80000000, 1, 31}, {0xFFFFFFFF, 32, 31}, {0x101, 9, 8}, {1, 1, 0}};
    for (const auto& c : cases)
    {
        const ChannelMaskInfo info = AnalyzeChannelMask(c.mask);
        EXPECT_EQ(info.bitCount, c.bitCount) << std::hex << c.mask;
        EXPECT_EQ(info.topBit, c.topBit) << std::hex << c.mask;
    }
}

TEST(BlitterFormat, TextureFormatsMapToTheirDescriptors)
{
    // In the two floating-point rows a mask bit selects a whole element, not a bit of the vader:
    // red mask 2 of ARGBFloat is element 1. The low byte of the flags equals the bits per vader,
    // such as 0x18 = 24 for RGB24.
    const struct
    {
        int format;
        uint32_t flags, red, green, blue, alpha;
    } cases[] = {
        {kTexFormatAlpha8, 0x88000008, 0, 0, 0, 0xFF},
        {kTexFormatARGB4444, 0x90000010, 0x0F00, 0x00F0, 0x000F, 0xF000},
        {kTexFormatRGB24, 0x90000018, 0xFF, 0xFF00, 0xFF0000, 0},
        {kTexFormatRGBA32, 0x90000020, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},
        {kTexFormatARGB32, 0x90000020, 0xFF00, 0xFF0000, 0xFF000000, 0xFF},
        {kTexFormatARGBFloat, 0x30000080, 2, 4, 8, 1},
        {kTexFormatRGB565, 0x90000010, 0xF800, 0x07E0, 0x001F, 0},
        {kTexFormatBGR24, 0x90000018, 0xFF0000, 0xFF00, 0xFF, 0},
        {kTexFormatRGBA4444, 0x90000010, 0xF000, 0x0F00, 0x00F0, 0x000F},
        {kTexFormatBGRA32, 0x90000020, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
        {kTexFormatRGBAHalf, 0x50000040, 1, 2, 4, 8},
    };
    for (const auto& c : cases)
    {
        const BlitterVaderFormat f = GetBlitterVaderFormat(c.format);
        EXPECT_EQ(f.flags, c.flags) << c.format;
        EXPECT_EQ(f.redMask, c.red) << c.format;
        EXPECT_EQ(f.greenMask, c.green) << c.format;
        EXPECT_EQ(f.blueMask, c.blue) << c.format;
        EXPECT_EQ(f.alphaMask, c.alpha) << c.format;
    }
    // Ids without a descriptor, zero and negative ones included, must yield flags 0.
    for (int format : std::initializer_list<int>{0, kTexFormatAlpha16, kTexFormatDXT1, 15, 16, kTexFormatETC2_RGB, 60, -1})
        EXPECT_EQ(GetBlitterVaderFormat(format).flags, 0u) << format;

    // Alpha is the first element of ARGBFloat and the last of RGBAHalf.
    const BlitterVaderFormat argbFloat = GetBlitterVaderFormat(kTexFormatARGBFloat);
    const BlitterVaderFormat rgbaHalf = GetBlitterVaderFormat(kTexFormatRGBAHalf);
    // Entries run blue, green, red, alpha. ARGBFloat's blue mask 8 has top bit 3, so 3 comes
    // first.
    const uint8_t floatTopBits[4] = {3, 2, 1, 0};
    const uint8_t halfTopBits[4] = {2, 1, 0, 3};
    for (int channel = 0; channel < 4; ++channel)
    {
        EXPECT_EQ(argbFloat.topBit[channel], floatTopBits[channel]) << channel;
        EXPECT_EQ(rgbaHalf.topBit[channel], halfTopBits[channel]) << channel;
    }
    // Luminance/alpha descriptors fill only the blue and alpha entries.
    const BlitterVaderFormat alpha8 = GetBlitterVaderFormat(kTexFormatAlpha8);
    EXPECT_EQ(alpha8.topBit[kBlitterAlpha], 7);
    // Blue's zero mask was analysed and gives 255, while red's entry was not filled and stays 0.
    EXPECT_EQ(alpha8.topBit[kBlitterBlue], 255);
    EXPECT_EQ(alpha8.topBit[kBlitterRed], 0);
}

TEST(BlitterFormat, WellKnownDescriptorsAreFoundByEquality)
{
    EXPECT_EQ(FindWellKnownBlitterFormat(GetBlitterVaderFormat(kTexFormatRGB565)), kBlitterR5G6B5);
    EXPECT_EQ(FindWellKnownBlitterFormat(GetBlitterVaderFormat(kTexFormatBGR24)), kBlitterR8G8B8);
    EXPECT_EQ(FindWellKnownBlitterFormat(GetBlitterVaderFormat(kTexFormatARGB4444)), kBlitterA4R4G4B4);
    EXPECT_EQ(FindWellKnownBlitterFormat(GetBlitterVaderFormat(kTexFormatBGRA32)), kBlitterA8R8G8B8);
    // RGBA32 has the flags of BGRA32 with red and blue swapped, so matching on flags alone would
    // wrongly find it.
    for (int format : {kTexFormatAlpha8, kTexFormatRGBA4444, kTexFormatRGBA32, kTexFormatRGB24, kTexFormatARGB32})
        EXPECT_EQ(FindWellKnownBlitterFormat(GetBlitterVaderFormat(format)), kNotWellKnown) << format;
    EXPECT_EQ(GetWellKnownBlitterFormat(kBlitterL8).flags, 0x88000008u);
    EXPECT_EQ(GetWellKnownBlitterFormat(kBlitterA1R5G5B5).flags, 0x90000010u);
    EXPECT_NE(GetWellKnownBlitterFormat(kBlitterL8), GetBlitterVaderFormat(kTexFormatAlpha8));

    // Equality looks at flags and masks only.
    BlitterVaderFormat changedCounts = GetBlitterVaderFormat(kTexFormatRGB565);
    changedCounts.bitCount[0] = 99;
    EXPECT_EQ(changedCounts, GetBlitterVaderFormat(kTexFormatRGB565));
}

TEST(BlitterFormat, OwnedImageHoldsOneVaderMore)
{
    const OwnedBlitterImage image(3, 2, GetBlitterVaderFormat(kTexFormatRGBA32));
    EXPECT_EQ(image.pitch, 12);
    ASSERT_NE(image.pixels, nullptr);
    // Two rows of 12 bytes plus a spare 4-byte vader make 28.
    image.pixels[27] = 1; // the last byte of the 28-byte block
    EXPECT_FALSE(image.IsEmpty());
}
} // namespace blitter_format_tests
