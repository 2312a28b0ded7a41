// Integer blits: conversions (unscaled and point-scaled), the dedicated kernels against an
// independent reference of the conversion rule, scaling, placement and flipping.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "Runtime/graphics/blitter/BlitPlan.h"
#include "Runtime/graphics/blitter/Blitter.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Runtime/graphics/BlitterTestImage.h"

namespace blitter_conversion_tests
{
BlitterVaderFormat Tex(int format) { return GetBlitterVaderFormat(format); }

// Index of the highest set bit, so 0xF800 gives 15. The result of __builtin_clz is undefined for
// zero, so callers must rule out an empty mask first.
int TopBit(uint32_t mask) { return 31 - __builtin_clz(mask); }

// The conversion rule written out per channel: align top bits, keep only bits that came
// from the source channel; opaque fill when the source lacks alpha.
uint32_t AlignChannelValue(uint32_t value, uint32_t sourceMask, uint32_t destinationMask)
{
    // A channel missing on either side contributes nothing. The early return also keeps the zero
    // mask away from TopBit.
    if (sourceMask == 0 || destinationMask == 0)
        return 0;
    // Lines up the most significant bits of the two channels. Red of 565 (top bit 15) going to red
    // of BGRA32 (top bit 23) shifts left by 8, so 0xF800 becomes 0xF80000. The low three bits stay
    // zero, which is why full red ends up as 0xF8 and not 0xFF.
    const int shift = TopBit(destinationMask) - TopBit(sourceMask);
    const uint32_t bits = value & sourceMask;
    // A negative shift count is undefined in C++, hence the two directions. The last mask drops
    // the bits a narrower channel can't hold: red 0xFF0000 going to ARGB4444 shifts right by 12 to
    // 0xFF0, and the mask leaves 0xF00.
    return (shift >= 0 ? bits << shift : bits >> -shift) & destinationMask;
}

// Computes the expected vader straight from the masks, sharing no code with the kernels under
// test. Bits above the destination's width are not trimmed here, so callers with narrow formats
// mask the result themselves.
uint32_t ReferenceConvert(const BlitterVaderFormat& to, const BlitterVaderFormat& from, uint32_t s)
{
    // A luminance source holds its single grey value under blueMask, so red and green are read
    // from there too and the three colour channels come out equal.
    const bool luminanceSource = from.IsLuminanceAlpha();
    const uint32_t red = luminanceSource ? from.blueMask : from.redMask;
    const uint32_t green = luminanceSource ? from.blueMask : from.greenMask;
    // The fill sets every alpha bit of the destination. It is zero when the destination has no
    // alpha either, so it can be ORed in without a further test.
    const uint32_t fill = from.alphaMask == 0 ? to.alphaMask : 0;
    const uint32_t alpha = AlignChannelValue(s, from.alphaMask, to.alphaMask) | fill;
    if (!to.IsLuminanceAlpha())
        return AlignChannelValue(s, red, to.redMask) | AlignChannelValue(s, green, to.greenMask) |
               AlignChannelValue(s, from.blueMask, to.blueMask) | alpha;
    // Luminance is computed from channels first brought to 8 bits, whatever their width in the
    // source, so the weights apply to a common range.
    const uint32_t r8 = AlignChannelValue(s, red, 0xFF), g8 = AlignChannelValue(s, green, 0xFF),
                   b8 = AlignChannelValue(s, from.blueMask, 0xFF);
    // Each product is truncated on its own before the sum. White gives 76 + 149 + 29 = 254, not
    // 255; summing first and truncating once would give a different result for many colours.
    const uint32_t luminance = static_cast<uint32_t>(static_cast<float>(r8) * 0.299f) +
                               static_cast<uint32_t>(static_cast<float>(g8) * 0.587f) +
                               static_cast<uint32_t>(static_cast<float>(b8) * 0.114f);
    return AlignChannelValue(luminance, 0xFF, to.blueMask) | alpha;
}

// Converts one vader both unscaled and point-scaled (pixel 1 of a 2-wide row into a 1-wide row).
void ExpectConversion(const BlitterVaderFormat& to, const BlitterVaderFormat& from, uint32_t in, uint32_t expected,
                      const char* what)
{
    // Both images are one vader in size, so this path has no scaling and no neighbours, only the
    // conversion.
    BlitterTestImage source(1, 1, from);
    source.Set(0, 0, in);
    BlitterTestImage destination(1, 1, to);
    Blit(destination.image, source.image, kBlitFilterNone);
    EXPECT_EQ(destination.Get(0, 0), expected) << what << " unscaled";

    // The pair is filled with zero and only pixel (1,1) holds the input. Sampling another pixel
    // would convert 0 instead, which shows up whenever 0 converts to something other than the
    // expected value.
    BlitterTestImage pair(2, 2, from, 0);
    pair.Set(1, 1, in);
    BlitterTestImage scaled(1, 1, to);
    Blit(scaled.image, pair.image, kBlitFilterPoint);
    EXPECT_EQ(scaled.Get(0, 0), expected) << what << " point-scaled";
}

// Fixed literals pin the rule itself, so a mistake shared by the kernels and ReferenceConvert
// would still be caught here.
TEST(BlitterConversion, ValuesOfTheRule)
{
    const BlitterVaderFormat a1r5g5b5 = GetWellKnownBlitterFormat(kBlitterA1R5G5B5);
    const BlitterVaderFormat a8r8g8b8 = GetWellKnownBlitterFormat(kBlitterA8R8G8B8);
    const BlitterVaderFormat l8 = GetWellKnownBlitterFormat(kBlitterL8);
    ExpectConversion(Tex(kTexFormatBGRA32), Tex(kTexFormatRGB565), 0xFFFF, 0xFFF8FCF8, "565 white to BGRA32");
    ExpectConversion(Tex(kTexFormatBGRA32), Tex(kTexFormatRGB565), 0xF800, 0xFFF80000, "565 red to BGRA32");
    // Narrowing keeps the top four bits of each channel: 0x80, 0xFF, 0x80, 0x40 become 8, F, 8, 4.
    ExpectConversion(Tex(kTexFormatARGB4444), Tex(kTexFormatBGRA32), 0x80FF8040, 0x8F84, "BGRA32 to ARGB4444");
    // Alpha F is widened by repetition to FF, while the colour digits 1, 2, 3 are only shifted up
    // to 10, 20, 30.
    ExpectConversion(Tex(kTexFormatBGRA32), Tex(kTexFormatARGB4444), 0xF123, 0xFF102030, "ARGB4444 to BGRA32");
    // The single alpha bit spreads over all eight destination bits. Aligning the top bit alone
    // would give 0x80.
    ExpectConversion(a8r8g8b8, a1r5g5b5, 0x8000, 0xFF000000, "A1R5G5B5 to A8R8G8B8");
    // The source has no alpha, so the result is the opaque fill and doesn't depend on the colour
    // at all.
    ExpectConversion(Tex(kTexFormatAlpha8), Tex(kTexFormatRGB24), 0xFFFFFF, 0xFF, "RGB24 white to Alpha8");
    ExpectConversion(l8, Tex(kTexFormatBGRA32), 0xFFFFFFFF, 254, "BGRA32 white to L8");
    // The source has no colour masks to read from, so red, green and blue come out zero and just
    // the alpha byte is carried over.
    ExpectConversion(Tex(kTexFormatRGBA32), Tex(kTexFormatAlpha8), 0x80, 0x80000000, "Alpha8 to RGBA32");
    ExpectConversion(Tex(kTexFormatRGBA4444), Tex(kTexFormatRGB565), 0x0000, 0x000F, "565 black to RGBA4444");
    ExpectConversion(Tex(kTexFormatARGB32), Tex(kTexFormatRGBA32), 0x44332211, 0x33221144, "RGBA32 to ARGB32");
    ExpectConversion(Tex(kTexFormatBGRA32), Tex(kTexFormatRGB24), 0x332211, 0xFF112233, "RGB24 to BGRA32");
}

// Every ordered pair of distinct well-known RGBA formats has a dedicated kernel; each must
// give the rule's result on every 8- and 16-bit source value (a sample of wider ones),
// except alpha of the three pairs that widen alpha by repetition.
TEST(BlitterConversion, DedicatedKernelsMatchTheRule)
{
    // The fixed seed makes the sampled values, and so any failure, repeat on each run.
    std::mt19937 random(1234);
    // Both loops rely on the enumerators from kBlitterR3G3B2 up to the count being consecutive. A
    // new well-known format placed in that range is tested against the others without a change
    // here.
    for (int from = kBlitterR3G3B2; from < kWellKnownBlitterFormatCount; ++from)
    {
        for (int to = kBlitterR3G3B2; to < kWellKnownBlitterFormatCount; ++to)
        {
            if (from == to)
                continue;
            const BlitterVaderFormat& in = GetWellKnownBlitterFormat(static_cast<WellKnownBlitterFormat>(from));
            const BlitterVaderFormat& out = GetWellKnownBlitterFormat(static_cast<WellKnownBlitterFormat>(to));
            const int bits = static_cast<int>(in.BitsPerVader());
            // One row of 256 holds every 8-bit value and 256 rows hold all 65536 16-bit values.
            // Wider formats get 65536 random samples in the same area.
            const int width = 256, height = bits == 8 ? 1 : 256;
            BlitterTestImage source(width, height, in);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    source.Set(x, y, bits <= 16 ? static_cast<uint32_t>(y * width + x) : random());

            BlitterTestImage unscaled(width, height, out);
            Blit(unscaled.image, source.image, kBlitFilterNone);
            // Rows starting one vader in: kernels that convert pixel groups must handle the
            // unaligned head and the tail alike.
            BlitterTestImage shifted(width, height, out);
            // These copies describe the same pixel memory with the same pitch. Moving the pointer
            // by one vader and shortening the width by one keeps each row inside its original
            // bounds. Source and destination move together, so column x of the destination still
            // corresponds to column x of the source.
            BlitterImage shiftedSource = source.image, shiftedDestination = shifted.image;
            shiftedSource.pixels += in.BytesPerVader();
            shiftedSource.width -= 1;
            shiftedDestination.pixels += out.BytesPerVader();
            shiftedDestination.width -= 1;
            Blit(shiftedDestination, shiftedSource, kBlitFilterNone);
            // Point scaling to half the width takes the odd source columns.
            BlitterTestImage scaled(width / 2, height, out);
            Blit(scaled.image, source.image, kBlitFilterPoint);

            // The three widening pairs are A1R5G5B5 to A8R8G8B8, A4R4G4B4 to A8R8G8B8, and
            // A1R5G5B5 to A4R4G4B4. The alphaMask test keeps a zero mask out of the __builtin_ctz
            // calls on the destination below.
            const bool repeatAlpha = (from == kBlitterA1R5G5B5 || from == kBlitterA4R4G4B4) && out.alphaMask != 0 &&
                                     (to == kBlitterA8R8G8B8 || (from == kBlitterA1R5G5B5 && to == kBlitterA4R4G4B4));
            // Scanning a pair stops once five mismatches have been reported, so one broken kernel
            // doesn't flood the log with up to 65536 entries.
            int failures = 0;
            for (int y = 0; y < height && failures < 5; ++y)
            {
                for (int x = 0; x < width && failures < 5; ++x)
                {
                    // Reads the source back from the image instead of recomputing it, since a
                    // random draw can hold more bits than the vader stores.
                    const uint32_t s = source.Get(x, y);
                    uint32_t expected = ReferenceConvert(out, in, s);
                    if (repeatAlpha)
                    {
                        // Brings the alpha down to bit 0 so it can be rescaled as a plain number.
                        const uint32_t alphaBits = (s & in.alphaMask) >> __builtin_ctz(in.alphaMask);
                        const uint32_t alphaMax = in.alphaMask >> __builtin_ctz(in.alphaMask);
                        const uint32_t outMax = out.alphaMask >> __builtin_ctz(out.alphaMask);
                        // Replaces only the alpha bits of the rule's result. Scaling by the ratio
                        // of the maxima equals repeating the bits: 4-bit 8 becomes 8 * 255 / 15 =
                        // 136 = 0x88, where plain alignment would give 0x80.
                        expected = (expected & ~out.alphaMask) |
                                   ((alphaBits * outMax / alphaMax) << __builtin_ctz(out.alphaMask));
                    }
                    // Shifting a 32-bit value by 32 is undefined, so full-width vaders need their
                    // own case. A 16-bit format gives 0xFFFF.
                    const uint32_t outMask = out.BitsPerVader() == 32 ? 0xFFFFFFFF : (1u << out.BitsPerVader()) - 1;
                    expected &= outMask;
                    if (unscaled.Get(x, y) != expected)
                    {
                        ++failures;
                        ADD_FAILURE() << "pair " << from << " -> " << to << " source " << std::hex << s << " gives "
                                      << unscaled.Get(x, y) << ", expected " << expected;
                    }
                    // Column 0 lies before the shifted rows and was never written by that blit, so
                    // it is left out.
                    if (x > 0 && shifted.Get(x, y) != expected)
                    {
                        ++failures;
                        ADD_FAILURE() << "shifted pair " << from << " -> " << to << " source " << std::hex << s;
                    }
                    // Destination column n takes source column 2n + 1, so source column 5 is
                    // compared with scaled column 2. Even source columns have no counterpart.
                    if (x % 2 == 1 && scaled.Get(x / 2, y) != expected)
                    {
                        ++failures;
                        ADD_FAILURE() << "point-scaled pair " << from << " -> " << to << " source " << std::hex << s;
                    }
                }
            }
        }
    }
}

// Generic kernels (formats that are not well known) against the same reference.
TEST(BlitterConversion, GenericKernelsMatchTheRule)
{
    // The list mixes 8-, 16-, 24- and 32-bit layouts, and adds L8 and R3G3B2 so that luminance and
    // very narrow channels meet the generic path as well.
    const BlitterVaderFormat formats[] = {Tex(kTexFormatAlpha8),   Tex(kTexFormatRGB24),    Tex(kTexFormatRGBA32),
                                          Tex(kTexFormatARGB32),   Tex(kTexFormatRGBA4444), Tex(kTexFormatRGB565),
                                          Tex(kTexFormatBGRA32),   GetWellKnownBlitterFormat(kBlitterL8),
                                          GetWellKnownBlitterFormat(kBlitterR3G3B2)};
    std::mt19937 random(99);
    for (const BlitterVaderFormat& in : formats)
    {
        // An odd width leaves a tail after the groups of pixels that kernels convert together.
        BlitterTestImage source(67, 4, in);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 67; ++x)
                source.Set(x, y, random());
        for (const BlitterVaderFormat& out : formats)
        {
            // Equal formats need no conversion; BlitterCopy covers plain copies.
            if (in == out)
                continue;
            BlitterTestImage destination(67, 4, out);
            Blit(destination.image, source.image, kBlitFilterNone);
            const uint32_t outMask = out.BitsPerVader() == 32 ? 0xFFFFFFFF : (1u << out.BitsPerVader()) - 1;
            for (int x = 0; x < 67; ++x)
            {
                // Only row 2 is compared. Being neither the first nor the last row, it is right
                // only if the blit also steps correctly from row to row.
                const uint32_t s = source.Get(x, 2);
                // A pair counts as dedicated only when both formats come after kBlitterL8 in the
                // enumeration. Pairs that involve L8 therefore stay in this test.
                const bool dedicated = FindWellKnownBlitterFormat(in) > kBlitterL8 &&
                                       FindWellKnownBlitterFormat(out) > kBlitterL8;
                if (dedicated)
                    continue; // covered above, with its alpha exceptions
                ASSERT_EQ(destination.Get(x, 2), ReferenceConvert(out, in, s) & outMask)
                    << std::hex << in.flags << " " << in.redMask << " -> " << out.flags << " " << out.redMask
                    << " source " << s;
            }
        }
    }
}

// Two neighbouring source pixels and the value expected exactly halfway between them.
struct BilinearCase
{
    const char* what;
    BlitterVaderFormat format;
    uint32_t left, right, expected;
};

TEST(BlitterScaling, BilinearHalfwayBetweenTwoPixels)
{
    // 2 pixels to 3: the middle one samples x = 0x8000 with y fraction 0.
    const BilinearCase cases[] = {
        {"A4R4G4B4", Tex(kTexFormatARGB4444), 0x0000, 0xFFFF, 0x7777},
        {"R5G6B5", Tex(kTexFormatRGB565), 0x0000, 0xFFFF, 0x7BEF},
        {"generic RGBA4444 carries green into red", Tex(kTexFormatRGBA4444), 0x1F00, 0x2F00, 0x2F00},
        {"A1R5G5B5 alpha from the left", GetWellKnownBlitterFormat(kBlitterA1R5G5B5), 0x8000, 0x7FFF, 0xBDEF},
        {"generic RGBA32", Tex(kTexFormatRGBA32), 0x00000000, 0xFFFFFFFF, 0x7F7F7F7F},
        {"R8G8B8", Tex(kTexFormatBGR24), 0x000000, 0xFFFFFF, 0x7F7F7F},
    };
    for (const BilinearCase& c : cases)
    {
        BlitterTestImage source(2, 1, c.format);
        source.Set(0, 0, c.left);
        source.Set(1, 0, c.right);
        BlitterTestImage destination(3, 1, c.format);
        Blit(destination.image, source.image, kBlitFilterBilinear);
        // The outer pixels fall exactly on the source pixels, with zero fraction, so they must
        // come through unchanged.
        EXPECT_EQ(destination.Get(0, 0), c.left) << c.what;
        EXPECT_EQ(destination.Get(1, 0), c.expected) << c.what;
        EXPECT_EQ(destination.Get(2, 0), c.right) << c.what;
    }

    // Both axes halfway: A8R8G8B8 with black on the left and white on the right.
    BlitterTestImage square(2, 2, Tex(kTexFormatBGRA32));
    square.Set(0, 0, 0);
    square.Set(0, 1, 0);
    square.Set(1, 0, 0xFFFFFFFF);
    square.Set(1, 1, 0xFFFFFFFF);
    BlitterTestImage larger(3, 3, Tex(kTexFormatBGRA32));
    Blit(larger.image, square.image, kBlitFilterBilinear);
    EXPECT_EQ(larger.Get(1, 1), 0x7F7F7F7Fu);
}

// One channel of the bilinear arithmetic: dedicated kernels work on the channel's own
// bits with N-bit weights, generic ones on the channel aligned to 8 bits with 16-bit weights.
uint32_t ReferenceBilinearChannel(uint32_t mask, int weightBits, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br,
                                  uint32_t fx, uint32_t fy)
{
    if (mask == 0)
        return 0;
    if (weightBits > 0)
    {
        const int low = __builtin_ctz(mask);
        const uint32_t one = 1u << weightBits;
        // Keeps only the top bits of the 16-bit fraction. With 5-bit weights, 0x8000 becomes 16
        // out of 32, and fractions closer together than 0x800 may share a weight.
        const uint32_t wx = fx >> (16 - weightBits), wy = fy >> (16 - weightBits);
        const auto c = [&](uint32_t v) { return (v & mask) >> low; };
        const uint32_t top = (c(tl) * (one - wx) + c(tr) * wx) >> weightBits;
        const uint32_t bottom = (c(bl) * (one - wx) + c(br) * wx) >> weightBits;
        return ((top * (one - wy) + bottom * wy) >> weightBits) << low;
    }
    const int shift = 7 - TopBit(mask);
    // The value is cut to 8 bits but not to the channel's mask, so bits of lower neighbouring
    // channels take part in the blend when the channel is narrower than 8 bits. This mirrors the
    // generic kernels and must not be tightened to the mask.
    const auto v = [&](uint32_t p) { return (shift >= 0 ? p << shift : p >> -shift) & 0xFF; };
    // The two weights add up to 0x10000, so the sum is at most 255 * 0x10000 and fits 32 bits.
    const uint32_t top = (v(tl) * (0x10000 - fx) + v(tr) * fx) >> 16;
    const uint32_t bottom = (v(bl) * (0x10000 - fx) + v(br) * fx) >> 16;
    const uint32_t r = (top * (0x10000 - fy) + bottom * fy) >> 16;
    // Undoes the alignment; the mask then removes the neighbouring bits that were carried through
    // the blend.
    return (shift >= 0 ? r >> shift : r << -shift) & mask;
}

TEST(BlitterScaling, BilinearKernelsMatchTheirArithmetic)
{
    const struct
    {
        const char* what;
        BlitterVaderFormat format;
        // For dedicated kernels this is the weight precision shared by a format's blended
        // channels. R5G6B5 uses 5 bits even for its 6-bit green.
        int weightBits; // 0: generic
        bool alphaFromTopLeft;
    } formats[] = {
        {"A8R8G8B8", Tex(kTexFormatBGRA32), 8, false},
        {"R8G8B8", Tex(kTexFormatBGR24), 8, false},
        {"R5G6B5", Tex(kTexFormatRGB565), 5, false},
        {"A4R4G4B4", Tex(kTexFormatARGB4444), 4, false},
        {"A1R5G5B5", GetWellKnownBlitterFormat(kBlitterA1R5G5B5), 5, true},
        {"RGBA32", Tex(kTexFormatRGBA32), 0, false},
        {"RGBA4444", Tex(kTexFormatRGBA4444), 0, false},
        {"Alpha8", Tex(kTexFormatAlpha8), 0, false},
        {"L8", GetWellKnownBlitterFormat(kBlitterL8), 0, false},
        {"R3G3B2", GetWellKnownBlitterFormat(kBlitterR3G3B2), 0, false},
    };
    std::mt19937 random(4321);
    for (const auto& f : formats)
    {
        // Down in x, up in y, so both setups and the last row and column are exercised.
        const int sourceWidth = 37, sourceHeight = 11, width = 16, height = 29;
        BlitterTestImage source(sourceWidth, sourceHeight, f.format);
        for (int y = 0; y < sourceHeight; ++y)
            for (int x = 0; x < sourceWidth; ++x)
                source.Set(x, y, random());
        BlitterTestImage destination(width, height, f.format);
        Blit(destination.image, source.image, kBlitFilterBilinear);

        // The positions come from the same function the blitter offers, so this test checks the
        // blending arithmetic and not where samples fall. The tests with literal results cover the
        // positions.
        const BilinearAxisSteps xs = ComputeBilinearAxisSteps(width, sourceWidth);
        const BilinearAxisSteps ys = ComputeBilinearAxisSteps(height, sourceHeight);
        const uint32_t masks[4] = {f.format.redMask, f.format.greenMask, f.format.blueMask, f.format.alphaMask};
        int failures = 0;
        for (int y = 0; y < height && failures < 5; ++y)
        {
            // Positions are 16.16 fixed point held in 64 bits: the upper part selects the row and
            // the low 16 bits are the blend fraction.
            const uint64_t sy = ys.start + y * ys.step;
            // On the last row the lower neighbour is the row itself, so the blend there never
            // reaches outside the image.
            const int row = sy >> 16, nextRow = row + 1 < sourceHeight ? row + 1 : row;
            for (int x = 0; x < width && failures < 5; ++x)
            {
                const uint64_t sx = xs.start + x * xs.step;
                const int column = sx >> 16, nextColumn = column + 1 < sourceWidth ? column + 1 : column;
                const uint32_t tl = source.Get(column, row), tr = source.Get(nextColumn, row),
                               bl = source.Get(column, nextRow), br = source.Get(nextColumn, nextRow);
                uint32_t expected = 0;
                for (int c = 0; c < 4; ++c)
                {
                    // Index 3 is alpha, following the order of the masks array.
                    if (c == 3 && f.alphaFromTopLeft)
                        expected |= tl & masks[c];
                    else
                        expected |= ReferenceBilinearChannel(masks[c], f.weightBits, tl, tr, bl, br, sx & 0xFFFF,
                                                             sy & 0xFFFF);
                }
                if (destination.Get(x, y) != expected)
                {
                    ++failures;
                    ADD_FAILURE() << f.what << " at " << x << "," << y << ": " << std::hex << destination.Get(x, y)
                                  << " expected " << expected;
                }
            }
        }
    }
}

TEST(BlitterScaling, DownscalingSamplesFootprintCentresAndTheLastRowIsItsOwnNeighbour)
{
    // 4 to 2 samples x = 0x8000 and 0x28000: halfway between pixels 0-1 and 2-3.
    BlitterTestImage source(4, 1, Tex(kTexFormatRGBA32));
    const uint32_t values[4] = {0x00000000, 0x02020202, 0x10101010, 0x20202020};
    for (int x = 0; x < 4; ++x)
        source.Set(x, 0, values[x]);
    BlitterTestImage destination(2, 1, Tex(kTexFormatRGBA32));
    Blit(destination.image, source.image, kBlitFilterBilinear);
    // Halfway between 0x00 and 0x02 is 0x01, and between 0x10 and 0x20 is 0x18. Sampling at the
    // left edge of each footprint would return 0x00 and 0x10 instead.
    EXPECT_EQ(destination.Get(0, 0), 0x01010101u);
    EXPECT_EQ(destination.Get(1, 0), 0x18181818u);

    // 1x2 to 1x3: y = 0, 0x8000, 0x10000; the last row pairs with itself.
    BlitterTestImage column(1, 2, Tex(kTexFormatRGB565));
    column.Set(0, 0, 0x0000);
    column.Set(0, 1, 0xFFFF);
    BlitterTestImage tall(1, 3, Tex(kTexFormatRGB565));
    Blit(tall.image, column.image, kBlitFilterBilinear);
    EXPECT_EQ(tall.Get(0, 0), 0x0000u);
    EXPECT_EQ(tall.Get(0, 1), 0x7BEFu);
    EXPECT_EQ(tall.Get(0, 2), 0xFFFFu);
}

TEST(BlitterScaling, PointSamplingPicksFootprintCentres)
{
    BlitterTestImage four(4, 1, Tex(kTexFormatAlpha8));
    for (int x = 0; x < 4; ++x)
        four.Set(x, 0, 10 + x);
    BlitterTestImage two(2, 1, Tex(kTexFormatAlpha8));
    Blit(two.image, four.image, kBlitFilterPoint);
    // Each destination pixel covers two source pixels, with centres at 1.0 and 3.0, so pixels 1
    // and 3 are taken.
    EXPECT_EQ(two.Get(0, 0), 11u);
    EXPECT_EQ(two.Get(1, 0), 13u);

    BlitterTestImage widened(4, 1, Tex(kTexFormatAlpha8));
    Blit(widened.image, two.image, kBlitFilterPoint);
    // Enlarging two pixels to four samples at 0.25, 0.75, 1.25 and 1.75, so each source pixel is
    // repeated twice.
    const uint32_t expected[4] = {11, 11, 13, 13};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(widened.Get(x, 0), expected[x]) << x;
}

TEST(BlitterScaling, BilinearBetweenDifferentFormatsIsPointSampled)
{
    BlitterTestImage source(2, 2, Tex(kTexFormatRGBA32));
    const uint32_t values[4] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    for (int i = 0; i < 4; ++i)
        source.Set(i % 2, i / 2, values[i]);
    BlitterTestImage destination(4, 4, Tex(kTexFormatBGRA32));
    Blit(destination.image, source.image, kBlitFilterBilinear);
    // Each source pixel fills a 2x2 block: destination (3,1) maps to index 0 * 2 + 1 = 1. A
    // blended result would show mixed colours near the block borders.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(destination.Get(x, y), ReferenceConvert(Tex(kTexFormatBGRA32), Tex(kTexFormatRGBA32),
                                                              values[(y / 2) * 2 + x / 2]))
                << x << "," << y;
}

// A source of 32768 pixels or more along an axis: its 16.16 positions do not fit 32 bits.
// Each source is a row (or a column) followed by a sentinel vader the blit must never read.
TEST(BlitterScaling, SourcesOf32768PixelsAndMoreAreSampledInsideTheirRows)
{
    constexpr uint32_t kSentinel = 0xEEEEEEEE;
    struct Case
    {
        int sourceLength;
        bool vertical;
        int format;
        BlitFilter filter;
        std::vector<int> sampled; // point: the source vader of each destination vader
    };
    const Case cases[] = {
        {32768, false, kTexFormatRGBA32, kBlitFilterPoint, {5461, 16383, 27306}},
        {65536, false, kTexFormatBGRA32, kBlitFilterPoint, {10922, 32767, 54613}},
        {70000, true, kTexFormatRGBA32, kBlitFilterPoint, {17500, 52500}},
        {32768, true, kTexFormatBGRA32, kBlitFilterPoint, {5461, 16383, 27306}},
        // Bilinear: the first and second halves hold two colours; each destination vader
        // lies inside one half.
        {65536, false, kTexFormatRGBA32, kBlitFilterBilinear, {0, 1}},
        {65536, true, kTexFormatBGRA32, kBlitFilterBilinear, {0, 1}},
        {32768, false, kTexFormatBGRA32, kBlitFilterBilinear, {0, 1}},
    };
    for (const Case& c : cases)
    {
        const int count = static_cast<int>(c.sampled.size());
        // Allocates one vader more than the tested length along the chosen axis, to hold the
        // sentinel.
        BlitterTestImage source(c.vertical ? 1 : c.sourceLength + 1, c.vertical ? c.sourceLength + 1 : 1,
                                Tex(c.format));
        const auto sourceAt = [&](int i) -> std::pair<int, int> { return c.vertical ? std::pair{0, i} : std::pair{i, 0}; };
        const auto value = [&](int i) -> uint32_t {
            // For point sampling the value encodes its own index under an opaque alpha, so a
            // mismatch shows which source vader was read.
            if (c.filter == kBlitFilterPoint)
                return 0xFF000000u | static_cast<uint32_t>(i);
            return i < c.sourceLength / 2 ? 0x10203040u : 0x50607080u;
        };
        for (int i = 0; i <= c.sourceLength; ++i)
            source.Set(sourceAt(i).first, sourceAt(i).second, i < c.sourceLength ? value(i) : kSentinel);
        (c.vertical ? source.image.height : source.image.width) = c.sourceLength;
        BlitterTestImage destination(c.vertical ? 1 : count, c.vertical ? count : 1, Tex(c.format));
        Blit(destination.image, source.image, c.filter);
        for (int i = 0; i < count; ++i)
        {
            // In bilinear cases the entry names a half, not a vader: 1 * 65536 / 2 = 32768 is the
            // first index of the second colour.
            const uint32_t expected =
                c.filter == kBlitFilterPoint ? value(c.sampled[i]) : value(c.sampled[i] * c.sourceLength / 2);
            EXPECT_EQ(c.vertical ? destination.Get(0, i) : destination.Get(i, 0), expected)
                << c.sourceLength << (c.vertical ? " high" : " wide") << ", filter " << c.filter << ", vader " << i;
        }
    }
}

// The bilinear kernels keep their reads inside the source row whatever the positions they
// are handed: on the last column, and past it, the right-hand samples are that column.
TEST(BlitterScaling, BilinearKernelsNeverReadPastTheSourceRow)
{
    for (const int format : {kTexFormatRGBA32, kTexFormatBGRA32})
    {
        BlitterTestImage row(3, 1, Tex(format));
        row.Set(0, 0, 0x11111111);
        row.Set(1, 0, 0x80402010);
        row.Set(2, 0, 0xEEEEEEEE); // past the two-vader source
        // The kernel is called directly, bypassing Blit, so it can be given positions that a
        // normal blit would not produce.
        const BlitPlan plan = BuildBlitPlan(Tex(format), Tex(format), kBlitScale | kBlitBilinear);
        ASSERT_NE(plan.kernel, nullptr);
        // 0x18000 is column 1.5, on the last valid column, where an unclamped right-hand sample
        // would mix in the sentinel. 0x5C000 is column 5.75, well past the row.
        for (const uint64_t x : {uint64_t{0x18000}, uint64_t{0x5C000}})
        {
            uint32_t out = 0;
            // The same row serves as upper and lower row, so the vertical fraction of 0x4000 must
            // not alter the result. With both horizontal samples clamped to column 1, the output
            // is exactly that vader.
            plan.kernel(plan, BlitRow{reinterpret_cast<uint8_t*>(&out), row.bytes.data(), row.bytes.data(), 1, x, 0,
                                      0x4000, 2});
            EXPECT_EQ(out, 0x80402010u) << "format " << format << ", x " << std::hex << x;
        }
    }
}

TEST(BlitterCopy, SameFormatCopiesTheOverlapOnly)
{
    BlitterTestImage source(2, 2, Tex(kTexFormatRGB565));
    for (int i = 0; i < 4; ++i)
        source.Set(i % 2, i / 2, 0x1000 + i);
    // With equal sizes and formats the filter must make no difference, and the result has to be
    // identical byte for byte.
    for (BlitFilter filter : {kBlitFilterNone, kBlitFilterPoint, kBlitFilterBilinear})
    {
        BlitterTestImage same(2, 2, Tex(kTexFormatRGB565));
        Blit(same.image, source.image, filter);
        EXPECT_EQ(same.bytes, source.bytes) << filter;
    }
    // The 0xAB fill makes untouched 16-bit vaders read as 0xABAB, so writes outside the 2x2
    // overlap are noticed.
    BlitterTestImage larger(4, 4, Tex(kTexFormatRGB565), 0xAB);
    Blit(larger.image, source.image, kBlitFilterNone);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(larger.Get(x, y), x < 2 && y < 2 ? 0x1000u + y * 2 + x : 0xABABu) << x << "," << y;

    // Empty images do nothing.
    BlitterImage empty = larger.image;
    empty.pixels = nullptr;
    Blit(empty, source.image, kBlitFilterNone);
    Blit(larger.image, empty, kBlitFilterNone);
}

TEST(BlitterPlacement, BlitAtClipsToTheDestination)
{
    BlitterTestImage source(3, 3, Tex(kTexFormatRGBA32));
    for (int i = 0; i < 9; ++i)
        source.Set(i % 3, i / 3, 0xFF000000 | i);
    BlitterTestImage destination(3, 3, Tex(kTexFormatBGRA32), 0);
    // Source pixel (1,1) lands on destination (0,0), so destination (x,y) expects index (y + 1) *
    // 3 + x + 1, which is 4 at the origin. The last row and column receive nothing and keep their
    // zero fill.
    BlitAt(destination.image, -1, -1, source.image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
        {
            const uint32_t expected = x < 2 && y < 2
                                          ? ReferenceConvert(Tex(kTexFormatBGRA32), Tex(kTexFormatRGBA32),
                                                             0xFF000000 | ((y + 1) * 3 + x + 1))
                                          : 0;
            EXPECT_EQ(destination.Get(x, y), expected) << x << "," << y;
        }
    BlitterTestImage untouched(3, 3, Tex(kTexFormatBGRA32), 0);
    // Offsets 3 and -3 place the source directly beside the destination, the nearest positions
    // with no overlap.
    BlitAt(untouched.image, 3, 0, source.image);
    BlitAt(untouched.image, -3, 0, source.image);
    EXPECT_EQ(untouched.bytes, std::vector<uint8_t>(36, 0));

    RectInt overlap{};
    // Along x the shared range is 6 to 8, and along y it is 0 to 2, because the second rectangle
    // starts above the first.
    EXPECT_TRUE(IntersectRectInt({0, 0, 8, 8}, {6, -2, 4, 4}, overlap));
    EXPECT_EQ(overlap.x, 6);
    EXPECT_EQ(overlap.y, 0);
    EXPECT_EQ(overlap.width, 2);
    EXPECT_EQ(overlap.height, 2);
    // Rectangles that only touch at x = 8 share no pixels and don't count as intersecting.
    EXPECT_FALSE(IntersectRectInt({0, 0, 8, 8}, {8, 0, 4, 4}, overlap));
}

TEST(BlitterPlacement, FlipSwapsRowsInPlace)
{
    // The formats cover vader sizes of 1, 2, 3, 4, 8 and 16 bytes, including half and float kinds.
    for (int format : {kTexFormatRGB24, kTexFormatAlpha8, kTexFormatRGB565, kTexFormatRGBA32, kTexFormatRGBAHalf,
                       kTexFormatARGBFloat})
    {
        const BlitterVaderFormat f = Tex(format);
        BlitterTestImage image(3, 3, f);
        // Even nine vaders of 16 bytes make only 144 bytes, so the values don't wrap and each byte
        // can be traced to its origin.
        for (size_t i = 0; i < image.bytes.size(); ++i)
            image.bytes[i] = static_cast<uint8_t>(i);
        const std::vector<uint8_t> before = image.bytes;
        FlipImageVertically(image.image);
        const size_t row = image.image.pitch;
        for (size_t i = 0; i < row; ++i)
        {
            EXPECT_EQ(image.bytes[i], before[2 * row + i]) << format;
            // With an odd number of rows the middle one has no partner and must stay as it was.
            EXPECT_EQ(image.bytes[row + i], before[row + i]) << format;
            EXPECT_EQ(image.bytes[2 * row + i], before[i]) << format;
        }
        // A single row has nothing to swap with, so its bytes must not change.
        BlitterTestImage single(3, 1, f);
        const std::vector<uint8_t> one = single.bytes;
        FlipImageVertically(single.image);
        EXPECT_EQ(single.bytes, one) << format;
    }
}

TEST(BlitterPlacement, FlipLeavesAnIntegerVaderWiderThanFourBytesAndAVaderOfNoKindAlone)
{
    // Size alone doesn't decide this: RGBAHalf is also 8 bytes and does get flipped. It is the
    // integer kind combined with 8 bytes that is left alone.
    const BlitterVaderFormat wide(64, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kBlitterIntegerKind);
    const BlitterVaderFormat kindless(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 0);
    for (const BlitterVaderFormat& f : {wide, kindless})
    {
        BlitterTestImage image(2, 3, f);
        for (size_t i = 0; i < image.bytes.size(); ++i)
            image.bytes[i] = static_cast<uint8_t>(i);
        const std::vector<uint8_t> before = image.bytes;
        FlipImageVertically(image.image);
        EXPECT_EQ(image.bytes, before) << f.BytesPerVader();
    }
}

TEST(BlitterPlan, KernelChoice)
{
    // Descriptors wider than 32 bits get no kernel; every integer pair and kind does.
    EXPECT_EQ(BuildBlitPlan(Tex(kTexFormatARGBFloat), Tex(kTexFormatRGBA32), kBlitConvert).kernel, nullptr);
    const int formats[] = {kTexFormatAlpha8,   kTexFormatARGB4444, kTexFormatRGB24,  kTexFormatRGBA32, kTexFormatARGB32,
                           kTexFormatRGB565,   kTexFormatBGR24,    kTexFormatRGBA4444, kTexFormatBGRA32};
    for (int to : formats)
        for (int from : formats)
            for (uint32_t kind : {kBlitConvert, kBlitConvert | kBlitScale})
                EXPECT_NE(BuildBlitPlan(Tex(to), Tex(from), kind).kernel, nullptr) << to << " " << from;
    for (int format : formats)
    {
        EXPECT_NE(BuildBlitPlan(Tex(format), Tex(format), kBlitScale).kernel, nullptr) << format;
        EXPECT_NE(BuildBlitPlan(Tex(format), Tex(format), kBlitScale | kBlitBilinear).kernel, nullptr) << format;
    }
    const uint32_t* weights = GetLuminanceWeightTable();
    // An entry packs the three truncated luminance products for one channel value: blue in the low
    // byte, green in the next, red in the third. Their sum for 255 is 254, matching the result for
    // white in ValuesOfTheRule.
    EXPECT_EQ(weights[255], 29u | 149u << 8 | 76u << 16);
    EXPECT_EQ(weights[0], 0u);
}
} // namespace blitter_conversion_tests
