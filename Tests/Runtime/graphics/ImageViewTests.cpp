// Image views and buffers: validity, sub-views, reformatting, padding and mip chains.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace image_view_tests
{
// Exercises views and buffers over plain pixel memory: when a view keeps its data, how sub-views
// are clipped, when a buffer keeps its block, and what padding and mip generation write. A null
// GetData is the shared sign that there are no pixels, whether the format, the size or the pointer
// ruled them out. Several tests fill memory with a marker value first, so that a stray write shows
// up as a changed byte.
TEST(ImageView, OnlyPlainFormatsWithAPositiveSizeKeepTheirData)
{
    std::vector<uint8_t> pixels(64, 0x42);
    EXPECT_EQ(ImageView(4, 4, 16, kTexFormatDXT5, pixels.data()).GetData(), nullptr);
    EXPECT_EQ(ImageView(0, 4, 16, kTexFormatRGBA32, pixels.data()).GetData(), nullptr);
    EXPECT_EQ(ImageView(4, 4, 16, kTexFormatRGBA32, nullptr).GetData(), nullptr);
    // Size and pointer are usable here, so it is the format that costs the view its data.
    EXPECT_EQ(ImageView(2, 2, 4, kTexFormatAlpha16, pixels.data()).GetData(), nullptr);
    EXPECT_EQ(ImageView(4, 4, 16, kTexFormatRGBA32, pixels.data()).GetData(), pixels.data());

    // Operations on a view without data do nothing.
    ImageView valid(4, 4, 16, kTexFormatRGBA32, pixels.data());
    ImageView compressed(4, 4, 16, kTexFormatDXT5, pixels.data());
    compressed.BlitImage(valid);
    valid.BlitImage(compressed);
    compressed.FlipImageVertically();
    EXPECT_EQ(pixels, std::vector<uint8_t>(64, 0x42));
    // The sub-view keeps the parent's format but has zero size and row bytes, although 2x2 was
    // requested.
    const ImageView sub = compressed.GetSubView(0, 0, 2, 2);
    EXPECT_EQ(sub.GetFormat(), kTexFormatDXT5);
    EXPECT_EQ(sub.GetWidth(), 0);
    EXPECT_EQ(sub.GetRowBytes(), 0);
    EXPECT_EQ(sub.GetData(), nullptr);
}

TEST(ImageView, SubViewsAreClippedToTheView)
{
    std::vector<uint8_t> pixels(8 * 8 * 4);
    const ImageView view(8, 8, 32, kTexFormatRGBA32, pixels.data());
    // The origin is clamped first and the size is then limited from there, without subtracting the
    // part cut off. In the first row x goes from -5 to 0 and width 10 becomes 8, not 5; height 10
    // from y = 2 becomes 6. A negative size becomes 0.
    const struct
    {
        int x, y, width, height;
        int expectedX, expectedY, expectedWidth, expectedHeight;
    } cases[] = {
        {-5, 2, 10, 10, 0, 2, 8, 6},
        {2, 3, 2, 2, 2, 3, 2, 2},
        {6, -1, 5, 3, 6, 0, 2, 3},
        {9, 9, 4, 4, 8, 8, 0, 0},
        {1, 1, -3, 2, 1, 1, 0, 2},
        // Sizes near the int limit reach the view's edge rather than wrapping.
        {2, 1, INT_MAX, INT_MAX, 2, 1, 6, 7},
        {7, 7, INT_MAX - 3, 1, 7, 7, 1, 1},
    };
    for (const auto& c : cases)
    {
        const ImageView sub = view.GetSubView(c.x, c.y, c.width, c.height);
        EXPECT_EQ(sub.GetWidth(), c.expectedWidth) << c.x << "," << c.y;
        EXPECT_EQ(sub.GetHeight(), c.expectedHeight) << c.x << "," << c.y;
        // A sub-view shares the parent's memory, so its rows stay 32 bytes apart however narrow it
        // is.
        EXPECT_EQ(sub.GetRowBytes(), 32);
        // The pointer of an empty sub-view is deliberately left unchecked.
        if (c.expectedWidth > 0 && c.expectedHeight > 0)
        {
            EXPECT_EQ(sub.GetData(), pixels.data() + c.expectedY * 32 + c.expectedX * 4) << c.x << "," << c.y;
        }
    }
}

TEST(ImageBuffer, BuffersAreAlignedPaddedAndReusedWhenLargeEnough)
{
    ImageBuffer buffer(64, 64, kTexFormatRGBA32);
    ASSERT_NE(buffer.GetData(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.GetData()) % 16, 0u);
    EXPECT_EQ(buffer.GetRowBytes(), 256);
    buffer.GetData()[64 * 256 + 15] = 1; // the last padding byte

    uint8_t* block = buffer.GetData();
    // 32 x 32 x 4 = 4096 bytes fit in the block made for 16384, so with false as the last argument
    // the block stays.
    buffer.Reinit(32, 32, kTexFormatRGBA32, false);
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetRowBytes(), 128);
    buffer.Reinit(32, 32, kTexFormatRGBA32, true); // exactly the same need: still kept
    EXPECT_EQ(buffer.GetData(), block);
    // The address is not compared here, since an allocator may hand back the same one after a real
    // reallocation.
    buffer.Reinit(16, 16, kTexFormatRGBA32, true);
    ASSERT_NE(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetWidth(), 16);
    // A compressed format leaves the buffer without pixels even though it held some before.
    buffer.Reinit(8, 8, kTexFormatDXT1, false);
    EXPECT_EQ(buffer.GetData(), nullptr);

    const ImageBuffer compressed(4, 4, kTexFormatDXT1);
    EXPECT_EQ(compressed.GetData(), nullptr);
}

// 2^28 ARGBFloat pixels make 2^32 row bytes: a buffer that wide gets no pixels, whichever way
// it is sized, instead of a block sized by the wrapped count.
TEST(ImageBuffer, RowsPastTheIntLimitGetNoPixels)
{
    constexpr int kWide = 1 << 28;
    ImageBuffer made(kWide, 1, kTexFormatARGBFloat);
    EXPECT_EQ(made.GetData(), nullptr);

    // This buffer already owns a block, and a row size wrapped to 0 in 32 bits would appear to fit
    // in it.
    ImageBuffer reused(4, 4, kTexFormatARGBFloat);
    reused.Reinit(kWide, 1, kTexFormatARGBFloat, false);
    EXPECT_EQ(reused.GetData(), nullptr);

    ImageBuffer reformatted(2, 2, kTexFormatRGBA32);
    reformatted.Reformat(kWide, 1, kTexFormatARGBFloat, kBlitFilterNone);
    EXPECT_EQ(reformatted.GetData(), nullptr);
    // The requested width is still reported, so callers must test GetData rather than the size to
    // learn whether pixels exist.
    EXPECT_EQ(reformatted.GetWidth(), kWide);
}

TEST(ImageBuffer, ReformatConvertsAndScales)
{
    ImageBuffer buffer(2, 1, kTexFormatRGBA32);
    ASSERT_NE(buffer.GetData(), nullptr);
    const uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(rgba, rgba + 8, buffer.GetData());
    buffer.Reformat(4, 1, kTexFormatBGRA32, kBlitFilterPoint);
    ASSERT_NE(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetWidth(), 4);
    EXPECT_EQ(buffer.GetRowBytes(), 16);
    // Point filtering doubles each vader, giving red, red, blue, blue. In BGRA order red is 0, 0,
    // 255, 255 and blue is 255, 0, 0, 255.
    const uint8_t expected[16] = {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + 16), std::vector<uint8_t>(expected, expected + 16));
    uint8_t* before = buffer.GetData();
    buffer.Reformat(4, 1, kTexFormatBGRA32, kBlitFilterPoint); // unchanged: nothing happens
    EXPECT_EQ(buffer.GetData(), before);
}

TEST(ImageView, PadImageRepeatsTheLastColumnAndRow)
{
    std::vector<uint8_t> pixels(16 * 16, 0);
    // The values 1 to 70 are all different and none is 0, so both a copy from the wrong place and
    // an unfilled vader are caught.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            pixels[y * 16 + x] = static_cast<uint8_t>(y * 10 + x + 1);
    const std::vector<uint8_t> original = pixels;
    PadImage(ImageView(16, 16, 16, kTexFormatAlpha8, pixels.data()), 10, 7);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // Beyond both edges the corner vader repeats: (12, 9) takes (9, 6), whose value is 70.
            const int sourceX = x < 10 ? x : 9, sourceY = y < 7 ? y : 6;
            EXPECT_EQ(pixels[y * 16 + x], original[sourceY * 16 + sourceX]) << x << "," << y;
        }
}

TEST(ImageView, CreateMipMapHalvesEachLevel)
{
    // 4x1 RGBA32 writes a 2x1 and a 1x1 level.
    std::vector<uint8_t> row(4 * 4 + 2 * 4 + 4 + 4, 0xEE);
    const uint8_t level0[16] = {0, 0, 0, 0, 20, 20, 20, 20, 40, 40, 40, 40, 80, 80, 80, 80};
    std::copy(level0, level0 + 16, row.begin());
    CreateMipMap(row.data(), 4, 1, 1, kTexFormatRGBA32);
    // Levels are packed without gaps. Offset 16 holds (0 + 20) / 2 = 10, offset 20 holds (40 + 80)
    // / 2 = 60, and the 1x1 level at offset 24 holds (10 + 60) / 2 = 35. Offset 28 is a guard.
    EXPECT_EQ(row[16], 10);
    EXPECT_EQ(row[20], 60);
    EXPECT_EQ(row[24], 35);
    EXPECT_EQ(row[28], 0xEE);

    // A 1x1 image has no smaller level, so nothing may be written.
    std::vector<uint8_t> single(8, 0xEE);
    CreateMipMap(single.data(), 1, 1, 1, kTexFormatRGBA32);
    EXPECT_EQ(single, std::vector<uint8_t>(8, 0xEE));

    // A 4x4x3 Alpha8 volume: the 2x2x1 level averages slices 0 and 1; slice 2 is dropped.
    const int level0Bytes = 4 * 4 * 3;
    // 48 bytes of level 0, then 4 for 2x2x1, 1 for 1x1x1 and a guard byte at offset 53.
    std::vector<uint8_t> volume(level0Bytes + 2 * 2 + 1 + 1, 0xEE);
    for (int slice = 0; slice < 3; ++slice)
        std::fill(volume.begin() + slice * 16, volume.begin() + (slice + 1) * 16, static_cast<uint8_t>(40 * slice + 10));
    CreateMipMap(volume.data(), 4, 4, 3, kTexFormatAlpha8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(volume[level0Bytes + i], 30) << i; // (10 + 50) / 2, slice 2 (90) ignored
    EXPECT_EQ(volume[level0Bytes + 4], 30);
    EXPECT_EQ(volume[level0Bytes + 5], 0xEE);
}
} // namespace image_view_tests
