/*
 * Draws meshes, dynamic chunks and ring slots through the GLES 2.0 device and judges the result
 * from outside: live frame statistics, GL state read back with glGet calls, captured console text
 * and logged GL calls. Mesh tests build a vertex buffer with the fixture's MakeMesh, give it
 * indices and draw it with m_Bindings. Chunk tests follow one order, GetChunk, then ReleaseChunk
 * with the counts really used, then DrawChunk, which draws what the release declared. Statistics
 * keep running within a test, so draws are measured against a value read just before them. The
 * last test resets the device's dynamic resources and checks that rings and meshes notice.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles20/BufferRingGLES.h"
#include "Runtime/gfxdevice/opengles20/DynamicVBOGLES20.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Runtime/gfxdevice/opengles/GLES20DrawingFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace vbo_gles20_tests
{
using VBOGLES20Test = gles20_drawing::GLES20DrawingTest;
using gles20_drawing::kVertexStride;

TEST_F(VBOGLES20Test, SmallDynamicMeshesDrawFromClientMemoryLargerOnesFromThreeRotatingBuffers)
{
    // Two triangles over vertices 0 to 3, valid for both mesh sizes; they account for the two
    // triangles the statistics must gain.
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    struct Case
    {
        int vertexCount;
        bool inClientMemory;
    };
    // 50 and 55 vertices of 20 bytes: 1000 and 1100 bytes of vertex data.
    for (const Case& test : {Case{50, true}, Case{55, false}})
    {
        SCOPED_TRACE(test.vertexCount * kVertexStride);
        // The two sizes bracket the limit for client memory without naming it: 1000 bytes stay in
        // client memory, 1100 bytes get GL buffers. A changed limit passes here as long as it
        // still separates these two.
        GLES2VBO& vbo = MakeMesh(test.vertexCount, kStreamModeDynamic);
        vbo.UpdateIndexData({indices, 6});
        EXPECT_EQ(vbo.IsVertexDataInClientMemory(), test.inClientMemory);
        if (!test.inClientMemory)
        {
            EXPECT_NE(vbo.vertexBuffers[0], 0u);
            EXPECT_NE(vbo.vertexBuffers[1], vbo.vertexBuffers[0]);
            EXPECT_NE(vbo.vertexBuffers[2], vbo.vertexBuffers[1]);
            EXPECT_NE(vbo.vertexBuffers[2], 0u);
        }
        // Each mapping moves to the next of the three buffers.
        for (int expected : {1, 2, 0})
        {
            // A fresh mesh stands on buffer 0, so three mappings give 1, 2 and then 0 again. The
            // same sequence is expected of the client memory mesh: the counter advances there too,
            // although no GL buffer is switched.
            MappedVertexStream mapped;
            ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
            EXPECT_EQ(mapped.stride, static_cast<uint32_t>(kVertexStride));
            EXPECT_EQ(mapped.vertexCount, static_cast<uint32_t>(test.vertexCount));
            vbo.UnmapVertexStream(0);
            EXPECT_EQ(vbo.currentBuffer, expected);
        }
        // A fourth mapping moves the counter from 0 to 1, so the draw below has to read a buffer
        // other than the first. A draw that stayed on vertexBuffers[0] would pass without this
        // step and fails with it.
        MappedVertexStream mapped;
        ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
        vbo.UnmapVertexStream(0);

        const GfxDeviceStats before = m_Device->GetLiveFrameStats();
        {
            ConsoleCapture quiet;
            vbo.DrawVBO(m_Bindings, 0, 6, kPrimitiveTriangles, 0, test.vertexCount);
        }
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, before.drawCalls + 1);
        EXPECT_EQ(m_Device->GetLiveFrameStats().triangles, before.triangles + 2);
        EXPECT_EQ(m_Device->GetLiveFrameStats().vertices, before.vertices + test.vertexCount);
        // GL reports buffer 0 for an attribute whose data lies in client memory; otherwise the
        // binding has to be the buffer that the last mapping moved to.
        const GLuint expectedBuffer = test.inClientMemory ? 0 : vbo.vertexBuffers[vbo.currentBuffer];
        EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(expectedBuffer));
        if (test.inClientMemory)
        {
            // With no buffer bound, the attribute pointer is a plain address instead of an offset.
            // Attribute 0 must start exactly at the mesh's own copy, so its offset within the
            // vertex is zero.
            void* pointer = nullptr;
            glGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
            EXPECT_EQ(pointer, vbo.data);
        }
    }
}

TEST_F(VBOGLES20Test, DynamicIndicesGetAGLBufferAbove512WithTheirDataUploaded)
{
    // Only the upload is checked and nothing is drawn, so the index values do not matter; zero is
    // in range for a mesh of four vertices anyway.
    std::vector<uint16_t> indices(600, 0);
    struct Case
    {
        uint32_t count;
        bool dynamic;
        bool inGL;
    };
    // Count and flag are varied one at a time: 600 and 400 dynamic indices lie on either side of
    // the limit, and 400 static ones show that the limit applies to dynamic indices alone.
    for (const Case& test : {Case{600, true, true}, Case{400, true, false}, Case{400, false, true}})
    {
        SCOPED_TRACE(std::to_string(test.count) + (test.dynamic ? " dynamic" : " static"));
        GLES2VBO& vbo = MakeMesh(4, kStreamModeNoAccess);
        // The flag has to be set before UpdateIndexData, because the checks look at where that
        // very call put the indices.
        vbo.SetIndicesDynamic(test.dynamic);
        // The log starts after MakeMesh, so the vertex upload made there does not count among the
        // glBufferData calls.
        GLCallLog log;
        vbo.UpdateIndexData({indices.data(), test.count});
        EXPECT_EQ(vbo.IsIndexDataInClientMemory(), !test.inGL);
        ASSERT_EQ(log.Count("glBufferData"), test.inGL ? 1 : 0);
        if (test.inGL)
        {
            // The indices go to GL with the storage.
            const std::string expected = "glBufferData(34963, " + std::to_string(test.count * 2) + ", 0x";
            // The expected text is a prefix: target 34963 (GL_ELEMENT_ARRAY_BUFFER), the size,
            // 1200 bytes for 600 indices, and a data argument beginning with 0x, that is, a real
            // pointer. Looking at the last logged call also demands that no other logged call
            // follows the upload.
            EXPECT_EQ(log.Calls().back().rfind(expected, 0), 0u) << log.Calls().back();
            EXPECT_EQ(vbo.indexBufferBytes, static_cast<int32_t>(test.count * 2));
        }
    }
}

TEST_F(VBOGLES20Test, ADrawLeavesTheArraysOfChannelsTheMeshLacksDisabled)
{
    GLES2VBO& vbo = MakeMesh(4, kStreamModeNoAccess);
    const uint16_t indices[3] = {0, 1, 2};
    vbo.UpdateIndexData({indices, 3});
    ChannelBindings wantsNormals = m_Bindings;
    // The mesh has positions and texture coordinates but no normals, so this binding asks for a
    // channel without data. The 3 is not the attribute index: the array checked for normals below
    // is number 2.
    wantsNormals.Bind(kShaderChannelNormal, 3);
    {
        ConsoleCapture quiet;
        vbo.DrawVBO(wantsNormals, 0, 3, kPrimitiveTriangles, 0, 4);
    }
    // Arrays 0 and 3 have data in the mesh and must be on. Array 2 must be off, since an enabled
    // array without a source would make GL fetch vertices from wherever its pointer was last set.
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttributeInt(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttributeInt(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    // This mesh is never mapped, so it still draws from its first buffer.
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(vbo.vertexBuffers[0]));
    EXPECT_EQ(AttributeInt(3, GL_VERTEX_ATTRIB_ARRAY_SIZE), 2);
}

// A state reset turns every array off in GL; the same draw after it must turn its own on again.
TEST_F(VBOGLES20Test, ADrawAfterAStateResetEnablesItsArraysAgain)
{
    GLES2VBO& vbo = MakeMesh(4, kStreamModeNoAccess);
    const uint16_t indices[3] = {0, 1, 2};
    vbo.UpdateIndexData({indices, 3});
    vbo.DrawVBO(m_Bindings, 0, 3, kPrimitiveTriangles, 0, 4);
    m_Device->InvalidateState();
    // This check proves that the reset reached GL. Without it the second draw could pass on arrays
    // left enabled by the first.
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    // Nothing about the mesh or the bindings has changed since the first draw. If the device
    // compared only with its own record of enabled arrays and that record outlived the reset, it
    // would skip the enabling calls and the checks below would read GL_FALSE.
    vbo.DrawVBO(m_Bindings, 0, 3, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttributeInt(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
}

// A range past the mesh's indices would have the draw read indices nobody gave, from client
// memory for a small dynamic mesh or past the end of the GL index buffer.
TEST_F(VBOGLES20Test, AMeshDrawsOnlyIndexRangesItHolds)
{
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    struct Case
    {
        // firstByte is a byte offset into 16-bit indices, so it is twice the number of the first
        // index, while count is in indices.
        uint32_t firstByte, count;
        PrimitiveTopology topology;
        int draws;
    };
    for (bool dynamic : {true, false})
    {
        GLES2VBO& vbo = MakeMesh(4, kStreamModeNoAccess);
        vbo.SetIndicesDynamic(dynamic);
        vbo.UpdateIndexData({indices, 6});
        ASSERT_EQ(vbo.IsIndexDataInClientMemory(), dynamic);
        // Byte 6 is index 3: three more indices end exactly at 6 and draw, six more would end at 9
        // and do not. For quads, byte 8 is index 4, and four indices would end at 8. The last case
        // tests the arithmetic: 0xFFFFFFF0 plus 8 indices of 2 bytes is exactly 2^32, which wraps
        // to 0 in 32 bits and would look like a range that fits.
        for (const Case& test : {Case{0, 6, kPrimitiveTriangles, 1}, Case{6, 3, kPrimitiveTriangles, 1},
                                 Case{6, 6, kPrimitiveTriangles, 0}, Case{0, 4, kPrimitiveQuads, 1},
                                 Case{8, 4, kPrimitiveQuads, 0}, Case{0xFFFFFFF0u, 8, kPrimitiveTriangles, 0}})
        {
            SCOPED_TRACE(std::to_string(test.firstByte) + (dynamic ? " client" : " GL"));
            // A new capture for each case keeps a message of one draw from satisfying the check of
            // the next.
            ConsoleCapture console;
            const int drawsBefore = m_Device->GetLiveFrameStats().drawCalls;
            vbo.DrawVBO(m_Bindings, test.firstByte, test.count, test.topology, 0, 4);
            EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls - drawsBefore, test.draws);
            // Both sides are booleans, so the message has to appear for a refused range and has to
            // be absent for an accepted one.
            EXPECT_EQ(console.Text().find("runs past its 6 indices") != std::string::npos, test.draws == 0);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VBOGLES20Test, AClientMemoryMeshStaysDrawableAfterTheContextsBuffersAreLost)
{
    // Fifty vertices keep the mesh in client memory, where its bytes do not depend on the GL
    // context; the assertion below holds the test to that precondition.
    GLES2VBO& vbo = MakeMesh(50, kStreamModeDynamic);
    ASSERT_TRUE(vbo.IsVertexDataInClientMemory());
    // The mesh reports itself lost even though its vertices were never in a GL buffer, so callers
    // need no special case for client memory: they call Recreate as for any other mesh.
    vbo.MarkBuffersLost();
    EXPECT_TRUE(vbo.IsVertexBufferLost());
    vbo.Recreate();
    EXPECT_FALSE(vbo.IsVertexBufferLost());
    ASSERT_NE(vbo.data, nullptr);
    // The whole vertex array is compared with the fixture's source bytes. A Recreate that merely
    // cleared the flag and handed out new memory would fail here.
    EXPECT_EQ(std::memcmp(vbo.data, m_VertexBytes.data(), m_VertexBytes.size()), 0);
}

// The output's size bounds what is written: a buffer short of a whole quad's six indices
// takes only the quads that fit.
TEST(QuadsToTriangleIndices, WritesSixIndicesPerQuadThatFitsTheOutput)
{
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    struct Case
    {
        uint32_t outputBytes;
        std::vector<uint16_t> written;
    };
    // One quad takes six 16-bit indices, 12 bytes. So 24 bytes hold both quads, 20 hold one with 8
    // bytes left unused, and 11 hold none. At 48 bytes there is room for four, but the input's two
    // quads set the limit.
    const Case cases[] = {
        {24, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {20, {0, 1, 2, 0, 2, 3}},
        {11, {}},
        {48, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
    };
    for (const Case& c : cases)
    {
        // The 24 entries are the 48 bytes of the largest case. 0xFFFF occurs in none of the
        // expected results, so an entry that still holds it was not written.
        std::vector<uint16_t> output(24, 0xFFFF);
        // The result points one past the last index written, so the distance from the start is the
        // number of indices; with no quad written it equals the start and gives an empty vector.
        uint16_t* end = QuadsToTriangleIndices(output.data(), c.outputBytes, quads, 2);
        EXPECT_EQ(std::vector<uint16_t>(output.data(), end), c.written) << c.outputBytes;
        EXPECT_EQ(output[c.written.size()], 0xFFFF) << c.outputBytes << ": nothing past the last quad";
    }
}

TEST_F(VBOGLES20Test, QuadChunksDrawTwoTrianglesPerQuadFromTheSharedQuadIndexBuffer)
{
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    void* vertices = nullptr;
    void* indices = nullptr;
    // The chunk asks for zero indices, as quads are drawn with a shared index buffer; the index
    // pointer therefore stays null and must not be written through.
    ASSERT_TRUE(buffer.GetChunk(mask, 8, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
    // Zeroed vertices collapse the quads to a point. That is enough here, because the statistics
    // count submitted triangles and not covered pixels.
    std::memset(vertices, 0, 8 * 20);
    buffer.ReleaseChunk(8, 0);
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    {
        ConsoleCapture quiet;
        buffer.DrawChunk(m_Bindings);
    }
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, before.drawCalls + 1);
    EXPECT_EQ(m_Device->GetLiveFrameStats().triangles, before.triangles + 4);
    // Asserted first, so that the comparison below cannot succeed by finding zero on both sides.
    ASSERT_NE(buffer.GetQuadIndexBuffer(), 0u);
    GLint elementBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(elementBuffer, static_cast<GLint>(buffer.GetQuadIndexBuffer()));

    // A chunk released with no vertices draws nothing.
    ASSERT_TRUE(buffer.GetChunk(mask, 8, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
    // The chunk before this one drew eight vertices. Releasing with zero must replace those
    // counts, or the next DrawChunk would draw again with the old ones.
    buffer.ReleaseChunk(0, 0);
    buffer.DrawChunk(m_Bindings);
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, before.drawCalls + 1);
}

TEST_F(VBOGLES20Test, QuadChunksDrawOnlyWholeQuadsThatTheSharedIndexBufferHolds)
{
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    struct Case
    {
        uint32_t vertices;
        int triangles;
        bool logged;
    };
    // A half quad's first triangle would name vertex 6 of 6; 16382 quads pass the buffer's 16380.
    const Case cases[] = {{6, 2, false}, {7, 2, false}, {16382 * 4, 16380 * 2, true}};
    // Seven vertices hold one whole quad and three spare vertices, hence two triangles. The last
    // case offers 65528 vertices but draws 16380 quads, or 32760 triangles: the surplus is dropped
    // with a message and not sent in a second draw.
    for (const Case& c : cases)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(buffer.GetChunk(mask, c.vertices, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
        std::memset(vertices, 0, static_cast<size_t>(c.vertices) * 20);
        buffer.ReleaseChunk(c.vertices, 0);
        const GfxDeviceStats before = m_Device->GetLiveFrameStats();
        ConsoleCapture console;
        buffer.DrawChunk(m_Bindings);
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls - before.drawCalls, 1) << c.vertices;
        EXPECT_EQ(m_Device->GetLiveFrameStats().triangles - before.triangles, c.triangles) << c.vertices;
        EXPECT_EQ(console.Text().find("draws only the first 16380") != std::string::npos, c.logged) << c.vertices;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The draw would read as many vertices and indices as the release counts: more than the
// chunk lent is memory nobody wrote, and an indexed chunk that asked for no indices has none.
TEST_F(VBOGLES20Test, AChunkReleasedWithMoreThanItReservedDrawsNothing)
{
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    struct Case
    {
        DynamicVBO::DrawMode mode;
        uint32_t maxVertices, maxIndices, vertices, indices;
    };
    // 51 vertices of 20 bytes fill the 1024 bytes lent for 4; 52 pass them.
    const Case cases[] = {{DynamicVBO::kDrawTriangleStrip, 4, 0, 52, 0},
                          {DynamicVBO::kDrawIndexedTriangles, 4, 6, 4, 513},
                          {DynamicVBO::kDrawIndexedTriangles, 4, 0, 4, 6}};
    for (const Case& c : cases)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        // The lent memory is left unwritten in this loop, which is fine only because none of these
        // chunks may be drawn.
        ASSERT_TRUE(buffer.GetChunk(mask, c.maxVertices, c.maxIndices, c.mode, &vertices, &indices));
        ConsoleCapture console;
        buffer.ReleaseChunk(c.vertices, c.indices);
        // The message comes from ReleaseChunk, before any draw. The later DrawChunk then has to do
        // nothing, so a caller that ignores the message still causes no read past the chunk.
        EXPECT_NE(console.Text().find("more than it reserved"), std::string::npos) << c.mode << " " << c.indices;
        const int drawsBefore = m_Device->GetLiveFrameStats().drawCalls;
        buffer.DrawChunk(m_Bindings);
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, drawsBefore) << c.mode << " " << c.indices;
    }
    // Counts that fill what was lent still draw.
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(buffer.GetChunk(mask, 4, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices));
    // Writing 51 vertices after asking for 4 relies on the chunk size being rounded up: 51 times
    // 20 is 1020 bytes, within the 1024 lent. The limit that matters is what was lent, not what
    // was asked for.
    std::memset(vertices, 0, 51 * 20);
    ConsoleCapture console;
    buffer.ReleaseChunk(51, 0);
    const int drawsBefore = m_Device->GetLiveFrameStats().drawCalls;
    buffer.DrawChunk(m_Bindings);
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, drawsBefore + 1);
    EXPECT_EQ(console.Text().find("more than it reserved"), std::string::npos);
}

// 24-byte vertices times 2^30 and 16-bit indices times 2^31 both wrap 32 bits to nothing.
TEST_F(VBOGLES20Test, AChunkTooLargeToCountIn32BitsIsRefusedAndTheNextOneIsLent)
{
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    const uint32_t mask =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    void* vertices = nullptr;
    void* indices = nullptr;
    // 24 times 2^30 is 6 times 2^32, so a 32-bit product is 0 and would pass for a chunk of no
    // size. The refusal has to leave the output pointers null.
    EXPECT_FALSE(buffer.GetChunk(mask, 1u << 30, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    // Here the eight vertices alone would fit; the index count makes the request fail. Neither
    // pointer may be set, so a caller never gets half a chunk.
    EXPECT_FALSE(buffer.GetChunk(mask, 8, 1u << 31, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
    // A refused request must not leave the buffer thinking a chunk is out, so an ordinary one
    // succeeds straight afterwards.
    ASSERT_TRUE(buffer.GetChunk(mask, 8, 12, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_NE(vertices, nullptr);
    EXPECT_NE(indices, nullptr);
    buffer.ReleaseChunk(0, 0);
}

TEST_F(VBOGLES20Test, WithoutClientArraysChunksGoThroughTheRingsSmallOrLarge)
{
    // The switch precedes everything else, and the rings are expected to exist before the first
    // chunk is requested. The argument of GetVertexRing and GetIndexRing selects the large ring
    // when true.
    UseGLBuffersForDynamicGeometry();
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    ASSERT_NE(buffer.GetVertexRing(false), nullptr);
    ASSERT_NE(buffer.GetVertexRing(true), nullptr);
    EXPECT_EQ(buffer.GetVertexRing(false)->GetSlotCount(), 32);
    EXPECT_EQ(buffer.GetIndexRing(false)->GetSlotCount(), 16);
    EXPECT_EQ(buffer.GetClientVertices(), nullptr);

    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    struct Case
    {
        uint32_t vertices;
        bool largeRing;
    };
    // 20 bytes a vertex: 3 vertices round up to 1024 bytes (small ring); 1000 vertices
    // to 20480, more than twice the small ring's 8096-byte slots.
    for (const Case& test : {Case{3, false}, Case{1000, true}})
    {
        SCOPED_TRACE(test.vertices);
        void* vertices = nullptr;
        void* indices = nullptr;
        // Both cases ask for just three indices, so the index data goes through the small ring
        // even when the vertices need the large one; the two choices are independent.
        ASSERT_TRUE(buffer.GetChunk(mask, test.vertices, 3, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
        ASSERT_NE(vertices, nullptr);
        ASSERT_NE(indices, nullptr);
        std::memset(vertices, 0, test.vertices * 20);
        const uint16_t triangle[3] = {0, 1, 2};
        std::memcpy(indices, triangle, sizeof(triangle));
        buffer.ReleaseChunk(test.vertices, 3);
        {
            ConsoleCapture quiet;
            buffer.DrawChunk(m_Bindings);
        }
        const BufferRingGLES& ring = *buffer.GetVertexRing(test.largeRing);
        // Slot 0 holds in both cases because each case makes the first commit into its own ring. A
        // counter shared by the rings would show 1 in the second case.
        EXPECT_EQ(ring.GetCurrentSlot(), 0);
        EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(ring.GetCurrentName()));
        GLint elementBuffer = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        EXPECT_EQ(elementBuffer, static_cast<GLint>(buffer.GetIndexRing(false)->GetCurrentName()));
    }
}

TEST_F(VBOGLES20Test, ARingCommitsIntoEachSlotInTurnAndWraps)
{
    BufferRingGLES ring(GL_ARRAY_BUFFER, 32, 8096, false);
    std::vector<GLuint> names;
    // Thirty-two commits use slots 0 to 31 and the thirty-third returns to slot 0, which is why
    // names[32] must equal names[0].
    for (int commit = 0; commit < 33; ++commit)
    {
        void* chunk = ring.BeginWrite(64);
        ASSERT_NE(chunk, nullptr);
        // A commit of zero bytes still takes the next slot, so the ring's position depends on the
        // number of commits and not on the data.
        ring.Commit(0);
        names.push_back(ring.GetCurrentName());
    }
    EXPECT_EQ(ring.GetCurrentSlot(), 0);
    EXPECT_NE(names[31], names[0]);
    EXPECT_EQ(names[32], names[0]);
    // The allocation is looked up by a key made from the buffer name. Its size is that of the
    // whole slot, 8096 bytes, not the 64 bytes requested.
    EXPECT_EQ(GetExternalAllocationSize(reinterpret_cast<const void*>(static_cast<uintptr_t>(0xC0000000u | names[5]))),
              8096u);
}

TEST_F(VBOGLES20Test, CustomIndicesCopiedIntoAGLChunkWhenTheGPUWantsIndexBuffers)
{
    UseGLBuffersForDynamicGeometry();
    GLES2VBO& vbo = MakeMesh(8, kStreamModeNoAccess);
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    {
        ConsoleCapture quiet;
        // Eight quad indices become twelve triangle indices on the way. Since the data starts in
        // the caller's array, finding the index ring's buffer bound afterwards shows that the
        // indices were copied to GL and not passed as a pointer.
        vbo.DrawCustomIndexed(m_Bindings, quads, 8, kPrimitiveQuads, 0, 8, 8);
    }
    // Quads draw as two triangles each.
    EXPECT_EQ(m_Device->GetLiveFrameStats().triangles, before.triangles + 4);
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    GLint elementBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(elementBuffer, static_cast<GLint>(buffer.GetIndexRing(false)->GetCurrentName()));
}
} // namespace vbo_gles20_tests

namespace vbo_gles20_lost_context_tests
{
using VBOGLES20LostContextTest = gles20_drawing::GLES20DrawingTest;

TEST_F(VBOGLES20LostContextTest, ResettingDynamicResourcesGivesTheRingsNewBuffers)
{
    UseGLBuffersForDynamicGeometry();
    DynamicGLES2VBO& buffer = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    // The reference is kept across the reset: the ring object itself stays in use and only its GL
    // buffers are replaced.
    BufferRingGLES& ring = *buffer.GetVertexRing(false);
    ASSERT_NE(ring.BeginWrite(64), nullptr);
    const GLuint before = ring.Commit(64);
    // Created before the reset so that there is a mesh to be marked lost; its flag shows that the
    // reset reaches ordinary meshes as well as the rings.
    GLES2VBO& mesh = MakeMesh(4, kStreamModeNoAccess);
    m_Device->ResetDynamicResources();
    EXPECT_TRUE(mesh.IsVertexBufferLost());
    // Minus one means that no slot has been committed since the reset, so the next commit goes to
    // slot 0.
    EXPECT_EQ(ring.GetCurrentSlot(), -1);
    ASSERT_NE(ring.BeginWrite(64), nullptr);
    const GLuint after = ring.Commit(64);
    EXPECT_NE(after, 0u);
    EXPECT_NE(after, before);
}
} // namespace vbo_gles20_lost_context_tests
