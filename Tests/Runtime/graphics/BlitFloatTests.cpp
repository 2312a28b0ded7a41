// Blits that involve half or float images: conversions both ways, bilinear scaling of
// float images and the logged refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/graphics/blitter/Blitter.h"
#include "Runtime/graphics/blitter/HalfTables.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Runtime/graphics/BlitterTestImage.h"
#include "Tests/Support/ConsoleCapture.h"

namespace blit_float_tests
{
BlitterVaderFormat Tex(int format) { return GetBlitterVaderFormat(format); }

// Element e of vader (x, y) of a float image.
float FloatAt(const BlitterTestImage& image, int x, int y, int e)
{
    // Copying the bytes avoids any alignment or aliasing problem with the byte buffer. A vader
    // here is four 4-byte floats, hence 16 bytes per x.
    float value;
    std::memcpy(&value, image.bytes.data() + y * image.image.pitch + x * 16 + e * 4, 4);
    return value;
}

// Elements are given in storage order, so for ARGBFloat the first one is alpha.
void SetFloats(BlitterTestImage& image, int x, int y, const float (&elements)[4])
{
    std::memcpy(image.bytes.data() + y * image.image.pitch + x * 16, elements, 16);
}

// Returns the raw 16 bits, so tests can tell apart values that compare equal as floats, such as
// the two zeros, and can check NaN payloads.
uint16_t HalfAt(const BlitterTestImage& image, int x, int y, int e)
{
    uint16_t value;
    std::memcpy(&value, image.bytes.data() + y * image.image.pitch + x * 8 + e * 2, 2);
    return value;
}

TEST(BlitFloat, IntegerToFloatAndHalf)
{
    BlitterTestImage source(1, 1, Tex(kTexFormatRGBA32));
    source.Set(0, 0, 0x00408000 | 255); // R 255, G 128, B 64, A 0
    BlitterTestImage floats(1, 1, Tex(kTexFormatARGBFloat));
    Blit(floats.image, source.image, kBlitFilterNone);
    EXPECT_EQ(FloatAt(floats, 0, 0, 0), 0.0f);        // A
    EXPECT_EQ(FloatAt(floats, 0, 0, 1), 1.0f);        // R
    // 128 / 255; the B value below is 64 / 255.
    EXPECT_EQ(FloatAt(floats, 0, 0, 2), 0.50196081f); // G
    EXPECT_EQ(FloatAt(floats, 0, 0, 3), 0.25098041f); // B

    // RGB565 passes through 8-bit channels with zero-filled low bits.
    BlitterTestImage white565(1, 1, Tex(kTexFormatRGB565));
    white565.Set(0, 0, 0xFFFF);
    Blit(floats.image, white565.image, kBlitFilterNone);
    // Five set bits become 31 << 3 = 248, and 248 / 255 is about 0.9725, so white does not reach
    // 1.0. Alpha, which RGB565 lacks, reads as 1.
    EXPECT_EQ(FloatAt(floats, 0, 0, 1), 0.97254908f);
    EXPECT_EQ(FloatAt(floats, 0, 0, 0), 1.0f);

    BlitterTestImage alpha(1, 1, Tex(kTexFormatAlpha8));
    alpha.Set(0, 0, 0x80);
    BlitterTestImage halves(1, 1, Tex(kTexFormatRGBAHalf));
    Blit(halves.image, alpha.image, kBlitFilterNone);
    EXPECT_EQ(HalfAt(halves, 0, 0, 0), 0x0000);
    EXPECT_EQ(HalfAt(halves, 0, 0, 1), 0x0000);
    EXPECT_EQ(HalfAt(halves, 0, 0, 2), 0x0000);
    // 128 / 255 is about 0.50196. Halves from 0.5 (0x3800) are 1/2048 apart, so this is four steps
    // up: 0x3804. The colours, which Alpha8 lacks, read as 0.
    EXPECT_EQ(HalfAt(halves, 0, 0, 3), 0x3804);
}

TEST(BlitFloat, FloatToIntegerClampsAndRounds)
{
    BlitterTestImage floats(1, 1, Tex(kTexFormatARGBFloat));
    // In A, R, G, B order: 0.5 * 255 = 127.5 rounds up to 128, 1.5 clamps to 255, -0.2 clamps to
    // 0, and NaN becomes 0.
    SetFloats(floats, 0, 0, {0.5f, 1.5f, -0.2f, std::numeric_limits<float>::quiet_NaN()});
    BlitterTestImage rgba(1, 1, Tex(kTexFormatRGBA32));
    Blit(rgba.image, floats.image, kBlitFilterNone);
    EXPECT_EQ(rgba.Get(0, 0), 0x800000FFu); // bytes 255, 0, 0, 128

    // Not byte-aligned: through an A8R8G8B8 temporary.
    BlitterTestImage packed(1, 1, Tex(kTexFormatARGB4444));
    // G is 0.5, which becomes 0x80 in the temporary and keeps its top four bits, 8. A and R give F
    // and B gives 0, hence 0xFF80.
    SetFloats(floats, 0, 0, {1.0f, 1.0f, 0.5f, 0.0f});
    Blit(packed.image, floats.image, kBlitFilterNone);
    EXPECT_EQ(packed.Get(0, 0), 0xFF80u);
}

TEST(BlitFloat, HalfAndFloatConvertEachOther)
{
    BlitterTestImage halves(2, 1, Tex(kTexFormatRGBAHalf));
    // The edge cases of the format: 1, negative zero, a NaN with a payload, the smallest
    // subnormal, -2, about one third, the largest finite value 65504 and the smallest normal
    // value.
    const uint16_t bits[8] = {0x3C00, 0x8000, 0x7E01, 0x0001, 0xC000, 0x3555, 0x7BFF, 0x0400};
    std::memcpy(halves.bytes.data(), bits, sizeof(bits));
    BlitterTestImage floats(2, 1, Tex(kTexFormatARGBFloat));
    Blit(floats.image, halves.image, kBlitFilterNone);
    // ARGBFloat elements are A, R, G, B; RGBAHalf are R, G, B, A.
    EXPECT_EQ(FloatAt(floats, 0, 0, 1), 1.0f);
    // Negative zero compares equal to zero, so only the sign bit shows that it survived the
    // conversion to float.
    EXPECT_TRUE(std::signbit(FloatAt(floats, 0, 0, 2)));
    EXPECT_TRUE(std::isnan(FloatAt(floats, 0, 0, 3)));
    EXPECT_EQ(FloatAt(floats, 0, 0, 0), std::ldexp(1.0f, -24));

    BlitterTestImage back(2, 1, Tex(kTexFormatRGBAHalf));
    Blit(back.image, floats.image, kBlitFilterNone);
    // All the values return bit for bit, the NaN payload included, except negative zero, which
    // comes back as positive zero.
    for (int e = 0; e < 8; ++e)
        EXPECT_EQ(HalfAt(back, e / 4, 0, e % 4), bits[e] == 0x8000 ? 0x0000 : bits[e]) << e;

    // Float to half rounds as FloatToHalf.
    SetFloats(floats, 0, 0, {1.00048828125f, 0.1f, 65520.0f, -2.0f});
    Blit(back.image, floats.image, kBlitFilterNone);
    EXPECT_EQ(HalfAt(back, 0, 0, 3), 0x3C01);
    EXPECT_EQ(HalfAt(back, 0, 0, 0), 0x2E66);
    EXPECT_EQ(HalfAt(back, 0, 0, 1), 0x7C00);
    EXPECT_EQ(HalfAt(back, 0, 0, 2), 0xC000);
}

TEST(BlitFloat, BilinearScalingOfFloatImages)
{
    BlitterTestImage source(2, 2, Tex(kTexFormatARGBFloat));
    // The values follow x + 2y. The centre of the 3x3 result samples at (0.5, 0.5), giving 0.5 + 1
    // = 1.5, while the corner samples fall outside the source centres and are clamped to the
    // corner values.
    SetFloats(source, 0, 0, {0, 0, 0, 0});
    SetFloats(source, 1, 0, {1, 1, 1, 1});
    SetFloats(source, 0, 1, {2, 2, 2, 2});
    SetFloats(source, 1, 1, {3, 3, 3, 3});
    BlitterTestImage destination(3, 3, Tex(kTexFormatARGBFloat));
    Blit(destination.image, source.image, kBlitFilterBilinear);
    for (int e = 0; e < 4; ++e)
    {
        EXPECT_EQ(FloatAt(destination, 0, 0, e), 0.0f);
        EXPECT_EQ(FloatAt(destination, 2, 0, e), 1.0f);
        EXPECT_EQ(FloatAt(destination, 0, 2, e), 2.0f);
        EXPECT_EQ(FloatAt(destination, 2, 2, e), 3.0f);
        EXPECT_EQ(FloatAt(destination, 1, 1, e), 1.5f);
    }

    // Integer to float with scaling converts first, then scales.
    BlitterTestImage bytes(2, 1, Tex(kTexFormatRGBA32));
    bytes.Set(0, 0, 0);
    bytes.Set(1, 0, 0xFFFFFFFF);
    BlitterTestImage wide(3, 1, Tex(kTexFormatARGBFloat));
    // The point filter is requested, yet the middle vader is expected to be 0.5, a blend of 0 and
    // 1: this path interpolates anyway.
    Blit(wide.image, bytes.image, kBlitFilterPoint);
    EXPECT_EQ(FloatAt(wide, 1, 0, 1), 0.5f);

    // Float to integer with scaling scales first, then converts.
    BlitterTestImage narrow(3, 3, Tex(kTexFormatBGRA32));
    Blit(narrow.image, source.image, kBlitFilterBilinear);
    EXPECT_EQ(narrow.Get(0, 0), 0u);
    // The scaled value here is 3.0, which the conversion to bytes clamps to 255.
    EXPECT_EQ(narrow.Get(2, 2), 0xFFFFFFFFu);
}

// Rows too wide for 16.16 in 32 bits: from 32768 pixels the size shifted into 16.16 no longer
// fits a signed int, from 65536 the positions no longer fit 32 bits at all (131072 to 2 samples
// puts the second at 0x17FFF8000). Each sample lies inside one half of the row.
TEST(BlitFloat, BilinearScalingOfRowsTooWideFor32BitPositions)
{
    for (const int width : {32768, 131072})
    {
        // One extra vader holding 100 is allocated after the row and then hidden by reducing the
        // width. A sample that reads past the end would pull the result far from 0.25 or 0.75.
        BlitterTestImage source(width + 1, 1, Tex(kTexFormatARGBFloat));
        for (int x = 0; x <= width; ++x)
        {
            const float v = x == width ? 100.0f : x < width / 2 ? 0.25f : 0.75f;
            SetFloats(source, x, 0, {v, v, v, v});
        }
        source.image.width = width;
        BlitterTestImage destination(2, 1, Tex(kTexFormatARGBFloat));
        // For 131072 the samples are at 32767.5 and 98303.5, and the halves meet at 65536. Both
        // neighbours of each sample hold the same value, so the results are exact; a wrapped
        // position would land in the wrong half.
        Blit(destination.image, source.image, kBlitFilterBilinear);
        for (int e = 0; e < 4; ++e)
        {
            EXPECT_EQ(FloatAt(destination, 0, 0, e), 0.25f) << width << " " << e;
            EXPECT_EQ(FloatAt(destination, 1, 0, e), 0.75f) << width << " " << e;
        }
    }
}

TEST(BlitFloat, RefusalsAreLoggedAndLeaveTheDestinationUnchanged)
{
    const char* onlyRGBA = "Bilinear floating-point blitter is only supported for RGBA float formats";
    const char* different = "Bilinear floating-point blitter is not supported for different vader formats";
    // Scaling with a half image on either side is refused. The message depends on the partner:
    // half paired with float gets the one about different formats, half with half or with an
    // integer format the other.
    const struct
    {
        int destination, source;
        const char* message;
    } cases[] = {
        {kTexFormatRGBAHalf, kTexFormatRGBAHalf, onlyRGBA},
        {kTexFormatRGBA32, kTexFormatRGBAHalf, onlyRGBA},
        {kTexFormatRGBAHalf, kTexFormatRGBA32, onlyRGBA},
        {kTexFormatRGBAHalf, kTexFormatARGBFloat, different},
        {kTexFormatARGBFloat, kTexFormatRGBAHalf, different},
    };
    for (const auto& c : cases)
    {
        // The sizes differ, so the blit has to scale. The fill bytes differ too, so source data
        // written to the destination would show up in the comparison.
        BlitterTestImage source(2, 2, Tex(c.source), 0x11);
        BlitterTestImage destination(3, 3, Tex(c.destination), 0x77);
        const std::vector<uint8_t> before = destination.bytes;
        ConsoleCapture console;
        Blit(destination.image, source.image, kBlitFilterBilinear);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << c.destination << " <- " << c.source;
        EXPECT_EQ(destination.bytes, before) << c.destination << " <- " << c.source;
    }
}

// A negative size on either side is an empty image: nothing is read, written or allocated.
TEST(BlitFloat, ImagesOfNegativeSizeAreEmpty)
{
    // Covers scaling with conversion in both directions, unscaled conversion from float to half,
    // and scaling between integer formats.
    const struct
    {
        int destination, source;
        BlitFilter filter;
    } cases[] = {
        {kTexFormatARGBFloat, kTexFormatRGBA32, kBlitFilterBilinear},
        {kTexFormatRGBA32, kTexFormatARGBFloat, kBlitFilterBilinear},
        {kTexFormatRGBAHalf, kTexFormatARGBFloat, kBlitFilterNone},
        {kTexFormatRGBA32, kTexFormatBGRA32, kBlitFilterPoint},
    };
    for (const auto& c : cases)
        for (bool negativeSource : {true, false})
        {
            // Both images are allocated at valid sizes and only the width field is changed
            // afterwards, so the comparison still covers the full destination buffer. -40000
            // shifted into 16.16 would not fit a signed 32-bit int either.
            BlitterTestImage source(2, 2, Tex(c.source), 0x11);
            BlitterTestImage destination(3, 3, Tex(c.destination), 0x77);
            (negativeSource ? source : destination).image.width = -40000;
            const std::vector<uint8_t> before = destination.bytes;
            Blit(destination.image, source.image, c.filter);
            EXPECT_EQ(destination.bytes, before) << c.destination << " <- " << c.source << " " << negativeSource;
        }
}

TEST(BlitFloat, UnscaledConversionsChangeOnlyTheOverlap)
{
    // The overlap of 2x2 and 3x1 is two vaders in one row. Vader 1 becomes 1.0 from the 0xFF
    // bytes, while vader 2 has no source and keeps its 0.
    BlitterTestImage source(2, 2, Tex(kTexFormatRGBA32), 0xFF);
    BlitterTestImage destination(3, 1, Tex(kTexFormatARGBFloat), 0);
    Blit(destination.image, source.image, kBlitFilterNone);
    EXPECT_EQ(FloatAt(destination, 1, 0, 2), 1.0f);
    EXPECT_EQ(FloatAt(destination, 2, 0, 2), 0.0f);
}
} // namespace blit_float_tests
