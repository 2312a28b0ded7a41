/*
 * Checks the GLSL text generated from a fixed-function state key, and that it compiles. Most tests
 * build a key with UnlitKey or LitKey, generate vertex or fragment source for version 200 or 300,
 * and search the string, which needs no GL context. The last test runs a table of keys through the
 * real compiler and linker in headless GLES 2 and 3 contexts. The generators also read a global
 * capability for uniform blocks, so tests set it through UniformBlocksScope, which puts it back.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/FixedFunctionShaderGLES.h"
#include "Runtime/shaders/PackedCombiner.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace fixed_function_shader_gles_tests
{
// Packs one combiner stage: source1 in the low byte, the operation in bits 8 to 15, source0 from
// bit 16, and bit 24 set. Operation 2 with sources 3 and 4 gives 0x01030204. Values are not
// masked, so each must fit its byte.
uint32_t CombinerWord(int operation, int source0, int source1)
{
    return 1u << 24 | static_cast<uint32_t>(source0) << 16 | static_cast<uint32_t>(operation) << 8 |
           static_cast<uint32_t>(source1);
}

const uint32_t kModulateTexturePrevious = CombinerWord(kCombinerModulate, kCombinerSourceTexture, kCombinerSourcePrevious);
const uint32_t kAddConstant = CombinerWord(kCombinerAdd, kCombinerSourceConstant, kCombinerSourcePrevious);

FixedFunctionState UnlitKey(int stages = 0)
{
    FixedFunctionState key;
    // Zeroes the whole key, padding included, so fields not set below start from a known value.
    std::memset(&key, 0, sizeof(key));
    key.lightTypes = 0xFFFFFFFFu;
    key.stageCount = static_cast<uint8_t>(stages);
    // Stages past the count get all bits set in both combiners, in place of a packed word.
    for (int i = 0; i < kFFMaxStages; ++i)
        key.colorCombiners[i] = key.alphaCombiners[i] = i < stages ? kModulateTexturePrevious : 0xFFFFFFFFu;
    return key;
}

// Light types take four bits each, light 0 in the lowest. 0xFF220120 with six lights reads 0, 2,
// 1, 0, 2, 2, and the unused places hold F.
FixedFunctionState LitKey(int lightCount, uint32_t lightTypes)
{
    FixedFunctionState key = UnlitKey();
    key.flags = kFFLightingOn;
    key.lightCount = static_cast<uint8_t>(lightCount);
    key.lightTypes = lightTypes;
    // Starting from true means a key with no lights also gets the all-directional flag.
    bool allDirectional = true;
    // The bound of 8 is what a 32-bit word of four-bit types can hold.
    for (int i = 0; i < lightCount && i < 8; ++i)
        allDirectional = allDirectional && key.GetLightType(i) == 1;
    if (allDirectional)
        key.flags |= kFFAllLightsDirectional;
    return key;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Puts the capability the generators read back after a test changes it.
class UniformBlocksScope
{
public:
    explicit UniformBlocksScope(bool on) : m_Saved(GetDeviceCapabilities().hasUniformBlocks)
    {
        GetDeviceCapabilities().hasUniformBlocks = on;
    }
    // Runs on every way out of the scope, including the early return of a fatal assertion, so the
    // changed global cannot leak into later tests.
    ~UniformBlocksScope() { GetDeviceCapabilities().hasUniformBlocks = m_Saved; }

private:
    bool m_Saved;
};

TEST(FixedFunctionShaderGLES, LanguageFormsFollowTheVersion)
{
    UniformBlocksScope blocks(false);
    FixedFunctionState key = UnlitKey(1);
    // Bit 0 makes stage 0 a cube map, which is why textureCube is expected for version 200 and
    // plain texture for 300.
    key.cubeStages = 1;
    const std::string vertex200 = BuildVertexShaderSourceGLES(key, 200);
    const std::string fragment200 = BuildFragmentShaderSourceGLES(key, 200);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(vertex200.rfind("    uniform highp mat4 glstate_matrix_mvp;\n", 0), 0u) << vertex200;
    EXPECT_TRUE(Contains(vertex200, "attribute highp vec4 _glesVertex;\nattribute mediump vec3 _glesNormal;\n"));
    EXPECT_TRUE(Contains(vertex200, "varying highp vec3 v_texCoord0;\n"));
    EXPECT_TRUE(Contains(fragment200, "textureCube(u_sampler0, v_texCoord0)"));
    EXPECT_TRUE(Contains(fragment200, "    gl_FragColor = color;\n"));
    EXPECT_FALSE(Contains(vertex200 + fragment200, "#version"));

    const std::string vertex300 = BuildVertexShaderSourceGLES(key, 300);
    const std::string fragment300 = BuildFragmentShaderSourceGLES(key, 300);
    // The version directive has to come first in a GLSL ES 3.00 shader, so nothing may be emitted
    // before it.
    EXPECT_EQ(vertex300.rfind("#version 300 es\n    uniform highp mat4 glstate_matrix_mvp;\n", 0), 0u);
    EXPECT_TRUE(Contains(vertex300, "in highp vec4 _glesVertex;\n"));
    EXPECT_TRUE(Contains(vertex300, "out lowp vec4 v_color;\n"));
    EXPECT_EQ(fragment300.rfind("#version 300 es\nin lowp vec4 v_color;\n", 0), 0u);
    EXPECT_TRUE(Contains(fragment300, "out lowp vec4 _glesFragColor;\n"));
    EXPECT_TRUE(Contains(fragment300, "= texture(u_sampler0, v_texCoord0);\n"));
    EXPECT_TRUE(Contains(fragment300, "    _glesFragColor = color;\n"));
}

TEST(FixedFunctionShaderGLES, UniformBlocksHoldTheMatrices)
{
    UniformBlocksScope blocks(true);
    FixedFunctionState key = UnlitKey(2);
    // Texture matrix bits come in pairs, one pair per stage. Shifting by 2 selects stage 1 alone,
    // so the block must hold texture1 and leave out texture0.
    key.textureMatrixBits = 1u << 2;
    const std::string vertex = BuildVertexShaderSourceGLES(key, 300);
    EXPECT_TRUE(Contains(vertex, "uniform _ffTransform {\n     highp mat4 glstate_matrix_mvp;\n};\n")) << vertex;
    EXPECT_TRUE(Contains(vertex, "uniform _ffUVTransform {\n     highp mat4 glstate_matrix_texture1;\n};\n"));
    EXPECT_FALSE(Contains(vertex, "glstate_matrix_texture0"));
}

TEST(FixedFunctionShaderGLES, LightingEmitsOnlyWhatTheLightsNeed)
{
    UniformBlocksScope blocks(false);
    // Both lights have type 1, directional. They need only the normal, so neither the modelview
    // matrix nor the eye position may appear.
    const std::string directional = BuildVertexShaderSourceGLES(LitKey(2, 0xFFFFFF11u), 200);
    EXPECT_FALSE(Contains(directional, "glstate_matrix_modelview0"));
    EXPECT_FALSE(Contains(directional, "eyePosition  ="));
    EXPECT_TRUE(Contains(directional, "    color += computeDirLight(light1, eyeNormal, vertexColor);\n"));

    // Six lights: spot, point, directional, spot, point, point; only four get code.
    const std::string six = BuildVertexShaderSourceGLES(LitKey(6, 0xFF220120u), 200);
    EXPECT_TRUE(Contains(six, "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    EXPECT_TRUE(Contains(six, "computeSpotLight(light0, eyePosition"));
    EXPECT_TRUE(Contains(six, "computePointLight(light1, eyePosition"));
    EXPECT_TRUE(Contains(six, "computeDirLight(light2, eyeNormal"));
    EXPECT_TRUE(Contains(six, "computeSpotLight(light3, eyePosition"));
    EXPECT_FALSE(Contains(six, "light4"));

    const std::string one = BuildVertexShaderSourceGLES(LitKey(1, 0xFFFFFFF1u), 200);
    // One light still brings the declaration of the slot numbered 3.
    EXPECT_TRUE(Contains(one, "uniform vec4 darev_LightAtten3;\n"));

    // With lighting on but no lights, the colour is just emission plus ambient, and no eye normal
    // is computed.
    const std::string none = BuildVertexShaderSourceGLES(LitKey(0, 0xFFFFFFFFu), 200);
    EXPECT_TRUE(Contains(none, "uniform MaterialParameters _glesFrontMaterial;\n"));
    EXPECT_TRUE(Contains(none, "    vec3 color        = _glesFrontMaterial.emission.rgb + "
                               "_glesFrontMaterial.ambient.rgb * _glesLightModel.ambient.rgb;\n"));
    EXPECT_FALSE(Contains(none, "eyeNormal"));
}

TEST(FixedFunctionShaderGLES, AlphaTestAndFogInTheFragmentText)
{
    UniformBlocksScope blocks(false);
    struct AlphaCase
    {
        uint8_t alphaFunc;
        const char* test; // null: no test at all
    };
    // The shader discards on the opposite of the condition that passes: value 2 keeps alpha below
    // the reference, so it discards on >=. Values 0 and 8 emit no test. Value 1 emits a discard
    // with no condition, which drops every fragment.
    const AlphaCase cases[] = {{0, nullptr},
                               {8, nullptr},
                               {1, "    gl_FragColor = color;\n        discard;\n}\n"},
                               {2, "    if (color.a >=_glesAlphaTestReference)\n        discard;\n"},
                               {5, "    if (color.a <=_glesAlphaTestReference)\n        discard;\n"},
                               {7, "    if (color.a <_glesAlphaTestReference)\n        discard;\n"}};
    for (const AlphaCase& c : cases)
    {
        FixedFunctionState key = UnlitKey();
        key.alphaFunc = c.alphaFunc;
        const std::string fragment = BuildFragmentShaderSourceGLES(key, 200);
        // The reference uniform is expected wherever a discard is, even for value 1, whose text
        // never reads it.
        EXPECT_EQ(Contains(fragment, "uniform lowp float _glesAlphaTestReference;\n"), c.test != nullptr)
            << int(c.alphaFunc);
        EXPECT_EQ(Contains(fragment, "discard"), c.test != nullptr) << int(c.alphaFunc);
        if (c.test != nullptr)
        {
            EXPECT_TRUE(Contains(fragment, c.test)) << fragment;
        }
    }

    FixedFunctionState fogged = UnlitKey();
    fogged.fogMode = 1;
    EXPECT_TRUE(Contains(BuildFragmentShaderSourceGLES(fogged, 200),
                         "    gl_FragColor = color * _glesFogVar + _glesFogColorPreMul;\n"));
    // The fog factor is linear in gl_Position.z and clamped to 0..1. Its alpha is then set to 1,
    // so multiplying by the factor leaves the fragment's alpha unscaled.
    EXPECT_TRUE(Contains(BuildVertexShaderSourceGLES(fogged, 200),
                         "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, "
                         "1.0)); _glesFogVar.a = 1.0;\n"));
}

TEST(FixedFunctionShaderGLES, FogModesOutsideTheKnownOnesGenerateAsTheNearestMode)
{
    UniformBlocksScope blocks(false);
    // Scene data gives the mode unchecked: past exponential squared it fogs as that mode (so the
    // fragment never reads fog varyings the vertex text leaves unwritten), below 0 not at all.
    const struct
    {
        int8_t mode;
        int8_t generatedAs;
    } cases[] = {{4, 3}, {100, 3}, {-1, 0}};
    for (const auto& c : cases)
    {
        FixedFunctionState key = UnlitKey(1);
        key.fogMode = c.mode;
        // The two keys differ only in fog mode, so equal text shows that the odd mode is treated
        // exactly like the known one.
        FixedFunctionState known = key;
        known.fogMode = c.generatedAs;
        EXPECT_EQ(BuildVertexShaderSourceGLES(key, 200), BuildVertexShaderSourceGLES(known, 200)) << int(c.mode);
        EXPECT_EQ(BuildFragmentShaderSourceGLES(key, 300), BuildFragmentShaderSourceGLES(known, 300)) << int(c.mode);
    }
}

// Keys over every feature the generators branch on.
std::vector<FixedFunctionState> FeatureKeyTable()
{
    // The order of the keys explains the index in a failure message: 0-8 are stage counts, 9-20
    // texture generation with and without a cube map, 21-40 lights, 41 lighting with no lights,
    // 42-45 fog, 46-54 alpha test and 55 points. Adding keys anywhere but at the end shifts these.
    std::vector<FixedFunctionState> keys;
    for (int stages = 0; stages <= 8; ++stages)
    {
        FixedFunctionState key = UnlitKey(stages);
        for (int i = 0; i < stages; ++i)
        {
            // Modes cycle through 0 to 5, so stages 6 and 7 repeat modes 0 and 1. Only stages 0
            // and 6 end up without a texture matrix.
            key.texGenModes[i] = static_cast<uint32_t>(i % 6);
            // As the device builds keys: any generation mode applies the texture matrix.
            if (i % 3 == 1 || key.texGenModes[i] > 0)
                key.textureMatrixBits |= 1u << (2 * i);
            // Stages 3 and 7 get both bits of their pair, turning the 1 set above into 3.
            if (i % 4 == 3)
                key.textureMatrixBits |= 3u << (2 * i);
            if (i == 2)
                key.colorCombiners[i] = kAddConstant;
        }
        keys.push_back(key);
    }
    // Includes a cube stage with neither generation nor matrix: it reads its coordinate as is.
    for (uint32_t texGen = 0; texGen < 6; ++texGen)
        for (int cube = 0; cube < 2; ++cube)
        {
            FixedFunctionState key = UnlitKey(1);
            key.texGenModes[0] = texGen;
            key.cubeStages = static_cast<uint8_t>(cube);
            key.textureMatrixBits = texGen > 0 ? 1u : 0u;
            keys.push_back(key);
        }
    // Each set pairs with the light count at the same position below. 0xFFFF2101 with 4 lights is
    // types 1, 0, 1, 2, and the last set fills all eight places.
    const uint32_t lightTypeSets[] = {0xFFFFFFF0u, 0xFFFFFFF1u, 0xFFFFFFF2u, 0xFFFF2101u, 0x22012101u};
    const int lightCounts[] = {1, 1, 1, 4, 8};
    for (int set = 0; set < 5; ++set)
        for (uint16_t extra : {uint16_t(0), uint16_t(kFFSpecular), uint16_t(kFFColorMaterialAmbientDiffuse),
                               uint16_t(kFFColorMaterialEmission | kFFSpecular | kFFNoVertexColor)})
        {
            FixedFunctionState key = LitKey(lightCounts[set], lightTypeSets[set]);
            key.flags |= extra;
            keys.push_back(key);
        }
    keys.push_back(LitKey(0, 0xFFFFFFFFu));
    for (int8_t fog = 0; fog <= 3; ++fog)
    {
        FixedFunctionState key = UnlitKey(1);
        key.fogMode = fog;
        keys.push_back(key);
    }
    for (uint8_t alpha = 0; alpha <= 8; ++alpha)
    {
        FixedFunctionState key = UnlitKey(1);
        key.alphaFunc = alpha;
        keys.push_back(key);
    }
    FixedFunctionState points = UnlitKey();
    points.flags = kFFPoints | kFFNoVertexColor;
    keys.push_back(points);
    return keys;
}

// Needs a current GL context that accepts the given shader version.
void ExpectEveryKeyCompilesAndLinks(int version)
{
    const std::vector<FixedFunctionState> keys = FeatureKeyTable();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const std::string vertex = BuildVertexShaderSourceGLES(keys[i], version);
        const std::string fragment = BuildFragmentShaderSourceGLES(keys[i], version);
        std::string log;
        const unsigned program = BuildGLProgram(vertex, fragment, log);
        // A non-fatal check, so one bad key does not hide the others; the message carries the log
        // and both sources.
        EXPECT_NE(program, 0u) << "key " << i << ": " << log << "\n" << vertex << "\n" << fragment;
        // GL ignores a delete of program 0, so the failure path needs no branch.
        glDeleteProgram(program);
    }
}

TEST(FixedFunctionShaderGLES, EveryKeyOfTheTableCompilesAndLinks)
{
    for (int glesVersion : {2, 3})
    {
        std::string error;
        // The context lives for one pass of the loop, so the GLES 2 context is destroyed before
        // the GLES 3 one is created.
        std::unique_ptr<HeadlessGLContext> context =
            HeadlessGLContext::Create(glesVersion, HeadlessGLContext::Target::Surfaceless, 4, 4, error);
        ASSERT_NE(context, nullptr) << error;
        if (glesVersion == 2)
        {
            // GLSL ES 1.00 has no uniform blocks, so version 200 runs with plain uniforms only,
            // while version 300 runs the table both ways.
            UniformBlocksScope blocks(false);
            ExpectEveryKeyCompilesAndLinks(200);
        }
        else
            for (bool uniformBlocks : {false, true})
            {
                SCOPED_TRACE(uniformBlocks ? "uniform blocks" : "plain uniforms");
                UniformBlocksScope blocks(uniformBlocks);
                ExpectEveryKeyCompilesAndLinks(300);
            }
    }
}
} // namespace fixed_function_shader_gles_tests
