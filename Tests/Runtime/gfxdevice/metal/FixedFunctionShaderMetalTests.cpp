// The generated fixed-function text for Metal, key by key. No Metal compiler runs here: these
// checks read the text the generator writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/metal/FixedFunctionShaderMetal.h"
#include "Runtime/shaders/PackedCombiner.h"

namespace
{
// The two values differ only in bit 16. The generator samples a stage's texture for the first and
// not for the second, which the StageSamplesTexture checks below rely on.
constexpr uint32_t kTextureTimesPrimary = 0x00010103u;
constexpr uint32_t kPreviousTimesPrimary = 0x00000103u;

FixedFunctionState Key()
{
    FixedFunctionState key;
    // Clears the whole object, padding included, so that a test sets just the fields its case is
    // about.
    std::memset(&key, 0, sizeof(key));
    return key;
}

size_t Count(const std::string& text, const std::string& part)
{
    // The search resumes one character after each hit, so overlapping matches would count too:
    // "aa" is found twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(FixedFunctionShaderMetalTest, KeysShapeTheGeneratedText)
{
    FixedFunctionState litWithNormals = Key();
    litWithNormals.flags = kFFLightingOn | kFFHasNormals;
    litWithNormals.lightCount = 1;
    FixedFunctionState sixLights = litWithNormals;
    sixLights.lightCount = 6;
    sixLights.lightTypes = 0x111111u;
    sixLights.flags |= kFFAllLightsDirectional;
    FixedFunctionState alwaysDiscard = Key();
    alwaysDiscard.alphaFunc = 1;
    FixedFunctionState greaterTest = Key();
    greaterTest.alphaFunc = 5;
    FixedFunctionState noStages = Key();
    FixedFunctionState sampling = Key();
    sampling.stageCount = 2;
    sampling.colorCombiners[0] = sampling.alphaCombiners[0] = kPreviousTimesPrimary;
    sampling.colorCombiners[1] = sampling.alphaCombiners[1] = kTextureTimesPrimary;
    // Copied after the combiners are set, so it differs from sampling in its flags alone. Without
    // a vertex colour, attribute 1 falls to the coordinate of stage 1, the one stage that samples.
    FixedFunctionState samplingWithoutColor = sampling;
    samplingWithoutColor.flags = kFFNoVertexColor;
    FixedFunctionState fogged = Key();
    fogged.fogMode = 2;
    FixedFunctionState cubeObjectLinear = Key();
    cubeObjectLinear.stageCount = 1;
    cubeObjectLinear.cubeStages = 1;
    cubeObjectLinear.texGenModes[0] = kFFTexGenObjectLinear;
    cubeObjectLinear.textureMatrixBits = 1;
    cubeObjectLinear.colorCombiners[0] = cubeObjectLinear.alphaCombiners[0] = kTextureTimesPrimary;

    // Each key must produce the text in present and must not produce the text in absent; a null
    // absent skips the second check. The strings include tabs and line ends, so a change of layout
    // in the generator fails here as well.
    const struct
    {
        const char* what;
        FixedFunctionState key;
        const char* present;
        const char* absent;
    } cases[] = {
        {"lighting without colour material puts the normal at attribute 1", litWithNormals,
         "\tfloat3 normal [[attribute(1)]];\n", "float4 color [[attribute("},
        {"alpha function 1 discards unconditionally", alwaysDiscard,
         "    float4 color = mtl_i.v_color;\n        discard_fragment();\n\tmtl_o.fragData0 = color;\n", "if(color.a"},
        {"other alpha functions test the reference", greaterTest,
         "    if(color.a <= mtl_u.alphaTestReference.a)\n        discard_fragment();\n", nullptr},
        {"no stages leave the stage input and the uniforms only", noStages,
         "ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n\tconstant ffpMtlFShaderUniform& mtl_u "
         "[[buffer(0)]]\n)\n",
         "texcoord"},
        {"a stage sampling nothing keeps its texture, sampler and combiner", sampling,
         "\ttexture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],\n", "tex0.sample"},
        {"a sampling stage gets the next attribute", samplingWithoutColor, "\tfloat3 texcoord1 [[attribute(1)]];\n",
         "texcoord0"},
        {"exponential fog in the vertex part", fogged, "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n",
         nullptr},
        {"a cube stage with object-linear generation carries the three components it writes", cubeObjectLinear,
         "\tmtl_o.texcoord0 = (mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 0)).xyz;\n", "float4 texcoord0;"},
    };
    for (const auto& entry : cases)
    {
        const std::string text = BuildFixedFunctionSourceMetal(entry.key);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix without scanning the rest of the text.
        EXPECT_EQ(text.rfind("#include <metal_stdlib>\nusing namespace metal;\n\n\n/* Vertex Program */\n\n", 0), 0u)
            << entry.what;
        EXPECT_NE(text.find(entry.present), std::string::npos) << entry.what << "\n" << text;
        if (entry.absent != nullptr)
        {
            EXPECT_EQ(text.find(entry.absent), std::string::npos) << entry.what;
        }
    }
    // Six lights give six summed terms, and the lights count from 0, so light5 is the last one
    // filled in.
    const std::string six = BuildVertexProgramSourceMetal(sixLights);
    EXPECT_EQ(Count(six, "\tcolor += computeDirLight(light"), 6u);
    EXPECT_NE(six.find("\tlight5.atten = mtl_u.light5Atten;\n"), std::string::npos);
    EXPECT_EQ(Count(BuildFragmentShaderSourceMetal(sampling), "/* Combiner "), 2u);
    // Stage 1 multiplies by its texture and stage 0 does not. Stage 2 lies past stageCount and
    // counts as not sampling.
    EXPECT_TRUE(StageSamplesTexture(sampling, 1));
    EXPECT_FALSE(StageSamplesTexture(sampling, 0));
    EXPECT_FALSE(StageSamplesTexture(sampling, 2));
    // The pattern ends in a semicolon right after the name, so a vertex input, which carries an
    // attribute index there, is not counted.
    EXPECT_EQ(Count(BuildFixedFunctionSourceMetal(cubeObjectLinear), "\tfloat3 texcoord0;\n"), 2u)
        << "the vertex output and the fragment input";
}

TEST(FixedFunctionShaderMetalTest, FogModesOutsideTheKnownOnesGenerateAsTheNearestMode)
{
    // As on OpenGL ES: past exponential squared the text fogs as that mode, below 0 not at all,
    // so the fragment never reads fog members the vertex function leaves unwritten.
    const struct
    {
        int8_t mode;
        int8_t generatedAs;
    } cases[] = {{4, 3}, {100, 3}, {-1, 0}};
    for (const auto& c : cases)
    {
        FixedFunctionState key = Key();
        key.fogMode = c.mode;
        FixedFunctionState known = key;
        known.fogMode = c.generatedAs;
        // The mode is cast to int because an int8_t would be printed as a character in the failure
        // message.
        EXPECT_EQ(BuildFixedFunctionSourceMetal(key), BuildFixedFunctionSourceMetal(known)) << int(c.mode);
    }
}

TEST(FixedFunctionShaderMetalTest, ParameterListsDescribeTheTwoStructures)
{
    const ProgramParamList& vertex = GetFixedFunctionVertexParamsMetal();
    ASSERT_EQ(vertex.GetConstantBuffers().size(), 1u);
    // Twelve matrices of 64 bytes fill 0 to 767, and 41 vectors of 16 bytes take the next 656,
    // which ends at 1424.
    EXPECT_EQ(vertex.GetConstantBuffers()[0].size, 1424);
    // The twelve matrices are per-object built-ins at their offsets; the 41 vectors are values.
    EXPECT_EQ(vertex.GetBuiltinIndices().objectMatrices[0].gpuIndex, 0);
    // Offsets follow a matrix's place in the structure, not its index in this array: 192 is the
    // fourth matrix (3 * 64), and 704 below is the twelfth (11 * 64).
    EXPECT_EQ(vertex.GetBuiltinIndices().objectMatrices[14].gpuIndex, 192);
    EXPECT_EQ(vertex.GetBuiltinIndices().objectMatrices[6 + 7].gpuIndex, 704);
    EXPECT_EQ(vertex.GetConstantBuffers()[0].valueParams.size(), 41u);
    // The lowest and highest offsets bound the vectors: the first begins right behind the matrices
    // at 768, and the last begins 16 bytes before the end, at 1408.
    int lowest = 1 << 30;
    int highest = 0;
    for (const ValueParameter& param : vertex.GetConstantBuffers()[0].valueParams)
    {
        lowest = std::min(lowest, param.index);
        highest = std::max(highest, param.index);
    }
    EXPECT_EQ(lowest, 768);
    EXPECT_EQ(highest, 1424 - 16);
    const ProgramParamList& fragment = GetFixedFunctionFragmentParamsMetal();
    // The fragment list reports the same 1424 bytes as the vertex list but names just five values
    // in them.
    EXPECT_EQ(fragment.GetConstantBuffers()[0].size, 1424);
    EXPECT_EQ(fragment.GetConstantBuffers()[0].valueParams.size(), 5u);
}
} // namespace
