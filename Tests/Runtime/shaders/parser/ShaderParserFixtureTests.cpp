/*
 * Parses complete shader files from the fixture directory and checks the resulting trees. The
 * first test asks for an error-free parse on two platform codes; the second picks out names,
 * render states, tags, combiners and programs from each file. State values come in two forms, a
 * literal in `value` or a reference to a material property in `propertyID`, and both are covered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Tests/Runtime/shaders/parser/ParserTestSupport.h"
#include "Tests/Support/TestPaths.h"

using namespace ShaderLab;

namespace
{
// Reads in binary mode so that line ends reach the parser unchanged. A file that cannot be opened
// gives an empty string, which the first test checks for by name.
std::string ReadShaderFixture(const char* name)
{
    std::ifstream file(TestsSourceDirectory() / "Runtime" / "shaders" / "Fixtures" / name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Checks neither the indices nor the kind of pass, so the caller must know that a normal pass
// stands at that position.
const ParserPass& PassAt(const ParserShader& shader, size_t subShader, size_t pass)
{
    return static_cast<const ParserPass&>(*shader.subShaders[subShader]->passes[pass]);
}
} // namespace

TEST(ShaderParserFixtures, WholeShadersParseForBothOpenGLESDevices)
{
    for (const char* name : {"UnlitTransparent.shader", "VertexLitPrograms.shader", "StencilMask.shader"})
    {
        const std::string text = ReadShaderFixture(name);
        ASSERT_FALSE(text.empty()) << name;
        // Code 8 filters sub-programs by name, while 11 has no platform name and keeps them all,
        // so the second round also parses the blocks that the first one skips.
        for (int platform : {8, 11})
        {
            const ParsedShaderText parsed = ParseShaderForTest(text, platform);
            EXPECT_NE(parsed.shader, nullptr) << name << " " << platform;
            EXPECT_TRUE(parsed.errors.empty()) << name << " " << platform << "\n" << ErrorsText(parsed.errors);
        }
    }
}

TEST(ShaderParserFixtures, FixturesGiveTheirStructures)
{
    const ParsedShaderText unlit = ParseShaderForTest(ReadShaderFixture("UnlitTransparent.shader"));
    ASSERT_NE(unlit.shader, nullptr);
    EXPECT_EQ(unlit.shader->name, "Unlit/Transparent Tinted");
    EXPECT_EQ(unlit.shader->fallback, "Unlit/Transparent");
    const ParserPass& unlitPass = PassAt(*unlit.shader, 0, 0);
    EXPECT_EQ(unlitPass.state.cull.value, 0);
    EXPECT_EQ(unlitPass.state.blendDestination.value, 10);
    EXPECT_EQ(unlitPass.state.fogMode, 0);
    // The reference comes from a material property, so its interned id is compared and not a
    // number.
    EXPECT_EQ(unlitPass.state.alphaTestReference.propertyID, InternPropertyName("_Cutoff"));
    // Indexed by target and holding the source: target 4 reads from source 3.
    EXPECT_EQ(unlitPass.state.channels.sourceForTarget[4], 3);
    // Tag values are stored as ids, so the expected text goes through the same id lookup.
    EXPECT_EQ(unlitPass.tags.FindValue("Queue"), GetShaderTagID("Transparent"));
    EXPECT_EQ(unlitPass.lod, 100);
    ASSERT_EQ(unlitPass.stages.size(), 1u);
    EXPECT_EQ(unlitPass.stages[0].colorCombiner, 0x1010103u);
    EXPECT_EQ(unlitPass.stages[0].alphaCombiner, 0x1050106u);
    // Compares the complete flags value, so any additional flag on this property would fail the
    // test.
    EXPECT_EQ(unlit.shader->properties[2].flags, kParserPropertyHideInInspector);

    const ParsedShaderText programs = ParseShaderForTest(ReadShaderFixture("VertexLitPrograms.shader"), 8);
    ASSERT_NE(programs.shader, nullptr);
    EXPECT_TRUE(programs.shader->fallbackOff);
    const ParserSubShader& sub = *programs.shader->subShaders[0];
    ASSERT_EQ(sub.passes.size(), 2u);
    // The second pass refers to a pass elsewhere and is not a normal one, so PassAt may be used on
    // index 0 alone.
    EXPECT_EQ(sub.passes[1]->kind, kParserPassUse);
    const ParserPass& forward = PassAt(*programs.shader, 0, 0);
    EXPECT_EQ(forward.name, "FORWARD");
    ASSERT_NE(forward.programs[kParserProgramVertex], nullptr);
    const ParserSubProgramList& vertex = *forward.programs[kParserProgramVertex];
    ASSERT_EQ(vertex.size(), 2u);
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means the text begins with this prefix.
    EXPECT_EQ(vertex[0]->programText.rfind("!!GLES\n#ifdef VERTEX", 0), 0u);
    EXPECT_EQ(vertex[1]->keywords, (std::vector<std::string>{"LIGHTMAP_ON", "DIRLIGHTMAP_OFF"}));
    EXPECT_EQ(vertex[1]->channels.sourceForTarget[6], 4);
    ASSERT_NE(forward.programs[kParserProgramFragment], nullptr);
    EXPECT_EQ(forward.programs[kParserProgramFragment]->size(), 1u);

    const ParsedShaderText stencil = ParseShaderForTest(ReadShaderFixture("StencilMask.shader"));
    ASSERT_NE(stencil.shader, nullptr);
    EXPECT_EQ(stencil.shader->customEditor, "StencilMaskEditor");
    const ParserPass& masked = PassAt(*stencil.shader, 0, 0);
    // The stencil reference and the colour mask come from properties, while the stencil operation
    // and the offset are literals in the same pass.
    EXPECT_EQ(masked.state.stencilReference.propertyID, InternPropertyName("_Stencil"));
    EXPECT_EQ(masked.state.stencilPass.value, 2);
    EXPECT_EQ(masked.state.colorMask.propertyID, InternPropertyName("_ColorMask"));
    EXPECT_EQ(masked.state.offsetUnits.value, -1);
    EXPECT_EQ(masked.state.colorMaterialMode, 2);
    EXPECT_EQ(masked.state.materialAmbient.components[3].value, 1);
    ASSERT_EQ(masked.stages.size(), 2u);
    EXPECT_EQ(masked.stages[1].colorCombiner, 0x1008102u);
    // The second pass of this fixture is a grab pass, a different type from the one PassAt casts
    // to, hence the separate cast.
    const auto& grab = static_cast<const ParserGrabPass&>(*stencil.shader->subShaders[0]->passes[1]);
    EXPECT_EQ(grab.name, "BEHIND");
    EXPECT_EQ(grab.textureName, "_GrabTexture");
}
