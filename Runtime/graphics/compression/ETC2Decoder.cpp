// ETC2 colour blocks (individual, differential, T, H and planar modes, with optional
// punch-through alpha) and EAC alpha blocks, decoded to RGBA32.
#include <algorithm>
#include <cstddef>

#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace etc2_decoder
{
// A row holds a small and a large step; the sign is applied in DecodeSubBlocks from the pixel
// index.
const int kModifierTable[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
const int kDistanceTable[8] = {3, 6, 11, 16, 23, 32, 41, 64};
const int kAlphaModifierTable[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
};

// Pixels of a block, indexed column by column (column * 4 + row), as R, G, B, A bytes.
struct BlockPixels
{
    uint8_t rgba[16][4];
};

uint64_t ReadBigEndian64(const uint8_t* bytes)
{
    // Assembling the value byte by byte puts the first byte in bits 63 to 56 on any host, which
    // the bit positions used below depend on.
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Both ends are inclusive, so Bits(block, 39, 37) is three bits wide. The field must fit the
// 32-bit result.
uint32_t Bits(uint64_t block, int high, int low)
{
    return static_cast<uint32_t>((block >> low) & ((uint64_t(1) << (high - low + 1)) - 1));
}

uint8_t Clamp255(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
// The Extend functions widen a field to 8 bits by repeating its top bits below it, so that the
// largest value reaches 255: 31 in five bits gives 248 | 7. The argument must not exceed its field
// width.
int Extend4(uint32_t v) { return static_cast<int>(v << 4 | v); }
int Extend5(uint32_t v) { return static_cast<int>(v << 3 | v >> 2); }
int Extend6(uint32_t v) { return static_cast<int>(v << 2 | v >> 4); }
int Extend7(uint32_t v) { return static_cast<int>(v << 1 | v >> 6); }
// Reads three bits as two's complement, from -4 to 3: 7 becomes -1.
int SignExtend3(uint32_t v) { return (v & 4) ? static_cast<int>(v) - 8 : static_cast<int>(v); }

uint32_t PixelIndex(uint64_t block, int pixel)
{
    // The two index bits lie in separate planes, the high bit in bits 31 to 16 and the low bit in
    // bits 15 to 0.
    return static_cast<uint32_t>(((block >> (16 + pixel)) & 1) << 1 | ((block >> pixel) & 1));
}

// Alpha is set to opaque here, so a separate alpha block has to be decoded after the colours.
void SetPixel(BlockPixels& out, int pixel, int r, int g, int b)
{
    out.rgba[pixel][0] = Clamp255(r);
    out.rgba[pixel][1] = Clamp255(g);
    out.rgba[pixel][2] = Clamp255(b);
    out.rgba[pixel][3] = 255;
}

void SetTransparent(BlockPixels& out, int pixel)
{
    out.rgba[pixel][0] = out.rgba[pixel][1] = out.rgba[pixel][2] = out.rgba[pixel][3] = 0;
}

// Individual and differential modes: two sub-blocks, each a base colour plus a modifier.
void DecodeSubBlocks(uint64_t block, const int base[2][3], bool punchThrough, BlockPixels& out)
{
    // The flip bit stacks the two sub-blocks as upper and lower halves; otherwise they lie side by
    // side as left and right halves.
    const bool flip = Bits(block, 32, 32) != 0;
    const uint32_t tables[2] = {Bits(block, 39, 37), Bits(block, 36, 34)};
    for (int pixel = 0; pixel < 16; ++pixel)
    {
        const int column = pixel / 4, row = pixel % 4;
        const int sub = flip ? (row >= 2) : (column >= 2);
        const uint32_t index = PixelIndex(block, pixel);
        const int* table = kModifierTable[tables[sub]];
        int modifier = 0;
        if (punchThrough)
        {
            // Without the opaque flag, index 2 is transparent and index 0 has no modifier.
            if (index == 2)
            {
                SetTransparent(out, pixel);
                continue;
            }
            // Only the large step is used here: with the row {2, 8} the pixel indices 0, 1 and 3
            // add 0, 8 and -8 to the base.
            modifier = index == 1 ? table[1] : index == 3 ? -table[1] : 0;
        }
        else
            modifier = index == 0 ? table[0] : index == 1 ? table[1] : index == 2 ? -table[0] : -table[1];
        // One modifier shifts all three channels, and SetPixel clamps each alone: 250 + 8 is
        // stored as 255.
        SetPixel(out, pixel, base[sub][0] + modifier, base[sub][1] + modifier, base[sub][2] + modifier);
    }
}

// Shared by the T and H modes, which differ only in how they build the four colours. In
// punch-through blocks paint[2] goes unused, since index 2 means transparent.
void DecodePaintColours(uint64_t block, const int paint[4][3], bool punchThrough, BlockPixels& out)
{
    for (int pixel = 0; pixel < 16; ++pixel)
    {
        const uint32_t index = PixelIndex(block, pixel);
        if (punchThrough && index == 2)
            SetTransparent(out, pixel);
        else
            SetPixel(out, pixel, paint[index][0], paint[index][1], paint[index][2]);
    }
}

void DecodeTMode(uint64_t block, bool punchThrough, BlockPixels& out)
{
    // Red is split around bit 58. That bit and bits 63 to 61 carry no colour; they are free to
    // push the red sum out of range, which is how DecodeColourBlock recognises this mode.
    const int c1[3] = {Extend4(Bits(block, 60, 59) << 2 | Bits(block, 57, 56)), Extend4(Bits(block, 55, 52)),
                       Extend4(Bits(block, 51, 48))};
    const int c2[3] = {Extend4(Bits(block, 47, 44)), Extend4(Bits(block, 43, 40)), Extend4(Bits(block, 39, 36))};
    const int d = kDistanceTable[Bits(block, 35, 34) << 1 | Bits(block, 32, 32)];
    // The first colour stands alone, and the second is used plain and shifted up and down by the
    // distance.
    const int paint[4][3] = {{c1[0], c1[1], c1[2]},
                             {c2[0] + d, c2[1] + d, c2[2] + d},
                             {c2[0], c2[1], c2[2]},
                             {c2[0] - d, c2[1] - d, c2[2] - d}};
    DecodePaintColours(block, paint, punchThrough, out);
}

void DecodeHMode(uint64_t block, bool punchThrough, BlockPixels& out)
{
    const uint32_t r1 = Bits(block, 62, 59), g1 = Bits(block, 58, 56) << 1 | Bits(block, 52, 52),
                   b1 = Bits(block, 51, 51) << 3 | Bits(block, 49, 47);
    const uint32_t r2 = Bits(block, 46, 43), g2 = Bits(block, 42, 39), b2 = Bits(block, 38, 35);
    // The order of the two colours supplies the lowest bit of the distance index, so they are
    // packed into 12-bit numbers and compared before widening. Equal colours count as 1. Swapping
    // them would change the distance as well as the paint order.
    const uint32_t first = r1 << 8 | g1 << 4 | b1, second = r2 << 8 | g2 << 4 | b2;
    const int d =
        kDistanceTable[Bits(block, 34, 34) << 2 | Bits(block, 32, 32) << 1 | (first >= second ? 1u : 0u)];
    const int c1[3] = {Extend4(r1), Extend4(g1), Extend4(b1)};
    const int c2[3] = {Extend4(r2), Extend4(g2), Extend4(b2)};
    const int paint[4][3] = {{c1[0] + d, c1[1] + d, c1[2] + d},
                             {c1[0] - d, c1[1] - d, c1[2] - d},
                             {c2[0] + d, c2[1] + d, c2[2] + d},
                             {c2[0] - d, c2[1] - d, c2[2] - d}};
    DecodePaintColours(block, paint, punchThrough, out);
}

void DecodePlanarMode(uint64_t block, BlockPixels& out)
{
    // Three colours are read: one at the block's origin, one for the horizontal and one for the
    // vertical direction. The gaps between the fields are bits that steer the mode choice.
    const int ro = Extend6(Bits(block, 62, 57));
    const int go = Extend7(Bits(block, 56, 56) << 6 | Bits(block, 54, 49));
    const int bo = Extend6(Bits(block, 48, 48) << 5 | Bits(block, 44, 43) << 3 | Bits(block, 41, 39));
    const int rh = Extend6(Bits(block, 38, 34) << 1 | Bits(block, 32, 32));
    const int gh = Extend7(Bits(block, 31, 25));
    const int bh = Extend6(Bits(block, 24, 19));
    const int rv = Extend6(Bits(block, 18, 13));
    const int gv = Extend7(Bits(block, 12, 6));
    const int bv = Extend6(Bits(block, 5, 0));
    for (int pixel = 0; pixel < 16; ++pixel)
    {
        const int x = pixel / 4, y = pixel % 4;
        // The horizontal and vertical colours belong to x = 4 and y = 4, just past the block, and
        // the + 2 rounds the division by 4. With ro = 0 and rh = 255, the pixel at x = 3, y = 0
        // gets 767 >> 2 = 191. Results can leave 0 to 255 and rely on the clamp in SetPixel.
        SetPixel(out, pixel, (x * (rh - ro) + y * (rv - ro) + 4 * ro + 2) >> 2,
                 (x * (gh - go) + y * (gv - go) + 4 * go + 2) >> 2, (x * (bh - bo) + y * (bv - bo) + 4 * bo + 2) >> 2);
    }
}

// With punchThroughFormat, the differential bit is the opaque flag and every block is
// read in the differential family of modes.
void DecodeColourBlock(const uint8_t* bytes, bool punchThroughFormat, BlockPixels& out)
{
    const uint64_t block = ReadBigEndian64(bytes);
    const bool differentialBit = Bits(block, 33, 33) != 0;
    const bool punchThrough = punchThroughFormat && !differentialBit;
    if (!punchThroughFormat && !differentialBit)
    {
        // Individual mode: each sub-block has its own colour with four bits per channel.
        const int base[2][3] = {{Extend4(Bits(block, 63, 60)), Extend4(Bits(block, 55, 52)), Extend4(Bits(block, 47, 44))},
                                {Extend4(Bits(block, 59, 56)), Extend4(Bits(block, 51, 48)), Extend4(Bits(block, 43, 40))}};
        DecodeSubBlocks(block, base, false, out);
        return;
    }
    const int r = static_cast<int>(Bits(block, 63, 59)), g = static_cast<int>(Bits(block, 55, 51)),
              b = static_cast<int>(Bits(block, 47, 43));
    // The second colour is the first plus a signed three-bit difference. A sum outside 0 to 31 is
    // no valid colour and selects another mode instead.
    const int r2 = r + SignExtend3(Bits(block, 58, 56)), g2 = g + SignExtend3(Bits(block, 50, 48)),
              b2 = b + SignExtend3(Bits(block, 42, 40));
    // The order of these tests matters, because a T block stores colour where green and blue
    // differences would be, so those sums mean nothing once red is out of range. Red 30 with
    // difference 3 gives 33 and selects T mode.
    if (r2 < 0 || r2 > 31)
        DecodeTMode(block, punchThrough, out);
    else if (g2 < 0 || g2 > 31)
        DecodeHMode(block, punchThrough, out);
    else if (b2 < 0 || b2 > 31)
        DecodePlanarMode(block, out);
    else
    {
        const int base[2][3] = {{Extend5(r), Extend5(g), Extend5(b)},
                                {Extend5(static_cast<uint32_t>(r2)), Extend5(static_cast<uint32_t>(g2)),
                                 Extend5(static_cast<uint32_t>(b2))}};
        DecodeSubBlocks(block, base, punchThrough, out);
    }
}

// Writes only the alpha bytes, so the colours already in out are kept.
void DecodeAlphaBlock(const uint8_t* bytes, BlockPixels& out)
{
    const uint64_t block = ReadBigEndian64(bytes);
    const int base = static_cast<int>(Bits(block, 63, 56));
    const int multiplier = static_cast<int>(Bits(block, 55, 52));
    const int* table = kAlphaModifierTable[Bits(block, 51, 48)];
    for (int pixel = 0; pixel < 16; ++pixel)
    {
        // Three-bit indices run from the top down: pixel 0 uses bits 47 to 45 and pixel 15 bits 2
        // to 0. With base 200, multiplier 2 and a table value of 14 the alpha is 228; a multiplier
        // of 0 gives the whole block the base value.
        const uint32_t index = Bits(block, 47 - 3 * pixel, 45 - 3 * pixel);
        out.rgba[pixel][3] = Clamp255(base + table[index] * multiplier);
    }
}
} // namespace etc2_decoder

void DecodeETC2Image(int format, int width, int height, const uint8_t* source, int destinationWidth,
                     int destinationHeight, uint8_t* destination)
{
    using namespace etc2_decoder;
    // Sizes round up to whole blocks, so a width of 5 reads two blocks per row. The source must
    // hold blocksAcross * blocksDown blocks, packed without row padding.
    const int blocksAcross = (width + 3) / 4, blocksDown = (height + 3) / 4;
    const size_t pitch = static_cast<size_t>(destinationWidth) * 4;
    const int blockBytes = format == kTexFormatETC2_RGBA8 ? 16 : 8;
    for (int by = 0; by < blocksDown; ++by)
    {
        for (int bx = 0; bx < blocksAcross; ++bx, source += blockBytes)
        {
            BlockPixels pixels;
            if (format == kTexFormatETC2_RGBA8)
            {
                // The alpha half comes first in the 16 bytes, but colour is decoded first because
                // it resets alpha to 255.
                DecodeColourBlock(source + 8, false, pixels);
                DecodeAlphaBlock(source, pixels);
            }
            else
                DecodeColourBlock(source, format == kTexFormatETC2_RGBA1, pixels);
            for (int pixel = 0; pixel < 16; ++pixel)
            {
                const int x = bx * 4 + pixel / 4, y = by * 4 + pixel % 4;
                // The limit is the destination size, not the image size: a 5-pixel-wide image in
                // an 8-pixel-wide destination also fills columns 5 to 7 from its last block.
                if (x < destinationWidth && y < destinationHeight)
                {
                    uint8_t* out = destination + y * pitch + static_cast<size_t>(x) * 4;
                    for (int c = 0; c < 4; ++c)
                        out[c] = pixels.rgba[pixel][c];
                }
            }
        }
    }
}
