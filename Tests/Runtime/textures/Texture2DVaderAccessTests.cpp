// Pixel access of a Texture2D and the image-level routines: addressing with clamp and repeat,
// format conversions, the rectangle checks and their texts, and readability.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/ImageVaderAccess.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace texture2d_vader_tests
{
// Gives each test a zeroed 4 x 4 RGBA32 texture with a single level. The texture is destroyed in
// TearDown, which runs before the members go, so the recording device is still there.
class VaderAccessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Texture = CreateObjectOfType<Texture2D>();
        m_Texture->SetName("Board");
        // A fatal failure here skips the test body, so no test runs on a texture without pixels;
        // TearDown still destroys the object.
        ASSERT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
        std::memset(m_Texture->GetRawImageData(), 0, 4 * 4 * 4);
    }
    void TearDown() override { DestroySingleObject(m_Texture); }

    // Points at the four bytes of pixel (x, y): (3, 1) starts at byte (1 * 4 + 3) * 4 = 28. It
    // needs a texture that still holds its pixels and coordinates from 0 to 3, as nothing is
    // checked here.
    const uint8_t* Vader(int x, int y) const { return m_Texture->GetRawImageData() + (y * 4 + x) * 4; }

    ScopedRecordingGfxDevice m_Device;
    Texture2D* m_Texture = nullptr;
};

TEST_F(VaderAccessTest, SetVaderWrapsOrClampsAndChecksTheImage)
{
    const ColorRGBAf red{1.0f, 0.0f, 0.0f, 1.0f};
    m_Texture->SetWrapMode(kTexWrapRepeat);
    // Repeating over 4 pixels takes x = -1 to 3 and y = 5 to 1.
    m_Texture->SetVader(0, -1, 5, red);
    EXPECT_EQ(Vader(3, 1)[0], 255);
    EXPECT_EQ(Vader(3, 1)[3], 255);

    m_Texture->SetWrapMode(kTexWrapClamp);
    // Clamping takes (9, -2) to (3, 0). The colour is limited to 0..1 and rounded to bytes: 0.5 *
    // 255 = 127.5 gives 128, 0.25 * 255 = 63.75 gives 64, 2 gives 255 and -1 gives 0.
    m_Texture->SetVader(0, 9, -2, {0.5f, 2.0f, -1.0f, 0.25f});
    EXPECT_EQ(std::vector<uint8_t>(Vader(3, 0), Vader(3, 0) + 4), (std::vector<uint8_t>{128, 255, 0, 64}));

    // Coordinates at the int limits repeat without overflowing: -2^31 + 1 to 1, 2^31 - 1 to 3.
    m_Texture->SetWrapMode(kTexWrapRepeat);
    m_Texture->SetVader(0, INT_MIN + 1, INT_MAX, red);
    EXPECT_EQ(Vader(1, 3)[0], 255);

    ConsoleCapture console;
    // All 64 bytes are copied, so a stray write to any pixel would show, not just one at (0, 0).
    const std::vector<uint8_t> before(Vader(0, 0), Vader(0, 0) + 64);
    m_Texture->SetVader(1, 0, 0, red);
    EXPECT_NE(console.Text().find("SetVader called on an undefined image (valid values are 0 - 0"), std::string::npos);
    EXPECT_EQ(std::vector<uint8_t>(Vader(0, 0), Vader(0, 0) + 64), before);
}

TEST_F(VaderAccessTest, ImageVadersConvertEachFormat)
{
    struct Case
    {
        int format;
        uint16_t stored;
        ColorRGBA32 expected;
    };
    // Each 4-bit channel widens from 15 to 255. In ARGB4444, 0xF0F0 is alpha 15, red 0, green 15,
    // blue 0; in RGBA4444 alpha is the lowest digit, so 0x000F is opaque black. RGB565 stores no
    // alpha and reads as 255.
    const Case cases[] = {
        {kTexFormatARGB4444, 0xFFFF, ColorRGBA32(255, 255, 255, 255)},
        {kTexFormatARGB4444, 0xF0F0, ColorRGBA32(0, 255, 0, 255)},
        {kTexFormatRGB565, 0xF800, ColorRGBA32(255, 0, 0, 255)},
        {kTexFormatRGB565, 0x07E0, ColorRGBA32(0, 255, 0, 255)},
        {kTexFormatRGBA4444, 0x000F, ColorRGBA32(0, 0, 0, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageVader(reinterpret_cast<const uint8_t*>(&c.stored), 1, 1, c.format, true, 0, 0),
                  c.expected)
            << c.format << " " << c.stored;

    // The same four bytes are read under three layouts: alpha comes first in ARGB32, blue first in
    // BGRA32, and Alpha8 takes the first byte as alpha over white.
    const uint8_t argb[4] = {10, 20, 30, 40};
    EXPECT_EQ(GetImageVader(argb, 1, 1, kTexFormatARGB32, true, 0, 0), ColorRGBA32(20, 30, 40, 10));
    EXPECT_EQ(GetImageVader(argb, 1, 1, kTexFormatBGRA32, true, 0, 0), ColorRGBA32(30, 20, 10, 40));
    EXPECT_EQ(GetImageVader(argb, 1, 1, kTexFormatAlpha8, true, 0, 0), ColorRGBA32(255, 255, 255, 10));

    // BGRA32 is read, never written; block formats the decoder refuses read as white.
    uint8_t bgra[4] = {};
    ConsoleCapture console;
    EXPECT_FALSE(SetImageVader(ImageView(1, 1, 4, kTexFormatBGRA32, bgra), 0, 0, true, {1, 1, 1, 1}));
    EXPECT_NE(console.Text().find("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"),
              std::string::npos);
    const uint8_t block[8] = {};
    EXPECT_EQ(GetImageVader(block, 4, 4, kTexFormatDXT1, true, 1, 1), ColorRGBA32(255, 255, 255, 255));
    // The console holds both messages by now. This text names BGRA32 after RGBA32, so the earlier
    // write error can't satisfy the search.
    EXPECT_NE(console.Text().find("Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, "
                                  "Alpha8 or DXT"),
              std::string::npos);
}

TEST_F(VaderAccessTest, BilinearReadsSampleCornersWithoutHalfVaderOffset)
{
    uint8_t* data = m_Texture->GetRawImageData();
    data[0] = 40;                      // (0, 0)
    data[(3 * 4 + 3) * 4] = 200;       // (3, 3)
    data[(0 * 4 + 1) * 4] = 80;        // (1, 0)
    // Coordinates are multiplied by the side without subtracting half a pixel, so 0 is exactly
    // pixel 0. At 1.0 the position is 4, which clamps to pixel 3 (200) or repeats to pixel 0 (40).
    // At 0.125 it is 0.5, halfway between 40 and 80, giving 60.
    EXPECT_FLOAT_EQ(GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, true, 0.0f, 0.0f).r, 40.0f / 255);
    EXPECT_FLOAT_EQ(GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, true, 1.0f, 1.0f).r, 200.0f / 255);
    EXPECT_FLOAT_EQ(GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, false, 1.0f, 1.0f).r, 40.0f / 255);
    EXPECT_FLOAT_EQ(GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, true, 0.125f, 0.0f).r, 60.0f / 255);
}

// Coordinates from a division by a zero size: NaN reads white, far ones clamp or repeat.
TEST_F(VaderAccessTest, BilinearReadsOfNaNAreWhiteAndFarCoordinatesReachTheEdges)
{
    uint8_t* data = m_Texture->GetRawImageData();
    data[0] = 40;                // (0, 0)
    data[3 * 4] = 120;           // (3, 0)
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const ColorRGBAf white = GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, true, nan, 0.0f);
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.a, 1.0f);
    EXPECT_EQ(GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, false, 0.0f, nan).g, 1.0f);
    struct Case
    {
        bool clamp;
        float u;
        float red;
    };
    // With v at 0 the red value tells which column was reached: 40 is column 0 and 120 is column
    // 3. Clamping sends huge positive values to column 3 and negative ones to column 0. When
    // repeating, 1e30 is a whole number and lands on column 0, and infinity is expected there too.
    for (const Case& c : {Case{true, 1e30f, 120}, Case{true, infinity, 120}, Case{true, -infinity, 40},
                          Case{true, -1e12f, 40}, Case{false, 1e30f, 40}, Case{false, -infinity, 40}})
        EXPECT_FLOAT_EQ(GetImageVaderBilinear(data, 4, 4, kTexFormatRGBA32, c.clamp, c.u, 0.0f).r, c.red / 255)
            << c.clamp << " " << c.u;
}

TEST_F(VaderAccessTest, RectanglesAreCheckedWithTheirTexts)
{
    std::vector<ColorRGBAf> colors(16);
    struct Case
    {
        int x;
        int width;
        const char* message;
    };
    // The first rectangle ends at -1 + 2 = 1, inside the texture, so just its left side is wrong.
    // The second crosses both sides, ending at 5, and the text looked for is the one about the far
    // side.
    const Case cases[] = {
        {-1, 2, "Texture rectangle is out of bounds (-1 < 0)"},
        {-1, 6, "Texture rectangle is out of bounds (-1 + 6 > 4)"},
        {0, -2, "Width and height must be positive"},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        EXPECT_FALSE(m_Texture->GetPixels(c.x, 0, c.width, 1, 0, colors.data()));
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
    }

    ConsoleCapture console;
    std::vector<ColorRGBAf> white(3, ColorRGBAf{1, 1, 1, 1});
    // A 2 x 2 block needs four colours and is given three; it is refused as a whole, so (0, 0)
    // stays zero.
    m_Texture->SetPixels(0, 0, 2, 2, 3, white.data());
    EXPECT_NE(console.Text().find("Array size must be at least width*height"), std::string::npos);
    EXPECT_EQ(Vader(0, 0)[0], 0);
    // The texture was made without mipmaps, so level 3 does not exist.
    m_Texture->GetPixels(0, 0, 1, 1, 3, colors.data());
    EXPECT_NE(console.Text().find("Invalid mip level"), std::string::npos);

    white.resize(4, ColorRGBAf{1, 1, 1, 1});
    m_Texture->SetPixels(2, 2, 2, 2, 4, white.data());
    // The white block covers (2, 2) to (3, 3). Reading 3 x 3 from (1, 1) puts pixel (x, y) at (y -
    // 1) * 3 + (x - 1): index 0 is the untouched (1, 1), 4 is (2, 2) and 8 is (3, 3).
    ASSERT_TRUE(m_Texture->GetPixels(1, 1, 3, 3, 0, colors.data()));
    EXPECT_FLOAT_EQ(colors[0].r, 0.0f);
    EXPECT_FLOAT_EQ(colors[8].r, 1.0f);
    EXPECT_FLOAT_EQ(colors[4].a, 1.0f);
}

TEST_F(VaderAccessTest, NonReadableTexturesRefuseAccess)
{
    // Passing true as the second argument drops the pixels after the upload, which is what makes
    // the accesses below fail.
    m_Texture->Apply(false, true);
    ConsoleCapture console;
    std::vector<ColorRGBAf> colors(1);
    EXPECT_FALSE(m_Texture->GetPixels(0, 0, 1, 1, 0, colors.data()));
    EXPECT_NE(console.Text().find("Texture 'Board' is not readable, the texture memory can not be accessed from "
                                  "scripts. You can make the texture readable in the Texture Import Settings."),
              std::string::npos);
    // A bilinear read has no result flag, so a refused one answers with white.
    const ColorRGBAf white = m_Texture->GetVaderBilinear(0, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(white.g, 1.0f);
}

// A readable texture that holds no pixels says so at every access and changes nothing.
TEST_F(VaderAccessTest, AReadableTextureWithoutDataSaysItHasNone)
{
    // InitTexture is not called, so there are no pixels although the texture is marked readable.
    // The fixture does not know this object; the test destroys it itself.
    Texture2D* empty = CreateObjectOfType<Texture2D>();
    empty->SetName("Empty");
    empty->SetIsReadable(true);
    ConsoleCapture console;
    std::vector<ColorRGBAf> colors(1, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(empty->GetPixels(0, 0, 1, 1, 0, colors.data()));
    empty->SetPixels(0, 0, 1, 1, 1, colors.data(), 0, 0);
    empty->SetVader(0, 0, 0, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(empty->GetVaderBilinear(0, 0.5f, 0.5f).r, 1.0f) << "white";
    int lines = 0;
    // Counts the matches by resuming one character past the last one. The four accesses above, two
    // reads and two writes, must report once each.
    for (size_t at = console.Text().find("Texture 'Empty' has no data"); at != std::string::npos;
         at = console.Text().find("Texture 'Empty' has no data", at + 1))
        ++lines;
    EXPECT_EQ(lines, 4) << console.Text();
    EXPECT_EQ(empty->GetRawImageData(), nullptr);
    DestroySingleObject(empty);
}
}
