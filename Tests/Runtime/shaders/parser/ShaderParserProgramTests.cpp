/*
 * Checks how Program blocks turn into sub-program lists, one slot per program type in each pass.
 * The platform code decides which sub-programs are kept, then the lines of a body fill in
 * channels, keywords, parameters, buffers and textures, where the order of lines can matter. The
 * remaining tests cover bad or repeated program types and a full keyword table. That table belongs
 * to the whole process, so the test that fills it also resets it.
 */
#include <gtest/gtest.h>

#include "Runtime/shaders/ShaderKeywords.h"
#include "Tests/Runtime/shaders/parser/ParserTestSupport.h"

using namespace ShaderLab;

namespace
{
// Gives null both when there is no normal first pass and when the slot is unused. The pointer
// belongs to `parsed`, which must stay alive.
const ParserSubProgramList* ProgramSlot(const ParsedShaderText& parsed, int slot)
{
    const ParserPass* pass = FirstPass(parsed);
    return pass != nullptr ? pass->programs[slot].get() : nullptr;
}
} // namespace

TEST(ShaderParserPrograms, OnlyTheCurrentPlatformsSubProgramsAreKept)
{
    // The second block also has keywords and a parameter, so skipping it has to get past a full
    // body and not just a string.
    const std::string text = ShaderWithPass(R"(
        Program "vp" {
            SubProgram "gles " { "first" }
            SubProgram "glesdesktop " { "desktop" Keywords { "A" } Vector 0 [_Skipped] }
            SubProgram "opengl gles " { "second" "second, replaced" }
            SubProgram { "unnamed" }
        }
        Program "fp" { SubProgram "gles3 " { "three" } })");

    const ParsedShaderText gles2 = ParseShaderForTest(text, 8);
    const ParserSubProgramList* vertex = ProgramSlot(gles2, kParserProgramVertex);
    ASSERT_NE(vertex, nullptr) << ErrorsText(gles2.errors);
    // Code 8 keeps the two blocks whose names contain "gles " and the unnamed one. When a body has
    // two program strings, the later one wins.
    ASSERT_EQ(vertex->size(), 3u);
    EXPECT_EQ((*vertex)[0]->programText, "first");
    EXPECT_EQ((*vertex)[1]->programText, "second, replaced");
    EXPECT_EQ((*vertex)[2]->programText, "unnamed");
    // "gles3 " does not hold "gles ": the block is there, empty.
    ASSERT_NE(ProgramSlot(gles2, kParserProgramFragment), nullptr);
    EXPECT_EQ(ProgramSlot(gles2, kParserProgramFragment)->size(), 0u);

    const ParsedShaderText desktop = ParseShaderForTest(text, 10);
    ASSERT_NE(ProgramSlot(desktop, kParserProgramVertex), nullptr);
    // Code 10 keeps the "glesdesktop " block and the unnamed one, so the desktop text is now first
    // in the list.
    ASSERT_EQ(ProgramSlot(desktop, kParserProgramVertex)->size(), 2u);
    EXPECT_EQ((*ProgramSlot(desktop, kParserProgramVertex))[0]->programText, "desktop");
    EXPECT_EQ((*ProgramSlot(desktop, kParserProgramVertex))[0]->keywords, std::vector<std::string>{"A"});

    // Codes without a platform name keep everything.
    const ParsedShaderText gles3 = ParseShaderForTest(text, 11);
    ASSERT_NE(ProgramSlot(gles3, kParserProgramVertex), nullptr);
    EXPECT_EQ(ProgramSlot(gles3, kParserProgramVertex)->size(), 4u);
}

TEST(ShaderParserPrograms, BodyLinesDescribeTheParameters)
{
    // Trailing numbers are optional, and most kinds of line appear with and without one, so that
    // defaults and explicit values are both tested.
    const ParsedShaderText parsed = ParseShaderForTest(ShaderWithPass(R"(
        Program "vp" { SubProgram "gles " {
            Bind "vertex" Vertex
            Bind "texcoord" TexCoord0
            Bind "unknown" Normal
            Keywords { "ONE" "TWO" }
            Keywords { "SPOT" "DIRECTIONAL" }
            Float 3 [_Float]
            Vector 0 [_A]
            Vector 1 [_B] 2
            ScalarInt 2 [_I]
            VectorHalf 4 [_H] 3
            Matrix 4 [_M]
            MatrixHalf 8 [_MH] 3
            SetBuffer 2 [_Buffer]
            BindCB "Globals" 1
            ConstBuffer "Globals" 96
            Matrix 0 [_InBufferMatrix]
            Vector 64 [_InBuffer]
            "!!GLES program"
            SetTexture [_T0] 2D
            SetTexture [_T1] Cube
            SetTexture [_T2] 2D
            SetTexture 5 [_T5] 3D 7
            SetTexture [_T4] 2D
            SetTexture 6 [_T6] Any
        } })"));
    const ParserSubProgramList* vertex = ProgramSlot(parsed, kParserProgramVertex);
    ASSERT_NE(vertex, nullptr) << ErrorsText(parsed.errors);
    ASSERT_EQ(vertex->size(), 1u);
    const ParserSubProgram& sub = *(*vertex)[0];
    EXPECT_EQ(sub.programText, "!!GLES program");
    EXPECT_EQ(sub.channels.sourceForTarget[1], 0);
    EXPECT_EQ(sub.channels.sourceForTarget[5], 3);
    // An unknown source name leaves its target unbound, which is stored as -1.
    EXPECT_EQ(sub.channels.sourceForTarget[3], -1);
    // One bit per source in use: sources 0 and 3 give 1 + 8 = 9.
    EXPECT_EQ(sub.channels.sourceMask, 0x9u);
    // The second Keywords line replaces the first, so "ONE" and "TWO" are gone.
    EXPECT_EQ(sub.keywords, (std::vector<std::string>{"SPOT", "DIRECTIONAL"}));
    // The built-in keywords hold indices 0 and 1; the later block replaced the earlier mask.
    EXPECT_EQ(sub.keywordMask, 0x3u);

    struct Value
    {
        const char* name;
        int type, index, dimension;
    };
    // The last column shows the default sizes: a vector has 4 components unless a number follows,
    // so `_A` has 4 and `_B` has 2. Scalars have 1.
    const Value values[] = {{"_Float", 0, 3, 1}, {"_A", 0, 0, 4}, {"_B", 0, 1, 2}, {"_I", 1, 2, 1}, {"_H", 3, 4, 3}};
    ASSERT_EQ(sub.valueParameters.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i)
    {
        EXPECT_EQ(sub.valueParameters[i].name, values[i].name);
        EXPECT_EQ(sub.valueParameters[i].type, values[i].type) << values[i].name;
        EXPECT_EQ(sub.valueParameters[i].index, values[i].index) << values[i].name;
        EXPECT_EQ(sub.valueParameters[i].dimension, values[i].dimension) << values[i].name;
    }
    // Two here and not three: the matrix written after the ConstBuffer line belongs to that
    // buffer.
    ASSERT_EQ(sub.matrixParameters.size(), 2u);
    EXPECT_EQ(sub.matrixParameters[0].rows, 4);
    EXPECT_EQ(sub.matrixParameters[1].type, 3);
    EXPECT_EQ(sub.matrixParameters[1].rows, 3);
    ASSERT_EQ(sub.bufferParameters.size(), 1u);
    EXPECT_EQ(sub.bufferParameters[0].index, 2);
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sub.constantBufferBindings[0].slot, 1);
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].size, 96);
    // From the ConstBuffer line on, value and matrix parameters go into the buffer. Moving such a
    // line above it would change the owner.
    ASSERT_EQ(sub.constantBuffers[0].matrixParameters.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].matrixParameters[0].name, "_InBufferMatrix");
    ASSERT_EQ(sub.constantBuffers[0].valueParameters.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].valueParameters[0].index, 64);

    struct Texture
    {
        const char* name;
        int index, sampler, dimension;
    };
    // A texture without a number takes its position in the list, and the sampler follows the index
    // unless one is given. `_T4` is fifth, so it gets 4 even though the explicit 5 came before it;
    // `_T5` names both index 5 and sampler 7.
    const Texture textures[] = {
        {"_T0", 0, 0, 2}, {"_T1", 1, 1, 4}, {"_T2", 2, 2, 2}, {"_T5", 5, 7, 3}, {"_T4", 4, 4, 2}, {"_T6", 6, 6, 5}};
    ASSERT_EQ(sub.textureParameters.size(), std::size(textures));
    for (size_t i = 0; i < std::size(textures); ++i)
    {
        EXPECT_EQ(sub.textureParameters[i].name, textures[i].name);
        EXPECT_EQ(sub.textureParameters[i].index, textures[i].index) << textures[i].name;
        EXPECT_EQ(sub.textureParameters[i].samplerIndex, textures[i].sampler) << textures[i].name;
        EXPECT_EQ(sub.textureParameters[i].dimension, textures[i].dimension) << textures[i].name;
    }
}

TEST(ShaderParserPrograms, BadAndRepeatedProgramTypesAreReportedAndParsingGoesOn)
{
    const ParsedShaderText parsed = ParseShaderForTest(R"(Shader "Test/Programs" {
SubShader {
    Program "vp" { SubProgram { "outside any pass" } }
    Pass {
        Program "VP" { SubProgram { "upper case" } }
        Program "vp" { SubProgram { "earlier" } }
        Program "vp" { SubProgram { "later" } }
    }
}
})");
    ASSERT_NE(parsed.shader, nullptr) << ErrorsText(parsed.errors);
    // Type names are case-sensitive, so "VP" is an error, and a repeated type is reported as well.
    // Neither stops the parse, and the program outside any pass causes no message.
    EXPECT_EQ(ErrorsText(parsed.errors), "5 error: Shader program had errors\n"
                                         "7 error: Shader program of type 'vp' already exists\n");
    const ParserSubProgramList* vertex = ProgramSlot(parsed, kParserProgramVertex);
    ASSERT_NE(vertex, nullptr);
    ASSERT_EQ(vertex->size(), 1u);
    // The repeated program replaces the earlier one despite the error.
    EXPECT_EQ((*vertex)[0]->programText, "later");
    // Shows that the rejected "VP" block did not end up in another slot.
    for (int slot : {0, 2, 3, 4, 5})
        EXPECT_EQ(ProgramSlot(parsed, slot), nullptr) << slot;
}

TEST(ShaderParserPrograms, AKeywordTheFullTableCannotTakeSetsNoBit)
{
    // Fill the process-wide table to its 64 names; it is rebuilt from the built-ins afterwards.
    int filler = 0;
    // Each new name takes the next free index, so the loop ends when a filler gets 63, the last
    // one.
    while (GetOrCreateShaderKeyword(("_PARSER_FILLER_" + std::to_string(filler)).c_str()) < kMaxShaderKeywords - 1)
        ++filler;
    // Looks up the name that ended the loop, which returns its existing index and adds nothing.
    const int last = GetOrCreateShaderKeyword(("_PARSER_FILLER_" + std::to_string(filler)).c_str());
    const ParsedShaderText parsed = ParseShaderForTest(ShaderWithPass(
        "Program \"vp\" { SubProgram { Keywords { \"POINT\" \"_PARSER_ONE_TOO_MANY\" \"_PARSER_FILLER_" +
        std::to_string(filler) + "\" } \"text\" } }"));
    // Resets the table before the checks, because a failing ASSERT would return early and leave it
    // full for the tests that follow.
    CleanupShaderKeywords();
    ASSERT_NE(FirstPass(parsed), nullptr) << ErrorsText(parsed.errors);
    const ParserSubProgram& sub = *(*FirstPass(parsed)->programs[kParserProgramVertex])[0];
    EXPECT_EQ(last, 63);
    // "POINT" is built-in index 3 and the last filler is 63. The name that did not fit adds no
    // bit.
    EXPECT_EQ(sub.keywordMask, (uint64_t(1) << 3) | (uint64_t(1) << 63));
    // The list of names still has all three, including the one without a bit.
    EXPECT_EQ(sub.keywords.size(), 3u);
}
