// Texture format facts, image and mip-chain sizes, and the two block copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/graphics/image/TextureFormat.h"

namespace texture_format_tests
{
struct ImageSizeCase
{
    int width, height, format, bytes;
};

TEST(TextureFormat, ImageSizesFollowEachFormatsRule)
{
    const ImageSizeCase cases[] = {
        {5, 5, kTexFormatDXT1, 32},           {5, 5, kTexFormatETC_RGB4, 13},     {1, 1, kTexFormatPVRTC_RGB2, 32},
        {1, 1, kTexFormatPVRTC_RGB4, 32},     {1, 1, kTexFormatPVRTC_RGBA4, 32},  {13, 1, kTexFormatASTC_RGBA_12x12, 32},
        {5, 5, kTexFormatASTC_RGB_5x5, 16},   {8, 8, kTexFormatATF_RGB_JPG, 0},   {3, 5, kTexFormatAlpha16, 30},
        {1, 1, kTexFormatDXT1, 8},            {4, 4, kTexFormatDXT5, 16},         {6, 6, kTexFormatETC2_RGBA8, 36},
        {3, 2, kTexFormatRGB24, 18},          {2, 2, kTexFormatARGBFloat, 64},    {4, 4, 37, 0},
        {4, 4, 200, 0},                       {4, 4, -3, 0},
    };
    for (const ImageSizeCase& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
    EXPECT_EQ(CalculateImageSizeExpanded24Bit(3, 2, kTexFormatRGB24), 24);
    EXPECT_EQ(CalculateImageSizeExpanded24Bit(3, 2, kTexFormatBGR24), 24);
    EXPECT_EQ(CalculateImageSizeExpanded24Bit(3, 2, kTexFormatRGB565), 12);
}

TEST(TextureFormat, FormatSetsAndCodesFromOutsideTheTable)
{
    std::vector<int> valid;
    std::vector<int> compressed;
    for (int code = -5; code < 300; ++code)
    {
        if (IsValidTextureFormat(code))
            valid.push_back(code);
        if (IsAnyCompressedTextureFormat(code))
            compressed.push_back(code);
        if (IsAnyCompressedTextureFormat(code) || code < 1 || code >= kTextureFormatCount)
        {
            EXPECT_EQ(GetBytesFromTextureFormat(code), 0) << code;
        }
    }
    std::vector<int> expectedValid;
    std::vector<int> expectedCompressed = {10, 11, 12};
    for (int code = 1; code <= 14; ++code)
        expectedValid.push_back(code);
    expectedValid.push_back(17);
    for (int code = 30; code <= 59; ++code)
    {
        if (code == 37)
            continue;
        expectedValid.push_back(code);
        expectedCompressed.push_back(code);
    }
    EXPECT_EQ(valid, expectedValid);
    EXPECT_EQ(compressed, expectedCompressed);

    // Codes read from a file may lie anywhere: every lookup answers as for an unassigned code.
    for (int code : {-1, 60, 61, 1000, -100000})
    {
        EXPECT_EQ(GetRowBytesFromWidthAndFormat(10, code), 0) << code;
        EXPECT_EQ(GetFormatSizeMultiple(code), 1) << code;
        EXPECT_EQ(GetMinimumMipSizeForFormat(code), 1) << code;
        EXPECT_FALSE(IsPlainTextureFormat(code)) << code;
    }
    EXPECT_EQ(GetBytesFromTextureFormat(kTexFormatAlpha16), 2);
    EXPECT_FALSE(IsPlainTextureFormat(kTexFormatAlpha16));
    EXPECT_EQ(GetFormatSizeMultiple(kTexFormatETC2_RGB), 4);
    EXPECT_EQ(GetMinimumMipSizeForFormat(kTexFormatPVRTC_RGBA2), 16);
    EXPECT_EQ(GetMinimumMipSizeForFormat(kTexFormatPVRTC_RGB4), 8);
    EXPECT_TRUE(IsDepthRTFormat(3));
    EXPECT_FALSE(IsDepthRTFormat(2));
    EXPECT_TRUE(IsPointFilterOnlyRTFormat(15));
    EXPECT_FALSE(IsPointFilterOnlyRTFormat(0));
}

TEST(TextureFormat, MipLevelsAndChains)
{
    EXPECT_EQ(CountMipLevels(256, 256, 1), 9);
    EXPECT_EQ(CountMipLevels(255, 1, 1), 8);
    EXPECT_EQ(CountMipLevels(1, 1, 1), 1);
    EXPECT_EQ(CountMipLevels(0, 0, 0), 0);
    EXPECT_EQ(CountMipLevels(4, 4, 16), 5);
    EXPECT_EQ(CalculateMipChainSize(4, 0, kTexFormatRGBA32, 3), 0);
    EXPECT_EQ(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 0), 0);
    EXPECT_EQ(CalculateCompleteMipChainSize(4, 4, kTexFormatRGBA32), 84);
    // A 1x1 level still costs a whole block.
    EXPECT_EQ(CalculateCompleteMipChainSize(4, 4, kTexFormatDXT1), 8 + 8 + 8);
    EXPECT_EQ(CalculateCompleteMipChainSize(2, 2, kTexFormatPVRTC_RGBA4), 64);
    // The chain size of L levels is the offset of level L.
    EXPECT_EQ(CalculateMipChainSize(8, 4, kTexFormatRGB565, 2), 64 + 16);
    // Counts past the 32 levels a side can have add 1 x 1 levels.
    EXPECT_EQ(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 40), 84 + 37 * 4);
}

// The largest images a texture keeps fit an int; the copies padded to a device's power-of-two
// sides pass it, and their sizes must be counted, not wrapped, for the copy to be refused.
TEST(TextureFormat, SizesPastTheIntRangeAreCountedInSixtyFourBits)
{
    EXPECT_EQ(CalculateImageSize(10000, 10000, kTexFormatARGBFloat), 1600000000);
    EXPECT_EQ(CalculateCompleteMipChainSize(10000, 10000, kTexFormatARGBFloat), 2133325968);
    EXPECT_EQ(CalculateImageSize64(16384, 16384, kTexFormatARGBFloat), int64_t{1} << 32);
    EXPECT_EQ(CalculateImageSize64(16384, 16384, kTexFormatRGBAHalf), int64_t{1} << 31);
    EXPECT_EQ(CalculateImageSize(16384, 16384, kTexFormatRGBAHalf), kLargestImageSize);
    EXPECT_EQ(CalculateMipChainSize(16384, 16384, kTexFormatARGBFloat, 2), kLargestImageSize);
    // 8 bits a vader: the bit count passes the range on the way to a byte count that fits.
    EXPECT_EQ(CalculateImageSize(16384, 16384, kTexFormatEAC_RG), 268435456);
    EXPECT_EQ(CalculateImageSize(16384, 16384, kTexFormatPVRTC_RGBA4), 134217728);
}

TEST(TextureFormat, CompressedBlocksArePaddedIntoLargerBuffers)
{
    // A 5x5 DXT1 image is 2x2 blocks; placed in an 8x12 buffer of 2x3 blocks.
    std::vector<uint8_t> source(32);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> destination(48, 0xEE);
    CopyCompressedBlocksPadded(kTexFormatDXT1, source.data(), 5, 5, destination.data(), 8, 12, false);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + 32), source);
    EXPECT_EQ(destination[32], 0xEE);

    // Wider destination rows with clearing: rest of each row and the rows below are zero.
    std::vector<uint8_t> wide(3 * 3 * 16, 0xEE);
    std::vector<uint8_t> dxt5(2 * 2 * 16, 7);
    CopyCompressedBlocksPadded(kTexFormatDXT5, dxt5.data(), 8, 8, wide.data(), 12, 12, true);
    for (int row = 0; row < 3; ++row)
        for (int byte = 0; byte < 48; ++byte)
            EXPECT_EQ(wide[row * 48 + byte], row < 2 && byte < 32 ? 7 : 0) << row << " " << byte;
}

TEST(TextureFormat, DXT1BlocksBecomeOpaqueDXT5Blocks)
{
    std::vector<uint8_t> source(2 * 8);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(0x10 + i);
    // Two source blocks across in a destination three blocks wide: the third is not touched.
    std::vector<uint8_t> destination(3 * 16, 0x55);
    const uint8_t* end = ConvertDXT1BlocksToDXT5(source.data(), 8, 4, destination.data(), 12);
    EXPECT_EQ(end, source.data() + 16);
    for (int block = 0; block < 2; ++block)
        for (int byte = 0; byte < 16; ++byte)
            EXPECT_EQ(destination[block * 16 + byte], byte < 8 ? 0xFF : source[block * 8 + byte - 8]);
    EXPECT_EQ(destination[40], 0x55);
    EXPECT_EQ(ConvertDXT1BlocksToDXT5(source.data(), 8, 0, destination.data(), 12), source.data());
}
} // namespace texture_format_tests
