// Size helpers shared by the Texture2D sources: counts of images with their mip chains (in 64
// bits, as the largest sides and formats pass 32) and rounding.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Runtime/graphics/image/TextureFormat.h"

namespace texture2d_internal
{
inline int RoundUpToMultiple(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// One image with its mip chain, counted in 64 bits; the caller refuses what does not fit its int
// sizes.
inline uint64_t ImageSizeOfChain(int width, int height, int format, bool mipMap)
{
    if (!mipMap)
        return static_cast<uint64_t>(CalculateImageSize64(width, height, format));
    uint64_t total = 0;
    const int levels = CountMipLevels(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1);
    for (int level = 0; level < levels; ++level)
        total += static_cast<uint64_t>(
            CalculateImageSize64(std::max(width >> level, 1), std::max(height >> level, 1), format));
    return total;
}
}
