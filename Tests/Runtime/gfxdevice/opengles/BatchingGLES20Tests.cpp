/*
 * Drives the GLES 2.0 device's batching paths and checks what comes out: the vertices and indices
 * written to client memory, the frame counters, and the pixels drawn. A dynamic batch is opened
 * with a channel mask and limits, filled mesh by mesh or sprite by sprite, then ended, and the
 * calls must come in that order. The first namespace reads the written data back through the
 * device's dynamic VBO, and also compares a skinned buffer byte for byte with expected data. The
 * second draws the same quads separately and batched, and requires identical images. Device,
 * context and buffer list come from the shared fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/opengles20/DynamicVBOGLES20.h"
#include "Tests/Runtime/gfxdevice/TwoBoneSkin.h"
#include "Tests/Runtime/gfxdevice/opengles/GLES20DrawingFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace batching_gles20_tests
{
using BatchingGLES20Test = gles20_drawing::GLES20DrawingTest;

// Three position floats and two texture floats make the 20-byte vertex that the byte offsets in
// the tests count on.
constexpr uint32_t kPositionUVMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);

// The translation sits in elements 12 to 14 (column-major order), so x goes to index 12 and moves
// a point along x only.
void TranslationMatrix(float x, float matrix[16])
{
    const float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, 0, 1};
    std::memcpy(matrix, values, sizeof(values));
}

// Client memory is where llvmpipe's dynamic chunks live: the written batch is read there.
std::vector<uint16_t> WrittenIndices(GfxDevice& device, size_t count)
{
    // The cast is unchecked: it holds only while the device's dynamic VBO really is a
    // DynamicGLES2VBO. The count must not exceed the indices written so far, since nothing here
    // bounds the read.
    const auto* indices = static_cast<const uint16_t*>(
        static_cast<DynamicGLES2VBO&>(device.GetDynamicVBO()).GetClientIndices());
    return std::vector<uint16_t>(indices, indices + count);
}

float WrittenFloat(GfxDevice& device, size_t byteOffset)
{
    float value = 0;
    // Copying the bytes avoids reading a float through a byte pointer, so the offset needs no
    // particular alignment.
    std::memcpy(&value, static_cast<const uint8_t*>(
                            static_cast<DynamicGLES2VBO&>(device.GetDynamicVBO()).GetClientVertices()) + byteOffset,
                sizeof(value));
    return value;
}

TEST_F(BatchingGLES20Test, ThreeQuadMeshesBatchIntoOneDraw)
{
    const VertexBufferData quad = MeshData(4);
    const uint16_t quadIndices[4] = {0, 1, 2, 3};
    // Held by value, so later draws cannot change it and the checks can compare differences.
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    {
        ConsoleCapture quiet;
        // The limits match the input exactly: 3 meshes of 4 vertices and 4 quad indices give 12
        // and 12. The index limit is given in quad indices, although the triangles written take
        // 18.
        m_Device->BeginDynamicBatching(m_Bindings, kPositionUVMask, 12, 12, kPrimitiveQuads);
        for (int mesh = 0; mesh < 3; ++mesh)
        {
            float matrix[16];
            TranslationMatrix(10.0f * mesh, matrix);
            m_Device->DynamicBatchMesh(matrix, quad, 0, 4, quadIndices, 0, 4);
        }
        m_Device->EndDynamicBatching(0);
    }
    const GfxDeviceStats& stats = m_Device->GetLiveFrameStats();
    EXPECT_EQ(stats.drawCalls, before.drawCalls + 1);
    // Each quad becomes two triangles, so 3 quads add 6. The draw counter rises by one for the
    // whole batch, while batchedDrawCalls counts the 3 meshes put into it.
    EXPECT_EQ(stats.triangles, before.triangles + 6);
    EXPECT_EQ(stats.batches, before.batches + 1);
    EXPECT_EQ(stats.batchedDrawCalls, before.batchedDrawCalls + 3);
    EXPECT_EQ(stats.batchedTriangles, before.batchedTriangles + 6);
    EXPECT_EQ(stats.batchedVertices, before.batchedVertices + 12);
    // A quad a b c d is written as a b c, a c d, and each mesh is shifted by the vertices before
    // it. The second quad's 0 1 2 3 becomes 4 5 6 7, hence 4 5 6, 4 6 7.
    const std::vector<uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    EXPECT_EQ(WrittenIndices(*m_Device, 18), expected);
    // Vertex 5 is the second quad's vertex 1, (1, 0.5, 0) moved by 10; 20 bytes a vertex.
    EXPECT_EQ(WrittenFloat(*m_Device, 5 * 20), 11.0f);
    EXPECT_EQ(WrittenFloat(*m_Device, 5 * 20 + 4), 0.5f);
}

TEST_F(BatchingGLES20Test, IndicesAreShiftedToTheBatchAndStripsJoined)
{
    struct MeshCall
    {
        // Mesh indices count from the start of the source data, so the batch must subtract
        // firstVertex and add the vertices already batched: index 11 with firstVertex 10 in an
        // empty batch becomes 1.
        uint32_t firstVertex, vertexCount;
        std::vector<uint16_t> indices;
    };
    struct Case
    {
        const char* name;
        PrimitiveTopology topology;
        std::vector<MeshCall> meshes;
        std::vector<uint16_t> written;
        int batchedTriangles;
    };
    // In the strip case the join repeats 3 and then 4, the next strip's first index. The second
    // strip has three indices, so its last one, 6, is repeated to bring the total to an even 10; a
    // strip added later would then start at an even position and keep its winding. Ten strip
    // indices count as 10 - 2 = 8 triangles, degenerates included.
    const Case cases[] = {
        {"first mesh from vertex 10", kPrimitiveTriangles, {{10, 3, {10, 11, 12}}}, {0, 1, 2}, 1},
        {"second strip joined by two degenerates",
         kPrimitiveTriangleStrip,
         {{0, 4, {0, 1, 2, 3}}, {0, 3, {0, 1, 2}}},
         {0, 1, 2, 3, 3, 4, 4, 5, 6, 6},
         8},
        {"quads of 8 indices", kPrimitiveQuads, {{0, 8, {0, 1, 2, 3, 4, 5, 6, 7}}}, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7},
         4},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Sixteen vertices cover the highest index in the table, 12 in the first case.
        const VertexBufferData data = MeshData(16);
        // The counter keeps growing from case to case, so each case checks only its own increase.
        const int trianglesBefore = m_Device->GetLiveFrameStats().batchedTriangles;
        ConsoleCapture quiet;
        m_Device->BeginDynamicBatching(m_Bindings, kPositionUVMask, 16, 16, test.topology);
        for (const MeshCall& mesh : test.meshes)
            m_Device->DynamicBatchMesh(gles20_drawing::kIdentityMatrix, data, mesh.firstVertex, mesh.vertexCount,
                                       mesh.indices.data(), 0, static_cast<uint32_t>(mesh.indices.size()));
        // Read before the batch ends, so the shifting, joining and quad splitting must already be
        // done by the time DynamicBatchMesh returns.
        EXPECT_EQ(WrittenIndices(*m_Device, test.written.size()), test.written);
        m_Device->EndDynamicBatching(0);
        EXPECT_EQ(m_Device->GetLiveFrameStats().batchedTriangles - trianglesBefore, test.batchedTriangles);
    }
}

TEST_F(BatchingGLES20Test, SpritesBatchWithTheirColourAndShiftedIndices)
{
    // Position and texture coordinate, 20 bytes a vertex.
    const float spriteVertices[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
    const uint16_t spriteIndices[6] = {0, 1, 2, 2, 3, 0};
    SpriteRenderDataView sprite;
    // The view holds pointers to the local arrays, which must stay alive until the sprites have
    // been added.
    sprite.vertices = spriteVertices;
    sprite.vertexCount = 4;
    sprite.indices = spriteIndices;
    sprite.indexCount = 6;
    const uint32_t mask = kPositionUVMask | (1u << kShaderChannelColor);
    {
        ConsoleCapture quiet;
        // Room for exactly two sprites: 2 x 4 vertices and 2 x 6 indices.
        m_Device->BeginDynamicBatching(m_Bindings, mask, 8, 12, kPrimitiveTriangles);
        float matrix[16];
        TranslationMatrix(5.0f, matrix);
        m_Device->DynamicBatchSprite(gles20_drawing::kIdentityMatrix, &sprite, 0x11223344u);
        m_Device->DynamicBatchSprite(matrix, &sprite, 0x55667788u);
        const std::vector<uint16_t> expected = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
        EXPECT_EQ(WrittenIndices(*m_Device, 12), expected);
        m_Device->EndDynamicBatching(0);
    }
    // 24 bytes a vertex: position, colour, texture coordinate.
    const auto* vertices =
        static_cast<const uint8_t*>(static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO()).GetClientVertices());
    uint32_t color = 0;
    // Vertex 5 is the second sprite's vertex 1. It starts at byte 120, and its colour follows the
    // 12 position bytes at 132. Comparing the whole 32-bit value also pins the byte order of the
    // colour.
    std::memcpy(&color, vertices + 5 * 24 + 12, 4);
    EXPECT_EQ(color, 0x55667788u);
    // The sprite's x of 1 moved by the matrix's 5 gives 6, so positions are transformed when they
    // are written.
    EXPECT_EQ(WrittenFloat(*m_Device, 5 * 24), 6.0f);
    EXPECT_EQ(m_Device->GetLiveFrameStats().batchedDrawCalls, 2);
}

TEST_F(BatchingGLES20Test, AMeshBeyondTheBatchLimitsIsRefused)
{
    const VertexBufferData data = MeshData(8);
    // Six indices fit the index limit of 6, so only the 8 vertices, against a limit of 4, can
    // cause the refusal.
    const uint16_t indices[6] = {0, 1, 2, 4, 5, 6};
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    // Created before the batch opens so that the refusal message lands in the captured text.
    ConsoleCapture console;
    m_Device->BeginDynamicBatching(m_Bindings, kPositionUVMask, 4, 6, kPrimitiveTriangles);
    m_Device->DynamicBatchMesh(gles20_drawing::kIdentityMatrix, data, 0, 8, indices, 0, 6);
    // With its only mesh refused the batch is empty, and ending it must issue no draw and leave
    // both counters as they were.
    m_Device->EndDynamicBatching(0);
    EXPECT_NE(console.Text().find("Dynamic batch is full"), std::string::npos) << console.Text();
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, before.drawCalls);
    EXPECT_EQ(m_Device->GetLiveFrameStats().batchedDrawCalls, before.batchedDrawCalls);
}

TEST_F(BatchingGLES20Test, CPUSkinningIntoAMappedBufferMatchesTheScalarKernel)
{
    TwoBoneSkin twoBones;
    GLES2VBO* vbo = MakeSkinDestination<GLES2VBO>(*m_Device, kStreamModeDynamic);
    m_Buffers.push_back(vbo);
    m_Device->BeginSkinning(1);
    // A fatal check, because the buffer comparison below means nothing if skinning was turned
    // down.
    ASSERT_TRUE(m_Device->SkinMesh(twoBones.Record(), vbo));
    m_Device->EndSkinning();
    ASSERT_NE(vbo->data, nullptr);
    const std::vector<uint8_t> expected = twoBones.Expected();
    // The comparison is bitwise with no tolerance, so the skinning path must round exactly as the
    // code behind Expected() does.
    EXPECT_EQ(std::memcmp(vbo->data, expected.data(), expected.size()), 0);
}
} // namespace batching_gles20_tests

namespace batching_gles20_pixel_tests
{
using BatchingGLES20PixelTest = gles20_drawing::GLES20DrawingTest;

// A quad of 0.4 x 0.4 in one colour: position and colour bytes, 16 bytes a vertex.
struct ColoredQuad
{
    struct Vertex
    {
        float position[3];
        uint8_t color[4];
    };
    Vertex vertices[4];

    ColoredQuad(uint8_t r, uint8_t g, uint8_t b)
    {
        // The corners run around the quad, so splitting it as a b c, a c d covers the whole
        // square.
        const float corners[4][2] = {{0, 0}, {0.4f, 0}, {0.4f, 0.4f}, {0, 0.4f}};
        for (int vertex = 0; vertex < 4; ++vertex)
            vertices[vertex] = {{corners[vertex][0], corners[vertex][1], 0}, {r, g, b, 255}};
    }

    // The result points into this object's vertices and does not own them, so the quad must
    // outlive every use of the returned data.
    VertexBufferData Data() const
    {
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.channels[kShaderChannelColor] = {0, 12, 2, 1};
        data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
        data.streams[0].stride = sizeof(Vertex);
        data.buffer = reinterpret_cast<const uint8_t*>(vertices);
        data.bufferSize = sizeof(vertices);
        data.vertexCount = 4;
        return data;
    }
};

TEST_F(BatchingGLES20PixelTest, ThreeBatchedQuadMeshesDrawTheSamePixelsAsThreeSeparateDraws)
{
    const ColoredQuad quads[3] = {ColoredQuad(255, 0, 0), ColoredQuad(0, 255, 0), ColoredQuad(0, 0, 255)};
    const uint16_t quadIndices[4] = {0, 1, 2, 3};
    float matrices[3][16];
    for (int mesh = 0; mesh < 3; ++mesh)
    {
        // The x offsets are -0.9, -0.3 and 0.3. Quads 0.4 wide leave gaps of 0.2 between them, so
        // no quad overlaps another and draw order cannot affect the image.
        const float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.9f + 0.6f * mesh, -0.2f, 0, 1};
        std::memcpy(matrices[mesh], values, sizeof(values));
    }
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    const float grey[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    // With identity view and projection, the world matrix alone places the quads directly in clip
    // space.
    m_Device->SetProjectionMatrix(gles20_drawing::kIdentityMatrix);
    m_Device->SetViewMatrix(gles20_drawing::kIdentityMatrix);

    m_Device->Clear(kGfxClearColor, grey, 1.0f, 0);
    for (int mesh = 0; mesh < 3; ++mesh)
    {
        VBO* vbo = m_Device->CreateVBO();
        m_Buffers.push_back(vbo);
        vbo->UpdateVertexData(quads[mesh].Data());
        vbo->UpdateIndexData({quadIndices, 4});
        m_Device->SetWorldMatrix(matrices[mesh]);
        vbo->DrawVBO(bindings, 0, 4, kPrimitiveQuads, 0, 4);
    }
    // The image must be read before the next clear wipes it.
    const std::vector<uint8_t> separate = m_Context->ReadPixels(0, 0, gles20_drawing::kTargetSize,
                                                                gles20_drawing::kTargetSize);
    // This count is absolute, so the test relies on the device's draw counter being zero when it
    // starts.
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, 3);

    m_Device->Clear(kGfxClearColor, grey, 1.0f, 0);
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    m_Device->BeginDynamicBatching(bindings, mask, 12, 12, kPrimitiveQuads);
    for (int mesh = 0; mesh < 3; ++mesh)
        m_Device->DynamicBatchMesh(matrices[mesh], quads[mesh].Data(), 0, 4, quadIndices, 0, 4);
    m_Device->EndDynamicBatching(0);
    const std::vector<uint8_t> batched = m_Context->ReadPixels(0, 0, gles20_drawing::kTargetSize,
                                                               gles20_drawing::kTargetSize);

    const GfxDeviceStats& stats = m_Device->GetLiveFrameStats();
    // Three separate draws plus one for the batch.
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_EQ(stats.batchedDrawCalls, 3);
    // Equality alone would also hold if both images were blank, so the pixel checks below pin
    // known colours.
    EXPECT_EQ(batched, separate);
    // The first quad covers clip (-0.9, -0.2) to (-0.5, 0.2): pixel (6, 32) is red.
    const size_t red = (32 * gles20_drawing::kTargetSize + 6) * 4;
    EXPECT_EQ(batched[red], 255);
    EXPECT_EQ(batched[red + 1], 0);
    // The third covers clip x 0.3 to 0.7: pixel (52, 32) is blue.
    const size_t blue = (32 * gles20_drawing::kTargetSize + 52) * 4;
    EXPECT_EQ(batched[blue + 2], 255);
    EXPECT_EQ(batched[blue], 0);
}

TEST_F(BatchingGLES20PixelTest, AStaticBatchOfQuadMeshesDrawsTheirTwoTrianglesEach)
{
    // Three quads side by side in one buffer, each a mesh of four quad indices.
    ColoredQuad::Vertex vertices[12];
    const uint8_t colors[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int mesh = 0; mesh < 3; ++mesh)
    {
        const ColoredQuad quad(colors[mesh][0], colors[mesh][1], colors[mesh][2]);
        for (int corner = 0; corner < 4; ++corner)
        {
            vertices[mesh * 4 + corner] = quad.vertices[corner];
            // The offsets are baked into the vertices because the static batch takes one world
            // matrix for all its meshes.
            vertices[mesh * 4 + corner].position[0] += -0.9f + 0.6f * mesh;
            vertices[mesh * 4 + corner].position[1] -= 0.2f;
        }
    }
    // Borrowed for its channel layout and stride only. Its buffer pointer refers to a temporary
    // that is gone after this statement, so buffer, size and count must be replaced before use.
    VertexBufferData data = ColoredQuad(0, 0, 0).Data();
    data.buffer = reinterpret_cast<const uint8_t*>(vertices);
    data.bufferSize = sizeof(vertices);
    data.vertexCount = 12;
    const uint16_t indices[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    VBO* vbo = m_Device->CreateVBO();
    m_Buffers.push_back(vbo);
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 12});
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    const float grey[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    m_Device->SetProjectionMatrix(gles20_drawing::kIdentityMatrix);
    m_Device->SetViewMatrix(gles20_drawing::kIdentityMatrix);
    m_Device->SetWorldMatrix(gles20_drawing::kIdentityMatrix);

    m_Device->Clear(kGfxClearColor, grey, 1.0f, 0);
    // The index offset is in bytes: four 16-bit indices take 8 bytes, so mesh 2 starts at byte 16
    // and at vertex 8.
    for (int mesh = 0; mesh < 3; ++mesh)
        vbo->DrawVBO(bindings, mesh * 8, 4, kPrimitiveQuads, mesh * 4, 4);
    const std::vector<uint8_t> separate = m_Context->ReadPixels(0, 0, gles20_drawing::kTargetSize,
                                                                gles20_drawing::kTargetSize);

    m_Device->Clear(kGfxClearColor, grey, 1.0f, 0);
    m_Device->BeginStaticBatching(bindings, kPrimitiveQuads);
    // Meshes are named by the same vertex and byte index ranges as in the separate draws; the
    // vertices stay in the buffer that is handed over when the batch ends.
    for (int mesh = 0; mesh < 3; ++mesh)
        m_Device->StaticBatchMesh(mesh * 4, 4, indices, mesh * 8, 4);
    m_Device->EndStaticBatching(*vbo, gles20_drawing::kIdentityMatrix, 0, 5);
    const std::vector<uint8_t> batched = m_Context->ReadPixels(0, 0, gles20_drawing::kTargetSize,
                                                               gles20_drawing::kTargetSize);
    EXPECT_EQ(batched, separate);
    // Pixel (6, 36) lies in the first quad's second triangle (a c d).
    const size_t red = (36 * gles20_drawing::kTargetSize + 6) * 4;
    // Drawing only the first three indices of each quad would leave this pixel grey.
    EXPECT_EQ(batched[red], 255);
    // Three quads of two triangles each; the separate draws above must not add to this counter.
    EXPECT_EQ(m_Device->GetLiveFrameStats().batchedTriangles, 6);
}
} // namespace batching_gles20_pixel_tests
