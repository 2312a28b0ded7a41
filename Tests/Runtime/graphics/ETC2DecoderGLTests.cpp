// The ETC2 decoder against a real OpenGL ES 3 driver: random blocks of every mode are
// uploaded compressed, drawn 1:1 with nearest sampling and read back; the CPU decoding
// must equal what the driver samples, vader for vader.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <random>
#include <string>
#include <vector>

#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace etc2_oracle_tests
{
// Checks DecodeCompressedImage against the GL driver on random ETC2 data. MakeRandomImage builds
// an image block by block, steering each one to a wanted mode through ClassifyColourBlock.
// SampleOnDriver uploads those bytes, draws them and reads the result back, and the test compares
// that with the CPU decoding of the same bytes. The seeds are fixed, so a failure repeats with the
// same blocks. The context must exist before the program is built or anything is drawn.
constexpr int kImageSize = 64; // 16 x 16 blocks

// Failure messages print these as numbers, from 0 for Individual to 4 for Planar.
enum class ColourMode
{
    Individual,
    Differential,
    T,
    H,
    Planar,
};

// A differential block stores a 5-bit base and a signed 3-bit delta per channel. A sum outside
// 0..31 is no valid colour, and ETC2 uses it to signal another mode. The first overflowing channel
// decides, so the checks must stay in the order red, green, blue.
ColourMode ClassifyColourBlock(const uint8_t* block, bool punchThroughFormat)
{
    // With punch-through alpha this bit carries opacity instead of choosing individual mode, so it
    // must not be tested there.
    if (!punchThroughFormat && (block[3] & 2) == 0)
        return ColourMode::Individual;
    const auto overflows = [](int base, int delta3) {
        // Sign-extends three bits: 5 becomes -3, so base 2 with delta 5 gives -1 and overflows.
        const int delta = delta3 >= 4 ? delta3 - 8 : delta3;
        return base + delta < 0 || base + delta > 31;
    };
    if (overflows(block[0] >> 3, block[0] & 7))
        return ColourMode::T;
    if (overflows(block[1] >> 3, block[1] & 7))
        return ColourMode::H;
    if (overflows(block[2] >> 3, block[2] & 7))
        return ColourMode::Planar;
    return ColourMode::Differential;
}

// Random colour blocks, cycling through the five modes (rejection sampling).
void FillColourBlock(std::mt19937& random, uint8_t* block, ColourMode wanted, bool punchThroughFormat)
{
    // A channel overflows for 16 of its 256 byte values, so T, H and Planar would be rare without
    // the retry. Asking for Individual with punch-through set would loop forever, since the
    // classifier does not return it then.
    do
    {
        for (int i = 0; i < 8; ++i)
            block[i] = static_cast<uint8_t>(random());
    } while (ClassifyColourBlock(block, punchThroughFormat) != wanted);
}

std::vector<uint8_t> MakeRandomImage(int format, unsigned seed)
{
    std::mt19937 random(seed);
    const bool rgba8 = format == kTexFormatETC2_RGBA8;
    const bool punchThrough = format == kTexFormatETC2_RGBA1;
    const int blockBytes = rgba8 ? 16 : 8;
    const int blocks = (kImageSize / 4) * (kImageSize / 4);
    std::vector<uint8_t> data(static_cast<size_t>(blocks) * blockBytes);
    const ColourMode modes[] = {ColourMode::Individual, ColourMode::Differential, ColourMode::T, ColourMode::H,
                                ColourMode::Planar};
    const int modeCount = punchThrough ? 4 : 5; // no individual mode with punch-through alpha
    for (int b = 0; b < blocks; ++b)
    {
        uint8_t* block = data.data() + static_cast<size_t>(b) * blockBytes;
        if (rgba8)
        {
            // The alpha half comes first, and its bytes need no steering because the classified
            // mode concerns the colour half alone.
            for (int i = 0; i < 8; ++i)
                block[i] = static_cast<uint8_t>(random());
            block += 8;
        }
        // The offset of 1 skips Individual for punch-through: b % 4 + 1 runs over entries 1 to 4.
        FillColourBlock(random, block, modes[(punchThrough ? 1 : 0) + b % modeCount], punchThrough);
    }
    return data;
}

GLenum GLFormatOf(int format)
{
    switch (format)
    {
    case kTexFormatETC2_RGB:
        return GL_COMPRESSED_RGB8_ETC2;
    case kTexFormatETC2_RGBA1:
        return GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2;
    default:
        return GL_COMPRESSED_RGBA8_ETC2_EAC;
    }
}

// Draws the texture 1:1 over the whole framebuffer and returns the pixels, first texel row first.
std::vector<uint8_t> SampleOnDriver(HeadlessGLContext& context, GLuint program, int format,
                                    const std::vector<uint8_t>& data)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minification filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GLFormatOf(format), kImageSize, kImageSize, 0,
                           static_cast<GLsizei>(data.size()), data.data());
    // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    static const float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
    const GLint position = glGetAttribLocation(program, "_glesVertex");
    // With no buffer bound, the pointer passed below is read as client memory rather than as a
    // buffer offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    glViewport(0, 0, kImageSize, kImageSize);
    // Blending would mix the clear colour into texels with alpha below 255 and spoil the
    // comparison.
    glDisable(GL_BLEND);
    glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(position);
    glDeleteTextures(1, &texture);
    // Window row y fetched texel row y, so read-back order (bottom row first) is texel order.
    return context.ReadPixels(0, 0, kImageSize, kImageSize);
}

TEST(ETC2DecoderGL, RandomBlocksOfEveryModeDecodeAsTheDriverSamplesThem)
{
    std::string error;
    std::unique_ptr<HeadlessGLContext> context =
        HeadlessGLContext::Create(3, HeadlessGLContext::Target::Surfaceless, kImageSize, kImageSize, error);
    ASSERT_NE(context, nullptr) << error;
    std::string log;
    // Fragment centres lie at half integers, so the ivec2 cast turns 3.5 into texel 3. texelFetch
    // then reads that texel with no filtering or normalised coordinates.
    const GLuint program = BuildGLProgram(
        "#version 300 es\nin highp vec2 _glesVertex;\nvoid main() {\n  gl_Position = vec4(_glesVertex, 0.0, 1.0);\n}\n",
        "#version 300 es\nprecision highp float;\nuniform highp sampler2D _MainTex;\nout highp vec4 _glesFragColor;\n"
        "void main() {\n  _glesFragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);\n}\n",
        log);
    ASSERT_NE(program, 0u) << log;

    for (int format : {kTexFormatETC2_RGB, kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8})
    {
        for (unsigned seed : {7u, 2026u})
        {
            const std::vector<uint8_t> data = MakeRandomImage(format, seed + format);
            ASSERT_EQ(static_cast<int>(data.size()), CalculateImageSize(kImageSize, kImageSize, format));
            const std::vector<uint8_t> expected = SampleOnDriver(*context, program, format, data);
            std::vector<uint32_t> decoded(kImageSize * kImageSize);
            ASSERT_TRUE(DecodeCompressedImage(format, kImageSize, kImageSize, data.data(), kImageSize, kImageSize,
                                              decoded.data()));
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(decoded.data());
            int mismatches = 0;
            // Reporting stops after eight wrong vaders per image, and the break below counts a
            // vader once however many channels differ.
            for (int i = 0; i < kImageSize * kImageSize && mismatches < 8; ++i)
            {
                for (int c = 0; c < 4; ++c)
                {
                    if (bytes[i * 4 + c] != expected[i * 4 + c])
                    {
                        const int x = i % kImageSize, y = i / kImageSize;
                        // Vader (5, 9) lies in block (9 / 4) * 16 + 5 / 4 = 33. For RGBA8 its
                        // colour half starts at byte 33 * 16 + 8 = 536.
                        const int blockIndex = (y / 4) * (kImageSize / 4) + x / 4;
                        const uint8_t* block = data.data() + blockIndex * (format == kTexFormatETC2_RGBA8 ? 16 : 8) +
                                               (format == kTexFormatETC2_RGBA8 ? 8 : 0);
                        ADD_FAILURE() << "format " << format << " seed " << seed << " vader " << x << "," << y
                                      << " channel " << c << ": " << int(bytes[i * 4 + c]) << " vs driver "
                                      << int(expected[i * 4 + c]) << ", mode "
                                      << int(ClassifyColourBlock(block, format == kTexFormatETC2_RGBA1));
                        ++mismatches;
                        break;
                    }
                }
            }
        }
    }
    glDeleteProgram(program);
}
} // namespace etc2_oracle_tests
