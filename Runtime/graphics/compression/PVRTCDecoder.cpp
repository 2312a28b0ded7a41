// PVRTC at 2 and 4 bits per vader: two low-resolution colour images, upscaled bilinearly
// from the 2 x 2 blocks around each vader (wrapping at the edges), blended by per-vader
// modulation weights out of 8.
#include <cstddef>
#include <cstring>

#include "Runtime/graphics/compression/DecodeCompressedImage.h"

namespace pvrtc_decoder
{
constexpr int kBlockHeight = 4;
const int kWeights[4] = {0, 3, 5, 8};
const int kPunchThroughWeights[4] = {0, 4, 4, 8};
constexpr int kPunchThroughIndex = 2;

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// Morton order: block row bit k to bit 2k, block column bit k to bit 2k + 1, and the
// larger axis's remaining high bits above them.
uint32_t TwiddleBlockIndex(uint32_t blocksDown, uint32_t blocksAcross, uint32_t row, uint32_t column)
{
    const uint32_t smaller = blocksDown < blocksAcross ? blocksDown : blocksAcross;
    uint32_t larger = blocksDown < blocksAcross ? column : row;
    uint32_t index = 0;
    uint32_t bit = 1;
    int shift = 0;
    while (bit < smaller)
    {
        if (row & bit)
            index |= 1u << (2 * shift);
        if (column & bit)
            index |= 1u << (2 * shift + 1);
        bit <<= 1;
        ++shift;
    }
    larger >>= shift;
    return index | larger << (2 * shift);
}

struct Block
{
    uint32_t modulation;
    uint32_t colour;
};

Block ReadBlock(const uint8_t* bytes)
{
    Block block;
    std::memcpy(&block.modulation, bytes, 4);
    std::memcpy(&block.colour, bytes + 4, 4);
    return block;
}

// The two colours of a block as 5-bit red, green and blue and 4-bit alpha.
void UnpackColours(const Block& block, int colours[2][4])
{
    const uint32_t raw[2] = {block.colour & 0xFFFE, block.colour >> 16};
    for (int i = 0; i < 2; ++i)
    {
        const uint32_t bits = raw[i];
        int* c = colours[i];
        if (bits & 0x8000)
        {
            c[0] = (bits >> 10) & 0x1F;
            c[1] = (bits >> 5) & 0x1F;
            c[2] = bits & 0x1F;
            if (i == 0)
                c[2] |= c[2] >> 4; // 4 stored bits widened to 5
            c[3] = 0xF;
        }
        else
        {
            c[0] = (bits >> 7) & 0x1E;
            c[1] = (bits >> 3) & 0x1E;
            c[0] |= c[0] >> 4;
            c[1] |= c[1] >> 4;
            c[2] = (bits & 0xF) << 1;
            c[2] |= c[2] >> (i == 0 ? 3 : 4); // 3 stored bits in the first colour, 4 in the second
            c[3] = (bits >> 11) & 0xE;
        }
    }
}

// Modulation values and modes of the 2 x 2 blocks around a vader: [row][column] over
// 8 rows and up to 16 columns. Modes: 0 direct, 1 average of all four neighbours,
// 2 horizontal neighbours, 3 vertical neighbours (2 bpp); the mode bit in 4 bpp.
struct ModulationGrid
{
    int values[8][16];
    int modes[8][16];
};

void UnpackModulation(const Block& block, bool twoBits, int startX, int startY, ModulationGrid& grid)
{
    int mode = static_cast<int>(block.colour & 1);
    uint32_t bits = block.modulation;
    if (twoBits && mode != 0)
    {
        // The first stored vader's low bit says whether one axis alone is averaged; the
        // centre vader's low bit (bit 20) then says which. Both get their second bit back.
        if (bits & 1)
        {
            mode = (bits & (1u << 20)) ? 3 : 2;
            if (bits & (1u << 21))
                bits |= 1u << 20;
            else
                bits &= ~(1u << 20);
        }
        if (bits & 2)
            bits |= 1;
        else
            bits &= ~1u;
        for (int y = 0; y < kBlockHeight; ++y)
            for (int x = 0; x < 8; ++x)
            {
                grid.modes[startY + y][startX + x] = mode;
                if (((x ^ y) & 1) == 0)
                {
                    grid.values[startY + y][startX + x] = static_cast<int>(bits & 3);
                    bits >>= 2;
                }
            }
    }
    else if (twoBits)
    {
        for (int y = 0; y < kBlockHeight; ++y)
            for (int x = 0; x < 8; ++x)
            {
                grid.modes[startY + y][startX + x] = 0;
                grid.values[startY + y][startX + x] = (bits & 1) ? 3 : 0;
                bits >>= 1;
            }
    }
    else
    {
        for (int y = 0; y < kBlockHeight; ++y)
            for (int x = 0; x < 4; ++x)
            {
                grid.modes[startY + y][startX + x] = mode;
                grid.values[startY + y][startX + x] = static_cast<int>(bits & 3);
                bits >>= 2;
            }
    }
}

// Position of a vader inside its 2 x 2 block neighbourhood.
int LocalY(int y) { return (y & 3) | ((~y & 2) << 1); }
int LocalX(int x, bool twoBits) { return twoBits ? ((x & 7) | ((~x & 4) << 1)) : ((x & 3) | ((~x & 2) << 1)); }

// Weight out of 8 and whether the vader is punched through.
int ModulationWeight(const ModulationGrid& grid, int x, int y, bool twoBits, bool& punchThrough)
{
    y = LocalY(y);
    x = LocalX(x, twoBits);
    punchThrough = false;
    const int mode = grid.modes[y][x];
    if (mode == 0)
        return kWeights[grid.values[y][x]];
    if (!twoBits)
    {
        punchThrough = grid.values[y][x] == kPunchThroughIndex;
        return kPunchThroughWeights[grid.values[y][x]];
    }
    if (((x ^ y) & 1) == 0)
        return kWeights[grid.values[y][x]];
    const auto w = [&](int row, int column) { return kWeights[grid.values[row][column]]; };
    if (mode == 1)
        return (w(y - 1, x) + w(y + 1, x) + w(y, x - 1) + w(y, x + 1) + 2) / 4;
    if (mode == 2)
        return (w(y, x - 1) + w(y, x + 1) + 1) / 2;
    return (w(y - 1, x) + w(y + 1, x) + 1) / 2;
}

// Bilinear upscaling of one of the two colour images at a vader, to 8 bits per channel.
void InterpolateColour(const int p[4], const int q[4], const int r[4], const int s[4], bool twoBits, int x, int y,
                       int result[4])
{
    const int v = LocalY(y) - kBlockHeight / 2;
    const int uScale = twoBits ? 8 : 4;
    const int u = LocalX(x, twoBits) - uScale / 2;
    for (int k = 0; k < 4; ++k)
    {
        const int top = p[k] * (uScale - u) + q[k] * u;
        const int bottom = r[k] * (uScale - u) + s[k] * u;
        result[k] = top * (4 - v) + bottom * v;
    }
    if (twoBits)
    {
        for (int k = 0; k < 3; ++k)
            result[k] >>= 2;
        result[3] >>= 1;
    }
    else
    {
        for (int k = 0; k < 3; ++k)
            result[k] >>= 1;
    }
    // 5.3 fixed point colour and 4.4 alpha widened to 8 bits.
    for (int k = 0; k < 3; ++k)
        result[k] += result[k] >> 5;
    result[3] += result[3] >> 4;
}
} // namespace pvrtc_decoder

bool DecodePVRTCImage(bool twoBitsPerVader, int width, int height, const uint8_t* source, int destinationWidth,
                      uint8_t* destination)
{
    using namespace pvrtc_decoder;
    const int blockWidth = twoBitsPerVader ? 8 : 4;
    const int blocksAcross = width / blockWidth > 2 ? width / blockWidth : 2;
    const int blocksDown = height / kBlockHeight > 2 ? height / kBlockHeight : 2;
    // Wrapping masks coordinates with size - 1 and block addresses interleave bits, so a
    // grid that is not a power of two would read outside the data. A side that is no power of
    // two over a grid that is one (10 wide in 4-bit mode: two blocks) decodes its vaders past the
    // grid from the blocks it wraps to, as the format's masking does; the format is defined for
    // sides that are powers of two, and stored textures keep to them.
    if (!IsPowerOfTwo(blocksAcross) || !IsPowerOfTwo(blocksDown))
        return false;
    const int fullWidth = blocksAcross * blockWidth;
    const int fullHeight = blocksDown * kBlockHeight;
    const size_t pitch = static_cast<size_t>(destinationWidth) * 4;

    ModulationGrid grid{};
    int colours[2][2][2][4]; // [block row][block column][colour A or B][channel]
    uint32_t previous[4] = {~0u, ~0u, ~0u, ~0u};
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int blockX = ((x - blockWidth / 2) & (fullWidth - 1)) / blockWidth;
            const int blockY = ((y - kBlockHeight / 2) & (fullHeight - 1)) / kBlockHeight;
            const int blockX1 = (blockX + 1) & (blocksAcross - 1);
            const int blockY1 = (blockY + 1) & (blocksDown - 1);
            const uint32_t indices[4] = {TwiddleBlockIndex(blocksDown, blocksAcross, blockY, blockX),
                                         TwiddleBlockIndex(blocksDown, blocksAcross, blockY, blockX1),
                                         TwiddleBlockIndex(blocksDown, blocksAcross, blockY1, blockX),
                                         TwiddleBlockIndex(blocksDown, blocksAcross, blockY1, blockX1)};
            if (std::memcmp(indices, previous, sizeof(indices)) != 0)
            {
                for (int i = 0; i < 4; ++i)
                {
                    const Block block = ReadBlock(source + static_cast<size_t>(indices[i]) * 8);
                    UnpackColours(block, colours[i / 2][i % 2]);
                    UnpackModulation(block, twoBitsPerVader, (i % 2) * blockWidth, (i / 2) * kBlockHeight, grid);
                }
                std::memcpy(previous, indices, sizeof(indices));
            }
            int a[4], b[4];
            InterpolateColour(colours[0][0][0], colours[0][1][0], colours[1][0][0], colours[1][1][0], twoBitsPerVader,
                              x, y, a);
            InterpolateColour(colours[0][0][1], colours[0][1][1], colours[1][0][1], colours[1][1][1], twoBitsPerVader,
                              x, y, b);
            bool punchThrough = false;
            const int weight = ModulationWeight(grid, x, y, twoBitsPerVader, punchThrough);
            uint8_t* out = destination + y * pitch + static_cast<size_t>(x) * 4;
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<uint8_t>((a[k] * 8 + weight * (b[k] - a[k])) >> 3);
            if (punchThrough)
                out[3] = 0;
        }
    }
    return true;
}
