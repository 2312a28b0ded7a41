/*
 * Draws small triangles and reads pixels and uniforms back from GL to check how GLSL programs are
 * built, bound, fed with values and patched for fog. Each test builds a stage from "!!GLES" source
 * text with the fixture; most then bind or draw it, and a few look only at the lists and channel
 * bindings that creation returned. Variant 0 is the unfogged program and the other variants are
 * indexed by fog mode, built when a draw first needs them. Tests that change device capabilities
 * do so before the creation or draw that reads them, since a built program or variant keeps its
 * result.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDeviceStats.h"
#include "Runtime/gfxdevice/opengles/GlslUniformsGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderLoadingName.h"
#include "Tests/Runtime/gfxdevice/opengles/GlslProgramTestFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace glsl_gpu_program_tests
{
const char* const kPositionVertex = "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}";
const char* const kColorFragment = "uniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}";

// Listed value parameters by name, with their locations.
std::map<std::string, int> ListedValues(const ProgramParamList& params)
{
    // A name listed twice would collapse into one entry holding the later location, so size checks
    // on this map count distinct names.
    std::map<std::string, int> listed;
    for (const ValueParameter& param : params.GetValueParams())
        listed[GetPropertyNameText(param.nameId)] = param.index;
    return listed;
}

ShaderLab::PropertySheet SheetWithColor(float r, float g, float b, float a)
{
    ShaderLab::PropertySheet sheet;
    sheet.SetVector(InternPropertyName("_Color"), r, g, b, a);
    return sheet;
}

void ExpectPixelNear(const std::array<uint8_t, 4>& pixel, const std::array<int, 4>& expected, int tolerance)
{
    // Blended colours need the tolerance: half of 255 is 127.5, which may be stored as 127 or 128.
    // Tests that draw pure 0 and 1 channels compare pixels exactly instead.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(pixel[c], expected[c], tolerance) << "channel " << c;
}

using GlslGpuProgramGLESTest = GlslProgramDeviceTest;

TEST_F(GlslGpuProgramGLESTest, ProgramDrawsWithAMaterialColourBoundThroughSetShaders)
{
    auto stage = CreateStage(MakeGlesSource(kPositionVertex, kColorFragment));
    ASSERT_NE(stage->entry.program, nullptr);
    ASSERT_TRUE(stage->entry.program->IsSupported());
    EXPECT_EQ(stage->entry.program->GetKind(), 6);
    ASSERT_NE(stage->entry.channels, nullptr);
    // Target 1 is the vertex position input. If it had no source, a vertex buffer draw would have
    // nothing to feed the attribute from.
    EXPECT_EQ(stage->entry.channels->sourceForTarget[1], kShaderChannelVertex);

    ClearAndDrawTriangle(*stage, SheetWithColor(0, 0, 1, 1), GfxFogParams());
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(CornerPixel(), kClearPixel);
    // The device's record of the bound program has to be the GL name of variant 0, because later
    // binds are decided from that record.
    EXPECT_EQ(m_Device->GetState().currentGLProgram,
              static_cast<GlslGpuProgramGLES*>(stage->entry.program)->GetGLProgram(0));
}

TEST_F(GlslGpuProgramGLESTest, ATriangleInAVertexBufferDrawsOnceWithTheProgram)
{
    auto stage = CreateStage(MakeGlesSource(kPositionVertex, kColorFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    // Three tightly packed positions of three floats: the stride is 12 bytes and the whole buffer
    // 36. The array is a local that lives to the end of the test, so the pointer in data stays
    // valid through the update and the draw.
    const float triangle[9] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0, 0.5f, 0};
    const uint16_t indices[3] = {0, 1, 2};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = sizeof(float) * 3;
    data.buffer = reinterpret_cast<const uint8_t*>(triangle);
    data.bufferSize = sizeof(triangle);
    data.vertexCount = 3;
    VBO* vbo = m_Device->CreateVBO();
    ASSERT_NE(vbo, nullptr);
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 3});

    const float clearColor[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, clearColor, 1.0f, 0);
    SetStageShaders(*stage, SheetWithColor(0, 0, 1, 1), GfxFogParams());
    // The counters are copied after the clear and the shader setup, so the differences below
    // belong to the DrawVBO call alone: one draw call, and three indices making one triangle.
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    vbo->DrawVBO(*stage->entry.channels, 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, before.drawCalls + 1);
    EXPECT_EQ(m_Device->GetLiveFrameStats().triangles, before.triangles + 1);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(CornerPixel(), kClearPixel);
    m_Device->DeleteVBO(vbo);
}

TEST_F(GlslGpuProgramGLESTest, CreatingAProgramKeepsTheDevicesBoundProgramTrue)
{
    // The first draw leaves the device recording this program as bound. If creating the second
    // program changed the GL binding behind that record, the next draw of the first could skip its
    // bind as redundant and come out red instead of blue.
    auto first = CreateStage(MakeGlesSource(kPositionVertex, kColorFragment));
    ClearAndDrawTriangle(*first, SheetWithColor(0, 0, 1, 1), GfxFogParams());
    // Listing the new program's uniforms binds it; the device must know.
    auto second =
        CreateStage(MakeGlesSource(kPositionVertex, "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }"));
    ASSERT_TRUE(second->entry.program->IsSupported());
    ClearAndDrawTriangle(*first, SheetWithColor(0, 0, 1, 1), GfxFogParams());
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST_F(GlslGpuProgramGLESTest, UniformsAreListedByEngineNameWithArraysSplit)
{
    // Each uniform feeds gl_Position, since a linker may drop unused ones. Reading big[149] keeps
    // the array at its full 150 elements, past the limit of 99, and using twoByTwo means its
    // absence from the list comes from its type and not from the linker.
    const std::string vertex =
        "attribute vec4 _glesVertex;\nuniform vec4 big[150];\nuniform mat2 twoByTwo;\n"
        "void main() {\n  gl_Position = _glesVertex + big[149] + vec4(twoByTwo[0], 0.0, 0.0);\n}";
    // Arrays of three and of one element cover both ends of the splitting, and gl_DepthRange gives
    // the driver a chance to report a uniform of its own, which must not be listed.
    const std::string fragment =
        "uniform lowp vec4 bar[3];\nuniform lowp vec4 foo[1];\nuniform sampler2D _MainTex;\n"
        "void main() {\n  gl_FragColor = bar[0] + bar[1] + bar[2] + foo[0] + texture2D(_MainTex, vec2(0.5)) + "
        "vec4(gl_DepthRange.far);\n}";
    std::unique_ptr<GlslTestStage> stage;
    std::string console;
    {
        // The capture covers creation only, and its text is copied out because the checks run
        // after the capture has ended.
        ConsoleCapture capture;
        stage = CreateStage(MakeGlesSource(vertex, fragment));
        console = capture.Text();
    }
    ASSERT_NE(stage->entry.params[0], nullptr);
    EXPECT_NE(console.find("GLSL: array sizes larger than 99 not supported"), std::string::npos) << console;

    const GLuint program = static_cast<GlslGpuProgramGLES*>(stage->entry.program)->GetGLProgram(0);
    const std::map<std::string, int> listed = ListedValues(*stage->entry.params[0]);
    for (int k = 0; k < 3; ++k)
    {
        // GL addresses an element as "bar[1]" while the list names it "bar1"; both have to lead to
        // the same location.
        const std::string element = "bar[" + std::to_string(k) + "]";
        ASSERT_EQ(listed.count("bar" + std::to_string(k)), 1u) << element;
        EXPECT_EQ(listed.at("bar" + std::to_string(k)), glGetUniformLocation(program, element.c_str()));
    }
    EXPECT_EQ(listed.count("bar3"), 0u);
    EXPECT_EQ(listed.count("foo0"), 1u);
    // An oversized array is cut, not dropped: elements 0 to 98 stay, which makes 99, and element
    // 99 is the first one missing.
    EXPECT_EQ(listed.count("big98"), 1u);
    EXPECT_EQ(listed.count("big99"), 0u);
    EXPECT_EQ(listed.count("twoByTwo"), 0u);
    for (const auto& [name, location] : listed)
        EXPECT_NE(name.rfind("gl_", 0), 0u) << name;
    // Three from bar, one from foo and 99 from big make 103. The sampler is not among them because
    // it goes to the texture list, and the 2x2 matrix is in neither.
    EXPECT_EQ(listed.size(), 3u + 1u + 99u);

    const std::vector<TextureParameter>& textures = stage->entry.params[0]->GetTextureParams();
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_STREQ(GetPropertyNameText(textures[0].nameId), "_MainTex");
    EXPECT_EQ(textures[0].index, 0);
    EXPECT_EQ(textures[0].dimension, kTexDim2D);
}

TEST_F(GlslGpuProgramGLESTest, BuiltinNamesMapExactlyAndPerObjectMatricesOnlyMarkTheirIndex)
{
    // The array index inside the name moves to the end of the mapped one, so light 2's position
    // becomes a name ending in 2. Names must match whole: a single trailing space is enough to get
    // null.
    EXPECT_STREQ(MapBuiltinUniformName("_glesLightSource[2].position"), "darev_LightPosition2");
    EXPECT_STREQ(MapBuiltinUniformName("_glesLightModel.ambient"), "glstate_lightmodel_ambient");
    EXPECT_STREQ(MapBuiltinUniformName("gl_ModelViewMatrix"), "glstate_matrix_modelview0");
    EXPECT_EQ(MapBuiltinUniformName("gl_ModelViewMatrix "), nullptr);

    const std::string vertex =
        "attribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
        "struct LightSource { vec4 diffuse; };\nuniform LightSource _glesLightSource[1];\n"
        "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex + _glesLightSource[0].diffuse;\n}";
    auto stage = CreateStage(MakeGlesSource(vertex, kColorFragment));
    ASSERT_NE(stage->entry.params[0], nullptr);
    const std::map<std::string, int> listed = ListedValues(*stage->entry.params[0]);
    // The light colour is an ordinary listed value under its mapped name. The matrix is left out
    // of the list, and only its location is kept among the built-in indices, so code looking for
    // it by name in the value parameters will not find it.
    EXPECT_EQ(listed.count("darev_LightColor0"), 1u);
    EXPECT_EQ(listed.count("glstate_matrix_mvp"), 0u);
    const GLuint program = static_cast<GlslGpuProgramGLES*>(stage->entry.program)->GetGLProgram(0);
    EXPECT_EQ(stage->entry.params[0]->GetBuiltinIndices().objectMatrices[0].gpuIndex,
              glGetUniformLocation(program, "glstate_matrix_mvp"));
}

TEST_F(GlslGpuProgramGLESTest, ValuesReachTheProgramFromTheBufferOrFromTheBuiltins)
{
    // All four vertex uniforms contribute to gl_Position to stay active; a uniform removed by the
    // linker would have location -1 and could not be read back.
    const std::string vertex = "attribute vec4 _glesVertex;\nuniform mat4 _Xform;\nuniform mat3 _Turn;\n"
                               "uniform vec4 _glesFFColor;\nuniform ivec2 _Counts;\n"
                               "void main() {\n  gl_Position = _Xform * _glesVertex + vec4(_Turn[0], 0.0) + "
                               "_glesFFColor + vec4(_Counts, 0.0, 0.0);\n}";
    auto stage = CreateStage(MakeGlesSource(vertex, kColorFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
    const GLuint glProgram = program.GetGLProgram(0);

    ShaderLab::PropertySheet sheet = SheetWithColor(0.25f, 0.5f, 0.75f, 1.0f);
    // Elements count up from 1 so that no two are equal: a transposed or shifted upload would show
    // as a different order, which an identity matrix could hide.
    float xform[16];
    for (int i = 0; i < 16; ++i)
        xform[i] = static_cast<float>(i + 1);
    sheet.SetFloatArray(InternPropertyName("_Xform"), 16, xform);
    const float turn[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    sheet.SetFloatArray(InternPropertyName("_Turn"), 9, turn);
    // Integer uniforms are cut towards zero: 3.7 arrives as 3 and -2.2 as -2. Rounding would give
    // 4 for the first, and flooring would give -3 for the second.
    sheet.SetVector(InternPropertyName("_Counts"), 3.7f, -2.2f, 0, 0);
    EXPECT_EQ(BindStage(*stage, sheet, GfxFogParams()), 0);

    // One array serves all the reads, so each comparison covers only the components its uniform
    // has: 16, 9 or 4. What an earlier read left beyond them is ignored.
    float sent[16] = {};
    glGetUniformfv(glProgram, glGetUniformLocation(glProgram, "_Xform"), sent);
    EXPECT_EQ(std::vector<float>(sent, sent + 16), std::vector<float>(xform, xform + 16));
    glGetUniformfv(glProgram, glGetUniformLocation(glProgram, "_Turn"), sent);
    EXPECT_EQ(std::vector<float>(sent, sent + 9), std::vector<float>(turn, turn + 9));
    glGetUniformfv(glProgram, glGetUniformLocation(glProgram, "_Color"), sent);
    EXPECT_EQ(std::vector<float>(sent, sent + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    GLint counts[2] = {};
    glGetUniformiv(glProgram, glGetUniformLocation(glProgram, "_Counts"), counts);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], -2);

    // Without a buffer, built-in vectors come from the device's values (the fixed-function road).
    int ffColor = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("_glesFFColor", ffColor));
    m_Device->GetBuiltinParamValues().SetVector(ffColor, 0.125f, 0.25f, 0.5f, 1.0f);
    // A null buffer makes the built-in values the source. The call uploads through variant 0's
    // uniform cache and relies on BindStage above having left that variant bound, since glUniform
    // calls write to the current program.
    ApplyUniformValuesGLES(program.GetUniformCache(0), *stage->entry.params[0], &m_Device->GetBuiltinParamValues(),
                           nullptr);
    glGetUniformfv(glProgram, glGetUniformLocation(glProgram, "_glesFFColor"), sent);
    EXPECT_EQ(std::vector<float>(sent, sent + 4), (std::vector<float>{0.125f, 0.25f, 0.5f, 1.0f}));
    // A material property has no built-in source and keeps its value.
    glGetUniformfv(glProgram, glGetUniformLocation(glProgram, "_Color"), sent);
    EXPECT_EQ(std::vector<float>(sent, sent + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(GlslGpuProgramGLESTest, FailuresLeaveTheProgramUnsupportedWithTheirMessages)
{
    // The loading name is global and appears in the messages checked below, so it is set before
    // the first creation and reset at the end to keep it out of later tests.
    SetShaderLoadingName("Test/Broken");
    {
        ConsoleCapture capture;
        auto stage = CreateStage(MakeGlesSource(kPositionVertex, "void main() { gl_FragColor = undefinedThing; }"));
        // A failed compile still yields a program object. Callers have to ask IsSupported; a null
        // check alone does not tell them that the shader is unusable.
        ASSERT_NE(stage->entry.program, nullptr);
        EXPECT_FALSE(stage->entry.program->IsSupported());
        const std::string& text = capture.Text();
        EXPECT_NE(text.find("-------- Test/Broken\n"), std::string::npos) << text;
        EXPECT_NE(text.find("-------- failed compiling fragment shader:\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Warning: Creation of shader 'Test/Broken' failed."), std::string::npos) << text;
    }
    {
        // One sampler more than there are texture units.
        GetDeviceCapabilities().maxTexUnits = 1;
        ConsoleCapture capture;
        auto stage = CreateStage(MakeGlesSource(
            kPositionVertex, "uniform sampler2D a;\nuniform sampler2D b;\n"
                             "void main() { gl_FragColor = texture2D(a, vec2(0.0)) + texture2D(b, vec2(0.0)); }"));
        EXPECT_FALSE(stage->entry.program->IsSupported());
        EXPECT_NE(
            capture.Text().find(
                "Warning: Shader 'Test/Broken' exceeds the number of texture image units, marking as unsupported."),
            std::string::npos)
            << capture.Text();
        // The same source passes once the limit equals its two samplers, so only a count above the
        // limit is refused. The limit is read at creation, which is why a new stage is made after
        // changing it.
        GetDeviceCapabilities().maxTexUnits = 2;
        auto fitting = CreateStage(MakeGlesSource(
            kPositionVertex, "uniform sampler2D a;\nuniform sampler2D b;\n"
                             "void main() { gl_FragColor = texture2D(a, vec2(0.0)) + texture2D(b, vec2(0.0)); }"));
        EXPECT_TRUE(fitting->entry.program->IsSupported());
    }
    {
        GetDeviceCapabilities().maxVertexTextureUnits = 0;
        ConsoleCapture capture;
        // The vertex code samples nothing; "tex2D" stands only in a comment. The refusal therefore
        // comes from finding the word in the source text, and mentioning it is enough when there
        // are no vertex texture units.
        auto stage = CreateStage(MakeGlesSource(
            "attribute vec4 _glesVertex;\n// tex2D\nvoid main() {\n  gl_Position = _glesVertex;\n}", kColorFragment));
        EXPECT_FALSE(stage->entry.program->IsSupported());
        EXPECT_NE(capture.Text().find("GLES20: Test/Broken:\n"), std::string::npos);
        EXPECT_NE(capture.Text().find("GLES20: vprog textures are used, but not supported.\n"), std::string::npos);
    }
    SetShaderLoadingName("");
}

TEST_F(GlslGpuProgramGLESTest, EmptySourceIsSupportedAndAppliesNothing)
{
    // The tag alone, with no shader sections, counts as supported but has no GL program, so its
    // name is 0. Applying it must cope with an empty list and a null value buffer, and answers
    // variant 0.
    auto stage = CreateStage("!!GLES");
    ASSERT_NE(stage->entry.program, nullptr);
    EXPECT_TRUE(stage->entry.program->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
    EXPECT_EQ(program.GetGLProgram(0), 0u);
    ProgramParamList empty;
    EXPECT_EQ(program.ApplyGpuProgram(empty, nullptr, GfxFogParams()), 0);
}

TEST_F(GlslGpuProgramGLESTest, AttributesBindToFixedLocationsAndATangentToTheFirstFreeInput)
{
    // The attributes are all summed into the position because an unused one may be removed and
    // would then report location -1.
    const std::string vertex = "attribute vec4 _glesVertex;\nattribute vec3 _glesNormal;\n"
                               "attribute vec4 _glesMultiTexCoord1;\nattribute vec4 _glesTANGENT;\n"
                               "void main() {\n  gl_Position = _glesVertex + vec4(_glesNormal, 0.0) + "
                               "_glesMultiTexCoord1 + _glesTANGENT;\n}";
    auto stage = CreateStage(MakeGlesSource(vertex, kColorFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    const GLuint program = static_cast<GlslGpuProgramGLES*>(stage->entry.program)->GetGLProgram(0);
    EXPECT_EQ(glGetAttribLocation(program, "_glesVertex"), 0);
    EXPECT_EQ(glGetAttribLocation(program, "_glesNormal"), 2);
    EXPECT_EQ(glGetAttribLocation(program, "_glesMultiTexCoord1"), 4);
    // Locations 1 and 3 belong to none of these attributes, yet the tangent lands on 5, just after
    // texture coordinate 1. The search for a free input thus does not start from location 0. In
    // the channel table location 5 is target 7, as location 4 is target 6.
    EXPECT_EQ(glGetAttribLocation(program, "_glesTANGENT"), 5);
    const ChannelBindings& channels = *stage->entry.channels;
    EXPECT_EQ(channels.sourceForTarget[3], kShaderChannelNormal);
    EXPECT_EQ(channels.sourceForTarget[6], kShaderChannelTexCoord1);
    EXPECT_EQ(channels.sourceForTarget[7], kShaderChannelTangent);

    // One mention of the word binds no tangent.
    auto single = CreateStage(MakeGlesSource("attribute vec4 _glesVertex;\n// TANGENT\n"
                                             "void main() {\n  gl_Position = _glesVertex;\n}",
                                             kColorFragment));
    // The source above names the tangent twice, in its declaration and in its use, and gets the
    // binding; here target 7 stays at -1, meaning no source.
    EXPECT_EQ(single->entry.channels->sourceForTarget[7], -1);

    // Texture coordinate 2 binds no channel but holds input 7's location: the tangent takes the next.
    auto thirdCoordinate = CreateStage(MakeGlesSource(
        "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord2;\nattribute vec4 _glesTANGENT;\n"
        "void main() {\n  gl_Position = _glesVertex + _glesMultiTexCoord2 + _glesTANGENT;\n}",
        kColorFragment));
    ASSERT_TRUE(thirdCoordinate->entry.program->IsSupported());
    const GLuint third = static_cast<GlslGpuProgramGLES*>(thirdCoordinate->entry.program)->GetGLProgram(0);
    EXPECT_EQ(glGetAttribLocation(third, "_glesMultiTexCoord2"), 5);
    EXPECT_EQ(glGetAttribLocation(third, "_glesTANGENT"), 6);
    // Location 5 is occupied by texture coordinate 2, but its target 7 still has no source
    // channel. The tangent moves on to location 6, which is target 8.
    EXPECT_EQ(thirdCoordinate->entry.channels->sourceForTarget[7], -1);
    EXPECT_EQ(thirdCoordinate->entry.channels->sourceForTarget[8], kShaderChannelTangent);
}

// Linear fog from 0 to 100 at depth 50 halves the colour towards the fog colour.
const char* const kFogDepthVertex =
    "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = vec4(_glesVertex.xy * 100.0, 50.0, 100.0);\n}";

// Opaque red fog over the blue material lets the red and blue channels show the two blend weights
// separately. Density plays no part in the linear blend, but it is set because the uploaded fog
// parameters carry it in their first two components.
GfxFogParams LinearFog()
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color[0] = 1;
    fog.color[3] = 1;
    fog.start = 0;
    fog.end = 100;
    fog.density = 0.5f;
    return fog;
}

TEST_F(GlslGpuProgramGLESTest, LinearFogBuildsItsVariantOnceAndBlendsByTheFogFormula)
{
    // The vertex shader scales x and y by 100 and sets w to 100, so the perspective divide puts
    // the triangle back on the same pixels while the depth used for fog is 50.
    auto stage = CreateStage(MakeGlesSource(kFogDepthVertex, kColorFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
    const ShaderLab::PropertySheet sheet = SheetWithColor(0, 0, 1, 1);

    ClearAndDrawTriangle(*stage, sheet, LinearFog());
    // CreateStage fills only the list for variant 0. The list for linear fog appears in the stage
    // entry when the fogged draw builds that variant.
    ASSERT_NE(stage->entry.params[kFogLinear], nullptr);
    const GLuint variant = program.GetGLProgram(kFogLinear);
    ASSERT_NE(variant, 0u);
    EXPECT_EQ(m_Device->GetState().currentGLProgram, variant);
    // factor = clamp(-0.01 * 50 + 1.0) = 0.5: colour * 0.5 + fog colour * 0.5.
    ExpectPixelNear(CentrePixel(), {128, 0, 128, 255}, 1);
    EXPECT_EQ(CornerPixel(), kClearPixel);

    float fogParams[4] = {};
    glGetUniformfv(variant, glGetUniformLocation(variant, "_darev_FogParams"), fogParams);
    EXPECT_FLOAT_EQ(fogParams[0], 0.5f * 1.2011224f);
    EXPECT_FLOAT_EQ(fogParams[1], 0.5f * 1.442695f);
    // The last two components are the slope and offset of the linear factor: -1 / (100 - 0) =
    // -0.01 and 100 / (100 - 0) = 1.
    EXPECT_FLOAT_EQ(fogParams[2], -0.01f);
    EXPECT_FLOAT_EQ(fogParams[3], 1.0f);

    // Asked again, the variant is kept.
    EXPECT_EQ(program.CreateFogVariant(kFogLinear, *stage->entry.params[kFogLinear], *stage->entry.channels),
              kFogLinear);
    // An unchanged GL name shows that the second request did not link a new program.
    EXPECT_EQ(program.GetGLProgram(kFogLinear), variant);

    // Without fog the same program draws its unfogged variant.
    ClearAndDrawTriangle(*stage, sheet, GfxFogParams());
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST_F(GlslGpuProgramGLESTest, ExponentialFogModesFollowTheirFormulas)
{
    auto stage = CreateStage(MakeGlesSource(kFogDepthVertex, kColorFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    // Density 0.01 at depth 50: exp gives e^-0.5, exp2 gives e^-0.25 of the colour.
    const struct
    {
        int mode;
        double factor;
    } cases[] = {{kFogExp, std::exp(-0.5)}, {kFogExp2, std::exp(-0.25)}};
    for (const auto& c : cases)
    {
        // Only the red colour matters from the linear settings; start and end stay set, but the
        // exponential factors do not depend on them.
        GfxFogParams fog = LinearFog();
        fog.mode = c.mode;
        fog.density = 0.01f;
        ClearAndDrawTriangle(*stage, SheetWithColor(0, 0, 1, 1), fog);
        EXPECT_EQ(static_cast<GlslGpuProgramGLES&>(*stage->entry.program).GetGLProgram(c.mode),
                  m_Device->GetState().currentGLProgram);
        // For exp the factor is about 0.607, giving blue 155 and red 100. For exp2 the product 0.5
        // is squared first, the factor is about 0.779, and the result is blue 199 and red 56.
        const int blue = static_cast<int>(std::lround(255.0 * c.factor));
        ExpectPixelNear(CentrePixel(), {255 - blue, 0, blue, 255}, 1);
    }
}

TEST_F(GlslGpuProgramGLESTest, FogWithoutRoomForTwoVaryingsUsesTheFragmentFogColour)
{
    auto stage = CreateStage(MakeGlesSource(kFogDepthVertex, kColorFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    // Lowered after the base program is made but before the first fogged draw, because that draw
    // builds the variant and reads the limit. The blend must match the one reached with more
    // varyings.
    GetDeviceCapabilities().maxVaryings = 1;
    ClearAndDrawTriangle(*stage, SheetWithColor(0, 0, 1, 1), LinearFog());
    ExpectPixelNear(CentrePixel(), {128, 0, 128, 255}, 1);
}

TEST_F(GlslGpuProgramGLESTest, AFailedFogPatchDrawsTheUnfoggedVariant)
{
    // The output written with a space before its index is not found by the patcher.
    auto stage = CreateStage(
        MakeGlesSource(kFogDepthVertex, "uniform lowp vec4 _Color;\nvoid main() {\n  gl_FragData [0] = _Color;\n}"));
    // The space is legal GLSL, so the base program compiles and is supported; only the fog patch
    // fails.
    ASSERT_TRUE(stage->entry.program->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES&>(*stage->entry.program);
    std::string console;
    {
        ConsoleCapture capture;
        ClearAndDrawTriangle(*stage, SheetWithColor(0, 0, 1, 1), LinearFog());
        console = capture.Text();
    }
    EXPECT_NE(console.find("failed to patch fog code into shader"), std::string::npos) << console;
    // The failure is remembered for the mode, and the variant's GL name stays 0. The draw falls
    // back to variant 0, so the pixel is pure blue with no red from the fog.
    EXPECT_TRUE(program.HasFogVariantFailed(kFogLinear));
    EXPECT_EQ(program.GetGLProgram(kFogLinear), 0u);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));

    // A new capture sees only the second request. It must answer 0 without another message,
    // otherwise a shader that cannot be patched would fill the console on repeated draws.
    ConsoleCapture again;
    ProgramParamList unused;
    EXPECT_EQ(program.CreateFogVariant(kFogLinear, unused, *stage->entry.channels), 0);
    EXPECT_EQ(again.Text(), "");
}
} // namespace glsl_gpu_program_tests
