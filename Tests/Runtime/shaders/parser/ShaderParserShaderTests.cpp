/*
 * Parses whole ShaderLab texts and checks the tree that comes back: shader settings and property
 * blocks in the first test, pass kinds, tags and the switched-off fallback in the second. Each
 * test calls ParseShaderForTest once and stops if no shader results, printing the parse errors.
 * The checks then read the tree by index, and lists keep source order, so moving a declaration in
 * a text means moving its expectation too.
 */
#include <gtest/gtest.h>

#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Tests/Runtime/shaders/parser/ParserTestSupport.h"

using namespace ShaderLab;

TEST(ShaderParserShader, PropertiesKeepKindsDefaultsAndAttributes)
{
    const ParsedShaderText parsed = ParseShaderForTest(R"(Shader "Test/Properties" {
        Properties {
            _Color ("Main Color", Color) = (1, 0.5, 0.25, 0.75)
            _Three ("Three", Color) = (1, 2, 3)
            _Offset ("Offset", Vector) = (1, 2, 3, 4)
            _Packed ("Packed", Float) = (5, 6, 7, 8)
            [hideininspector] [Foo] _Shine ("Shine", Float) = 0.5
            [PerRendererData] [Enum(One, Two)] _Count ("Count", Int) = -2
            _Cutoff ("Cutoff", Range (0.1, 0.9)) = 0.5
            _MainTex ("Base", 2D) = "white" { TexGen CubeReflect Matrix [_Rotation] LightmapMode 3D }
            _Cube ("Cube", Cube) = "" { }
            _Plain ("Plain", Rect) = "black"
            _Any ("Any", any) = "gray" {}
        }
        Fallback "Diffuse", 2
        CustomEditor "FirstEditor"
        CustomEditor "SecondEditor"
        Dependency "BaseMap" = "Test/Base"
        Dependency "Other" = "Test/Other"
    })");
    ASSERT_NE(parsed.shader, nullptr) << ErrorsText(parsed.errors);
    const ParserShader& shader = *parsed.shader;
    EXPECT_EQ(shader.name, "Test/Properties");
    EXPECT_EQ(parsed.currentShaderName, "Test/Properties");
    EXPECT_EQ(shader.fallback, "Diffuse");
    EXPECT_FALSE(shader.fallbackOff);
    // A repeated CustomEditor replaces the earlier one, while each Dependency line adds its own
    // entry.
    EXPECT_EQ(shader.customEditor, "SecondEditor");
    ASSERT_EQ(shader.dependencies.size(), 2u);
    EXPECT_EQ(shader.dependencies[0], std::make_pair(std::string("BaseMap"), std::string("Test/Base")));
    EXPECT_TRUE(shader.subShaders.empty());

    struct Expected
    {
        const char* name;
        int kind;
        int flags;
        float defaults[4];
    };
    // Rows stand in declaration order, because the loop pairs them by index. The kind can follow
    // the form of the default: _Packed is declared Float, yet its four numbers make it a vector. A
    // three-part colour gets 1 as its fourth part, and a range stores its default before its
    // limits, so _Cutoff is 0.5, 0.1, 0.9.
    const Expected expected[] = {
        {"_Color", kParserPropertyColor, 0, {1, 0.5f, 0.25f, 0.75f}},
        {"_Three", kParserPropertyColor, 0, {1, 2, 3, 1}},
        {"_Offset", kParserPropertyVector, 0, {1, 2, 3, 4}},
        {"_Packed", kParserPropertyVector, 0, {5, 6, 7, 8}},
        {"_Shine", kParserPropertyFloat, 1, {0.5f, 0, 0, 0}},
        {"_Count", kParserPropertyFloat, 2, {-2, 0, 0, 0}},
        {"_Cutoff", kParserPropertyRange, 0, {0.5f, 0.1f, 0.9f, 0}},
        {"_MainTex", kParserPropertyTexture, 0, {0, 0, 0, 0}},
        {"_Cube", kParserPropertyTexture, 0, {0, 0, 0, 0}},
        {"_Plain", kParserPropertyTexture, 0, {0, 0, 0, 0}},
        {"_Any", kParserPropertyTexture, 0, {0, 0, 0, 0}},
    };
    // The loop and the fixed indices after it read up to entry 10, so a wrong count has to end the
    // test here.
    ASSERT_EQ(shader.properties.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const ParserProperty& property = shader.properties[i];
        EXPECT_EQ(property.name, expected[i].name);
        EXPECT_EQ(property.kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(property.flags, expected[i].flags) << expected[i].name;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(property.defaultValue[k], expected[i].defaults[k]) << expected[i].name << " " << k;
    }
    EXPECT_EQ(shader.properties[0].description, "Main Color");
    // hideininspector became flag 1 above and is no longer listed as an attribute; only Foo is
    // left.
    EXPECT_EQ(shader.properties[4].attributes, std::vector<std::string>{"Foo"});
    EXPECT_EQ(shader.properties[5].attributes, std::vector<std::string>{"Enum(One, Two)"});
    const ParserProperty& mainTex = shader.properties[7];
    EXPECT_EQ(mainTex.defaultTextureName, "white");
    // The 3D after LightmapMode in the option block does not disturb the dimension, which comes
    // from the declared 2D.
    EXPECT_EQ(mainTex.textureDimension, 2);
    EXPECT_EQ(mainTex.texGenMode, 4);
    EXPECT_EQ(mainTex.textureMatrixName, "_Rotation");
    EXPECT_EQ(shader.properties[8].textureDimension, 4);
    // Rect shares dimension 2 with 2D, and without an option block the generation mode and matrix
    // name stay empty.
    EXPECT_EQ(shader.properties[9].textureDimension, 2);
    EXPECT_EQ(shader.properties[9].texGenMode, 0);
    EXPECT_EQ(shader.properties[9].textureMatrixName, "");
    EXPECT_EQ(shader.properties[10].textureDimension, 5);
}

TEST(ShaderParserShader, PassKindsAndFallbackOff)
{
    // The text starts with a UTF-8 byte order mark, which the parser has to skip before the Shader
    // keyword.
    const ParsedShaderText parsed = ParseShaderForTest("\xEF\xBB\xBF" R"(Shader "Test/Kinds" {
        SubShader {
            Tags { "RenderType" = "Opaque" }
            LOD 200
            UsePass "Test/Base/FORWARD"
            GrabPass { "_First" Name "grab" Tags { "A" = "1" "A" = "2" } Tags { "a" = "3" } "_Second" }
            Pass { }
        }
        Fallback Off
    })");
    ASSERT_NE(parsed.shader, nullptr) << ErrorsText(parsed.errors);
    EXPECT_TRUE(parsed.shader->fallbackOff);
    EXPECT_EQ(parsed.shader->fallback, "");
    const ParserSubShader& sub = *parsed.shader->subShaders[0];
    EXPECT_EQ(sub.lod, 200);
    // Key and value are both looked up in another letter case than the source uses, so tags must
    // ignore case.
    EXPECT_EQ(sub.tags.FindValue("rendertype"), GetShaderTagID("OPAQUE"));
    ASSERT_EQ(sub.passes.size(), 3u);
    // The kind is asserted before each downcast to a use or grab pass, since static_cast checks
    // nothing at run time.
    ASSERT_EQ(sub.passes[0]->kind, kParserPassUse);
    EXPECT_EQ(static_cast<const ParserUsePass&>(*sub.passes[0]).name, "Test/Base/FORWARD");
    ASSERT_EQ(sub.passes[1]->kind, kParserPassGrab);
    const auto& grab = static_cast<const ParserGrabPass&>(*sub.passes[1]);
    EXPECT_EQ(grab.name, "GRAB");
    // The last bare string in the block wins, so "_Second" replaces "_First".
    EXPECT_EQ(grab.textureName, "_Second");
    // A and a are one key, so three pairs leave one tag: the first block ends with 2, and the 3 is
    // dropped.
    ASSERT_EQ(grab.tags.size(), 1u);
    // Within a block the later value wins; a later block keeps the first.
    EXPECT_EQ(grab.tags.FindValue("a"), GetShaderTagID("2"));
    EXPECT_EQ(sub.passes[2]->kind, kParserPassNormal);
    // The empty pass takes over the LOD of its subshader.
    EXPECT_EQ(static_cast<const ParserPass&>(*sub.passes[2]).lod, 200);
}
