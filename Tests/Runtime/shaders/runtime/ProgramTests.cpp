/*
 * Tests how a program picks one of its variants for a keyword set, caches that choice and decides
 * whether it is valid. The first tests use variants without device code on a recording device, so
 * only scoring, caching and refusal are involved. The GL tests compile real GLSL, bind the chosen
 * variant and read back a pixel to show that the choice reaches the screen. Keyword sets are plain
 * 64-bit masks throughout.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdlib>
#include <string>

#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/runtime/Program.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Keyword bits used only as masks here, so the keyword table is left alone.
constexpr uint64_t kKeywordA = uint64_t(1) << 40;
constexpr uint64_t kKeywordB = uint64_t(1) << 41;
constexpr uint64_t kKeywordC = uint64_t(1) << 42;

// A variant with no device program: accepted only by the device that runs nothing.
ShaderLab::CompiledProgram* MakeEmptyVariant()
{
    // The constructor may fill this in, and the caller owns the list, so it is deleted here even
    // though it is normally null.
    ShaderErrors* errors = nullptr;
    auto* variant = new ShaderLab::CompiledProgram("", errors, nullptr);
    delete errors;
    return variant;
}

// Releases the program's creator reference at the end of a scope.
struct ProgramReference
{
    // Made by brace initialisation from a new program, whose creator reference it then owns.
    ShaderLab::Program* program;
    ~ProgramReference() { program->Release(); }
    ShaderLab::Program* operator->() const { return program; }
};
} // namespace

TEST(ShaderProgramVariants, ChoosesTheBestScoringVariantOncePerKeywordSet)
{
    // Declared before the program, so it is destroyed after it. The unsupported renderer is the
    // one that accepts variants without a device program.
    ScopedRecordingGfxDevice device(kGfxRendererUnsupported);
    ProgramReference program{new ShaderLab::Program(4, kShaderVertex)};
    // The same keywords must find variant 1 once variants are added, so this null answer must not
    // remain in the cache.
    EXPECT_EQ(program->GetMatchingSubProgram(kKeywordA), nullptr) << "no variants, no answer";
    EXPECT_FALSE(program->IsValid());

    const uint64_t masks[] = {0, kKeywordA, kKeywordA | kKeywordB, kKeywordA};
    ShaderLab::CompiledProgram* variants[4];
    for (int i = 0; i < 4; ++i)
    {
        variants[i] = MakeEmptyVariant();
        program->AddSubProgram(variants[i], masks[i]);
    }
    ASSERT_EQ(program->GetVariantCount(), 4u);
    EXPECT_TRUE(program->IsValid());

    struct Case
    {
        uint64_t keywords;
        int expected;
    };
    // A variant gains 1 for each of its keywords that is set and loses 16 for each that is not;
    // set keywords it does not name cost nothing. For A the scores are 0, 1, -15 and 1, and the
    // earlier of the equal ones wins. For A, B and C they are 0, 1, 2 and 1. For C alone the plain
    // variant's 0 beats every negative score.
    const Case cases[] = {
        {kKeywordA, 1},                          // the equal mask later in the list loses
        {0, 0},                                  // scores 0, -16, -32
        {kKeywordA | kKeywordB | kKeywordC, 2},  // uses two of the three
        {kKeywordB, 0},                          // {A, B} misses A: -15 against 0
        {kKeywordC, 0},
    };
    // The second round must give the same answers from the cache, leaving one entry per keyword
    // set.
    for (int round = 0; round < 2; ++round)
    {
        for (const Case& c : cases)
            EXPECT_EQ(program->GetMatchingSubProgram(c.keywords), variants[c.expected]) << std::hex << c.keywords;
    }
    EXPECT_EQ(program->GetVariantCache().GetCount(), std::size(cases)) << "each set is scored once";
}

TEST(ShaderProgramVariants, CacheKeepsEveryKeyIncludingAllOnesWhileItGrows)
{
    ScopedRecordingGfxDevice device(kGfxRendererUnsupported);
    ProgramReference program{new ShaderLab::Program(2, kShaderFragment)};
    ShaderLab::CompiledProgram* plain = MakeEmptyVariant();
    ShaderLab::CompiledProgram* withA = MakeEmptyVariant();
    program->AddSubProgram(plain, 0);
    program->AddSubProgram(withA, kKeywordA);

    // The all-ones set holds A; the zero set does not.
    EXPECT_EQ(program->GetMatchingSubProgram(~uint64_t(0)), withA);
    EXPECT_EQ(program->GetMatchingSubProgram(0), plain);
    // Odd sets must go to the plain variant and even ones to the variant with A. The values 1 to
    // 40 use only low bits, which no variant names, so they make the keys distinct without
    // affecting the score.
    for (uint64_t i = 1; i <= 40; ++i)
        program->GetMatchingSubProgram(i | (i % 2 == 0 ? kKeywordA : 0));
    // The 40 loop keys plus the all-ones and zero keys.
    EXPECT_EQ(program->GetVariantCache().GetCount(), 42u);
    // 42 entries are more than half of 64, so the table must have grown to at least 128 buckets.
    EXPECT_GE(program->GetVariantCache().GetBucketCount(), 128u) << "doubles past half full";
    EXPECT_EQ(program->GetMatchingSubProgram(~uint64_t(0)), withA);
    EXPECT_EQ(program->GetMatchingSubProgram(0), plain);
    // Asks for each key again after the growth; an entry lost or mixed up while moving would show
    // as a wrong variant or a higher count.
    for (uint64_t i = 1; i <= 40; ++i)
        EXPECT_EQ(program->GetMatchingSubProgram(i | (i % 2 == 0 ? kKeywordA : 0)), i % 2 == 0 ? withA : plain);
    EXPECT_EQ(program->GetVariantCache().GetCount(), 42u);
}

TEST(ShaderProgramVariants, RefusedVariantsLeaveTheProgramInvalid)
{
    // This renderer refuses variants without a device program, unlike the one used by the tests
    // above.
    ScopedRecordingGfxDevice device(kGfxRendererOpenGLES20);
    ProgramReference refused{new ShaderLab::Program(1, kShaderVertex)};
    refused->AddSubProgram(nullptr, 0);
    EXPECT_FALSE(refused->HasVariants()) << "null is ignored";
    refused->AddSubProgram(MakeEmptyVariant(), 0);
    // HasVariants records that a variant was offered, not that one was kept: the refused one
    // counts here but not in GetVariantCount.
    EXPECT_TRUE(refused->HasVariants());
    EXPECT_TRUE(refused->HadUnsupportedVariant());
    EXPECT_EQ(refused->GetVariantCount(), 0u);
    EXPECT_FALSE(refused->IsValid());

    // A fixed program number makes a program without variants valid.
    ProgramReference numbered{new ShaderLab::Program(0, kShaderVertex)};
    numbered->SetFixedProgramNumber(3);
    EXPECT_TRUE(numbered->IsValid());
    // A valid program can thus still answer null, so callers must not take IsValid as a promise of
    // a variant.
    EXPECT_EQ(numbered->GetMatchingSubProgram(0), nullptr);
}

namespace
{
const char* const kVariantVertex = "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}";

std::string MakeTintSource(const char* colorExpression)
{
    return std::string("!!GLES\n#ifdef VERTEX\n") + kVariantVertex +
           "\n#endif\n#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = " +
           colorExpression + ";\n}\n#endif\n";
}

// Supplies a GL device with the GLSL factory registered. Programs are locals of the test body, so
// they are released before TearDown destroys the device.
class ShaderProgramVariantsGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(64, 64, error)) << error;
    }
    void TearDown() override
    {
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // The variant the program picks for keywords, bound the way a pass binds it, then a
    // triangle over the centre; answers the centre pixel.
    std::array<uint8_t, 4> DrawWithKeywords(ShaderLab::Program& program, uint64_t keywords,
                                            const ShaderLab::PropertySheet& sheet)
    {
        GfxDeviceGLES20& device = *m_GLES.Device();
        // All stages start out null and just the vertex one is filled, because each variant's text
        // holds the vertex and the fragment shader together.
        GpuProgramStageEntry* entries[kShaderTypeCount] = {};
        entries[kShaderVertex] = program.GetMatchingSubProgram(keywords);
        EXPECT_NE(entries[kShaderVertex], nullptr);
        // Green does not occur in either variant's colour, so a draw that failed to cover the
        // pixel is noticed.
        const float clearColor[4] = {0, 1, 0, 1};
        device.Clear(kGfxClearColor, clearColor, 1.0f, 0);
        device.DisableFog();
        GraphicsHelper::SetShaders(device, entries, &sheet);
        device.BeforeDrawCall(false);
        static const float kTriangle[] = {-0.5f, -0.5f, 0, 1, 0.5f, -0.5f, 0, 1, 0, 0.5f, 0, 1};
        // Unbinding makes GL take the pointer below as client memory and not as a buffer offset.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kTriangle);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisableVertexAttribArray(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return m_GLES.Context()->ReadPixel(32, 32);
    }

    GLES20TestDevice m_GLES;
};
} // namespace

TEST_F(ShaderProgramVariantsGL, KeywordsPickTheVariantThatDraws)
{
    constexpr uint64_t kTint = kKeywordA;
    ShaderErrors* errors = nullptr;
    ProgramReference program{new ShaderLab::Program(2, kShaderVertex)};
    program->AddSubProgram(new ShaderLab::CompiledProgram(MakeTintSource("_Color"), errors, nullptr), 0);
    program->AddSubProgram(
        new ShaderLab::CompiledProgram(MakeTintSource("vec4(_Color.rgb * 0.5, _Color.a)"), errors, nullptr), kTint);
    EXPECT_EQ(errors, nullptr);
    delete errors;
    ASSERT_EQ(program->GetVariantCount(), 2u);
    ASSERT_TRUE(program->IsValid());
    // The mask has to come from the attributes of the compiled program, as no channel bindings are
    // declared here.
    EXPECT_NE(program->GetChannelMask(), 0u) << "the vertex position is read";

    ShaderLab::PropertySheet sheet;
    sheet.SetVector(InternPropertyName("_Color"), 0, 0, 1, 1);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(DrawWithKeywords(*program.program, 0, sheet), (std::array<uint8_t, 4>{0, 0, 255, 255}));
        const std::array<uint8_t, 4> tinted = DrawWithKeywords(*program.program, kTint, sheet);
        EXPECT_EQ(tinted[0], 0);
        // 0.5 times 255 is 127.5, so 127 and 128 are both accepted.
        EXPECT_LE(std::abs(tinted[2] - 128), 1);
        EXPECT_EQ(tinted[3], 255);
    }
    EXPECT_EQ(program->GetVariantCache().GetCount(), 2u);
}

TEST_F(ShaderProgramVariantsGL, AProgramTheDriverRefusesIsInvalid)
{
    ShaderErrors* errors = nullptr;
    ProgramReference program{new ShaderLab::Program(1, kShaderVertex)};
    // The text is well formed for the runtime, but the fragment shader uses an identifier that
    // does not exist, so the GLSL compiler rejects it. The variant is then not kept, which leaves
    // the program without variants and invalid.
    program->AddSubProgram(new ShaderLab::CompiledProgram(MakeTintSource("undeclared_name"), errors, nullptr), 0);
    EXPECT_FALSE(program->IsValid());
    EXPECT_EQ(program->GetVariantCount(), 0u);
    delete errors;
}
