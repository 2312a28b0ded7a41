// The skinning demo: the program on the skinning bundle draws the two quads of a skinned mesh
// with bone 1 turned, on the GPU path the bundle's player settings switch on.
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tests/Tools/ToolPrograms.h"

namespace
{
// Equality and PrintTo let EXPECT_EQ compare whole colours and show both as numbers when they
// differ.
struct Pixel
{
    int r, g, b;
    bool operator==(const Pixel& other) const { return r == other.r && g == other.g && b == other.b; }
};

void PrintTo(const Pixel& pixel, std::ostream* out)
{
    *out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
}

TEST(SkinningDemo, TheTurnedBoneCarriesTheGreenQuadUp)
{
    TemporaryFolder folder;
    const std::string screenshot = folder / "out.png";
    // A program that hangs is killed after 60 seconds and then has a non-zero status, so the test
    // fails instead of waiting. Its error stream joins the output because the check for "Skinned
    // mesh stream" reads both.
    const CommandResult run = RunCommand("EGL_PLATFORM=surfaceless timeout 60 '" + BrambletonProgram() +
                                         "' --bundle '" + BuildDirectory().string() +
                                         "/Demos/Skinning' --headless --frames 3 --size 160x120 --screenshot '" +
                                         screenshot + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Skinned mesh stream"), std::string::npos) << run.output;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, screenshot.c_str())) << image.message;
    // The format must be set before PNG_IMAGE_SIZE, which uses it: RGB takes 3 bytes a pixel,
    // which at() counts on.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(image.width, 160u);
    ASSERT_EQ(image.height, 120u);
    // Rows counted from the top.
    const auto at = [&](int x, int y) {
        // Rows are packed without padding, so (90, 60) starts at byte (60 * 160 + 90) * 3 = 29070.
        const png_byte* p = &pixels[(static_cast<size_t>(y) * image.width + x) * 3];
        return Pixel{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(90, 60), (Pixel{255, 0, 0})) << "bone 0's quad where it was authored";
    EXPECT_EQ(at(100, 45), (Pixel{0, 255, 0})) << "bone 1's quad turned up";
    // Green here would mean that the quad had stayed, or was drawn in both places.
    EXPECT_EQ(at(110, 60), (Pixel{51, 102, 153})) << "where bone 1's quad was authored";
}
}
