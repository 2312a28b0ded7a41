#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/GPUSkinningInfo.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/VBOGLES30.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"
#include "Tests/Runtime/gfxdevice/TwoBoneSkin.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace vertex_attribs_gles30_tests
{
constexpr int kTargetSize = 64;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kGrey[4] = {0.25f, 0.25f, 0.25f, 1.0f};
// Quads (x, y, z) over the left and right halves of the target.
const std::vector<float> kLeftHalf = {-1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0};
const std::vector<float> kRightHalf = {0, -1, 0, 1, -1, 0, 1, 1, 0, 0, 1, 0};
// A buffer's quad is its second one: its first, the mirror image, is what indices read
// from another index buffer would draw.
const uint16_t kQuadTriangles[6] = {4, 5, 6, 4, 6, 7};

// The device on a 64x64 target, fixed function in one colour, with a vertex buffer holding
// the right half quad: whatever draws in between, that buffer's next draw covers the right
// half and nothing else, so a binding the binder wrongly kept shows in the pixels.
class VertexAttribsGLES30Test : public ::testing::Test
{
public:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kTargetSize, kTargetSize, error)) << error;
        m_Device = m_GLES.Device();
        m_Device->SetProjectionMatrix(kIdentity);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetWorldMatrix(kIdentity);
        const RenderSurfaceHandle colors[1] = {m_Device->GetBackBufferColorSurface()};
        m_Device->SetRenderTargets(1, colors, m_Device->GetBackBufferDepthSurface(), 0, -1);
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_RightQuad = MakeQuadVBO(kRightHalf);
    }

    void TearDown() override
    {
        if (m_RightQuad != nullptr)
            m_Device->DeleteVBO(m_RightQuad);
    }

    VBO* MakeQuadVBO(const std::vector<float>& corners)
    {
        std::vector<float> vertices = corners;
        for (size_t i = 0; i < vertices.size(); i += 3)
            vertices[i] = -vertices[i];
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = sizeof(float) * 3;
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.bufferSize = static_cast<int32_t>(vertices.size() * sizeof(float));
        data.vertexCount = 8;
        VBO* vbo = m_Device->CreateVBO();
        vbo->UpdateVertexData(data);
        vbo->UpdateIndexData({kQuadTriangles, 6});
        return vbo;
    }

    void SetColor(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        m_Device->SetColor(color);
    }

    void DrawQuad(VBO& vbo) { vbo.DrawVBO(m_Bindings, 0, 6, kPrimitiveTriangles, 0, 8); }

    void Clear() { m_Device->Clear(kGfxClearColor | kGfxClearDepth, kGrey, 1.0f, 0); }

    std::array<uint8_t, 4> Pixel(int x, int y)
    {
        std::array<uint8_t, 4> pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, y, 1, 1, pixel.data()));
        return pixel;
    }

    // Right half blue, left half untouched grey.
    void ExpectOnlyRightHalfBlue()
    {
        const std::array<uint8_t, 4> right = Pixel(48, 32);
        const std::array<uint8_t, 4> left = Pixel(16, 32);
        EXPECT_EQ(right, (std::array<uint8_t, 4>{0, 0, 255, 255}));
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(static_cast<int>(left[c]) - 64), 1) << "left channel " << c;
    }

    void ImmediateLeftHalf(PrimitiveTopology topology, int repeats)
    {
        m_Device->ImmediateBegin(topology);
        m_Device->ImmediateColor(1, 0, 0, 1);
        const float strip[4][2] = {{-1, -1}, {0, -1}, {-1, 1}, {0, 1}};
        const float quad[4][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}};
        for (int repeat = 0; repeat < repeats; ++repeat)
            for (const auto& corner : topology == kPrimitiveQuads ? quad : strip)
                m_Device->ImmediateVertex(corner[0], corner[1], 0);
        m_Device->ImmediateEnd();
    }

    // One quad mesh through the device's dynamic buffer (client memory, shared quad indices).
    void DynamicBatchLeftHalf()
    {
        VertexBufferData quad;
        quad.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        quad.streams[0].channelMask = 1u << kShaderChannelVertex;
        quad.streams[0].stride = sizeof(float) * 3;
        quad.buffer = reinterpret_cast<const uint8_t*>(kLeftHalf.data());
        quad.bufferSize = static_cast<int32_t>(kLeftHalf.size() * sizeof(float));
        quad.vertexCount = 4;
        const uint16_t corners[4] = {0, 1, 2, 3};
        m_Device->BeginDynamicBatching(m_Bindings, quad.streams[0].channelMask, 4, 4, kPrimitiveQuads);
        m_Device->DynamicBatchMesh(kIdentity, quad, 0, 4, corners, 0, 4);
        m_Device->EndDynamicBatching(0);
    }

    GLES30TestDevice m_GLES;
    GfxDeviceGLES30* m_Device = nullptr;
    ChannelBindings m_Bindings;
    VBO* m_RightQuad = nullptr;
};

TEST_F(VertexAttribsGLES30Test, AVertexBufferDrawsItsOwnVerticesAfterWhateverDrewBefore)
{
    struct Case
    {
        const char* name;
        std::function<void(VertexAttribsGLES30Test&)> between;
    };
    const Case cases[] = {
        // Filling a buffer binds and unbinds the element buffer of the default vertex array.
        {"a vertex buffer filled", [](VertexAttribsGLES30Test& test) { test.m_Device->DeleteVBO(test.MakeQuadVBO(kLeftHalf)); }},
        {"another vertex buffer",
         [](VertexAttribsGLES30Test& test) {
             VBO* left = test.MakeQuadVBO(kLeftHalf);
             test.DrawQuad(*left);
             test.m_Device->DeleteVBO(left);
         }},
        // 4 strip vertices from client memory, 12 quad vertices from a pooled buffer
        // through the quad index buffer, made by the first batch and reused by the second.
        {"immediate strip", [](VertexAttribsGLES30Test& test) { test.ImmediateLeftHalf(kPrimitiveTriangleStrip, 1); }},
        {"immediate quads",
         [](VertexAttribsGLES30Test& test) {
             test.ImmediateLeftHalf(kPrimitiveQuads, 3);
             test.DrawQuad(*test.m_RightQuad);
             test.ImmediateLeftHalf(kPrimitiveQuads, 3);
         }},
        {"dynamic batches",
         [](VertexAttribsGLES30Test& test) {
             test.DynamicBatchLeftHalf();
             test.DrawQuad(*test.m_RightQuad);
             test.DynamicBatchLeftHalf();
         }},
        // Raw GL on the default vertex array with its own buffers, then the state reset
        // that tells the device.
        {"raw GL then a state reset",
         [](VertexAttribsGLES30Test& test) {
             GLuint buffers[2] = {};
             glGenBuffers(2, buffers);
             glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
             glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kLeftHalf.size() * sizeof(float)), kLeftHalf.data(),
                          GL_STATIC_DRAW);
             glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
             glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuadTriangles), kQuadTriangles, GL_STATIC_DRAW);
             glEnableVertexAttribArray(0);
             glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
             glEnableVertexAttribArray(5);
             glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
             test.m_Device->InvalidateState();
         }},
        {"skinning",
         [](VertexAttribsGLES30Test& test) {
             TwoBoneSkin skin;
             GLES3VBO* destination = MakeSkinDestination<GLES3VBO>(*test.m_Device, kStreamModeDynamic);
             GPUSkinningInfo* info = test.m_Device->CreateGPUSkinningInfo();
             TwoBoneSkin::Describe(*info, destination);
             test.m_Device->UpdateSkinSourceData(info, skin.vertices, skin.influences, true);
             test.m_Device->UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
             test.m_Device->SkinOnGPU(info, true);
             test.m_Device->DeleteGPUSkinningInfo(info);
             test.m_Device->DeleteVBO(destination);
         }},
        // A lost context: every buffer is made again under a new name.
        {"dynamic resources rebuilt", [](VertexAttribsGLES30Test& test) { test.m_Device->ResetDynamicResources(); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetColor(0, 0, 1);
        DrawQuad(*m_RightQuad);
        test.between(*this);
        Clear();
        SetColor(0, 0, 1);
        DrawQuad(*m_RightQuad);
        ExpectOnlyRightHalfBlue();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(VertexAttribsGLES30Test, ARepeatedDrawStillDrawsAfterItsBuffersMoveToOtherData)
{
    // The same buffer twice in a row, then the buffer's contents replaced in place: the
    // binder skips nothing GL needs (GL reads buffer contents at draw time).
    Clear();
    SetColor(0, 0, 1);
    DrawQuad(*m_RightQuad);
    DrawQuad(*m_RightQuad);
    ExpectOnlyRightHalfBlue();
    VertexBufferData data;
    std::vector<float> vertices(kRightHalf.begin(), kRightHalf.end());
    vertices.insert(vertices.end(), kLeftHalf.begin(), kLeftHalf.end());
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = sizeof(float) * 3;
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = static_cast<int32_t>(vertices.size() * sizeof(float));
    data.vertexCount = 8;
    m_RightQuad->UpdateVertexData(data);
    Clear();
    DrawQuad(*m_RightQuad);
    EXPECT_EQ(Pixel(16, 32), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_NE(Pixel(48, 32), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST_F(VertexAttribsGLES30Test, ADeletedBufferNameHandedOutAgainIsBoundAfresh)
{
    // GL resets the attribute bindings of a deleted buffer, and drivers hand the lowest free
    // name out again: an attribute recorded with that name must be set afresh. Mesa counts
    // names upwards, so the name comes back here by binding it, which makes a new buffer.
    auto draw = [&](GLuint buffer) {
        VertexAttribSetupGLES30 setup;
        setup.Set(0, buffer, 0, kAttribFormatFloat, 3, sizeof(float) * 3);
        SetVertexColorPresentGLES30(false);
        m_Device->BeforeDrawCall(false);
        BindVertexAttribsGLES30(setup);
        const uint16_t strip[4] = {0, 1, 3, 2};
        BindElementBufferGLES30(0);
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, strip);
    };
    SetColor(0, 0, 1);
    auto* left = new DataBufferGLES30(GetBufferManagerGLES30(), 48, kDataBufferVertexStatic);
    left->RecreateWithData(48, kLeftHalf.data());
    const GLuint name = left->GetName();
    Clear();
    draw(name);
    EXPECT_EQ(Pixel(16, 32), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    delete left;

    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, 48, kRightHalf.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    Clear();
    draw(name);
    ExpectOnlyRightHalfBlue();
    ForgetBufferGLES30(name);
    glDeleteBuffers(1, &name);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace vertex_attribs_gles30_tests
