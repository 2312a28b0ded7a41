/*
 * Checks the disk cache of linked program binaries: when it is allowed, how files are named, what
 * they hold, and how damaged files or an unsuitable folder are handled. The fixture points the
 * caches folder at a temporary directory before the device is made, because the device decides
 * about the cache at that moment. Tests then create shader stages, which store or load binaries as
 * a side effect, and judge the route taken from the shader objects, the files and the drawn
 * pixels. Tests that need a working binary format skip themselves when the driver has none.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/gfxdevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Tests/Runtime/gfxdevice/opengles/GlslProgramTestFixture.h"

namespace program_binary_cache_tests
{
TEST(ProgramBinaryCacheDecision, RefusesKnownRenderersMissingEntryPointsAndZeroFormats)
{
    // The first row is the accepted baseline. The llvmpipe rows below it differ from it in a
    // single input, so a failure points at the condition that broke; a negative format count is
    // refused like zero.
    const struct
    {
        const char* renderer;
        bool entryPoints;
        int formats;
        bool expected;
    } cases[] = {
        {"llvmpipe", true, 1, true},      {"Vivante GC1000 core", true, 1, false},
        {"Immersion.16", true, 3, false}, {"llvmpipe", false, 1, false},
        {"llvmpipe", true, 0, false},     {"llvmpipe", true, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideProgramBinaryCache(c.renderer, c.entryPoints, c.formats), c.expected)
            << c.renderer << " " << c.entryPoints << " " << c.formats;
}

TEST(ProgramBinaryCacheFileName, NamesTheDriverAndBothTexts)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // The file name depends on the global capabilities, so they are copied here and put back at
    // the end to keep the fake driver strings out of later tests.
    const DeviceCapabilities saved = caps;
    caps.rendererString = "renderer A";
    caps.driverVersionString = "OpenGL ES 2.0 v1";
    const std::string name = ProgramBinaryCacheFileName("vertex", "fragment");
    // The name is 32 lowercase hexadecimal digits whatever the length of the inputs, so it needs
    // no escaping as a file name.
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ProgramBinaryCacheFileName("vertex", "fragment"), name);
    // Moving text from one shader to the other is a different program.
    EXPECT_NE(ProgramBinaryCacheFileName("vertexf", "ragment"), name);
    EXPECT_NE(ProgramBinaryCacheFileName("vertex", "fragment2"), name);
    caps.driverVersionString = "OpenGL ES 2.0 v2";
    EXPECT_NE(ProgramBinaryCacheFileName("vertex", "fragment"), name);
    // The version goes back to its first value, so the renderer string is the one difference from
    // the original name in the next check.
    caps.driverVersionString = "OpenGL ES 2.0 v1";
    caps.rendererString = "renderer B";
    EXPECT_NE(ProgramBinaryCacheFileName("vertex", "fragment"), name);
    caps = saved;
}

// Kept outside the fixture so that the free function below, which is handed over as the caches
// folder callback, can reach it.
std::string& TemporaryCachesFolder()
{
    static std::string folder;
    return folder;
}

std::string TemporaryCachesFolderPath()
{
    return TemporaryCachesFolder();
}

// Directory iteration has no fixed order, so callers must sort or compare counts unless they know
// there is a single file.
std::vector<std::filesystem::path> CacheFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(GetProgramBinaryCacheFolder()))
        files.push_back(entry.path());
    return files;
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the caller goes on to read it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The device's caches folder is a fresh temporary folder; the binary cache is decided when
// the device is made.
class ProgramBinaryCacheTest : public GlslProgramDeviceTest
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/program-cache-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        TemporaryCachesFolder() = pattern;
        SetPlatformFolderFunctions(nullptr, TemporaryCachesFolderPath);
        // The base class comes last: it makes the device, and the cache folder is worked out then
        // from the callback set above.
        GlslProgramDeviceTest::SetUp();
    }

    void TearDown() override
    {
        // The device goes first, while its cache folder still exists. The callback is cleared
        // next, so that the following initialisation finds no folder, and the directory is deleted
        // last.
        GlslProgramDeviceTest::TearDown();
        SetPlatformFolderFunctions(nullptr, nullptr);
        InitProgramBinaryCache(); // forgets the folder
        std::filesystem::remove_all(TemporaryCachesFolder());
        TemporaryCachesFolder().clear();
    }

    // Fills the reason just when the answer is false. Callers do the skipping themselves, because
    // GTEST_SKIP returns from the function it stands in.
    bool CacheInUse(std::string& why)
    {
        if (GetDeviceCapabilities().hasProgramBinary)
            return true;
        // Starts at zero so that a driver which rejects the query is reported as having no
        // formats.
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        why = "the driver offers no program binary format (" + std::to_string(formats) + ")";
        return false;
    }

    GLint BinaryLength(GLuint program)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
        return length;
    }

    GLint AttachedShaders(GLuint program)
    {
        // Starts at -1 so that a failed query cannot pass for a program with no attached shaders,
        // which is the value the loading test looks for.
        GLint count = -1;
        glGetProgramiv(program, GL_ATTACHED_SHADERS, &count);
        return count;
    }
};

// The division by w = 100 gives back the original xy and a depth of 50 / 100 = 0.5. The triangle
// therefore covers the same pixels as without the scaling, but with much larger clip-space z and
// w.
const char* const kCachedVertex =
    "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = vec4(_glesVertex.xy * 100.0, 50.0, 100.0);\n}";
const char* const kCachedFragment = "uniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}";

// The fog colour has red at one, while the sheet below draws pure blue, so fog shows up as a
// change of hue.
GfxFogParams CacheTestFog()
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color[0] = fog.color[3] = 1;
    fog.end = 100;
    return fog;
}

ShaderLab::PropertySheet BlueSheet()
{
    ShaderLab::PropertySheet sheet;
    sheet.SetVector(InternPropertyName("_Color"), 0, 0, 1, 1);
    return sheet;
}

TEST_F(ProgramBinaryCacheTest, ASecondDeviceLoadsEveryVariantFromItsPrivateFolder)
{
    std::string why;
    if (!CacheInUse(why))
        GTEST_SKIP() << why;
    // The permission bits are compared in full: 0700 leaves the owner as the sole user with
    // access.
    struct stat info;
    ASSERT_EQ(stat(GetProgramBinaryCacheFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(GetProgramBinaryCacheFolder(), TemporaryCachesFolder() + "/DarevShaderCache/");

    const std::string source = MakeGlesSource(kCachedVertex, kCachedFragment);
    std::array<uint8_t, 4> plain{};
    std::array<uint8_t, 4> fogged{};
    {
        auto stage = CreateStage(source);
        ASSERT_TRUE(stage->entry.program->IsSupported());
        auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
        // A non-zero vertex shader means that this variant was compiled from source, as expected
        // with an empty folder.
        EXPECT_NE(program.GetVertexShader(0), 0u);
        ClearAndDrawTriangle(*stage, BlueSheet(), GfxFogParams());
        plain = CentrePixel();
        // Drawing with fog needs the second variant, so this draw is what brings the second file
        // into being.
        ClearAndDrawTriangle(*stage, BlueSheet(), CacheTestFog());
        fogged = CentrePixel();

        // One file per variant, each the binary and its 4-byte format, named by a digest.
        const std::vector<std::filesystem::path> files = CacheFiles();
        ASSERT_EQ(files.size(), 2u);
        // With a binary of 1000 bytes, for example, the file has to be 1004 bytes long.
        std::vector<uintmax_t> expectedSizes = {static_cast<uintmax_t>(BinaryLength(program.GetGLProgram(0))) + 4,
                                                static_cast<uintmax_t>(BinaryLength(program.GetGLProgram(1))) + 4};
        std::vector<uintmax_t> sizes;
        for (const auto& file : files)
        {
            EXPECT_EQ(file.filename().string().size(), 32u) << file;
            EXPECT_EQ(file.filename().string().find_first_not_of("0123456789abcdef"), std::string::npos) << file;
            sizes.push_back(std::filesystem::file_size(file));
        }
        // Neither list has a dependable order, since the file names are digests, so both are
        // sorted before they are compared.
        std::sort(sizes.begin(), sizes.end());
        std::sort(expectedSizes.begin(), expectedSizes.end());
        EXPECT_EQ(sizes, expectedSizes);
    }

    // The first stage went out of scope above, so its program is released before the device that
    // made it is destroyed.
    DestroyDevice();
    CreateDevice();
    ASSERT_TRUE(GetDeviceCapabilities().hasProgramBinary);
    auto stage = CreateStage(source);
    ASSERT_TRUE(stage->entry.program->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
    // A program restored from a binary never had shader objects, so a zero vertex shader and no
    // attached shaders show that compilation was skipped.
    EXPECT_EQ(program.GetVertexShader(0), 0u);
    EXPECT_EQ(AttachedShaders(program.GetGLProgram(0)), 0);
    ClearAndDrawTriangle(*stage, BlueSheet(), GfxFogParams());
    // Matching the pixels of the first device shows that the loaded binary also works with
    // uniforms set afterwards, beyond merely linking.
    EXPECT_EQ(CentrePixel(), plain);
    ClearAndDrawTriangle(*stage, BlueSheet(), CacheTestFog());
    EXPECT_EQ(program.GetVertexShader(1), 0u);
    EXPECT_EQ(AttachedShaders(program.GetGLProgram(1)), 0);
    EXPECT_EQ(CentrePixel(), fogged);
    // Still two files: loading neither adds entries nor stores them under other names.
    EXPECT_EQ(CacheFiles().size(), 2u);
}

TEST_F(ProgramBinaryCacheTest, ShortAndForeignFilesAreRecompiledAndRewritten)
{
    std::string why;
    if (!CacheInUse(why))
        GTEST_SKIP() << why;
    const std::string source = MakeGlesSource(kCachedVertex, kCachedFragment);
    std::filesystem::path file;
    {
        auto stage = CreateStage(source);
        // Creating the stage builds just the first variant, so a single file is expected and its
        // path can be taken without sorting.
        ASSERT_EQ(CacheFiles().size(), 1u);
        file = CacheFiles()[0];
    }
    const uintmax_t goodSize = std::filesystem::file_size(file);

    // The first content is shorter than the 4-byte format alone. The second has 604 bytes, enough
    // for a format and some payload, so its length does not give it away and the binary itself has
    // to be rejected.
    const std::string contents[] = {std::string("\x01\x02\x03", 3),
                                    std::string("\x01\x00\x00\x00", 4) + std::string(600, '\x5a')};
    for (const std::string& bad : contents)
    {
        // The name is derived from the driver and the shader texts, not from the content, so the
        // next stage looks up exactly this damaged file.
        WriteFileBytes(file, bad);
        auto stage = CreateStage(source);
        ASSERT_TRUE(stage->entry.program->IsSupported()) << bad.size();
        auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
        EXPECT_NE(program.GetVertexShader(0), 0u) << bad.size();
        // The original size shows that the recompiled binary replaced the bad bytes, and the count
        // below shows that it did so under the same name.
        EXPECT_EQ(std::filesystem::file_size(file), goodSize) << bad.size();
        EXPECT_EQ(CacheFiles().size(), 1u);
        ClearAndDrawTriangle(*stage, BlueSheet(), GfxFogParams());
        EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    }
}

TEST_F(ProgramBinaryCacheTest, ATangentIsBoundOnceWhetherTheBinaryIsCompiledOrLoaded)
{
    std::string why;
    if (!CacheInUse(why))
        GTEST_SKIP() << why;
    const std::string source = MakeGlesSource("attribute vec4 _glesVertex;\nattribute vec4 _glesTANGENT;\n"
                                              "void main() {\n  gl_Position = _glesVertex + _glesTANGENT;\n}",
                                              "void main() { gl_FragColor = vec4(1.0); }");
    for (int run = 0; run < 2; ++run) // compiled and stored, then loaded
    {
        auto stage = CreateStage(source);
        ASSERT_TRUE(stage->entry.program->IsSupported());
        const ChannelBindings& channels = *stage->entry.channels;
        // The tangent must appear in one target and leave its neighbour at -1. A second entry
        // would mean that the attribute had been bound twice.
        EXPECT_EQ(channels.sourceForTarget[7], kShaderChannelTangent) << run;
        EXPECT_EQ(channels.sourceForTarget[8], -1) << run;
        const GLuint program = static_cast<GlslGpuProgramGLES*>(stage->entry.program)->GetGLProgram(0);
        // A loaded binary keeps the attribute locations it was linked with, so both runs must
        // agree with the location the channel setup relies on.
        EXPECT_EQ(glGetAttribLocation(program, "_glesTANGENT"), 5) << run;
    }
}

TEST_F(ProgramBinaryCacheTest, AnExistingFolderIsMadePrivateAndALinkInItsPlaceIsNotUsed)
{
    std::string why;
    if (!CacheInUse(why))
        GTEST_SKIP() << why;
    const std::string folder = TemporaryCachesFolder() + "/DarevShaderCache/";
    // Loosens the folder made during set-up, so that the second initialisation has something to
    // tighten.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_TRUE(InitProgramBinaryCache());
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link planted where the folder belongs: binaries are neither read nor written there.
    const std::string elsewhere = TemporaryCachesFolder() + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    std::filesystem::remove_all(folder);
    // The link is created without the trailing slash, because it has to take the place of the
    // directory entry itself.
    std::filesystem::create_directory_symlink(elsewhere, TemporaryCachesFolder() + "/DarevShaderCache");
    // The return value stays true with a link in place. The empty folder path is what shows that
    // nothing will be stored.
    EXPECT_TRUE(InitProgramBinaryCache());
    EXPECT_EQ(GetProgramBinaryCacheFolder(), "");
    auto stage = CreateStage(MakeGlesSource(kCachedVertex, kCachedFragment));
    // Losing the folder costs just the caching: the program is still compiled and usable.
    EXPECT_TRUE(stage->entry.program->IsSupported());
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST_F(ProgramBinaryCacheTest, NoCachesFolderOrEntryPointMeansNoCache)
{
    SetPlatformFolderFunctions(nullptr, nullptr);
    EXPECT_FALSE(InitProgramBinaryCache());
    EXPECT_EQ(GetProgramBinaryCacheFolder(), "");

    // The folder callback is put back first, so the missing entry point is the one remaining
    // reason for the refusal.
    SetPlatformFolderFunctions(nullptr, TemporaryCachesFolderPath);
    GetActiveGLESExtensionTable().programBinary = nullptr;
    EXPECT_FALSE(InitProgramBinaryCache());
}
} // namespace program_binary_cache_tests
