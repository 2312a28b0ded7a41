/*
 * Checks the render state that commands leave in a parsed pass: single values, blend factors,
 * colours, tags, channel bindings and texture stages. Most tests wrap a short pass body with
 * ShaderWithPass, parse it and read the result through FirstPass; the tests on grouping and
 * channel bindings use a full shader text, because there the place of a command matters. A value
 * is either a literal with property ID -1 or a reference to a named property, and the checks tell
 * the two apart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Tests/Runtime/shaders/parser/ParserTestSupport.h"

using namespace ShaderLab;

namespace
{
// One row of the value table: a pass body, a function that picks the field to inspect, and what
// that field must hold. In the rows that name a property the number is 0, because the literal part
// stays at 0 when a reference is stored.
struct ValueCase
{
    const char* passBody;
    std::function<ParserValue(const ParserRenderState&)> field;
    float value;
    const char* property; // null: a literal
};

// Compares both halves of a value, so a reference that was stored as a plain 0 fails too. A null
// property stands for a literal and is never interned; the expected ID is then -1. The source text
// goes into the message to identify the row.
void ExpectValue(const ParserValue& actual, float value, const char* property, const char* source)
{
    EXPECT_EQ(actual.value, value) << source;
    EXPECT_EQ(actual.propertyID, property != nullptr ? InternPropertyName(property) : -1) << source;
}
} // namespace

TEST(ShaderParserState, CommandsStoreValuesAndPropertyReferences)
{
    // ColorMask is a set of bits: A is 1, RGB is 14, and the default of all four is 15. AlphaTest
    // Off sets the function to 0 but keeps the reference, hence the row that still finds 0.75. A
    // single BlendOp also applies to alpha, while in "Min, Max" the second word is the alpha
    // operation. A body is listed twice where two of its fields are checked. The empty bodies show
    // the starting state, in which the fog values refer to built-in properties instead of holding
    // literals.
    const ValueCase cases[] = {
        {"ZTest Off", [](const ParserRenderState& s) { return s.depthTest; }, 0, nullptr},
        {"ZTest On", [](const ParserRenderState& s) { return s.depthTest; }, 4, nullptr},
        {"ZTest Always", [](const ParserRenderState& s) { return s.depthTest; }, 8, nullptr},
        {"ztest greater", [](const ParserRenderState& s) { return s.depthTest; }, 5, nullptr},
        {"ZTest [_ZTest]", [](const ParserRenderState& s) { return s.depthTest; }, 0, "_ZTest"},
        {"Cull [_Cull]", [](const ParserRenderState& s) { return s.cull; }, 0, "_Cull"},
        {"Cull Front", [](const ParserRenderState& s) { return s.cull; }, 1, nullptr},
        {"Cull Off", [](const ParserRenderState& s) { return s.cull; }, 0, nullptr},
        {"ZWRITE OFF", [](const ParserRenderState& s) { return s.depthWrite; }, 0, nullptr},
        {"ZWrite [_ZWrite]", [](const ParserRenderState& s) { return s.depthWrite; }, 0, "_ZWrite"},
        {"AlphaToMask True", [](const ParserRenderState& s) { return s.alphaToMask; }, 1, nullptr},
        {"ColorMask RGB", [](const ParserRenderState& s) { return s.colorMask; }, 14, nullptr},
        {"ColorMask A", [](const ParserRenderState& s) { return s.colorMask; }, 1, nullptr},
        {"ColorMask 0", [](const ParserRenderState& s) { return s.colorMask; }, 0, nullptr},
        {"ColorMask Off", [](const ParserRenderState& s) { return s.colorMask; }, 0, nullptr},
        {"AlphaTest Greater 0.5", [](const ParserRenderState& s) { return s.alphaTestFunction; }, 5, nullptr},
        {"AlphaTest Greater [_Cutoff]", [](const ParserRenderState& s) { return s.alphaTestReference; }, 0,
         "_Cutoff"},
        {"AlphaTest On 0.25", [](const ParserRenderState& s) { return s.alphaTestFunction; }, 4, nullptr},
        {"AlphaTest Less 0.3 AlphaTest Off", [](const ParserRenderState& s) { return s.alphaTestFunction; }, 0,
         nullptr},
        {"AlphaTest Less 0.75 AlphaTest Off", [](const ParserRenderState& s) { return s.alphaTestReference; },
         0.75f, nullptr},
        {"BlendOp RevSub", [](const ParserRenderState& s) { return s.blendOperationAlpha; }, 2, nullptr},
        {"BlendOp Min, Max", [](const ParserRenderState& s) { return s.blendOperationAlpha; }, 4, nullptr},
        {"Offset -1, [_Units]", [](const ParserRenderState& s) { return s.offsetFactor; }, -1, nullptr},
        {"Offset -1, [_Units]", [](const ParserRenderState& s) { return s.offsetUnits; }, 0, "_Units"},
        {"Material { Shininess [_Shininess] }", [](const ParserRenderState& s) { return s.shininess; }, 0,
         "_Shininess"},
        {"Fog { Range 1, 10 }", [](const ParserRenderState& s) { return s.fogEnd; }, 10, nullptr},
        {"Fog { Density .5 }", [](const ParserRenderState& s) { return s.fogDensity; }, 0.5f, nullptr},
        {"Stencil { Ref 2 }", [](const ParserRenderState& s) { return s.stencilReference; }, 2, nullptr},
        {"Stencil { ReadMask [_Mask] }", [](const ParserRenderState& s) { return s.stencilReadMask; }, 0, "_Mask"},
        {"Stencil { Comp Equal }", [](const ParserRenderState& s) { return s.stencilCompare; }, 3, nullptr},
        {"Stencil { Pass Replace }", [](const ParserRenderState& s) { return s.stencilPass; }, 2, nullptr},
        {"Stencil { Fail Zero }", [](const ParserRenderState& s) { return s.stencilFail; }, 1, nullptr},
        {"Stencil { ZFailBack DecrWrap }", [](const ParserRenderState& s) { return s.stencilDepthFailBack; }, 7,
         nullptr},
        {"Stencil { CompFront Never }", [](const ParserRenderState& s) { return s.stencilCompareFront; }, 1,
         nullptr},
        // Defaults of the bottom state.
        {"", [](const ParserRenderState& s) { return s.depthTest; }, 4, nullptr},
        {"", [](const ParserRenderState& s) { return s.cull; }, 2, nullptr},
        {"", [](const ParserRenderState& s) { return s.colorMask; }, 15, nullptr},
        {"", [](const ParserRenderState& s) { return s.stencilCompareBack; }, 8, nullptr},
        {"", [](const ParserRenderState& s) { return s.stencilWriteMask; }, 255, nullptr},
        {"", [](const ParserRenderState& s) { return s.fogStart; }, 0, "darev_FogStart"},
        {"", [](const ParserRenderState& s) { return s.fogDensity; }, 0, "darev_FogDensity"},
    };
    for (const ValueCase& c : cases)
    {
        const ParsedShaderText parsed = ParseShaderForTest(ShaderWithPass(c.passBody));
        const ParserPass* pass = FirstPass(parsed);
        // A null pass ends the whole test at this row, as the field function below needs a state
        // to read.
        ASSERT_NE(pass, nullptr) << c.passBody << "\n" << ErrorsText(parsed.errors);
        ExpectValue(c.field(pass->state), c.value, c.property, c.passBody);
    }
}

TEST(ShaderParserState, BlendFormsSetAllFourFactors)
{
    struct Case
    {
        const char* passBody;
        float factors[4];
    };
    // The factors are colour source, colour destination, alpha source, alpha destination. One pair
    // fills both halves, so SrcAlpha OneMinusSrcAlpha gives 5, 10, 5, 10; a pair after the comma
    // sets alpha alone. Blend Off returns to 1, 0, 1, 0 whatever came before it. Constant factors
    // become plain numbers: OneMinusConstantColor is 0 and ConstantAlpha is 1.
    const Case cases[] = {
        {"Blend SrcAlpha OneMinusSrcAlpha", {5, 10, 5, 10}},
        {"Blend One Zero, DstColor SrcAlphaSaturate", {1, 0, 2, 9}},
        {"Blend DstAlpha OneMinusDstColor Blend Off", {1, 0, 1, 0}},
        {"Blend OneMinusConstantColor ConstantAlpha", {0, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        const ParsedShaderText parsed = ParseShaderForTest(ShaderWithPass(c.passBody));
        const ParserPass* pass = FirstPass(parsed);
        ASSERT_NE(pass, nullptr) << c.passBody;
        EXPECT_EQ(pass->state.blendSource.value, c.factors[0]) << c.passBody;
        EXPECT_EQ(pass->state.blendDestination.value, c.factors[1]) << c.passBody;
        EXPECT_EQ(pass->state.blendAlphaSource.value, c.factors[2]) << c.passBody;
        EXPECT_EQ(pass->state.blendAlphaDestination.value, c.factors[3]) << c.passBody;
    }
}

TEST(ShaderParserState, ColoursFlagsAndModes)
{
    // The "#x" and the line break after ColorMaterial are there on purpose: the scanner skips
    // everything up to the mode word.
    const ParsedShaderText parsed = ParseShaderForTest(ShaderWithPass(
        "Name \"forward base\" Color (1, 0.5, [_G]) Lighting On SeparateSpecular True ColorMaterial #x\n "
        "AmbientAndDiffuse GpuProgramID 7.9 LOD 300 "
        "Material { Diffuse [_Diffuse] Emission (0.1, 0.2, 0.3, 0.4) } "
        "Fog { Mode Linear Color (1, 0, 0, 1) } "));
    const ParserPass* pass = FirstPass(parsed);
    ASSERT_NE(pass, nullptr) << ErrorsText(parsed.errors);
    // Pass names are stored in upper case.
    EXPECT_EQ(pass->name, "FORWARD BASE");
    EXPECT_EQ(pass->state.color.components[1].value, 0.5f);
    EXPECT_EQ(pass->state.color.components[2].propertyID, InternPropertyName("_G"));
    // Only three components are written, so the fourth is filled with 1. The colour may mix
    // literals and references, and -1 below says that no single property supplies all of it.
    EXPECT_EQ(pass->state.color.components[3].value, 1.0f);
    EXPECT_EQ(pass->state.color.vectorPropertyID, -1);
    EXPECT_TRUE(pass->state.lighting);
    EXPECT_TRUE(pass->state.separateSpecular);
    EXPECT_EQ(pass->state.colorMaterialMode, 2);
    // The fraction is cut off, not rounded: 7.9 becomes 7.
    EXPECT_EQ(pass->state.gpuProgramID, 7);
    EXPECT_EQ(pass->lod, 300);
    EXPECT_EQ(pass->state.materialDiffuse.vectorPropertyID, InternPropertyName("_Diffuse"));
    // A reference to a whole colour leaves the components at 0; the fill value of 1 belongs to
    // written colours.
    EXPECT_EQ(pass->state.materialDiffuse.components[3].value, 0.0f);
    EXPECT_EQ(pass->state.materialEmission.components[3].value, 0.4f);
    // The text never sets Ambient, so this is its default alpha.
    EXPECT_EQ(pass->state.materialAmbient.components[3].value, 1.0f);
    EXPECT_EQ(pass->state.fogMode, 1);
    EXPECT_EQ(pass->state.fogColor.components[0].value, 1.0f);
    EXPECT_EQ(pass->state.fogColor.vectorPropertyID, -1);

    const ParsedShaderText defaults = ParseShaderForTest(ShaderWithPass("Fog { Mode Off }"));
    ASSERT_NE(FirstPass(defaults), nullptr);
    EXPECT_EQ(FirstPass(defaults)->state.fogMode, 0);
}

TEST(ShaderParserState, LaterCommandsReachLaterPassesAndCategoriesScopeTheirState)
{
    // The order of commands is the point here. A pass takes the state in force where it opens, so
    // Cull Front reaches both passes of the first subshader, but Blend One One reaches only the
    // second.
    const ParsedShaderText parsed = ParseShaderForTest(R"(Shader "Test/Groups" {
        Category {
            Tags { "Queue" = "Transparent" }
            ZWrite Off
            SubShader {
                Cull Front
                Pass { Tags { "queue" = "Geometry" LightMode = Always } }
                Blend One One
                Pass { }
            }
        }
        SubShader { Pass { } }
    })");
    ASSERT_NE(parsed.shader, nullptr) << ErrorsText(parsed.errors);
    // The category is no level of its own in the tree: its subshader sits beside the one that
    // follows it.
    ASSERT_EQ(parsed.shader->subShaders.size(), 2u);
    const ParserSubShader& first = *parsed.shader->subShaders[0];
    ASSERT_EQ(first.passes.size(), 2u);
    const auto& one = static_cast<const ParserPass&>(*first.passes[0]);
    const auto& two = static_cast<const ParserPass&>(*first.passes[1]);
    EXPECT_EQ(one.state.cull.value, 1);
    EXPECT_EQ(one.state.depthWrite.value, 0);
    // Still the default, because the blend command comes after this pass.
    EXPECT_EQ(one.state.blendDestination.value, 0);
    EXPECT_EQ(two.state.cull.value, 1);
    EXPECT_EQ(two.state.depthWrite.value, 0);
    EXPECT_EQ(two.state.blendDestination.value, 1);
    // The category's tag keeps its first value; the pass adds its own keys.
    EXPECT_EQ(one.tags.FindValue("QUEUE"), GetShaderTagID("Transparent"));
    EXPECT_EQ(one.tags.FindValue("LightMode"), GetShaderTagID("Always"));
    // -1 means the key is absent; tags set inside one pass must not reach its sibling.
    EXPECT_EQ(two.tags.FindValue("LightMode"), -1);
    EXPECT_EQ(first.tags.FindValue("Queue"), GetShaderTagID("transparent"));

    // Outside the category nothing of it is left.
    const auto& outside = static_cast<const ParserPass&>(*parsed.shader->subShaders[1]->passes[0]);
    // ZWrite Off ends with the category's closing brace, which brings back the default of 1.
    EXPECT_EQ(outside.state.depthWrite.value, 1);
    EXPECT_TRUE(outside.tags.empty());
}

TEST(ShaderParserState, ChannelBindingsValidateAndMerge)
{
    // The subshader binds vertex and colour, and the pass adds to them instead of starting over.
    // Its third Bind, from Normal to Vertex, is the one that must be refused.
    const ParsedShaderText parsed = ParseShaderForTest(R"(Shader "Test/Bind" { SubShader {
        BindChannels { Bind "Vertex", vertex Bind "Color", color }
        Pass {
            BindChannels { Bind "normal", normal Bind "texcoord", texcoord0 Bind "Normal", Vertex Bind "Tangent", Attr15 }
        }
    } })");
    const ParserPass* pass = FirstPass(parsed);
    ASSERT_NE(pass, nullptr) << ErrorsText(parsed.errors);
    const ParserChannelBindings& channels = pass->state.channels;
    // The index is the target and the value is the source. Target 1 keeps source 0 from the
    // subshader, which shows that the refused Bind changed nothing.
    EXPECT_EQ(channels.sourceForTarget[1], 0);
    EXPECT_EQ(channels.sourceForTarget[2], 2);
    EXPECT_EQ(channels.sourceForTarget[3], 1);
    EXPECT_EQ(channels.sourceForTarget[5], 3);
    EXPECT_EQ(channels.sourceForTarget[28], 5);
    EXPECT_EQ(channels.targetMask, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 28));
    // Sources 0, 1, 2, 3 and 5 are in use: 1 + 2 + 4 + 8 + 32 = 47, or 0x2F.
    EXPECT_EQ(channels.sourceMask, 0x2Fu);
    // The refused binding is reported as an error, yet the shader and its other bindings survive.
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].message, "Invalid channel binding (1 to 1)");
    EXPECT_EQ(parsed.errors[0].line, 0);
    EXPECT_FALSE(parsed.errors[0].isWarning);
}

TEST(ShaderParserState, TextureStagesBuildCombinerWords)
{
    struct Case
    {
        const char* stage;
        uint32_t color;
        uint32_t alpha;
    };
    // Without a comma one expression serves both words, so colour and alpha are equal; a comma
    // gives alpha its own. The top byte carries the scale: 2 for Double, 4 for quad and 1
    // otherwise. A stage with no block equals "combine Texture, Texture Alpha", as the third and
    // fourth rows show.
    const Case cases[] = {
        {"SetTexture [_MainTex] { combine texture * primary Double }", 0x2010103, 0x2010103},
        {"SetTexture [_MainTex] { combine Previous }", 0x1000000, 0x1000000},
        {"SetTexture [_MainTex] { combine Texture, Texture Alpha }", 0x1010000, 0x1050004},
        {"SetTexture [_MainTex]", 0x1010000, 0x1050004},
        {"SetTexture [_MainTex] { combine one - texture + -previous quad }", 0x4090300, 0x4090300},
        {"SetTexture [_MainTex] { combine texture dot3rgba primary }", 0x1010703, 0x1010703},
        {"SetTexture [_MainTex] { combine texture lerp (constant) previous }", 0x1018200, 0x1018200},
        {"SetTexture [_MainTex] { combine texture * constant - primary alpha }", 0x101E207, 0x101E207},
        {"SetTexture [_MainTex] { combine texture * constant +- primary }", 0x101C203, 0x101C203},
        {"SetTexture [_MainTex] { combine texture * constant + primary, previous }", 0x101A203, 0x1040004},
    };
    for (const Case& c : cases)
    {
        const ParsedShaderText parsed = ParseShaderForTest(ShaderWithPass(c.stage));
        const ParserPass* pass = FirstPass(parsed);
        ASSERT_NE(pass, nullptr) << c.stage << "\n" << ErrorsText(parsed.errors);
        ASSERT_EQ(pass->stages.size(), 1u) << c.stage;
        EXPECT_EQ(pass->stages[0].colorCombiner, c.color) << std::hex << c.stage;
        EXPECT_EQ(pass->stages[0].alphaCombiner, c.alpha) << std::hex << c.stage;
        EXPECT_EQ(pass->stages[0].texturePropertyID, InternPropertyName("_MainTex"));
    }

    // Two stages in one pass: the constant colour and matrix of the first must not carry over to
    // the second.
    const ParsedShaderText parsed = ParseShaderForTest(
        ShaderWithPass("SetTexture [_A] { constantColor [_Tint] Matrix [_Rotation] } SetTexture [_B]"));
    const ParserPass* pass = FirstPass(parsed);
    ASSERT_NE(pass, nullptr) << ErrorsText(parsed.errors);
    ASSERT_EQ(pass->stages.size(), 2u);
    EXPECT_TRUE(pass->stages[0].hasConstantColor);
    EXPECT_EQ(pass->stages[0].constantColor.vectorPropertyID, InternPropertyName("_Tint"));
    EXPECT_EQ(pass->stages[0].matrixPropertyID, InternPropertyName("_Rotation"));
    EXPECT_FALSE(pass->stages[1].hasConstantColor);
    EXPECT_EQ(pass->stages[1].matrixPropertyID, -1);
    EXPECT_EQ(pass->stages[1].texturePropertyID, InternPropertyName("_B"));
}
