/*
 * Checks how packed 32-bit combiner words are decoded and turned into shader statements for GLSL
 * and Metal. Two helpers pack words from readable parts, and a third returns the generated text
 * for a colour word and an alpha word. The expected strings are exact, indentation included, so a
 * change in formatting shows up here as well as a change in meaning. Unsupported operations are
 * checked by their fallback text together with the console message.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/gfxdevice/opengles/TextureCombinerText.h"
#include "Runtime/shaders/PackedCombiner.h"
#include "Tests/Support/ConsoleCapture.h"

namespace texture_combiner_text_tests
{
// From the top the word holds scale, first operand, first source, operation, second operand and
// second source. The arguments (4, 1, 2, 3, 1, 4) used below give 0x04090407: scale 4, then 9 for
// operand 2 and source 1, operation 4, and 7 for operand 1 and source 3. Values are not masked, so
// one that is too large spills into its neighbour.
uint32_t TwoArgumentWord(int operation, int source0, int operand0, int source1, int operand1, int scale)
{
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(operand0) << 18 |
           static_cast<uint32_t>(source0) << 16 | static_cast<uint32_t>(operation) << 8 |
           static_cast<uint32_t>(operand1) << 2 | static_cast<uint32_t>(source1);
}

// operation index: 0 lerp, 1 multiply-add, 2 unsupported, 3 multiply-subtract.
uint32_t ThreeArgumentWord(int operationIndex, int source0, int operand0, int source1, int operand1, int source2,
                           int operand2Bits, int scale)
{
    // The operation index, third operand and third source start at bit 8, where the two-argument
    // form keeps its operation. The marker bit tells the decoder which reading applies.
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(operand0) << 18 |
           static_cast<uint32_t>(source0) << 16 | kCombinerThreeArgumentBit |
           static_cast<uint32_t>(operationIndex) << 13 | static_cast<uint32_t>(operand2Bits) << 11 |
           static_cast<uint32_t>(source2) << 8 | static_cast<uint32_t>(operand1) << 2 | static_cast<uint32_t>(source1);
}

// The stage number shows in the text just where a constant source is named, so most callers can
// leave it at zero.
std::string Statements(uint32_t color, uint32_t alpha, CombinerLanguage language, int stage = 0)
{
    std::string out;
    AppendTextureCombinerStatements(out, color, alpha, stage, language);
    return out;
}

TEST(TextureCombinerWord, DecodesBothForms)
{
    int operation = -1, sources[3], operands[3], scale = 0;
    DecodeTextureCombinerWord(TwoArgumentWord(4, 1, 2, 3, 1, 4), operation, sources, operands, scale, false);
    EXPECT_EQ(operation, 4);
    EXPECT_EQ(sources[0], 1);
    EXPECT_EQ(operands[0], 2);
    EXPECT_EQ(sources[1], 3);
    EXPECT_EQ(operands[1], 1);
    // The two-argument form must clear the third entries, since the arrays start out uninitialised
    // and would otherwise hold leftovers.
    EXPECT_EQ(sources[2], 0);
    EXPECT_EQ(operands[2], 0);
    EXPECT_EQ(scale, 4);

    // Index 2 is the unsupported form. With the last argument false it decodes to 5, the same as
    // lerp at index 0; with true, further down, it becomes 10.
    const int expected[4] = {5, 8, 5, 9};
    for (int index = 0; index < 4; ++index)
    {
        DecodeTextureCombinerWord(ThreeArgumentWord(index, 1, 0, 2, 0, 3, 3, 1), operation, sources, operands,
                                  scale, false);
        EXPECT_EQ(operation, expected[index]);
        EXPECT_EQ(sources[2], 3);
        // The two operand bits are spread over a wider range of values: 3 becomes 7 here, and 0
        // becomes 1 in the last three-argument call.
        EXPECT_EQ(operands[2], 7);
    }
    DecodeTextureCombinerWord(ThreeArgumentWord(2, 1, 0, 2, 0, 3, 0, 1), operation, sources, operands, scale, true);
    EXPECT_EQ(operation, 10);
    EXPECT_EQ(operands[2], 1);

    // A texture stage's default colour and alpha words: the stage's texture, unchanged.
    struct Case
    {
        uint32_t word;
        int firstSource, firstModifier, secondSource, secondModifier;
    };
    // In 0x01050004 the byte 05 splits into source 1 and operand 1, and the low 04 into operand 1
    // and source 0. The top byte gives scale 1 and the operation byte is 0.
    for (const Case& c : {Case{0x01010000u, 1, 0, 0, 0}, Case{0x01050004u, 1, 1, 0, 1}})
    {
        DecodeTextureCombinerWord(c.word, operation, sources, operands, scale, false);
        EXPECT_EQ(operation, 0) << std::hex << c.word;
        EXPECT_EQ(scale, 1);
        EXPECT_EQ(sources[0], c.firstSource);
        EXPECT_EQ(operands[0], c.firstModifier);
        EXPECT_EQ(sources[1], c.secondSource);
        EXPECT_EQ(operands[1], c.secondModifier);
    }
}

TEST(TextureCombinerText, StatementsInBothLanguages)
{
    // Equal colour and alpha words collapse into one statement on the whole colour. A scale of 2
    // becomes a trailing factor, while a scale of 1 adds nothing.
    const uint32_t modulate = TwoArgumentWord(kCombinerModulate, kCombinerSourceTexture, 0, kCombinerSourcePrevious, 0, 2);
    EXPECT_EQ(Statements(modulate, modulate, CombinerLanguage::GLSL),
              "        color = (texture).rgba * (prev).rgba * float(2.0);\n");
    EXPECT_EQ(Statements(modulate, modulate, CombinerLanguage::Metal),
              "        color = (texture).rgba * (prev).rgba * float(2.0);\n");

    // mix returns its second argument at weight one, so the first source is written second: the
    // texture is chosen at full weight and the constant at zero.
    const uint32_t lerp = ThreeArgumentWord(0, kCombinerSourceTexture, 0, kCombinerSourceConstant, 0,
                                            kCombinerSourceTexture, 0, 1);
    EXPECT_EQ(Statements(lerp, lerp, CombinerLanguage::GLSL, 3),
              "        color = mix((_glesTextureEnvColor3).rgba, (texture).rgba, (texture).a);\n");
    EXPECT_EQ(Statements(lerp, lerp, CombinerLanguage::Metal, 3),
              "        color = mix((mtl_u.textureEnvColor3).rgba, (texture).rgba, (texture).a);\n");
    // Operand 7 on the third argument: the source without swizzle.
    const uint32_t lerpNoSwizzle = ThreeArgumentWord(0, kCombinerSourceTexture, 0, kCombinerSourcePrimary, 0,
                                                     kCombinerSourcePrevious, 3, 1);
    EXPECT_EQ(Statements(lerpNoSwizzle, lerpNoSwizzle, CombinerLanguage::GLSL),
              "        color = mix((v_color).rgba, (texture).rgba, (prev));\n");

    // Operand 3 reads one minus the alpha of its source, and operand 1 reads the plain alpha. As
    // the two words differ, colour and alpha get their own statements, and the scale of 4 touches
    // alpha alone.
    const uint32_t addSigned = TwoArgumentWord(kCombinerAddSigned, kCombinerSourcePrimary, 3, kCombinerSourcePrevious, 1, 1);
    const uint32_t replace = TwoArgumentWord(kCombinerReplace, kCombinerSourceTexture, 1, 0, 0, 4);
    EXPECT_EQ(Statements(addSigned, replace, CombinerLanguage::GLSL),
              "        color.rgb = ((vec4(1.0) - v_color).aaa + (prev).aaa - vec3(0.5));\n"
              "        color.a = (texture).a * float(4.0);\n");
    EXPECT_EQ(Statements(addSigned, replace, CombinerLanguage::Metal),
              "        color.rgb = ((float4(1.0) - mtl_i.v_color).aaa + (prev).aaa - float3(0.5));\n"
              "        color.a = (texture).a * float(4.0);\n");
}

TEST(TextureCombinerText, DotProductsDifferBetweenLanguages)
{
    const uint32_t dot3 = TwoArgumentWord(kCombinerDot3, kCombinerSourceTexture, 0, kCombinerSourcePrimary, 0, 1);
    const uint32_t modulate = TwoArgumentWord(kCombinerModulate, kCombinerSourceTexture, 0, kCombinerSourcePrevious, 0, 1);
    // GLSL: a dot3 alpha word next to another colour word writes nothing of its own.
    EXPECT_EQ(Statements(modulate, dot3, CombinerLanguage::GLSL),
              "        color.rgb = (texture).rgb * (prev).rgb;\n");
    // Metal does write the alpha dot product, as a single float, because its text treats the alpha
    // word on its own.
    EXPECT_EQ(Statements(modulate, dot3, CombinerLanguage::Metal),
              "        color.rgb = (texture).rgb * (prev).rgb;\n"
              "        color.a = float(4.0* dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5)));\n");
    // GLSL: a dot3 colour word is written for the whole colour.
    EXPECT_EQ(Statements(dot3, modulate, CombinerLanguage::GLSL),
              "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (v_color).rgb - vec3(0.5))), "
              "(texture).a);\n        color.a = (texture).a * (prev).a;\n");
    // This operation puts the dot product into alpha as well, so one scalar fills the whole vector
    // and no separate alpha statement follows.
    const uint32_t dot3rgba = TwoArgumentWord(kCombinerDot3RGBA, kCombinerSourceTexture, 0, kCombinerSourcePrimary, 0, 1);
    EXPECT_EQ(Statements(dot3rgba, dot3rgba, CombinerLanguage::Metal),
              "        color = float4(4.0 * dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5)));\n");
}

TEST(TextureCombinerText, UnsupportedFormsFallBackWithTheirMessages)
{
    ConsoleCapture console;
    // The same word takes two routes: GLSL replaces it with a lerp and logs the substitution,
    // while Metal keeps operation 10, finds no text for it and falls back to opaque white.
    const uint32_t unsupported = ThreeArgumentWord(2, kCombinerSourceTexture, 0, kCombinerSourcePrevious, 0,
                                                   kCombinerSourcePrimary, 0, 1);
    EXPECT_EQ(Statements(unsupported, unsupported, CombinerLanguage::GLSL),
              "        color = mix((prev).rgba, (texture).rgba, (v_color).a);\n");
    EXPECT_NE(console.Text().find("Combiner function not supported by OpenGLES, defaulting to LERP!"),
              std::string::npos);
    // Clearing the capture ensures that the next message found comes from the next call and is not
    // left over from the previous one.
    console.Clear();
    EXPECT_EQ(Statements(unsupported, unsupported, CombinerLanguage::Metal), "        color = float4(1.0);\n");
    EXPECT_NE(console.Text().find("Error: Unknown combiner operation 10"), std::string::npos);

    console.Clear();
    const uint32_t unknown = TwoArgumentWord(12, kCombinerSourceTexture, 0, 0, 0, 1);
    EXPECT_EQ(Statements(unknown, unknown, CombinerLanguage::GLSL), "        color = vec4(1.0);\n");
    EXPECT_NE(console.Text().find("Error: Unsupported combiner operation 12"), std::string::npos);
    // The first source is multiplied by the third and the second is subtracted last. With stage 1
    // the constant is named _glesTextureEnvColor1.
    const uint32_t mulSub = ThreeArgumentWord(3, kCombinerSourceTexture, 0, kCombinerSourcePrevious, 0,
                                              kCombinerSourceConstant, 0, 1);
    EXPECT_EQ(Statements(mulSub, mulSub, CombinerLanguage::GLSL, 1),
              "        color = ((texture).rgba * (_glesTextureEnvColor1).aaaa - (prev).rgba);\n");
}
} // namespace texture_combiner_text_tests
