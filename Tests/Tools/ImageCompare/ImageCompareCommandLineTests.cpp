/*
 * Runs the image compare tool as a separate process on PNG files and checks its exit status and
 * what it prints. Status 0 means that the images match or a count was made, 1 that the images
 * differ, and 2 that a file or an argument could not be used. Most inputs are tiny images made in
 * memory and written to a temporary folder through the engine's encoder. That encoder stores rows
 * bottom-up while the tool counts them from the top, so the tests convert between the two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tests/Tools/ToolPrograms.h"

namespace image_compare_tests
{
// The sides differ, so swapping them gives another shape with the same number of bytes, which the
// size test uses.
constexpr int kWidth = 4;
constexpr int kHeight = 3;

// Every pixel distinct, so a pixel moved or swapped shows.
std::vector<uint8_t> MakePixels()
{
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    // The 48 bytes run from 40 to 40 + 47 * 3 = 181, so none wraps around and the largest change
    // below, +100, still fits in a byte.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(40 + i * 3);
    return pixels;
}

// The engine's encoder: images are stored bottom-up, so stored row r is row (height - 1 - r) of the file.
void WritePNG(const std::string& path, std::vector<uint8_t> pixels, int width = kWidth, int height = kHeight)
{
    // A fatal failure leaves only this helper, not the test that called it. The pixels are taken
    // by value, so the caller's array stays as it was.
    ASSERT_TRUE(EncodeImageToPNGFile(ImageView(width, height, width * 4, kTexFormatRGBA32, pixels.data()), path));
}

CommandResult Compare(const std::string& expected, const std::string& actual)
{
    return RunCommand(ImageCompareTool() + " '" + expected + "' '" + actual + "' 2>&1");
}

// One byte changed in the golden image: the pixel counts in stored order, from the bottom row, the
// channel is 0 to 3 for red to alpha, and the status is the tool's expected exit status.
struct ChangeCase
{
    const char* name;
    int pixel;
    int channel;
    int delta;
    int status;
};

TEST(ImageCompareTool, ChannelsWithinOneAreEqualAndAnyLargerDifferenceFails)
{
    const ChangeCase cases[] = {
        {"identical", 0, 0, 0, 0},
        {"red up by one", 5, 0, 1, 0},
        {"alpha down by one", 11, 3, -1, 0},
        {"blue up by two", 6, 2, 2, 1},
        {"alpha down by two", 11, 3, -2, 1},
        {"green far off", 0, 1, 100, 1},
    };
    TemporaryFolder folder;
    const std::vector<uint8_t> golden = MakePixels();
    WritePNG(folder / "golden.png", golden);
    for (const ChangeCase& change : cases)
    {
        std::vector<uint8_t> pixels = golden;
        // Blue of pixel 6 is byte 6 * 4 + 2 = 26, which holds 40 + 78 = 118 and becomes 120, two
        // away and so a difference.
        uint8_t& value = pixels[change.pixel * 4 + change.channel];
        value = static_cast<uint8_t>(value + change.delta);
        WritePNG(folder / "actual.png", pixels);
        const CommandResult result = Compare(folder / "golden.png", folder / "actual.png");
        EXPECT_EQ(result.status, change.status) << change.name << ": " << result.output;
        if (change.status == 1)
        {
            // Pixel 6 lies in column 6 % 4 = 2 of stored row 1, which is row 3 - 1 - 1 = 1 of the
            // file. Pixel 0 is in the file's bottom row, so it is reported at y 2.
            const std::string where = "the first at x " + std::to_string(change.pixel % kWidth) + ", y " +
                                      std::to_string(kHeight - 1 - change.pixel / kWidth);
            EXPECT_NE(result.output.find("1 pixels differ"), std::string::npos) << change.name << ": " << result.output;
            EXPECT_NE(result.output.find(where), std::string::npos) << change.name << ": " << result.output;
        }
    }
}

TEST(ImageCompareTool, OtherSizesDifferAndUnreadableFilesAreErrors)
{
    TemporaryFolder folder;
    const std::vector<uint8_t> pixels = MakePixels();
    WritePNG(folder / "golden.png", pixels);
    // The same 48 bytes written as 3 wide and 4 high, so the sides alone must make the comparison
    // fail.
    WritePNG(folder / "wide.png", pixels, kHeight, kWidth);

    const CommandResult sizes = Compare(folder / "golden.png", folder / "wide.png");
    EXPECT_EQ(sizes.status, 1) << sizes.output;
    EXPECT_NE(sizes.output.find("is 4x3"), std::string::npos) << sizes.output;
    EXPECT_NE(sizes.output.find("is 3x4"), std::string::npos) << sizes.output;

    // The unreadable file is once the second argument and once the first, since either one must
    // give 2 and not the 1 of a real difference.
    EXPECT_EQ(Compare(folder / "golden.png", folder / "missing.png").status, 2);
    const std::string notPNG = folder / "text.png";
    ASSERT_EQ(RunCommand("echo not an image > '" + notPNG + "'").status, 0);
    EXPECT_EQ(Compare(notPNG, folder / "golden.png").status, 2);
}

// The demo run's golden image against itself passes, and with one pixel changed it fails.
TEST(ImageCompareTool, OnePixelChangedInTheDemoGoldenImageFails)
{
    TemporaryFolder folder;
    const std::string golden = (ProjectSourceDirectory() / "Assets" / "Demos" / "EngineTour" / "golden-screenshot.png").string();
    EXPECT_EQ(Compare(golden, golden).status, 0);

    const std::string changed = folder / "changed.png";
    const std::string tool = ImageCompareTool();
    // The tool changes the pixel by 2, the smallest step that the comparison does not forgive, so
    // this also shows that a single faint change is found in a large image.
    ASSERT_EQ(RunCommand(tool + " --change-pixel 1300 700 '" + golden + "' '" + changed + "'").status, 0);
    const CommandResult result = Compare(golden, changed);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("1 pixels differ by more than 1 (at most 2), the first at x 1300, y 700"),
              std::string::npos)
        << result.output;

    // Row 0 exists in any image, so it is the column that is refused here.
    EXPECT_EQ(RunCommand(tool + " --change-pixel 1334 0 '" + golden + "' '" + changed + "' 2>/dev/null").status, 2);
}
// The replays' region checks: pixels near a colour and the colours a box holds, counted inside the box only.
TEST(ImageCompareTool, CountsPixelsNearAColourAndTheColoursOfABox)
{
    TemporaryFolder folder;
    // A grey 4x3 image with a white 2x1 "label" at x 1-2 of the file's top row and one near-white pixel below it.
    std::vector<uint8_t> pixels(kWidth * kHeight * 4, 128);
    // Takes a row counted from the top: (1, 0) is stored pixel 2 * 4 + 1 = 9, at byte 36. Alpha
    // keeps its 128.
    auto set = [&](int x, int fileRow, uint8_t value) {
        uint8_t* pixel = &pixels[((kHeight - 1 - fileRow) * kWidth + x) * 4];
        pixel[0] = pixel[1] = pixel[2] = value;
    };
    set(1, 0, 255);
    set(2, 0, 255);
    set(1, 1, 240);
    WritePNG(folder / "label.png", pixels);
    const std::string tool = ImageCompareTool();
    const std::string file = " '" + std::string(folder / "label.png") + "'";
    // A null `printed` marks a refused box, for which only the status is checked.
    struct CountCase
    {
        const char* name;
        const char* arguments;
        int status;
        const char* printed;
    };
    // A box is x, y, width and height; --count-near adds a colour and the allowed distance. The
    // 240 pixel is 15 away from white, so it counts within 20 but not within 0. A box must lie
    // wholly in the image: 2 + 3 columns pass the width of 4, and row 3 is one below the last. The
    // three colours are 128, 240 and 255.
    const CountCase cases[] = {
        {"white exactly, whole image", "--count-near 0 0 4 3 255 255 255 0", 0, "2\n"},
        {"white within 20", "--count-near 0 0 4 3 255 255 255 20", 0, "3\n"},
        {"white outside the box", "--count-near 0 1 1 2 255 255 255 20", 0, "0\n"},
        {"box reaching past the right edge", "--count-near 2 0 3 1 255 255 255 0", 2, nullptr},
        {"empty box", "--count-near 0 0 0 1 255 255 255 0", 2, nullptr},
        {"colours of the whole image", "--count-colours 0 0 4 3", 0, "3\n"},
        {"colours of the image, no box given", "--count-colours", 0, "3\n"},
        {"colours of a grey row", "--count-colours 0 2 4 1", 0, "1\n"},
        {"colours of a box below the image", "--count-colours 0 3 1 1", 2, nullptr},
    };
    for (const CountCase& c : cases)
    {
        const CommandResult result = RunCommand(tool + " " + c.arguments + file + " 2>&1");
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.output;
        if (c.printed != nullptr)
        {
            // The output includes the error stream, so the number must be the only thing printed.
            EXPECT_EQ(result.output, c.printed) << c.name;
        }
    }
}
} // namespace image_compare_tests
