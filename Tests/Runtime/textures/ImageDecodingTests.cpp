// LoadImage over PNG and JPEG files encoded here with libpng and libjpeg: formats and the
// transformations of each kind of file, the error image for anything else or for sizes the
// texture cannot take, and the in-memory JPEG source's end-of-data handling.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace image_decoding_tests
{
using Bytes = std::vector<uint8_t>;

// Describes one PNG to write. The defaults give a 1 x 1 image of 8-bit RGB, so a test sets just
// the fields that differ. EncodePng hands libpng bare row pointers, so rows must hold height
// entries and each must carry the full packed width: a 3-pixel RGB row needs 9 bytes at 8 bits,
// while 8 pixels of 1-bit gray need a single byte.
struct PngFixture
{
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    double gamma = 0.0; // 0: no gamma chunk
    std::vector<png_color> palette;
    // Alpha for the leading palette entries, written as a tRNS chunk when not empty. It may be
    // shorter than the palette, and entries past its end are opaque.
    std::vector<uint8_t> transparency;
    // Rows from the top, packed as the file stores them.
    std::vector<Bytes> rows;
};

// Write callback for libpng. The io pointer is the Bytes given to png_set_write_fn, so successive
// calls build up the file in order.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* output = static_cast<Bytes*>(png_get_io_ptr(png));
    output->insert(output->end(), data, data + length);
}

// Returns the finished file in memory, or an empty vector with a recorded test failure when libpng
// reports an error. The fixture comes by value, so the non-const row pointers that libpng wants
// point into this call's own copy.
Bytes EncodePng(PngFixture fixture)
{
    Bytes output;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so it has to be set before the calls
    // below that can fail. The nonzero return is the error path.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return {};
    }
    png_set_write_fn(png, &output, &AppendPngBytes, nullptr);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
    if (!fixture.transparency.empty())
        png_set_tRNS(png, info, fixture.transparency.data(), static_cast<int>(fixture.transparency.size()), nullptr);
    if (fixture.gamma != 0.0)
        png_set_gAMA(png, info, fixture.gamma);
    // libpng keeps this pointer array and the row memory behind it without copying, so both must
    // live until png_write_png returns.
    std::vector<png_bytep> rows;
    for (Bytes& row : fixture.rows)
        rows.push_back(row.data());
    png_set_rows(png, info, rows.data());
    // Writes header, chunks, rows and end in one call, so everything above has to be set first.
    // The identity transform leaves the samples as the fixture packs them, which means 16-bit
    // samples are given high byte first.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return output;
}

// components 1 (gray) or 3; pixels from the top.
Bytes EncodeJpeg(int width, int height, int components, const Bytes& pixels)
{
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    // The standard manager ends the process on a fatal libjpeg error, so a bad width or component
    // count here stops the test program instead of failing one test.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    // jpeg_mem_dest allocates this buffer and grows it with malloc. It belongs to this function
    // afterwards and is released with free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = width;
    compressor.image_height = height;
    compressor.input_components = components;
    // jpeg_set_defaults derives the file's colour space and sampling from this value, so it must
    // be set before that call.
    compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&compressor);
    // Has to follow jpeg_set_defaults, which would otherwise put its own quality back. The top
    // quality keeps the loss small enough for the tests to compare pixels within narrow bounds.
    jpeg_set_quality(&compressor, 100, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height)
    {
        // next_scanline is advanced by jpeg_write_scanlines and drives both the loop and the
        // offset: for a 16-wide gray image, scanline 2 starts at byte 32. The cast is there
        // because the API takes non-const rows; the encoder does not write to them.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + compressor.next_scanline * width * components);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    // buffer and size are final only after jpeg_finish_compress, since the destination may move
    // the buffer while it grows.
    Bytes output(buffer, buffer + size);
    std::free(buffer);
    return output;
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa"
// occurs twice in "aaa".
size_t CountOccurrences(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Holds one texture that a test may load into several times, so later loads also show that size,
// format and pixels of the earlier picture are replaced. The device is a member and therefore
// exists before SetUp creates the texture and until after TearDown destroys it.
class ImageDecodingTest : public testing::Test
{
protected:
    void SetUp() override { m_Texture = CreateObjectOfType<Texture2D>(); }
    void TearDown() override { DestroySingleObject(m_Texture); }

    // A true result does not mean the bytes were decoded, because the error image also counts as a
    // successful load. Tests follow it with checks of format, size or pixels to tell the two
    // apart.
    bool Load(const Bytes& bytes, bool markNonReadable = false)
    {
        return LoadImage(*m_Texture, bytes.data(), bytes.size(), false, markNonReadable);
    }

    // Stored bytes of pixel (x, y) counted from the top of the picture.
    const uint8_t* FromTop(int x, int y) const
    {
        // The texture stores its bottom row first, so the top of the picture is the last row: with
        // a height of 7, y = 0 gives row 6.
        const int row = m_Texture->GetDataHeight() - 1 - y;
        const int bytes = GetBytesFromTextureFormat(m_Texture->GetTextureFormat());
        // Assumes rows without padding. In a 9 x 7 ARGB32 texture, pixel (2, 3) lies in row 3, at
        // byte (3 * 9 + 2) * 4 = 116.
        return m_Texture->GetRawImageData() + (row * m_Texture->GetDataWidth() + x) * bytes;
    }

    // Compares the whole texture with the 8 x 8 question mark. The ASSERT lines leave just this
    // helper, not the calling test, and they keep the pixel loop from reading a texture of another
    // size or format.
    void ExpectErrorImage() const
    {
        ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
        ASSERT_EQ(m_Texture->GetDataWidth(), 8);
        ASSERT_EQ(m_Texture->GetDataHeight(), 8);
        EXPECT_FALSE(m_Texture->HasMipMap());
        // R is a pure red pixel and a dot a white one, listed from the top to match FromTop. Both
        // colours have 255 in the red channel, so green and blue tell them apart.
        const char* const top[] = {"..RRRR..", ".RR..RR.", ".RR..RR.", "....RR..",
                                   "...RR...", "........", "...RR...", "...RR..."};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const uint8_t* vader = FromTop(x, y);
                const bool red = top[y][x] == 'R';
                EXPECT_EQ(vader[0], 255);
                EXPECT_EQ(vader[1], red ? 0 : 255) << x << "," << y;
                EXPECT_EQ(vader[2], red ? 0 : 255) << x << "," << y;
            }
    }

    ScopedRecordingGfxDevice m_Device;
    Texture2D* m_Texture = nullptr;
};

TEST_F(ImageDecodingTest, BytesThatAreNoImageBecomeTheQuestionMark)
{
    // std::mt19937 gives the same sequence for the same seed on every platform, so the noise and
    // the picture below are identical in each run.
    std::mt19937 random(7);
    Bytes noise(300);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    ConsoleCapture console;
    EXPECT_TRUE(Load(noise));
    ExpectErrorImage();
    // One upload means that the failed decoding sent nothing to the device before the error image.
    EXPECT_EQ(m_Device->textureUploads.size(), 1u);

    // No data at all takes the same path as undecodable data.
    EXPECT_TRUE(LoadImage(*m_Texture, nullptr, 0));
    ExpectErrorImage();

    // A PNG cut inside its image data fails in libpng and gives the error image too.
    PngFixture picture;
    picture.width = 64;
    picture.height = 64;
    for (int y = 0; y < 64; ++y)
    {
        // Random samples hardly compress, so the file stays near 64 * 64 * 3 = 12288 bytes and its
        // midpoint falls inside the image data, well past the header.
        Bytes row(64 * 3);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<uint8_t>(random());
        picture.rows.push_back(row);
    }
    const Bytes whole = EncodePng(picture);
    // Loading the whole file first proves that the fixture is valid, and leaves a 64-wide picture
    // which the error image must then replace.
    ASSERT_TRUE(Load(whole));
    EXPECT_EQ(m_Texture->GetDataWidth(), 64);
    EXPECT_TRUE(Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))));
    ExpectErrorImage();
}

TEST_F(ImageDecodingTest, PngColourTypesBecomeARGB32)
{
    // Palette with transparency: each entry's alpha comes along.
    PngFixture palette;
    palette.width = 3;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    palette.transparency = {0, 128};
    // At 8 bits, each byte of a palette row is an index, so the three pixels show entries 0, 1 and
    // 2.
    palette.rows = {{0, 1, 2}};
    ASSERT_TRUE(Load(EncodePng(palette)));
    ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatARGB32);
    // Bytes in the order alpha, red, green, blue. The third palette entry has no transparency
    // value and so comes out with alpha 255.
    const uint8_t expected[3][4] = {{0, 255, 0, 0}, {128, 0, 255, 0}, {255, 0, 0, 255}};
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Bytes(FromTop(x, 0), FromTop(x, 0) + 4), Bytes(expected[x], expected[x] + 4)) << x;

    // 16 bits a sample keep their high byte; opaque images get alpha 255 in front.
    PngFixture deep;
    deep.bitDepth = 16;
    // One pixel of three big-endian samples: 0xABCD, 0x1234 and 0xFFFF become 0xAB, 0x12 and 0xFF.
    deep.rows = {{0xAB, 0xCD, 0x12, 0x34, 0xFF, 0xFF}};
    ASSERT_TRUE(Load(EncodePng(deep)));
    EXPECT_EQ(Bytes(FromTop(0, 0), FromTop(0, 0) + 4), (Bytes{255, 0xAB, 0x12, 0xFF}));

    // 1-bit gray expands to 0 and 255 in every channel; rows go top to bottom.
    PngFixture bits;
    bits.width = 8;
    bits.height = 2;
    bits.colorType = PNG_COLOR_TYPE_GRAY;
    bits.bitDepth = 1;
    // The leftmost pixel is the highest bit. 0xA0 is 1010 0000, so pixels 0 and 2 of the top row
    // are white; 0x01 makes just the last pixel of the second row white.
    bits.rows = {{0xA0}, {0x01}};
    ASSERT_TRUE(Load(EncodePng(bits)));
    EXPECT_EQ(Bytes(FromTop(0, 0), FromTop(0, 0) + 4), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(Bytes(FromTop(1, 0), FromTop(1, 0) + 4), (Bytes{255, 0, 0, 0}));
    EXPECT_EQ(Bytes(FromTop(2, 0), FromTop(2, 0) + 4), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(Bytes(FromTop(7, 1), FromTop(7, 1) + 4), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(Bytes(FromTop(6, 1), FromTop(6, 1) + 4), (Bytes{255, 0, 0, 0}));
}

TEST_F(ImageDecodingTest, InterlacedAndGammaCorrectedPngs)
{
    PngFixture plain;
    // Neither side is a multiple of 8, so the Adam7 passes of the interlaced copy end in partial
    // blocks.
    plain.width = 9;
    plain.height = 7;
    plain.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < plain.height; ++y)
    {
        Bytes row;
        for (int x = 0; x < plain.width; ++x)
            row.insert(row.end(), {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 7, 200});
        plain.rows.push_back(row);
    }
    ASSERT_TRUE(Load(EncodePng(plain)));
    // Copied out because the next load overwrites the texture. All 9 * 7 * 4 = 252 bytes are
    // compared, so a pixel put in the wrong place by interlacing shows up.
    const Bytes expected(m_Texture->GetRawImageData(), m_Texture->GetRawImageData() + 9 * 7 * 4);
    // Red is 2 * 20 = 40 and green 3 * 30 = 90; alpha 200 moves from last in the file to first in
    // the texture.
    EXPECT_EQ(Bytes(FromTop(2, 3), FromTop(2, 3) + 4), (Bytes{200, 40, 90, 7}));

    PngFixture interlaced = plain;
    interlaced.interlaced = true;
    ASSERT_TRUE(Load(EncodePng(interlaced)));
    EXPECT_EQ(Bytes(m_Texture->GetRawImageData(), m_Texture->GetRawImageData() + 9 * 7 * 4), expected);

    // A gamma chunk corrects the mid tones toward the screen's 2.0; the ends stay.
    PngFixture gamma;
    gamma.width = 3;
    gamma.colorType = PNG_COLOR_TYPE_GRAY;
    gamma.gamma = 1.0 / 2.2;
    gamma.rows = {{0, 128, 255}};
    ASSERT_TRUE(Load(EncodePng(gamma)));
    EXPECT_EQ(FromTop(0, 0)[1], 0);
    // The exponent is 1 / (2.0 / 2.2) = 1.1, which would take 128 to about 119. The test asks only
    // that the value moved, so rounding does not matter.
    EXPECT_NE(FromTop(1, 0)[1], 128);
    EXPECT_EQ(FromTop(2, 0)[1], 255);
}

// Logged entries with the object each names, through the stack-trace hook every entry passes.
std::vector<std::pair<std::string, int>> g_LoggedEntries;

// The hook is a plain function pointer without user data, so the entries go to the global list
// above. The references it could write through are left untouched.
void RecordLoggedEntry(const std::string& message, std::string&, std::string&, int, std::string&, int&, LogMode,
                       int instanceID)
{
    g_LoggedEntries.emplace_back(message, instanceID);
}

// The texture's initialisation refuses the side and says so about the texture; the load then
// turns it into the error image.
TEST_F(ImageDecodingTest, SidesBeyondTheTextureLimitGiveTheErrorImageWithTheTexturesMessage)
{
    // A valid texture to start from, so the refused size has something to replace.
    ASSERT_TRUE(m_Texture->InitTexture(16, 16, kTexFormatARGB32, 0));
    // Each case has one oversized side and one of 10, so the width and the height are tested
    // separately.
    for (const auto& [width, height] : {std::pair{20000, 10}, std::pair{10, 10001}})
    {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        PngFixture large;
        large.width = width;
        large.height = height;
        large.colorType = PNG_COLOR_TYPE_GRAY;
        large.rows.assign(static_cast<size_t>(height), Bytes(static_cast<size_t>(width), 90));
        const Bytes file = EncodePng(large);
        // The hook is process-wide. It is set after the file is encoded and put back right after
        // the load, so the list holds what the load itself logged.
        const StackTraceHook saved = GetStackTraceHook();
        g_LoggedEntries.clear();
        SetStackTraceHook(&RecordLoggedEntry);
        ConsoleCapture console;
        EXPECT_TRUE(Load(file));
        SetStackTraceHook(saved);
        // Comparing the whole list also fails on a second message, or on one that names another
        // object.
        EXPECT_EQ(g_LoggedEntries, (std::vector<std::pair<std::string, int>>{
                                       {"Texture has out of range width / height", m_Texture->GetInstanceID()}}));
        ExpectErrorImage();
    }
    g_LoggedEntries.clear();
}

TEST_F(ImageDecodingTest, JpegsBecomeRGB24AndCutFilesEndEarly)
{
    Bytes gray(16 * 16);
    // A ramp across the columns, the same in each row: column 5 holds 5 * 16 = 80.
    for (size_t i = 0; i < gray.size(); ++i)
        gray[i] = static_cast<uint8_t>(i % 16 * 16);
    ASSERT_TRUE(Load(EncodeJpeg(16, 16, 1, gray)));
    ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
    for (int x = 0; x < 16; ++x)
    {
        const uint8_t* vader = FromTop(x, 5);
        EXPECT_EQ(vader[0], vader[1]);
        EXPECT_EQ(vader[1], vader[2]);
        // JPEG is lossy even at quality 100, hence the tolerance.
        EXPECT_NEAR(vader[0], x * 16, 3);
    }

    // Red on top, blue below; a file cut in its scan decodes what it holds, warning once.
    Bytes colour(64 * 64 * 3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            uint8_t* vader = colour.data() + (y * 64 + x) * 3;
            vader[0] = y < 32 ? 250 : 0;
            vader[1] = static_cast<uint8_t>((x * 37 + y * 91) % 256); // detail that fills the scan
            vader[2] = y < 32 ? 0 : 250;
        }
    const Bytes whole = EncodeJpeg(64, 64, 3, colour);
    ASSERT_TRUE(Load(whole));
    // The bounds are wide because the encoder's default sampling stores colour at a lower
    // resolution than brightness, and the strong green detail shifts red and blue.
    EXPECT_GT(FromTop(10, 2)[0], 150);
    EXPECT_LT(FromTop(10, 2)[2], 100);
    EXPECT_GT(FromTop(10, 60)[2], 150);
    const Bytes topRow(FromTop(0, 0), FromTop(0, 0) + 64 * 3);

    // The scan runs from the top down, so the first two thirds of the file still contain the top
    // row, which must match the full decoding byte for byte.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 2 / 3));
    ConsoleCapture console;
    ASSERT_TRUE(Load(cut));
    EXPECT_EQ(m_Texture->GetDataWidth(), 64);
    // The source raises a warning for each refill past the end, as the memory source test below
    // shows, yet the console must get the message once.
    EXPECT_EQ(CountOccurrences(console.Text(), "Premature end of JPEG file"), 1u) << console.Text();
    EXPECT_EQ(Bytes(FromTop(0, 0), FromTop(0, 0) + 64 * 3), topRow);
}

TEST_F(ImageDecodingTest, NonReadableLoadsKeepOnlyTheDeviceCopy)
{
    PngFixture plain;
    plain.rows = {{1, 2, 3}};
    ASSERT_TRUE(Load(EncodePng(plain), true));
    // The pixels in main memory are gone after such a load, so FromTop and ExpectErrorImage cannot
    // be used here.
    EXPECT_EQ(m_Texture->GetRawImageData(), nullptr);
    EXPECT_TRUE(m_Texture->IsUploaded());
    EXPECT_FALSE(m_Texture->IsReadable());
}

// The memory source alone, under libjpeg's standard error manager (which counts warnings).
class JpegMemorySourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // jpeg_create_decompress already reports through err, so the manager must be in place
        // before it.
        m_Decompressor.err = jpeg_std_error(&m_Errors);
        // Silences the output only; the standard emit_message still counts into num_warnings,
        // which the test reads.
        m_Errors.output_message = [](j_common_ptr) {};
        jpeg_create_decompress(&m_Decompressor);
    }
    void TearDown() override { jpeg_destroy_decompress(&m_Decompressor); }

    jpeg_decompress_struct m_Decompressor;
    jpeg_error_mgr m_Errors;
};

// Drives the source's callbacks directly, without a decoder. Past the end of the data a refill
// supplies the two bytes FF D9, the JPEG end-of-image marker, so that a decoder finishes instead
// of waiting for more.
TEST_F(JpegMemorySourceTest, EmptyBlocksAndLongSkipsYieldTheEndMarker)
{
    SetJpegMemorySource(&m_Decompressor, nullptr, 0);
    jpeg_source_mgr* source = m_Decompressor.src;
    ASSERT_TRUE(source->fill_input_buffer(&m_Decompressor));
    ASSERT_EQ(source->bytes_in_buffer, 2u);
    EXPECT_EQ(source->next_input_byte[0], 0xFF);
    EXPECT_EQ(source->next_input_byte[1], 0xD9);
    EXPECT_EQ(m_Errors.num_warnings, 1);

    // 10 bytes skipped with 4 left: three refills, the marker consumed.
    const uint8_t data[4] = {1, 2, 3, 4};
    SetJpegMemorySource(&m_Decompressor, data, sizeof(data));
    // Setting a source again on the same decompressor reuses its source object, so the pointer
    // taken above stays valid.
    EXPECT_EQ(m_Decompressor.src, source);
    m_Errors.num_warnings = 0;
    // The 4 bytes present leave 6 to skip. Each refill brings 2, so three are needed and the
    // buffer ends empty.
    source->skip_input_data(&m_Decompressor, 10);
    EXPECT_EQ(m_Errors.num_warnings, 3);
    EXPECT_EQ(source->bytes_in_buffer, 0u);
    // The buffer is empty here, yet a skip of zero must not trigger a refill.
    source->skip_input_data(&m_Decompressor, 0);
    EXPECT_EQ(m_Errors.num_warnings, 3);
}
}
