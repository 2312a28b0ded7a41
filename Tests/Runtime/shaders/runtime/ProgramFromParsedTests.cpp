/*
 * Builds runtime programs and single variants from parser records and checks what survives the
 * conversion. Records carry program text, a keyword mask, declared parameters, constant buffers
 * and channel bindings; CreateFromParsed turns them into compiled variants, merges in what the
 * device reports and collects errors and used properties. The tests steer the outcome through the
 * global device capabilities and through marker words in the program text. Programs are released
 * by the fixture, whereas variants created on their own are destroyed by the test that made them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/parser/ParserRecords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/Program.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"

namespace program_from_parsed_tests
{
using namespace runtime_shader_test_support;

// Keyword bits used only as masks, so the keyword table is left alone.
constexpr uint64_t kMaskA = uint64_t(1) << 40;
constexpr uint64_t kMaskB = uint64_t(1) << 41;

struct VariantText
{
    const char* text;
    uint64_t mask;
};

class ProgramFromParsed : public RuntimeShaderTest
{
protected:
    // Turns the short variant list into parser records and creates a vertex program from them. The
    // default of -1 gives the program no fixed number, so its validity rests on its variants
    // alone.
    ShaderLab::Program* Make(std::vector<VariantText> variants, int gpuProgramID = -1)
    {
        // Drops the records of the previous call only; programs already made stay in m_Programs
        // until the fixture is destroyed.
        m_Parsed.clear();
        for (const VariantText& variant : variants)
        {
            auto parsed = std::make_unique<ShaderLab::ParserSubProgram>();
            parsed->programText = variant.text;
            parsed->keywordMask = variant.mask;
            m_Parsed.push_back(std::move(parsed));
        }
        return Adopt(ShaderLab::Program::CreateFromParsed(m_Parsed, kShaderVertex, gpuProgramID, m_Errors, m_Used));
    }
    // Takes over the creator's reference, which the destructor releases, so callers must not
    // release the program themselves.
    ShaderLab::Program* Adopt(ShaderLab::Program* program)
    {
        m_Programs.emplace_back(program);
        return program;
    }
    ~ProgramFromParsed() override
    {
        for (ShaderLab::Program* program : m_Programs)
            program->Release();
    }

    std::vector<std::unique_ptr<ShaderLab::ParserSubProgram>> m_Parsed;
    ShaderErrors m_Errors;
    std::vector<int32_t> m_Used;
    std::vector<ShaderLab::Program*> m_Programs;
};

// Lists the kept variants in the program's own order, so comparing the result checks grouping as
// well as selection.
std::vector<std::string> VariantTexts(const ShaderLab::Program& program)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < program.GetVariantCount(); ++i)
        texts.push_back(StandInText(program.GetVariant(i)));
    return texts;
}

TEST_F(ProgramFromParsed, VariantsGroupByMaskPreferringSupportedOnes)
{
    // These need the real keyword bits, because support for native shadow maps is judged by this
    // keyword.
    const uint64_t nativeShadows = uint64_t(1) << GetOrCreateShaderKeyword("SHADOWS_NATIVE");
    const uint64_t depthShadows = uint64_t(1) << GetOrCreateShaderKeyword("SHADOWS_DEPTH");
    GetDeviceCapabilities().hasNativeShadowMap = false;
    struct Case
    {
        std::vector<VariantText> variants;
        std::vector<std::string> kept; // bodies after "!!GLES"
        bool valid;
    };
    // Variants with equal masks end up together: a1, b, a2 becomes a1, a2, b. A broken variant is
    // dropped without harm when another has the same mask, but when it was the only one for its
    // mask the program is invalid, even though a variant for a different mask was kept. The GLES3
    // text yields no variant at all.
    const Case cases[] = {
        {{{"!!GLES native", nativeShadows}, {"!!GLES depth", depthShadows}}, {" depth"}, true},
        {{{"!!GLES a1", kMaskA}, {"!!GLES b", kMaskB}, {"!!GLES a2", kMaskA}}, {" a1", " a2", " b"}, true},
        {{{"!!GLES broken", kMaskA}, {"!!GLES fine", kMaskA}}, {" fine"}, true},
        {{{"!!GLES broken", kMaskA}, {"!!GLES fine", kMaskB}}, {" fine"}, false},
        {{{"!!GLES3 later", 0}}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.variants[0].text);
        ShaderLab::Program* program = Make(c.variants);
        EXPECT_EQ(VariantTexts(*program), c.kept);
        EXPECT_EQ(program->IsValid(), c.valid);
    }
    EXPECT_TRUE(Make({{"!!GLES3 later", 0}}, 7)->IsValid()) << "a fixed program number stands in for variants";
}

TEST_F(ProgramFromParsed, DeclaredParametersAndChannelsJoinWhatTheDeviceReports)
{
    ShaderLab::ParserSubProgram parsed;
    parsed.programText = "!!GLES params";
    parsed.AddValueParameter({"_Tint", 0, 0, 4});
    parsed.textureParameters.push_back({"_MainTex", 0, 0, 2});
    parsed.constantBuffers.push_back({"$Globals", {}, {}, 20});
    // A value parameter goes into the constant buffer added last. _Tint came before any buffer and
    // stays among the plain values, while _Emission lands in $Globals, which is why each list
    // holds one entry below.
    parsed.AddValueParameter({"_Emission", 0, 16, 4});
    parsed.constantBufferBindings.push_back({"$Globals", 1});
    // Names a buffer that was not declared, so it must not create one; the size check below
    // expects $Globals alone.
    parsed.constantBufferBindings.push_back({"Other", 5});
    parsed.constantBufferBindings.push_back({"$Globals", 3});
    UsedPropertySet used;
    ShaderLab::CompiledProgram* variant = ShaderLab::CompiledProgram::CreateFromParsed(parsed, m_Errors, &used);
    ASSERT_NE(variant->program, nullptr);
    EXPECT_TRUE(variant->program->IsSupported());
    const ProgramParamList& params = *variant->params[0];
    ASSERT_EQ(params.GetConstantBuffers().size(), 1u);
    EXPECT_EQ(params.GetConstantBuffers()[0].size, 32) << "rounded up to 16 bytes";
    EXPECT_EQ(params.GetConstantBuffers()[0].bindIndex, 3) << "the last binding of the name";
    EXPECT_EQ(params.GetConstantBuffers()[0].valueParams.size(), 1u);
    EXPECT_EQ(params.GetValueParams().size(), 1u);
    EXPECT_EQ(params.GetTextureParams().size(), 1u);
    for (const char* name : {"_Tint", "_MainTex", "_Emission"})
        EXPECT_EQ(used.ids.count(InternPropertyName(name)), 1u) << name;
    ASSERT_NE(variant->channels, nullptr);
    EXPECT_EQ(variant->channels->sourceForTarget[1], kShaderChannelVertex) << "vertex bound when nothing else is";
    EXPECT_EQ(variant->channels->targetMask, 1u << 1);
    // This variant was never added to a program, so nothing else frees it.
    ShaderLab::DestroyCompiledProgram(variant);

    // More textures than units: the variant is not supported.
    GetDeviceCapabilities().maxTexUnits = 1;
    // Together with _MainTex this makes two textures for one unit. The refusal shows only in
    // IsSupported; no error is recorded for it.
    parsed.textureParameters.push_back({"_Second", 1, 1, 2});
    variant = ShaderLab::CompiledProgram::CreateFromParsed(parsed, m_Errors, &used);
    EXPECT_FALSE(variant->program->IsSupported());
    ShaderLab::DestroyCompiledProgram(variant);
    EXPECT_TRUE(m_Errors.empty());

    // What the device reports joins the shader's list; earlier records stay.
    m_Errors.AddShaderError("from the text", 3, true);
    parsed.programText = "!!GLES report";
    ShaderLab::DestroyCompiledProgram(ShaderLab::CompiledProgram::CreateFromParsed(parsed, m_Errors, &used));
    // The device report was added second but comes first, with -1 where the other record has its
    // line, so this text does not follow the order of insertion.
    EXPECT_EQ(ShaderErrorsText(m_Errors), "-1 error: device report\n3 warning: from the text\n");
}

// Sizes are rounded up to a multiple of 16 and then held against the device limit. A refused
// buffer is left out of the parameters, marks the variant unsupported and adds one error.
TEST_F(ProgramFromParsed, ConstantBufferSizesTheDeviceCannotHoldLeaveTheVariantUnsupported)
{
    struct Case
    {
        int size;
        int deviceLimit; // 0: the device states none
        int kept;        // the rounded size, or -1 when the buffer is refused
    };
    // 20 rounds to 32, and 64 just fits a limit of 64, but 65 rounds to 80 and is refused. INT_MAX
    // - 15 is already a multiple of 16 and the largest an int can hold, so rounding INT_MAX up
    // would overflow; it is refused even with no limit stated.
    const Case cases[] = {
        {0, 0, 0},
        {20, 0, 32},
        {64, 64, 64},
        {65, 64, -1},
        {-20, 0, -1},
        {INT_MAX, 0, -1},
        {INT_MAX - 15, 0, INT_MAX - 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        GetDeviceCapabilities().maxUniformBlockSize = c.deviceLimit;
        ShaderLab::ParserSubProgram parsed;
        parsed.programText = "!!GLES buffer";
        parsed.constantBuffers.push_back({"Block", {}, {}, c.size});
        parsed.AddValueParameter({"_InBlock", 0, 0, 4});
        // Fresh for every case, since the whole error text is compared.
        ShaderErrors errors;
        UsedPropertySet used;
        ShaderLab::CompiledProgram* variant = ShaderLab::CompiledProgram::CreateFromParsed(parsed, errors, &used);
        const std::vector<ConstantBuffer>& buffers = variant->params[0]->GetConstantBuffers();
        if (c.kept >= 0)
        {
            ASSERT_EQ(buffers.size(), 1u);
            EXPECT_EQ(buffers[0].size, c.kept);
            EXPECT_TRUE(variant->program->IsSupported());
            EXPECT_TRUE(errors.empty());
        }
        else
        {
            EXPECT_TRUE(buffers.empty());
            EXPECT_FALSE(variant->program->IsSupported());
            // The message quotes the declared size, not the rounded one.
            EXPECT_EQ(ShaderErrorsText(errors),
                      "-1 error: Constant buffer 'Block' has an unusable size " + std::to_string(c.size) + "\n");
        }
        ShaderLab::DestroyCompiledProgram(variant);
    }
}

TEST_F(ProgramFromParsed, ParsedChannelBindingsKeepTheDefaultWiringFlagOnlyForDefaultPairs)
{
    struct Case
    {
        std::vector<std::pair<int, int>> pairs; // (source, target)
        bool directlyWired;
    };
    // Vertex to 1 and normal to 3 are default pairs, and an empty list also counts as default
    // wiring. Colour to 13 is not a default pair, and that one entry clears the flag for the whole
    // set.
    const Case cases[] = {
        {{}, true},
        {{{kShaderChannelVertex, 1}, {kShaderChannelNormal, 3}}, true},
        {{{kShaderChannelVertex, 1}, {kShaderChannelColor, 13}}, false},
    };
    for (const Case& c : cases)
    {
        ShaderLab::ParserChannelBindings parsed;
        for (const auto& [source, target] : c.pairs)
            parsed.Bind(source, target);
        ChannelBindings bindings;
        ShaderLab::InitChannelBindingsFromParsed(bindings, parsed);
        EXPECT_EQ(bindings.isDirectlyWired, c.directlyWired) << c.pairs.size();
        // The masks must be carried over unchanged whether or not the flag survives.
        EXPECT_EQ(bindings.targetMask, parsed.targetMask);
        EXPECT_EQ(bindings.sourceMask, parsed.sourceMask);
        for (const auto& [source, target] : c.pairs)
            EXPECT_EQ(bindings.sourceForTarget[target], source);
    }
}
} // namespace program_from_parsed_tests
