// image_compare: compares a screenshot with its golden image, channel by channel.
//   image_compare EXPECTED_PNG ACTUAL_PNG
//     status 0 when every channel is within 1 of the expected one, 1 when the images differ
//     (what differs is printed), 2 when a file cannot be read.
//   image_compare --change-pixel X Y INPUT_PNG OUTPUT_PNG
//     writes INPUT with pixel (X, Y) changed by 2 in each colour channel: a copy that a
//     comparison must reject, for the checks' own tests.
//   image_compare --uniform R G B A ACTUAL_PNG
//     status 0 when every pixel is that colour within 1 per channel, 1 when one is not.
//   image_compare --expect-pixel X Y R G B A ACTUAL_PNG
//     status 0 when pixel (X, Y) (top row 0) is within 1 of (R, G, B, A) per channel, 1 when
//     not (the pixel is printed), 2 when the file cannot be read or the pixel is outside it.
//   image_compare --count-near X Y W H R G B TOLERANCE ACTUAL_PNG
//     prints how many pixels of the box (X, Y) to (X + W - 1, Y + H - 1) have every colour channel
//     within TOLERANCE of (R, G, B): text of one colour in a label's box, a selection frame's colour.
//   image_compare --count-colours [X Y W H] ACTUAL_PNG
//     prints how many different colours (alpha included) the box, or the whole image, holds: 1 for
//     a blank one.
//     Both count modes end with status 0, or 2 when the file cannot be read or the box is not
//     wholly inside the image.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "Tools/ImageCompare/RGBAImageFile.h"

namespace
{
// llvmpipe may round a channel either way between builds of the same frame.
constexpr int kChannelTolerance = 1;
constexpr int kChangedPixelStep = 2;

int CompareFiles(const std::string& expectedPath, const std::string& actualPath)
{
    RGBAImage expected;
    RGBAImage actual;
    std::string error;
    if (!ReadRGBAImageFile(expectedPath, expected, error) || !ReadRGBAImageFile(actualPath, actual, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const RGBAImageDifference difference = CompareRGBAImages(expected, actual, kChannelTolerance);
    if (difference.sizesDiffer)
    {
        std::printf("%s is %dx%d, %s is %dx%d\n", expectedPath.c_str(), expected.width, expected.height,
                    actualPath.c_str(), actual.width, actual.height);
        return 1;
    }
    if (difference.differingPixels != 0)
    {
        const size_t first = (static_cast<size_t>(difference.firstY) * static_cast<size_t>(expected.width) +
                              static_cast<size_t>(difference.firstX)) * 4;
        const uint8_t* e = &expected.pixels[first];
        const uint8_t* a = &actual.pixels[first];
        std::printf("%lld pixels differ by more than %d (at most %d), the first at x %d, y %d (top row 0): "
                    "expected %d %d %d %d, got %d %d %d %d\n",
                    static_cast<long long>(difference.differingPixels), kChannelTolerance,
                    difference.largestChannelDifference, difference.firstX, difference.firstY, e[0], e[1], e[2], e[3],
                    a[0], a[1], a[2], a[3]);
        return 1;
    }
    return 0;
}

bool ParseCoordinate(const char* text, int limit, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed >= limit)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

int WriteChangedPixelCopy(const char* xText, const char* yText, const std::string& inputPath,
                          const std::string& outputPath)
{
    RGBAImage image;
    std::string error;
    if (!ReadRGBAImageFile(inputPath, image, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    int x = 0;
    int y = 0;
    if (!ParseCoordinate(xText, image.width, x) || !ParseCoordinate(yText, image.height, y))
    {
        std::fprintf(stderr, "pixel (%s, %s) is outside the %dx%d image\n", xText, yText, image.width, image.height);
        return 2;
    }
    uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<uint8_t>(pixel[channel] >= 128 ? pixel[channel] - kChangedPixelStep
                                                                    : pixel[channel] + kChangedPixelStep);
    if (!WriteRGBAImageFile(outputPath, image, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 0;
}
int CheckUniform(char** channelTexts, const std::string& path)
{
    int expected[4] = {};
    for (int channel = 0; channel < 4; ++channel)
        if (!ParseCoordinate(channelTexts[channel], 256, expected[channel]))
        {
            std::fprintf(stderr, "channel value %s is not 0 to 255\n", channelTexts[channel]);
            return 2;
        }
    RGBAImage image;
    std::string error;
    if (!ReadRGBAImageFile(path, image, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        for (int channel = 0; channel < 4; ++channel)
            if (std::abs(image.pixels[i + channel] - expected[channel]) > kChannelTolerance)
            {
                const size_t pixel = i / 4;
                const uint8_t* got = &image.pixels[i];
                std::printf("pixel x %d, y %d (top row 0) is %d %d %d %d, not %d %d %d %d\n",
                            static_cast<int>(pixel % static_cast<size_t>(image.width)),
                            static_cast<int>(pixel / static_cast<size_t>(image.width)), got[0], got[1], got[2], got[3],
                            expected[0], expected[1], expected[2], expected[3]);
                return 1;
            }
    return 0;
}
int ExpectPixel(char** arguments, const std::string& path)
{
    RGBAImage image;
    std::string error;
    if (!ReadRGBAImageFile(path, image, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    int x = 0;
    int y = 0;
    int expected[4] = {};
    if (!ParseCoordinate(arguments[0], image.width, x) || !ParseCoordinate(arguments[1], image.height, y))
    {
        std::fprintf(stderr, "pixel (%s, %s) is outside the %dx%d image\n", arguments[0], arguments[1], image.width,
                     image.height);
        return 2;
    }
    for (int channel = 0; channel < 4; ++channel)
        if (!ParseCoordinate(arguments[2 + channel], 256, expected[channel]))
        {
            std::fprintf(stderr, "channel value %s is not 0..255\n", arguments[2 + channel]);
            return 2;
        }
    const uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
    for (int channel = 0; channel < 4; ++channel)
        if (std::abs(pixel[channel] - expected[channel]) > kChannelTolerance)
        {
            std::printf("pixel (%d, %d) is %d %d %d %d, expected %d %d %d %d\n", x, y, pixel[0], pixel[1], pixel[2],
                        pixel[3], expected[0], expected[1], expected[2], expected[3]);
            return 1;
        }
    return 0;
}
struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The box from four arguments, checked against the image: false (with the reason on the error
// stream) when it is empty or reaches outside.
bool ParseBox(char** texts, const RGBAImage& image, Box& box)
{
    int values[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        char* end = nullptr;
        const long parsed = std::strtol(texts[i], &end, 10);
        if (end == texts[i] || *end != '\0' || parsed < 0 || parsed > 100000)
        {
            std::fprintf(stderr, "%s is not a box coordinate\n", texts[i]);
            return false;
        }
        values[i] = static_cast<int>(parsed);
    }
    box = Box{values[0], values[1], values[2], values[3]};
    if (box.width == 0 || box.height == 0 || box.x + box.width > image.width || box.y + box.height > image.height)
    {
        std::fprintf(stderr, "the box %d %d %d %d is empty or not inside the %dx%d image\n", box.x, box.y, box.width,
                     box.height, image.width, image.height);
        return false;
    }
    return true;
}

const uint8_t* PixelAt(const RGBAImage& image, int x, int y)
{
    return &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

int CountNear(char** arguments, const std::string& path)
{
    RGBAImage image;
    std::string error;
    if (!ReadRGBAImageFile(path, image, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Box box;
    if (!ParseBox(arguments, image, box))
        return 2;
    int colour[3] = {};
    int tolerance = 0;
    for (int channel = 0; channel < 3; ++channel)
        if (!ParseCoordinate(arguments[4 + channel], 256, colour[channel]))
        {
            std::fprintf(stderr, "channel value %s is not 0..255\n", arguments[4 + channel]);
            return 2;
        }
    if (!ParseCoordinate(arguments[7], 256, tolerance))
    {
        std::fprintf(stderr, "tolerance %s is not 0..255\n", arguments[7]);
        return 2;
    }
    long long count = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
        {
            const uint8_t* pixel = PixelAt(image, x, y);
            bool near = true;
            for (int channel = 0; channel < 3; ++channel)
                near = near && std::abs(pixel[channel] - colour[channel]) <= tolerance;
            count += near ? 1 : 0;
        }
    std::printf("%lld\n", count);
    return 0;
}

// The whole image when no box is given (arguments null).
int CountColours(char** arguments, const std::string& path)
{
    RGBAImage image;
    std::string error;
    if (!ReadRGBAImageFile(path, image, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Box box{0, 0, image.width, image.height};
    if (arguments != nullptr && !ParseBox(arguments, image, box))
        return 2;
    std::set<uint32_t> colours;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
        {
            const uint8_t* pixel = PixelAt(image, x, y);
            colours.insert(static_cast<uint32_t>(pixel[0]) << 24 | static_cast<uint32_t>(pixel[1]) << 16 |
                           static_cast<uint32_t>(pixel[2]) << 8 | pixel[3]);
        }
    std::printf("%zu\n", colours.size());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--count-colours")
        return CountColours(nullptr, argv[2]);
    if (argc == 3)
        return CompareFiles(argv[1], argv[2]);
    if (argc == 9 && std::string(argv[1]) == "--expect-pixel")
        return ExpectPixel(argv + 2, argv[8]);
    if (argc == 6 && std::string(argv[1]) == "--change-pixel")
        return WriteChangedPixelCopy(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 7 && std::string(argv[1]) == "--uniform")
        return CheckUniform(argv + 2, argv[6]);
    if (argc == 11 && std::string(argv[1]) == "--count-near")
        return CountNear(argv + 2, argv[10]);
    if (argc == 7 && std::string(argv[1]) == "--count-colours")
        return CountColours(argv + 2, argv[6]);
    if (argc == 3 && std::string(argv[1]) == "--count-colours")
        return CountColours(nullptr, argv[2]);
    std::fprintf(stderr, "usage: %s EXPECTED_PNG ACTUAL_PNG\n"
                         "       %s --change-pixel X Y INPUT_PNG OUTPUT_PNG\n"
                         "       %s --uniform R G B A ACTUAL_PNG\n"
                         "       %s --expect-pixel X Y R G B A ACTUAL_PNG\n"
                         "       %s --count-near X Y W H R G B TOLERANCE ACTUAL_PNG\n"
                         "       %s --count-colours [X Y W H] ACTUAL_PNG\n",
                 argv[0], argv[0], argv[0], argv[0], argv[0], argv[0]);
    return 2;
}
