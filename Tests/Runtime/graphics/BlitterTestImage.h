// A blitter image over a byte vector, with vader access as little-endian integers.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/graphics/blitter/BlitterFormat.h"

// Couples a BlitterImage with the vector that owns its memory: the constructor sizes the vector
// for tightly packed rows, fills it with a marker byte and points image.pixels into it. That
// pointer holds just as long as the vector is not reallocated.
struct BlitterTestImage
{
    std::vector<uint8_t> bytes;
    BlitterImage image;

    BlitterTestImage(int width, int height, const BlitterVaderFormat& format, uint8_t fill = 0xCD)
    {
        const int bpp = static_cast<int>(format.BytesPerVader());
        bytes.assign(static_cast<size_t>(width) * height * bpp, fill);
        image.width = width;
        image.height = height;
        image.pitch = width * bpp;
        image.format = format;
        image.pixels = bytes.data();
    }

    uint32_t Get(int x, int y) const
    {
        const int bpp = static_cast<int>(image.format.BytesPerVader());
        uint32_t value = 0;
        // Stopping at four bytes keeps the shift below 32; wider vaders return their low four
        // bytes.
        for (int b = 0; b < bpp && b < 4; ++b)
            value |= static_cast<uint32_t>(bytes[static_cast<size_t>(y) * image.pitch + x * bpp + b]) << (8 * b);
        return value;
    }

    void Set(int x, int y, uint32_t value)
    {
        const int bpp = static_cast<int>(image.format.BytesPerVader());
        // Bytes past the fourth keep their earlier content.
        for (int b = 0; b < bpp && b < 4; ++b)
            bytes[static_cast<size_t>(y) * image.pitch + x * bpp + b] = static_cast<uint8_t>(value >> (8 * b));
    }
};
