/*
 * Loads and saves PNG files as tightly packed RGBA bytes and measures how far two such images lie
 * apart. Both file functions drive libpng's simplified interface, which reports failure by a zero
 * return and a text inside the png_image, and they turn that into false and a message led by the
 * path. The comparison touches no files and expects both pixel arrays to hold width * height * 4
 * bytes, as the reader leaves them.
 */
#include "Tools/ImageCompare/RGBAImageFile.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

bool ReadRGBAImageFile(const std::string& path, RGBAImage& image, std::string& error)
{
    png_image file;
    // libpng wants the structure zeroed and its version set before the first call; its internal
    // pointer would otherwise be garbage.
    std::memset(&file, 0, sizeof(file));
    file.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&file, path.c_str()) == 0)
    {
        error = path + ": " + file.message;
        return false;
    }
    file.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(file.width);
    image.height = static_cast<int>(file.height);
    // PNG_IMAGE_SIZE depends on the format, so the format is set first: a 10 by 5 image needs 10 *
    // 5 * 4 = 200 bytes.
    image.pixels.assign(PNG_IMAGE_SIZE(file), 0);
    if (png_image_finish_read(&file, nullptr, image.pixels.data(), 0, nullptr) == 0)
    {
        error = path + ": " + file.message;
        png_image_free(&file);
        return false;
    }
    return true;
}

bool WriteRGBAImageFile(const std::string& path, const RGBAImage& image, std::string& error)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    {
        error = path + ": the image has no pixels or the wrong number of them";
        return false;
    }
    png_image file;
    std::memset(&file, 0, sizeof(file));
    file.version = PNG_IMAGE_VERSION;
    file.width = static_cast<png_uint_32>(image.width);
    file.height = static_cast<png_uint_32>(image.height);
    file.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&file, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0)
    {
        error = path + ": " + file.message;
        return false;
    }
    return true;
}

RGBAImageDifference CompareRGBAImages(const RGBAImage& expected, const RGBAImage& actual, int tolerance)
{
    RGBAImageDifference difference;
    if (expected.width != actual.width || expected.height != actual.height)
    {
        difference.sizesDiffer = true;
        return difference;
    }
    const size_t pixelCount = static_cast<size_t>(expected.width) * static_cast<size_t>(expected.height);
    for (size_t pixel = 0; pixel < pixelCount; ++pixel)
    {
        int largest = 0;
        for (size_t channel = 0; channel < 4; ++channel)
        {
            const int delta = std::abs(static_cast<int>(expected.pixels[pixel * 4 + channel]) -
                                       static_cast<int>(actual.pixels[pixel * 4 + channel]));
            largest = delta > largest ? delta : largest;
        }
        if (largest <= tolerance)
            continue;
        // Pixels are walked row by row, so the first hit is the topmost, then leftmost: at width
        // 5, pixel 13 is x 3, y 2.
        if (difference.differingPixels == 0)
        {
            difference.firstX = static_cast<int>(pixel % static_cast<size_t>(expected.width));
            difference.firstY = static_cast<int>(pixel / static_cast<size_t>(expected.width));
        }
        ++difference.differingPixels;
        difference.largestChannelDifference =
            largest > difference.largestChannelDifference ? largest : difference.largestChannelDifference;
    }
    return difference;
}
