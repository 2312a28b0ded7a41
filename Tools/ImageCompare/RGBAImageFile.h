// PNG files as plain RGBA pixels (libpng's simplified interface), and the per-channel
// comparison the demo run's screenshot check uses. Rows top first, four bytes a pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RGBAImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Any PNG colour type is converted to 8-bit RGBA. False, with the reason, when the file
// cannot be read or decoded.
bool ReadRGBAImageFile(const std::string& path, RGBAImage& image, std::string& error);
bool WriteRGBAImageFile(const std::string& path, const RGBAImage& image, std::string& error);

struct RGBAImageDifference
{
    bool sizesDiffer = false;
    // Pixels with a channel further than the tolerance from the expected one.
    int64_t differingPixels = 0;
    int firstX = 0;
    int firstY = 0;
    int largestChannelDifference = 0;
};

// The rasteriser may round a channel either way, so a difference of `tolerance` counts as equal.
RGBAImageDifference CompareRGBAImages(const RGBAImage& expected, const RGBAImage& actual, int tolerance);
