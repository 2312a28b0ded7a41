// CPU decoding of PVRTC and ETC2 data into RGBA32, and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace decode_compressed_tests
{
using Rgba = std::array<uint8_t, 4>;

Rgba PixelOf(const std::vector<uint32_t>& pixels, int index)
{
    Rgba rgba;
    std::memcpy(rgba.data(), &pixels[index], 4);
    return rgba;
}

TEST(DecodeCompressedImage, OtherFormatsAndSmallDestinationsAreRefused)
{
    std::vector<uint8_t> source(256, 0x5A);
    for (int format : std::initializer_list<int>{kTexFormatDXT1, kTexFormatDXT5, kTexFormatETC_RGB4, kTexFormatEAC_R, kTexFormatATC_RGB4,
                       kTexFormatASTC_RGB_4x4, kTexFormatASTC_RGBA_12x12, kTexFormatRGBA32, 0, 99})
    {
        std::vector<uint32_t> destination(16, 0xDEADBEEF);
        EXPECT_FALSE(DecodeCompressedImage(format, 4, 4, source.data(), 4, 4, destination.data())) << format;
        EXPECT_EQ(destination, std::vector<uint32_t>(16, 0xDEADBEEF)) << format;
    }
    // A destination smaller than the image would be overrun: refused, nothing written.
    for (int format : {kTexFormatETC2_RGB, kTexFormatPVRTC_RGBA4})
    {
        std::vector<uint32_t> destination(16, 0xDEADBEEF);
        EXPECT_FALSE(DecodeCompressedImage(format, 8, 8, source.data(), 4, 4, destination.data())) << format;
        EXPECT_EQ(destination, std::vector<uint32_t>(16, 0xDEADBEEF)) << format;
    }
    // An empty image is accepted and writes nothing.
    std::vector<uint32_t> destination(4, 0xDEADBEEF);
    EXPECT_TRUE(DecodeCompressedImage(kTexFormatETC2_RGBA8, 0, 4, source.data(), 2, 2, destination.data(), 3));
    EXPECT_EQ(destination, std::vector<uint32_t>(4, 0xDEADBEEF));
}

TEST(DecodeCompressedImage, ETC2BlocksAndAlpha)
{
    // Individual mode, both base colours 8 (136), modifier table 0, every index 0: +2.
    const uint8_t grey[8] = {0x88, 0x88, 0x88, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::vector<uint32_t> pixels(16, 0);
    ASSERT_TRUE(DecodeCompressedImage(kTexFormatETC2_RGB, 4, 4, grey, 4, 4, pixels.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(PixelOf(pixels, i), (Rgba{138, 138, 138, 255})) << i;

    // EAC alpha with base 128 and multiplier 0, followed by the grey colour block.
    uint8_t rgba8[16] = {128, 0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(rgba8 + 8, grey, 8);
    ASSERT_TRUE(DecodeCompressedImage(kTexFormatETC2_RGBA8, 4, 4, rgba8, 4, 4, pixels.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(PixelOf(pixels, i), (Rgba{138, 138, 138, 128})) << i;

    // A 6x6 image is 2x2 blocks; the destination size decides how much of them is written.
    std::vector<uint8_t> four(32);
    for (int block = 0; block < 4; ++block)
        std::memcpy(four.data() + block * 8, grey, 8);
    std::vector<uint32_t> six(36 + 1, 0xDEADBEEF);
    ASSERT_TRUE(DecodeCompressedImage(kTexFormatETC2_RGB, 6, 6, four.data(), 6, 6, six.data()));
    EXPECT_EQ(PixelOf(six, 35), (Rgba{138, 138, 138, 255}));
    EXPECT_EQ(six[36], 0xDEADBEEF);
    std::vector<uint32_t> eight(64, 0xDEADBEEF);
    ASSERT_TRUE(DecodeCompressedImage(kTexFormatETC2_RGB, 6, 6, four.data(), 8, 8, eight.data()));
    EXPECT_EQ(PixelOf(eight, 63), (Rgba{138, 138, 138, 255}));
}

// A PVRTC grid whose blocks all hold opaque black as the first colour, opaque white as
// the second, and the same modulation word.
std::vector<uint8_t> UniformPVRTCGrid(int blocks, uint32_t modulation, bool modeBit)
{
    std::vector<uint8_t> data(static_cast<size_t>(blocks) * 8);
    const uint32_t colour = 0xFFFF8000u | (modeBit ? 1u : 0u);
    for (int block = 0; block < blocks; ++block)
    {
        std::memcpy(data.data() + block * 8, &modulation, 4);
        std::memcpy(data.data() + block * 8 + 4, &colour, 4);
    }
    return data;
}

TEST(DecodeCompressedImage, PVRTCWeightsBlendTheTwoColours)
{
    const struct
    {
        const char* what;
        int format, width, height;
        uint32_t modulation;
        bool modeBit;
        Rgba expected;
    } cases[] = {
        {"4 bpp weight 0", kTexFormatPVRTC_RGB4, 8, 8, 0x00000000, false, {0, 0, 0, 255}},
        {"4 bpp full weight", kTexFormatPVRTC_RGBA4, 8, 8, 0xFFFFFFFF, false, {255, 255, 255, 255}},
        {"4 bpp punch-through", kTexFormatPVRTC_RGBA4, 8, 8, 0xAAAAAAAA, true, {127, 127, 127, 0}},
        {"4 bpp 3/8", kTexFormatPVRTC_RGB4, 8, 8, 0x55555555, false, {95, 95, 95, 255}},
        {"2 bpp weight 0", kTexFormatPVRTC_RGB2, 16, 8, 0x00000000, false, {0, 0, 0, 255}},
        {"2 bpp full weight", kTexFormatPVRTC_RGBA2, 16, 8, 0xFFFFFFFF, false, {255, 255, 255, 255}},
        {"2 bpp interpolated, all stored 0", kTexFormatPVRTC_RGBA2, 16, 8, 0x00000000, true, {0, 0, 0, 255}},
        {"2 bpp one axis averaged, all stored 3", kTexFormatPVRTC_RGBA2, 16, 8, 0xFFFFFFFF, true, {255, 255, 255, 255}},
    };
    for (const auto& c : cases)
    {
        const int blockWidth = c.format <= kTexFormatPVRTC_RGBA2 ? 8 : 4;
        const int blocks = (c.width / blockWidth) * (c.height / 4);
        const std::vector<uint8_t> data = UniformPVRTCGrid(blocks, c.modulation, c.modeBit);
        ASSERT_EQ(static_cast<int>(data.size()), CalculateImageSize(c.width, c.height, c.format)) << c.what;
        std::vector<uint32_t> pixels(c.width * c.height, 0xDEADBEEF);
        ASSERT_TRUE(DecodeCompressedImage(c.format, c.width, c.height, data.data(), c.width, c.height, pixels.data()))
            << c.what;
        for (int i = 0; i < c.width * c.height; ++i)
            ASSERT_EQ(PixelOf(pixels, i), c.expected) << c.what << " vader " << i;
    }
}

TEST(DecodeCompressedImage, PVRTCBlocksAreMortonOrderedAndInterpolatedAcrossBlockCentres)
{
    // 16x8 at 4 bpp is 4x2 blocks, all black except the one at block row 1, column 2. Morton
    // order: row bit 0 to bit 0, column bit 0 to bit 1, the column's high bit above: index 5.
    std::vector<uint8_t> data = UniformPVRTCGrid(8, 0, false);
    const uint32_t black = 0x00008000, white = 0x00007FFE | 0x8000;
    for (int block = 0; block < 8; ++block)
        std::memcpy(data.data() + block * 8 + 4, block == 5 ? &white : &black, 4);
    std::vector<uint32_t> pixels(16 * 8);
    ASSERT_TRUE(DecodeCompressedImage(kTexFormatPVRTC_RGB4, 16, 8, data.data(), 16, 8, pixels.data()));
    const auto at = [&](int x, int y) { return PixelOf(pixels, y * 16 + x); };
    // A block's centre vader takes that block's colour alone.
    EXPECT_EQ(at(10, 6), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(2, 2), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(6, 6), (Rgba{0, 0, 0, 255}));
    // Halfway between two block centres, then a quarter from each of four (5-bit 31 spread
    // over four: 62 in 5.3 fixed point, widened to 63).
    EXPECT_EQ(at(12, 6), (Rgba{127, 127, 127, 255}));
    EXPECT_EQ(at(12, 0), (Rgba{63, 63, 63, 255}));
    // The grid wraps: vader (12, 0) mixes block rows 1 and 0, vader (0, 0) columns 3 and 0.
    EXPECT_EQ(at(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST(DecodeCompressedImage, PVRTCSmallImagesReadOnlyTheirMinimumGrid)
{
    // 4x4 at 4 bpp is a 2x2 block grid: exactly 32 bytes, on the heap so an overrun is seen.
    std::vector<uint8_t> data = UniformPVRTCGrid(4, 0xFFFFFFFF, false);
    ASSERT_EQ(static_cast<int>(data.size()), CalculateImageSize(4, 4, kTexFormatPVRTC_RGB4));
    data.shrink_to_fit();
    std::vector<uint32_t> pixels(16 + 1, 0xDEADBEEF);
    ASSERT_TRUE(DecodeCompressedImage(kTexFormatPVRTC_RGB4, 4, 4, data.data(), 4, 4, pixels.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(PixelOf(pixels, i), (Rgba{255, 255, 255, 255})) << i;
    EXPECT_EQ(pixels[16], 0xDEADBEEF);

    // A block grid that is not a power of two (12 wide is 3 blocks) cannot be addressed.
    const std::vector<uint8_t> wide = UniformPVRTCGrid(6, 0, false);
    std::vector<uint32_t> out(12 * 8, 0xDEADBEEF);
    EXPECT_FALSE(DecodeCompressedImage(kTexFormatPVRTC_RGB4, 12, 8, wide.data(), 12, 8, out.data()));
    EXPECT_EQ(out, std::vector<uint32_t>(12 * 8, 0xDEADBEEF));
}
} // namespace decode_compressed_tests
