/*
 * Draws with the GLES 3.0 device into a small framebuffer and compares pixels, statistics, GL
 * calls and buffers read back with expected values. The fixture prepares the device and a grey
 * target; its helpers draw raw triangles or a texture and read single pixels. The first tests
 * cover fixed function drawing, immediate mode, programs, dynamic chunks, vertex buffers and
 * batching, followed by texture uploads. The skinning tests then describe a skin, send its
 * sources, send its bones and flush it with SkinOnGPU, in that order, and compare the captured
 * vertices with the scalar kernel. Several tests call GL directly, so they undo their bindings
 * before the device draws again.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/RenderSurfaceGLES30.h"
#include "Runtime/gfxdevice/opengles30/TransformFeedbackSkinningGLES30.h"
#include "Runtime/gfxdevice/opengles30/VBOGLES30.h"
#include "Tests/Runtime/gfxdevice/TwoBoneSkin.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PackedCombiner.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace gfx_device_gles30_draw_tests
{
// Pixel checks rely on this size: (32, 32) is the middle of the target, and 16 and 48 are the
// middles of its halves.
constexpr int kDrawTargetSize = 64;
const float kIdentity30[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kClearGrey30[4] = {0.25f, 0.25f, 0.25f, 1.0f};

// The device on a 64x64 host framebuffer, identity matrices, cleared to grey.
class GfxDeviceGLES30DrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kDrawTargetSize, kDrawTargetSize, error)) << error;
        m_Device = m_GLES.Device();
        // With all three matrices set to identity, the positions a test passes are clip
        // coordinates until it sets a matrix of its own.
        m_Device->SetProjectionMatrix(kIdentity30);
        m_Device->SetViewMatrix(kIdentity30);
        m_Device->SetWorldMatrix(kIdentity30);
        const RenderSurfaceHandle colors[1] = {m_Device->GetBackBufferColorSurface()};
        m_Device->SetRenderTargets(1, colors, m_Device->GetBackBufferDepthSurface(), 0, -1);
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, kClearGrey30, 1.0f, 0);
    }

    // Triangles from client memory: positions (x, y) at attribute 0, texture coordinates
    // (0, 0) at attribute 3.
    void DrawTriangles(const std::vector<float>& positions)
    {
        // There are two floats per vertex in both arrays, so the same length gives every vertex a
        // texture coordinate.
        const std::vector<float> texCoords(positions.size(), 0.0f);
        VertexAttribSetupGLES30 setup;
        // Buffer 0 makes the third argument an address in client memory. Each vertex has two
        // floats, so the stride is 8 bytes.
        setup.Set(0, 0, reinterpret_cast<uintptr_t>(positions.data()), kAttribFormatFloat, 2, 8);
        setup.Set(3, 0, reinterpret_cast<uintptr_t>(texCoords.data()), kAttribFormatFloat, 2, 8);
        // No colour array is supplied, so the colour has to come from SetColor. This is declared
        // before BeforeDrawCall, which prepares the device's state for the draw.
        SetVertexColorPresentGLES30(false);
        m_Device->BeforeDrawCall(false);
        BindVertexAttribsGLES30(setup);
        // The draw goes straight to GL, so tests that count draw calls use the device's own
        // drawing paths and not this helper.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 2));
        // An empty setup detaches the arrays. Both vectors end with their owners, and an attribute
        // still pointing at them would be read by a later draw that leaves it enabled.
        BindVertexAttribsGLES30(VertexAttribSetupGLES30());
    }

    // One triangle with corners at (-1, -1), (3, -1) and (-1, 3) covers the whole clip square; its
    // long edge just touches the corner (1, 1).
    void DrawFullScreen() { DrawTriangles({-1, -1, 3, -1, -1, 3}); }

    std::array<uint8_t, 4> Pixel(int x, int y)
    {
        // The pixel starts as zeros, so a failed capture both reports an error and returns
        // transparent black, not stray memory.
        std::array<uint8_t, 4> pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, y, 1, 1, pixel.data()));
        return pixel;
    }

    void SetColor(float r, float g, float b, float a)
    {
        const float color[4] = {r, g, b, a};
        m_Device->SetColor(color);
    }

    // The texture over the whole target, times white.
    void DrawTexture(TextureID texture)
    {
        TextureCombinerDesc stage;
        // The combiner word is packed in bytes: the texture source in bits 16 to 23, the operation
        // in bits 8 to 15 and the previous source in the low byte. In the first stage the previous
        // source is the current colour, so the result is texture times colour.
        stage.colorCombiner = stage.alphaCombiner = 1u << 24 | static_cast<uint32_t>(kCombinerSourceTexture) << 16 |
                                                    static_cast<uint32_t>(kCombinerModulate) << 8 |
                                                    static_cast<uint32_t>(kCombinerSourcePrevious);
        TextureCombiners combiners{1, &stage};
        TexEnvBinding binding;
        binding.textureID = texture;
        binding.flags = 2 | kTexEnvIdentityMatrix;
        const float envColors[1][4] = {{0, 0, 0, 0}};
        m_Device->SetTextureCombinersThreadable(&combiners, &binding, envColors);
        // White leaves the texture's values unchanged by the multiplication, whatever colour the
        // test set before.
        SetColor(1, 1, 1, 1);
        DrawFullScreen();
    }

    GLES30TestDevice m_GLES;
    GfxDeviceGLES30* m_Device = nullptr;
};

void ExpectPixelNear30(std::array<uint8_t, 4> actual, std::array<int, 4> expected, int tolerance = 1)
{
    // The default tolerance of one absorbs rounding: a channel of 0.5 is 127.5 in bytes and may be
    // read as 127 or 128.
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(static_cast<int>(actual[c]) - expected[c]), tolerance)
            << "channel " << c << ": " << int(actual[0]) << "," << int(actual[1]) << "," << int(actual[2]) << ","
            << int(actual[3]);
}

TEST_F(GfxDeviceGLES30DrawTest, FixedFunctionTextureModulatedByTheColourThroughTheTransformBlock)
{
    const TextureID texture = m_Device->CreateTextureID();
    GLuint name = 0;
    // The texture is made with plain GL calls and then registered under the device's id, so the
    // test covers the combiner and the transform without the upload code.
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    TextureIdMap::Register(texture, name);

    TextureCombinerDesc stage;
    stage.colorCombiner = stage.alphaCombiner = 1u << 24 | static_cast<uint32_t>(kCombinerSourceTexture) << 16 |
                                                static_cast<uint32_t>(kCombinerModulate) << 8 |
                                                static_cast<uint32_t>(kCombinerSourcePrevious);
    TextureCombiners combiners{1, &stage};
    TexEnvBinding binding;
    binding.textureID = texture;
    binding.flags = 2 | kTexEnvIdentityMatrix;
    const float envColors[1][4] = {{0, 0, 0, 0}};
    m_Device->SetTextureCombinersThreadable(&combiners, &binding, envColors);
    SetColor(1.0f, 0.5f, 0.0f, 1.0f);

    // Half size through the world matrix: the matrices travel in the uniform block.
    const float half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The square shrinks to clip coordinates -0.5 to 0.5, which are pixels 16 to 48. Pixel (32,
    // 32) is inside and (4, 4) keeps the grey clear colour, 0.25 times 255 or about 64. If the
    // matrix were ignored, the square would cover both.
    m_Device->SetWorldMatrix(half);
    DrawTriangles({-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1});
    ExpectPixelNear30(Pixel(32, 32), {255, 128, 0, 255});
    ExpectPixelNear30(Pixel(4, 4), {64, 64, 64, 255});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->DeleteTexture(texture);
}

TEST_F(GfxDeviceGLES30DrawTest, LinearFogBlendsHalfWayAtHalfDepth)
{
    GfxFogParams linear;
    linear.mode = kFogLinear;
    linear.end = 1.0f;
    // Red and alpha are set to one, giving opaque red fog.
    linear.color[0] = linear.color[3] = 1.0f;
    m_Device->EnableFog(linear);
    // Element 14 is the z translation in column-major order, so every vertex lands at depth 0.5.
    // With the fog ending at 1, that is half fog: blue drawn under red fog gives 128 in both
    // channels.
    const float depthHalf[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 1};
    m_Device->SetProjectionMatrix(depthHalf);
    SetColor(0, 0, 1, 1);
    DrawFullScreen();
    ExpectPixelNear30(Pixel(32, 32), {128, 0, 128, 255});
}

TEST_F(GfxDeviceGLES30DrawTest, SmallImmediateBatchesDrawFromClientMemoryLargerOnesFromThePool)
{
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    struct Case
    {
        int vertices;
        size_t pooled;
    };
    // 4 vertices are 1,648 bytes, 5 are 2,060: past the 2,048 that go through a buffer.
    for (const Case& test : {Case{4, 0}, Case{5, 1}})
    {
        // A pooled buffer used by the draw is released in the same frame and therefore shows up as
        // pending; a batch drawn from client memory leaves the count alone.
        const size_t pendingBefore = pool.GetPendingCount();
        const GfxDeviceStats before = m_Device->GetLiveFrameStats();
        m_Device->ImmediateBegin(kPrimitiveTriangleStrip);
        m_Device->ImmediateColor(0, 1, 0, 1);
        // The fifth vertex repeats the fourth. It adds a triangle without area, so the batch
        // passes the size limit while the picture stays the same.
        const float strip[5][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {1, 1}};
        for (int vertex = 0; vertex < test.vertices; ++vertex)
            m_Device->ImmediateVertex(strip[vertex][0], strip[vertex][1], 0);
        m_Device->ImmediateEnd();
        EXPECT_EQ(pool.GetPendingCount() - pendingBefore, test.pooled) << test.vertices;
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls - before.drawCalls, 1);
        ExpectPixelNear30(Pixel(32, 32), {0, 255, 0, 255});
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, ImmediateQuadsDrawThroughThePooledQuadIndices)
{
    m_Device->ImmediateBegin(kPrimitiveQuads);
    const float quads[2][4][2] = {{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}, {{0, -1}, {1, -1}, {1, 1}, {0, 1}}};
    for (int quad = 0; quad < 2; ++quad)
    {
        // The colour has to be set before the vertices it applies to, as each vertex takes the
        // colour current at its call. The left quad is red and the right one blue.
        m_Device->ImmediateColor(quad == 0 ? 1.0f : 0.0f, 0.0f, quad == 1 ? 1.0f : 0.0f, 1.0f);
        for (const auto& corner : quads[quad])
            m_Device->ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    // The statistics are read after the vertices and before ImmediateEnd, because the batch is
    // drawn only when it ends.
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    m_Device->ImmediateEnd();
    EXPECT_EQ(m_Device->GetLiveFrameStats().triangles - before.triangles, 4);
    ExpectPixelNear30(Pixel(16, 32), {255, 0, 0, 255});
    ExpectPixelNear30(Pixel(48, 32), {0, 0, 255, 255});
    // The quad indices stay with the device after the draw so that later quads can use them.
    EXPECT_NE(m_Device->GetState30().immediate30.quadIndexBuffer, nullptr);
    // A state reset gives the quad indices back to the pool.
    m_Device->InvalidateState();
    EXPECT_EQ(m_Device->GetState30().immediate30.quadIndexBuffer, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, ImmediateColoursClampToBytesAndANaNIsNoColour)
{
    // The pointer leads into the device's current immediate state, so it shows the result of each
    // ImmediateColor call without drawing.
    const uint8_t* color = m_Device->GetState30().immediate30.current.color;
    // Values are clamped to 0 to 1 and then truncated: 0.5 gives 127.5 and becomes 127, not 128.
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    EXPECT_EQ((std::array<uint8_t, 4>{color[0], color[1], color[2], color[3]}),
              (std::array<uint8_t, 4>{255, 0, 127, 255}));
    // A NaN fails every ordered comparison, so a clamp written with comparisons may let it
    // through, and converting it to an integer is undefined. Both signs are tested and have to
    // give 0.
    m_Device->ImmediateColor(std::nanf(""), 1.0f, -std::nanf(""), 1.0f);
    EXPECT_EQ((std::array<uint8_t, 4>{color[0], color[1], color[2], color[3]}),
              (std::array<uint8_t, 4>{0, 255, 0, 255}));
}

TEST_F(GfxDeviceGLES30DrawTest, AGles3ProgramDrawsItsTriangleFromAVertexBuffer)
{
    // The factory has to be registered before CreateGpuProgram can build a GLSL program. It is
    // removed at the end, so the registration does not reach other tests.
    RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
    // One string carries both stages, separated by the VERTEX and FRAGMENT blocks. The version
    // directive sits inside each block, since GLSL requires it ahead of the stage's other code.
    const char* const source = "!!GLES3\n"
                               "#ifdef VERTEX\n#version 300 es\n"
                               "in vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                               "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n#version 300 es\n"
                               "uniform lowp vec4 _Color;\nout lowp vec4 fragColor;\n"
                               "void main() {\n  fragColor = _Color;\n}\n"
                               "#endif\n";
    CreateGpuProgramOutput output;
    GpuProgramStageEntry entry;
    entry.program = m_Device->CreateGpuProgram(source, output);
    ASSERT_NE(entry.program, nullptr);
    ASSERT_TRUE(entry.program->IsSupported());
    // The parameter list and the channel bindings pass from the output to the entry. The output's
    // pointers are cleared so that only one owner remains, and the test deletes both objects after
    // the program is gone.
    entry.params[0] = output.params;
    entry.channels = output.channels;
    output.params = nullptr;
    output.channels = nullptr;
    ShaderLab::PropertySheet sheet;
    sheet.SetVector(InternPropertyName("_Color"), 0, 0, 1, 1);
    // Only the vertex slot is filled, yet the fragment stage draws too, because the one program
    // holds both.
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
    entries[kShaderVertex] = &entry;
    GraphicsHelper::SetShaders(*m_Device, entries, &sheet);

    const float triangle[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    const uint16_t indices[3] = {0, 1, 2};
    VertexBufferData data;
    // The four values are stream, offset, format and number of components: stream 0, offset 0,
    // three floats.
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = sizeof(float) * 3;
    data.buffer = reinterpret_cast<const uint8_t*>(triangle);
    data.bufferSize = sizeof(triangle);
    data.vertexCount = 3;
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 3});
    vbo->DrawVBO(*entry.channels, 0, 3, kPrimitiveTriangles, 0, 3);
    // The fragment shader writes the colour unchanged, and 0 and 1 convert to bytes exactly, so no
    // tolerance is given.
    ExpectPixelNear30(Pixel(32, 32), {0, 0, 255, 255}, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->DeleteVBO(vbo);
    m_Device->InvalidateState();
    m_Device->DestroyGpuProgram(entry.program);
    delete entry.params[0];
    delete entry.channels;
    RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
}

TEST_F(GfxDeviceGLES30DrawTest, AStencilStateWithoutABackFunctionStillDrawsBackFaces)
{
    RasterStateDesc noCulling;
    // Culling has to be off, or the back face would be dropped before the stencil test and the
    // test would say nothing about the stencil state.
    noCulling.cullMode = kCullOff;
    m_Device->SetRasterState(m_Device->CreateRasterState(noCulling));
    StencilStateDesc stencil;
    stencil.stencilEnable = true;
    stencil.stencilFuncFront = kFuncAlways;
    stencil.stencilFuncBack = kFuncDisabled;
    m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 0);
    // The back function is read from GL itself: a disabled function must reach it as GL_ALWAYS,
    // which lets every back-facing fragment pass.
    GLint backFunction = 0;
    glGetIntegerv(GL_STENCIL_BACK_FUNC, &backFunction);
    EXPECT_EQ(backFunction, GL_ALWAYS);
    SetColor(1, 0, 0, 1);
    // The full-screen triangle wound against the front face.
    GLint frontFace = 0;
    // The winding depends on the front face the device has set, so it is queried. The first vertex
    // order runs counter-clockwise, which is a back face when GL_CW is the front; the other order
    // runs clockwise.
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    if (frontFace == GL_CW)
        DrawTriangles({-1, -1, 3, -1, -1, 3});
    else
        DrawTriangles({-1, -1, -1, 3, 3, -1});
    ExpectPixelNear30(Pixel(32, 32), {255, 0, 0, 255});
}

TEST_F(GfxDeviceGLES30DrawTest, ADynamicChunkReleasedPastWhatItLentDrawsNothing)
{
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    struct Case
    {
        DynamicVBO::DrawMode mode;
        // The counts asked for and the counts released are kept apart so that a case can overrun
        // the vertices or the indices alone: 100 vertices of 12 bytes are 1200 bytes, and 300
        // indices are 600.
        uint32_t lentVertices, lentIndices, releasedVertices, releasedIndices;
        int draws;
    };
    // Small chunks live in client memory: a count past the lent bytes would be read from
    // past its arrays.
    for (const Case& test : {Case{DynamicVBO::kDrawTriangleStrip, 4, 0, 4, 0, 1},
                             Case{DynamicVBO::kDrawTriangleStrip, 4, 0, 100, 0, 0},
                             Case{DynamicVBO::kDrawIndexedTriangles, 3, 3, 3, 3, 1},
                             Case{DynamicVBO::kDrawIndexedTriangles, 3, 3, 3, 300, 0}})
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, test.lentVertices, test.lentIndices, test.mode,
                                     &vertices, &indices));
        const float strip[4][3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
        // Only as many corners are copied as were requested: four for the strip, three for the
        // indexed triangle. In the overrun cases the rest stays unwritten, so the draw must not
        // happen.
        std::memcpy(vertices, strip, sizeof(float) * 3 * test.lentVertices);
        if (test.lentIndices != 0)
        {
            const uint16_t triangle[3] = {0, 1, 2};
            std::memcpy(indices, triangle, sizeof(triangle));
        }
        ConsoleCapture console;
        // The oversized count is refused here with a message, and DrawChunk then has nothing to
        // draw. The cases that fit show that the check does not refuse ordinary chunks.
        dynamic.ReleaseChunk(test.releasedVertices, test.releasedIndices);
        const int drawsBefore = m_Device->GetLiveFrameStats().drawCalls;
        dynamic.DrawChunk(bindings);
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls - drawsBefore, test.draws) << test.releasedVertices;
        EXPECT_EQ(console.Text().find("more than it reserved") != std::string::npos, test.draws == 0)
            << test.releasedVertices;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, AVertexBufferDrawsOnlyIndexRangesItHolds)
{
    // Four corners of the full clip square. The six indices cut it into two triangles, and the
    // first four taken as a quad name vertices 0, 1, 2 and 0.
    const std::vector<float> corners = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = sizeof(float) * 3;
    data.buffer = reinterpret_cast<const uint8_t*>(corners.data());
    data.bufferSize = static_cast<int32_t>(corners.size() * sizeof(float));
    data.vertexCount = 4;
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 6});
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    SetColor(0, 1, 0, 1);
    struct Case
    {
        uint32_t firstByte, count;
        PrimitiveTopology topology;
        int draws;
    };
    // The limit is counted in the mesh's indices, so a quad range is checked with its four indices
    // and not with the six it becomes. The huge offset is even and a multiple of two indices, so
    // only its distance from the start can refuse it.
    for (const Case& test : {Case{0, 6, kPrimitiveTriangles, 1}, Case{6, 3, kPrimitiveTriangles, 1},
                             Case{6, 6, kPrimitiveTriangles, 0}, Case{0, 4, kPrimitiveQuads, 1},
                             Case{8, 4, kPrimitiveQuads, 0}, Case{0xFFFFFFF0u, 8, kPrimitiveTriangles, 0}})
    {
        ConsoleCapture console;
        const int drawsBefore = m_Device->GetLiveFrameStats().drawCalls;
        vbo->DrawVBO(bindings, test.firstByte, test.count, test.topology, 0, 4);
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls - drawsBefore, test.draws) << test.firstByte;
        EXPECT_EQ(console.Text().find("runs past its 6 indices") != std::string::npos, test.draws == 0)
            << test.firstByte;
    }
    // Read after all cases: the accepted ranges painted the target green and the refused ones must
    // not have disturbed it.
    ExpectPixelNear30(Pixel(32, 32), {0, 255, 0, 255});
    m_Device->DeleteVBO(vbo);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, AStreamTheGPUMayStillReadIsMappedInTheNextRingSlot)
{
    const std::vector<float> corners = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = sizeof(float) * 3;
    data.buffer = reinterpret_cast<const uint8_t*>(corners.data());
    data.bufferSize = static_cast<int32_t>(corners.size() * sizeof(float));
    data.vertexCount = 4;
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    GLES3VBO* vbo = static_cast<GLES3VBO*>(m_Device->CreateVBO());
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 6});
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    // A buffer never drawn counts as drawn at frame 0, so at frame 2 it is idle. From here on, the
    // draw alone makes the stream's buffer busy.
    while (pool.GetFrame() < 2)
        pool.AdvanceFrame();

    DataBufferGLES30* drawn = vbo->GetStreamBuffer(0);
    const int sizeBefore = vbo->GetRuntimeMemorySize();
    // The draw stamps the stream's buffer with this frame. Mapping it again in the same frame
    // would let the CPU overwrite vertices the GPU has yet to read.
    vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
    MappedVertexStream mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    // The mapping belongs to a different buffer, so the corners have to be written in full; the
    // draw at the end of the test reads them from there.
    std::memcpy(mapped.buffer, corners.data(), corners.size() * sizeof(float));
    vbo->UnmapVertexStream(0);
    DataBufferGLES30* next = vbo->GetStreamBuffer(0);
    EXPECT_NE(next, drawn);
    // Every buffer of the ring counts, the one the GPU may still read included.
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), sizeBefore + next->GetSize());

    // Two frames later nothing reads the current buffer: it is written in place.
    pool.AdvanceFrame();
    pool.AdvanceFrame();
    // Nothing is written through this mapping. The final draw therefore also shows that mapping an
    // idle buffer in place keeps the vertices it already holds.
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(vbo->GetStreamBuffer(0), next);
    SetColor(1, 1, 0, 1);
    vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
    ExpectPixelNear30(Pixel(32, 32), {255, 255, 0, 255});
    m_Device->DeleteVBO(vbo);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, ThreeQuadMeshesBatchIntoOneDrawFromTheDynamicBuffer)
{
    // Three quads, left, middle and right thirds of the target, 20 bytes a vertex
    // (position, first texture coordinate).
    std::vector<float> vertices;
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corners 1 and 2 have the larger x, and corners 2 and 3 the larger y, so the four run
        // around the quad in order, as quad indices 0 to 3 need.
        const float x = corner == 1 || corner == 2 ? 1.0f / 3.0f : 0.0f;
        const float y = corner >= 2 ? 1.0f : 0.0f;
        // Five floats per vertex, x, y, z, u and v, make the 20-byte stride; the texture
        // coordinates start at byte 12, after the position.
        for (float value : {x, y, 0.0f, 0.0f, 0.0f})
            vertices.push_back(value);
    }
    VertexBufferData quad;
    quad.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    quad.channels[kShaderChannelTexCoord0] = {0, 12, 0, 2};
    quad.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    quad.streams[0].stride = 20;
    quad.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    quad.bufferSize = static_cast<int32_t>(vertices.size() * sizeof(float));
    quad.vertexCount = 4;
    const uint16_t quadIndices[4] = {0, 1, 2, 3};
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelTexCoord0, 5);
    // The quads span clip x -1 to 1 and y -1 to 1 through the view matrix.
    const float toClip[16] = {6, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    m_Device->SetViewMatrix(toClip);
    SetColor(0, 0, 1, 1);
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    // The batch is opened for 12 vertices and 12 indices, exactly three meshes of four each.
    m_Device->BeginDynamicBatching(bindings, quad.streams[0].channelMask, 12, 12, kPrimitiveQuads);
    for (int mesh = 0; mesh < 3; ++mesh)
    {
        // Each mesh has its own world matrix, a shift of a third per mesh. One draw can use only
        // one world matrix, so the shift has to be applied to the vertices as they are copied into
        // the batch.
        const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, mesh / 3.0f, 0, 0, 1};
        m_Device->DynamicBatchMesh(shift, quad, 0, 4, quadIndices, 0, 4);
    }
    // The draw is made here, so the statistics are read after it: one draw call, with three meshes
    // counted as batched.
    m_Device->EndDynamicBatching(0);
    const GfxDeviceStats& stats = m_Device->GetLiveFrameStats();
    EXPECT_EQ(stats.drawCalls - before.drawCalls, 1);
    EXPECT_EQ(stats.batchedDrawCalls - before.batchedDrawCalls, 3);
    for (int x : {8, 32, 56})
        ExpectPixelNear30(Pixel(x, 32), {0, 0, 255, 255});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One ETC1 block of one colour: individual mode, both halves red 15, green and blue 0,
// codeword table 0, every pixel index 0 (modifier +2).
const uint8_t kRedETC1Block[8] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST_F(GfxDeviceGLES30DrawTest, CompressedFormatsGoUpNativelyOrDecodedOnTheCPU)
{
    // 8x8 PVRTC 4bpp: four blocks, modulation 0, both colours opaque pure red.
    uint8_t pvrtc[32] = {};
    for (int block = 0; block < 4; ++block)
    {
        // The value is 0xFC00 twice, one 16-bit colour each: the opaque bit, five red bits set,
        // and green and blue zero. It fills the second half of an 8-byte block, after the
        // modulation bits.
        const uint32_t colours = 0xFC00FC00u;
        std::memcpy(&pvrtc[block * 8 + 4], &colours, sizeof(colours));
    }
    const uint8_t atc[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    struct Case
    {
        int format;
        // Width and height of the square texture in texels.
        int size;
        const uint8_t* data;
        const char* console;
        const char* log;
        // The ETC1 result is worked out from its block: red 15 expands to 255 and stays there when
        // 2 is added, while green and blue become 0 plus 2.
        std::array<int, 4> expected;
        int tolerance;
    };
    const Case cases[] = {
        {kTexFormatETC_RGB4, 4, kRedETC1Block, nullptr, nullptr, {255, 2, 2, 255}, 1},
        {kTexFormatPVRTC_RGB4, 8, pvrtc, "WARNING: PVRTC compressed texture format not supported, decompressing!\n",
         nullptr, {255, 0, 0, 255}, 8},
        // No decoder for ATC: the cleared level goes up.
        {kTexFormatATC_RGB4, 4, atc, "WARNING: ATC compressed texture format not supported, decompressing!\n",
         "Decompressing level 0 failed!", {0, 0, 0, 0}, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.format);
        // The ETC1 case expects no warning, which holds only if the device takes the format
        // natively, so that is required first. The other two formats have to be decoded.
        ASSERT_TRUE(test.format != kTexFormatETC_RGB4 || GetDeviceCapabilities().supportsTextureFormat[test.format]);
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
        ConsoleCapture console;
        m_Device->UploadTexture2D(texture, 2, test.data, 0, test.size, test.size, test.format, 1, 0, 0, 0, 0, 0);
        const std::string text = console.Text();
        if (test.console != nullptr)
        {
            const size_t first = text.find(test.console);
            // The second search starts one character after the first match, so it finds only a
            // further copy of the message.
            EXPECT_NE(first, std::string::npos) << text;
            EXPECT_EQ(text.find(test.console, first + 1), std::string::npos) << "printed once";
        }
        else
        {
            EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
        }
        if (test.log != nullptr)
        {
            EXPECT_NE(text.find(test.log), std::string::npos) << text;
        }
        // The texture covers the whole target, so the pixel belongs to this case and not to the
        // one before. Zeros in all four channels for ATC also differ from the grey clear colour.
        DrawTexture(texture);
        ExpectPixelNear30(Pixel(32, 32), test.expected, test.tolerance);
        m_Device->DeleteTexture(texture);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, AOneLevelTextureKeepsItsLevelUnderTheMasterLimit)
{
    const uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
    // The texture has a single level, so there is no smaller one to use in its place. Green
    // appears only if level 0 was uploaded although a limit asked for the top level to be skipped.
    m_Device->UploadTexture2D(texture, 2, green, sizeof(green), 2, 2, kTexFormatRGBA32, 1, 0, 1, 0, 0, 0);
    DrawTexture(texture);
    ExpectPixelNear30(Pixel(32, 32), {0, 255, 0, 255});
    m_Device->DeleteTexture(texture);
}

TEST_F(GfxDeviceGLES30DrawTest, ARGB4444TexelsKeepTheirChannels)
{
    // Alpha sits in the top nibble, where GL's 4-4-4-4 layout reads red.
    const uint16_t texel = 0x4123;
    std::vector<uint16_t> texels(16, texel);
    const TextureID texture = m_Device->CreateTextureID();
    ConsoleCapture console;
    m_Device->UploadTexture2D(texture, 2, reinterpret_cast<const uint8_t*>(texels.data()),
                              static_cast<int>(texels.size() * 2), 4, 4, kTexFormatARGB4444, 1, 0, 0, 0, 0, 0);
    EXPECT_NE(console.Text().find("WARNING: no native support for texture format 2, converting to 13!"),
              std::string::npos);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // The texture is read through a framebuffer bound for reading only, which avoids sampling and
    // blending and leaves the draw binding alone.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<GLuint>(TextureIdMap::Query(texture)), 0);
    uint8_t pixel[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ((std::array<uint8_t, 4>{pixel[0], pixel[1], pixel[2], pixel[3]}),
              (std::array<uint8_t, 4>{17, 34, 51, 68}));
    // The device does not know about the direct GL binding above, so its own framebuffer is put
    // back before the temporary one is deleted.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Device->GetActiveFramebuffer()->name);
    glDeleteFramebuffers(1, &framebuffer);
    m_Device->DeleteTexture(texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, AVolumeTextureHoldsItsTexelsSliceBySlice)
{
    // 2x2x2: texel (x, y, z) has red 100 x, green 100 y, blue 100 z.
    uint8_t texels[2 * 2 * 2 * 4];
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
            {
                // Texels are stored x first, then y, then z, four bytes each. For example, (1, 0,
                // 1) is at ((1 * 2 + 0) * 2 + 1) * 4 = 20.
                uint8_t* texel = &texels[((z * 2 + y) * 2 + x) * 4];
                texel[0] = static_cast<uint8_t>(100 * x);
                texel[1] = static_cast<uint8_t>(100 * y);
                texel[2] = static_cast<uint8_t>(100 * z);
                texel[3] = 255;
            }
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->SetTextureParams(texture, 3, 0, 1, 1, false, 0);
    m_Device->UploadTexture3D(texture, texels, sizeof(texels), 2, 2, 2, kTexFormatRGBA32, 1, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    for (int z = 0; z < 2; ++z)
    {
        // The layer argument picks one slice of the volume, so each slice is read on its own.
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  static_cast<GLuint>(TextureIdMap::Query(texture)), 0, z);
        uint8_t pixel[4] = {};
        // The texel at x 1 and y 0 gives red 100 and green 0, so exchanged axes would be noticed;
        // blue tells which slice was read.
        glReadPixels(1, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 100);
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 100 * z);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Device->GetActiveFramebuffer()->name);
    glDeleteFramebuffers(1, &framebuffer);
    m_Device->DeleteTexture(texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
// The skinned vertices a GLES3VBO's stream 0 holds, read back from its GL buffer.
std::vector<float> ReadSkinned(GLES3VBO& vbo)
{
    // Four vertices of six floats, position and normal, 24 bytes each. If the mapping fails, the
    // zeros are returned and the comparison in the caller fails.
    std::vector<float> values(4 * 6, 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.GetStreamBuffer(0)->GetName());
    if (const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, 4 * 24, GL_MAP_READ_BIT))
    {
        std::memcpy(values.data(), mapped, 4 * 24);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    // The binding was changed directly in GL, so it is set back to none before returning.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return values;
}

// A skinning record of the two-bone skin's four vertices into destination, its sources sent; the
// caller deletes it.
TransformFeedbackSkinningInfo* MakeTwoBoneSkinning(GfxDevice& device, TwoBoneSkin& skin, GLES3VBO* destination)
{
    GPUSkinningInfo* info = device.CreateGPUSkinningInfo();
    // Describe fills in the fields of the record, which UpdateSkinSourceData relies on, so it has
    // to come first. The last argument of that call marks the sources as changed.
    TwoBoneSkin::Describe(*info, destination);
    device.UpdateSkinSourceData(info, skin.vertices, skin.influences, true);
    return static_cast<TransformFeedbackSkinningInfo*>(info);
}

void ExpectSkinnedLikeTheScalarKernel(TwoBoneSkin& skin, GLES3VBO& destination)
{
    // The reference is computed on the CPU from the same vertices, influences and bones, and
    // copied from bytes to floats for comparison within 1e-5, since GPU and CPU arithmetic need
    // not agree to the last bit.
    const std::vector<uint8_t> expectedBytes = skin.Expected();
    std::vector<float> expected(expectedBytes.size() / 4);
    std::memcpy(expected.data(), expectedBytes.data(), expectedBytes.size());
    const std::vector<float> skinned = ReadSkinned(destination);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(skinned[i], expected[i], 1e-5f) << i;
}

TEST_F(GfxDeviceGLES30DrawTest, TransformFeedbackSkinsLikeTheScalarKernelWithEveryBoneMethod)
{
    struct Case
    {
        int kind;
        int uniformComponents;
        bool bonesInUniformBuffers;
    };
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // The capabilities steer the choice. With 1024 uniform components, plain uniforms win although
    // uniform buffers are allowed; with none, uniform buffers are used; with neither, the bones go
    // into a texture.
    const Case cases[] = {{kTFMethodUniform, 1024, true}, {kTFMethodUniformBuffer, 0, true}, {kTFMethodTexture, 0, false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.kind);
        // The capabilities are changed before the record is made, as the method is already fixed
        // once the bone poses have been sent.
        caps.maxVertexUniformComponents = test.uniformComponents;
        caps.boneMatricesInUniformBuffer = test.bonesInUniformBuffers;
        TwoBoneSkin skin;
        GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
        TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, destination);
        m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
        ASSERT_NE(info->GetMethod(), nullptr);
        EXPECT_EQ(info->GetMethod()->kind, test.kind);
        GLCallLog log;
        // Queued twice before the flush, skinned once.
        m_Device->SkinOnGPU(info, false);
        m_Device->SkinOnGPU(info, true);
        EXPECT_EQ(log.Count("glBeginTransformFeedback"), 1);

        ExpectSkinnedLikeTheScalarKernel(skin, *destination);
        m_Device->DeleteGPUSkinningInfo(info);
        m_Device->DeleteVBO(destination);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, BoneCountsRoundUpToEightsInTheProgram)
{
    // The arguments are the channel mask for position and normal, two bones per vertex, the method
    // and the bone count, which has to appear in the source as a constant.
    EXPECT_NE(BuildTFSkinningVertexShader(3, 2, kTFMethodUniform, 16).find("const int max_bone_count = 16;"),
              std::string::npos);
    TwoBoneSkin skin;
    GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
    TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, destination);
    // Thirteen identity matrices: elements 0, 5, 10 and 15 form the diagonal, hence the step of 5.
    std::vector<float> bones(13 * 16, 0.0f);
    for (int bone = 0; bone < 13; ++bone)
        for (int i = 0; i < 4; ++i)
            bones[bone * 16 + i * 5] = 1.0f;
    // The array holds exactly 13 matrices while the record's count becomes 16, the next multiple
    // of eight. The rounding is for the program; the caller need not supply the extra matrices.
    m_Device->UpdateSkinBonePoses(info, 13, bones.data());
    EXPECT_EQ(info->GetBoneCount(), 16);
    // A vertex array exists only if a program was built for the rounded count, so this also shows
    // that it compiled.
    EXPECT_TRUE(info->HasVertexArray());
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(destination);
}

TEST_F(GfxDeviceGLES30DrawTest, BoneCountsPickTheirMethodAndAGrowingCountRebuildsOnlyTheVertexArray)
{
    // 1,024 vertex uniform components hold (256 - 10) / 3 = 82 bones: 80 in uniforms, 88 not.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.maxVertexUniformComponents = 1024;
    caps.boneMatricesInUniformBuffer = true;
    TwoBoneSkin skin;
    GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
    std::vector<float> bones(88 * 16, 0.0f);
    for (int bone = 0; bone < 88; ++bone)
        for (int i = 0; i < 4; ++i)
            bones[bone * 16 + i * 5] = 1.0f;
    // The first two matrices are the skin's real bones and the rest are identity. The vertices are
    // influenced by the first two alone, so the scalar result stays valid for any count used here.
    std::memcpy(bones.data(), &skin.bones[0][0], sizeof(skin.bones));
    auto make = [&](int boneCount) {
        TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, destination);
        m_Device->UpdateSkinBonePoses(info, boneCount, bones.data());
        return info;
    };
    // Eighty fits below the 82 that plain uniforms can hold. Eighty-eight is the next multiple of
    // eight and does not, so the choice moves on to uniform buffers.
    const struct
    {
        int bones;
        int kind;
    } methods[] = {{80, kTFMethodUniform}, {88, kTFMethodUniformBuffer}};
    for (const auto& entry : methods)
    {
        TransformFeedbackSkinningInfo* info = make(entry.bones);
        ASSERT_NE(info->GetMethod(), nullptr);
        EXPECT_EQ(info->GetMethod()->kind, entry.kind) << entry.bones << " bones";
        m_Device->DeleteGPUSkinningInfo(info);
    }

    // From 16 to 24 bones: the uniform method holds both, the vertex array and program follow.
    TransformFeedbackSkinningInfo* info = make(16);
    const TFMethod* method = info->GetMethod();
    // The program count is taken after the 16-bone program exists, so the increase of one below is
    // the 24-bone program alone.
    const size_t programs = GetTFSkinningProgramCount();
    m_Device->UpdateSkinBonePoses(info, 24, bones.data());
    // The method is compared as a pointer: growing from 16 to 24 bones must keep the same method
    // object and not merely one of the same kind.
    EXPECT_EQ(info->GetMethod(), method);
    EXPECT_EQ(info->GetBoneCount(), 24);
    EXPECT_TRUE(info->HasVertexArray());
    EXPECT_EQ(GetTFSkinningProgramCount(), programs + 1);
    // A second record with 24 bones leaves the count unchanged, since programs are shared between
    // records that need the same one.
    TransformFeedbackSkinningInfo* other = make(24);
    EXPECT_EQ(GetTFSkinningProgramCount(), programs + 1) << "the program of 24 bones is made once";
    // The skin is drawn after the rebuild to show that the new vertex array and program still
    // produce the right vertices.
    m_Device->SkinOnGPU(info, true);
    ExpectSkinnedLikeTheScalarKernel(skin, *destination);
    m_Device->DeleteGPUSkinningInfo(other);
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(destination);
}

TEST_F(GfxDeviceGLES30DrawTest, ATexturedDrawAfterASkinningFlushIsIntact)
{
    // Texture bones bind on unit 0 behind the device; its next bind must still happen.
    GetDeviceCapabilities().maxVertexUniformComponents = 0;
    GetDeviceCapabilities().boneMatricesInUniformBuffer = false;
    const uint8_t green[4] = {0, 255, 0, 255};
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
    m_Device->UploadTexture2D(texture, 2, green, sizeof(green), 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
    // This first draw makes the device record the green texture as bound on its unit, which sets
    // up the situation to be tested.
    DrawTexture(texture);

    TwoBoneSkin skin;
    GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
    TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, destination);
    m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
    m_Device->SkinOnGPU(info, true);

    // The target is cleared because the first draw already painted it green; the pixel below has
    // to come from the second draw.
    m_Device->Clear(kGfxClearColor, kClearGrey30, 1.0f, 0);
    // The same texture is requested again. If the device still believed its earlier binding, it
    // would skip the call and sample the bone texture.
    DrawTexture(texture);
    ExpectPixelNear30(Pixel(32, 32), {0, 255, 0, 255});
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(destination);
    m_Device->DeleteTexture(texture);
}

TEST_F(GfxDeviceGLES30DrawTest, ASkinWhoseProgramFailsDrawsNothing)
{
    // Capabilities that claim room for 4,096 bones in plain uniforms: the driver refuses a
    // program that large, so the skin keeps no program and its destination stays as it was.
    GetDeviceCapabilities().maxVertexUniformComponents = 4 * (3 * 4100 + 10);
    GetDeviceCapabilities().boneMatricesInUniformBuffer = false;
    TwoBoneSkin skin;
    GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
    const std::vector<float> before = ReadSkinned(*destination);
    TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, destination);
    std::vector<float> bones(4096 * 16, 0.0f);
    ConsoleCapture console;
    m_Device->UpdateSkinBonePoses(info, 4096, bones.data());
    // Choosing the method and building its program are separate steps: the method is set even
    // though the program failed, and the missing vertex array is what marks the skin as unusable.
    ASSERT_NE(info->GetMethod(), nullptr);
    EXPECT_EQ(info->GetMethod()->kind, kTFMethodUniform);
    EXPECT_FALSE(info->HasVertexArray());
    EXPECT_NE(console.Text().find("ERROR: Unable to"), std::string::npos) << console.Text();

    GLCallLog log;
    // A skin without a program has to be passed over quietly at the flush: no transform feedback
    // begins, and the destination reads the same as before.
    m_Device->SkinOnGPU(info, true);
    EXPECT_EQ(log.Count("glBeginTransformFeedback"), 0);
    EXPECT_EQ(ReadSkinned(*destination), before);
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(destination);
    // The refused program may have left an error in GL, and reading it here clears it.
    glGetError();
}

// A buffer whose stream 0 takes four skinned positions (12 bytes a vertex); the caller deletes it.
GLES3VBO* MakePositionDestination(GfxDevice& device)
{
    std::vector<uint8_t> zeros(4 * 12, 0);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // Mask 1 is the position channel alone, so three floats fill the 12-byte vertex.
    data.streams[0].channelMask = 1;
    data.streams[0].stride = 12;
    data.buffer = zeros.data();
    data.vertexCount = 4;
    VBO* vbo = device.CreateVBO();
    // The stream is made dynamic before its data is uploaded, so the buffer is created in that
    // mode from the start.
    vbo->SetVertexStreamMode(0, kStreamModeDynamic);
    vbo->UpdateVertexData(data);
    return static_cast<GLES3VBO*>(vbo);
}

std::vector<float> ReadFloats(GLES3VBO& vbo, int count)
{
    // The count is in floats: four positions are 12 floats, or 48 bytes. A failed mapping returns
    // zeros.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.GetStreamBuffer(0)->GetName());
    if (const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, count * 4, GL_MAP_READ_BIT))
    {
        std::memcpy(values.data(), mapped, static_cast<size_t>(count) * 4);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return values;
}

TEST_F(GfxDeviceGLES30DrawTest, ASkinWhoseMeshLosesItsNormalsIsSkinnedWithTheNewLayout)
{
    TwoBoneSkin skin;
    GLES3VBO* withNormals = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
    TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, withNormals);
    m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
    // The skin is drawn once with normals first, so the record already has a program and a vertex
    // array for the old layout, which the second part has to replace.
    m_Device->SkinOnGPU(info, true);

    // The same bones over a mesh of positions only: the records, the vertex array and the
    // captured outputs follow the new stride and mask.
    float positions[4][3];
    // Each source vertex starts with its position, so copying 12 bytes takes the position and
    // leaves out the normal.
    for (int vertex = 0; vertex < 4; ++vertex)
        std::memcpy(positions[vertex], skin.vertices[vertex], sizeof(positions[vertex]));
    GLES3VBO* positionsOnly = MakePositionDestination(*m_Device);
    // The fields are changed before the sources are sent again, and the bones are sent after that.
    // The bone update is repeated even though the bones are the same, because the vertex array has
    // to follow the new layout.
    info->channelMask = 1;
    info->stride = 12;
    info->destVBO = positionsOnly;
    m_Device->UpdateSkinSourceData(info, positions, skin.influences, true);
    m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
    m_Device->SkinOnGPU(info, true);

    float expected[4][3];
    // The kernel takes the start and the end of the vertices, so positions + 4 marks the end of
    // the four.
    ScalarKernels::SkinVertices2Bones(kSkinPosition, &skin.bones[0][0], positions, positions + 4, skin.influences,
                                      expected);
    const std::vector<float> skinned = ReadFloats(*positionsOnly, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(skinned[i], expected[i / 3][i % 3], 1e-5f) << i;
    // The record refers to a destination buffer, so it is deleted before both buffers.
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(withNormals);
    m_Device->DeleteVBO(positionsOnly);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30DrawTest, SourcesAndBonesNoMethodCanSkinAreRefusedAndDrawNothing)
{
    TwoBoneSkin skin;
    GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*m_Device, kStreamModeDynamic);
    const std::vector<float> untouched = ReadSkinned(*destination);
    // Sixteen zero matrices. The cases with huge counts have far fewer matrices than they claim,
    // so those counts have to be refused before any matrix is read.
    const std::vector<float> bones(16 * 16, 0.0f);
    const int maxBones = GetDeviceCapabilities().maxTextureSize;
    struct Case
    {
        const char* name;
        int vertexCount;
        uint32_t channelMask;
        int stride;
        int bonesPerVertex;
        bool withVertices;
        int boneCount;
        bool withMatrices;
    };
    // Each case spoils one field of a good description. A stride of 16 cannot hold the 24 bytes of
    // position and normal. Minus 8 is a multiple of eight, so rounding up does not hide its sign,
    // and 0x7FFFFFFF would overflow an int when rounded up. One bone more than the texture size is
    // the first count past that limit.
    const Case cases[] = {
        {"three bones a vertex", 4, 3, 24, 3, true, 2, true},
        {"a negative vertex count", -1, 3, 24, 2, true, 2, true},
        {"a stride without room for the normal", 4, 3, 16, 2, true, 2, true},
        {"records past 2^31 bytes", 1 << 26, 3, 24, 2, true, 2, true},
        {"no vertices", 4, 3, 24, 2, false, 2, true},
        {"no bones", 4, 3, 24, 2, true, 0, true},
        {"a negative bone count", 4, 3, 24, 2, true, -8, true},
        {"more bones than a texture holds", 4, 3, 24, 2, true, maxBones + 1, true},
        {"the largest bone count", 4, 3, 24, 2, true, 0x7FFFFFFF, true},
        {"no matrices", 4, 3, 24, 2, true, 2, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A skin that worked the frame before: the refused update must not draw with what it had.
        TransformFeedbackSkinningInfo* info = MakeTwoBoneSkinning(*m_Device, skin, destination);
        // These good bones are sent but never flushed, so the destination still holds its first
        // contents and any change seen later comes from the refused update.
        m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
        ASSERT_TRUE(info->HasVertexArray());

        info->vertexCount = test.vertexCount;
        info->channelMask = test.channelMask;
        info->stride = test.stride;
        info->bonesPerVertex = test.bonesPerVertex;
        ConsoleCapture console;
        m_Device->UpdateSkinSourceData(info, test.withVertices ? skin.vertices : nullptr, skin.influences, true);
        m_Device->UpdateSkinBonePoses(info, test.boneCount, test.withMatrices ? bones.data() : nullptr);
        // Either of the two updates may report the fault, depending on the case, so only the
        // common start of the message is checked.
        EXPECT_NE(console.Text().find("GPU skinning: "), std::string::npos) << console.Text();
        GLCallLog log;
        m_Device->SkinOnGPU(info, true);
        EXPECT_EQ(log.Count("glBeginTransformFeedback"), 0);
        // No pass may begin and no vertex may change: the refusal has to discard the vertex array
        // that worked a moment ago.
        EXPECT_EQ(ReadSkinned(*destination), untouched);
        m_Device->DeleteGPUSkinningInfo(info);
    }

    // Good fields after a refused source send the records again, even when not marked dirty.
    GPUSkinningInfo* info = m_Device->CreateGPUSkinningInfo();
    TwoBoneSkin::Describe(*info, destination);
    // Three bones per vertex are refused, so the record ends up without valid sources.
    info->bonesPerVertex = 3;
    {
        ConsoleCapture console;
        m_Device->UpdateSkinSourceData(info, skin.vertices, skin.influences, true);
    }
    info->bonesPerVertex = 2;
    // The false says that the sources have not changed. The record has none from the refused call,
    // so it has to send them anyway; skipping the upload would leave nothing right to skin.
    m_Device->UpdateSkinSourceData(info, skin.vertices, skin.influences, false);
    m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
    m_Device->SkinOnGPU(info, true);
    ExpectSkinnedLikeTheScalarKernel(skin, *destination);
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(destination);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace gfx_device_gles30_draw_tests
