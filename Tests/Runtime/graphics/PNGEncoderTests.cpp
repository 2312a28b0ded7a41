/*
 * Encodes small images of known bytes to PNG and reads the result back with libpng, so the encoder
 * is judged by a separate decoder. Images store their bottom row first while a PNG file starts at
 * the top, so the comparison flips rows. The expected pixels come from blitting the same image to
 * RGBA32, which lets one check serve formats with different channel orders. Failures are covered
 * by an empty view and by a path whose folder does not exist.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Support/ConsoleCapture.h"

namespace png_encoder_tests
{
// The file read back through libpng: size, whether it carries alpha, and RGBA rows top first.
struct DecodedPNG
{
    bool ok = false;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;
};

DecodedPNG DecodePNGBytes(const std::vector<uint8_t>& bytes)
{
    DecodedPNG decoded;
    png_image image;
    // libpng's simplified API needs the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // Has to be read before the format is overwritten below, as that turns the alpha flag on for
    // every file.
    decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format just set: 3 x 2 pixels of 4 bytes give 24.
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) != 0;
    return decoded;
}

// Three columns, two rows, every vader distinct; row 0 is the bottom row.
void FillTwoRowImage(ImageBuffer& image)
{
    for (int row = 0; row < image.GetHeight(); ++row)
    {
        uint8_t* bytes = image.GetData() + row * image.GetRowBytes();
        const int channels = image.GetFormat() == kTexFormatRGB24 ? 3 : 4;
        for (int column = 0; column < image.GetWidth(); ++column)
        {
            // The steps keep the values apart and within a byte: row 1, column 2, channel 3 gives
            // 100 + 40 + 15 + 1 = 156.
            for (int channel = 0; channel < channels; ++channel)
                bytes[column * channels + channel] = static_cast<uint8_t>(row * 100 + column * 20 + channel * 5 + 1);
        }
    }
}
} // namespace png_encoder_tests

using namespace png_encoder_tests;

TEST(PNGEncoder, EncodesTopRowFirstInTheLayoutOfTheFormat)
{
    struct Case
    {
        int format;
        bool hasAlpha;
    };
    for (const Case c : {Case{kTexFormatRGB24, false}, Case{kTexFormatRGBA32, true}, Case{kTexFormatARGB32, true}})
    {
        SCOPED_TRACE(c.format);
        ImageBuffer image(3, 2, c.format);
        FillTwoRowImage(image);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodeImageToPNG(image, bytes));
        const DecodedPNG decoded = DecodePNGBytes(bytes);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.width, 3);
        EXPECT_EQ(decoded.height, 2);
        EXPECT_EQ(decoded.hasAlpha, c.hasAlpha);

        // The same pixels as RGBA32, top row (stored row 1) first.
        ImageBuffer expected(3, 2, kTexFormatRGBA32);
        expected.BlitImage(image);
        for (int fileRow = 0; fileRow < 2; ++fileRow)
        {
            // File row 0 is compared with stored row 1. A row is 12 bytes, 3 pixels of 4.
            const uint8_t* stored = expected.GetData() + (1 - fileRow) * expected.GetRowBytes();
            const std::vector<uint8_t> expectedRow(stored, stored + 12);
            const std::vector<uint8_t> actualRow(decoded.rgba.begin() + fileRow * 12,
                                                 decoded.rgba.begin() + (fileRow + 1) * 12);
            EXPECT_EQ(actualRow, expectedRow) << "file row " << fileRow;
        }
    }
}

TEST(PNGEncoder, AnImageWithoutPixelsOrAnUnwritablePathFails)
{
    // Starts with a byte in it, so the check below shows that a failed encode leaves the output as
    // it was.
    std::vector<uint8_t> bytes{7};
    EXPECT_FALSE(EncodeImageToPNG(ImageView(), bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{7});

    ImageBuffer image(2, 2, kTexFormatRGB24);
    FillTwoRowImage(image);
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "png-encoder-no-such-folder" / "sub" / "image.png";
    ConsoleCapture console;
    EXPECT_FALSE(EncodeImageToPNGFile(image, missing.string()));
    EXPECT_FALSE(std::filesystem::exists(missing));
}
