/*
 * Drives a recording graphics device through static batching, dynamic batching and skinning, and
 * checks what reaches the vertex buffers and the frame counters. The batching tests open a batch,
 * add meshes and close it; the indices drawn or the chunk filled then show which meshes were taken
 * and how they were joined. The skinning tests open with a reserved count, skin meshes into mapped
 * streams and close, comparing the bytes with those of a scalar kernel. Two further tests call the
 * vertex transform and the skinning block store directly, with no device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/core/math/ScalarKernels.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/SkinningJobs.h"
#include "Tests/Runtime/gfxdevice/TwoBoneSkin.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace gfx_device_batching_tests
{
// The transform for tests that look only at counts, so that it adds nothing of its own to the
// result.
const float kBatchingTestIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Keeps what a static batch draws.
class IndexCapturingVBO : public RecordingVBO
{
public:
    // Copies the indices out, so a test can still compare them after EndStaticBatching has
    // returned, whatever then becomes of the buffer they were passed in. A second batch through
    // the same buffer replaces the first one's record.
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t* indices, uint32_t indexCount,
                           PrimitiveTopology topology, uint32_t begin, uint32_t end, uint32_t vertexCount) override
    {
        drawnIndices.assign(indices, indices + indexCount);
        drawnTopology = topology;
        rangeBegin = begin;
        rangeEnd = end;
        drawnVertexCount = vertexCount;
    }

    std::vector<uint16_t> drawnIndices;
    PrimitiveTopology drawnTopology = kPrimitiveTriangles;
    uint32_t rangeBegin = 0;
    uint32_t rangeEnd = 0;
    uint32_t drawnVertexCount = 0;
};

// Two strips can share one draw only if no visible triangle forms between them. The last index of
// the first (3) and the first index of the second (10) are repeated, so each triangle across the
// seam has two equal corners and no area. The second strip then starts at position 6, an even
// place, which keeps its winding.
TEST(GfxDeviceStaticBatching, StripsJoinThroughDegenerateTrianglesInOneIndexedDraw)
{
    RecordingGfxDevice device;
    IndexCapturingVBO vbo;
    // Two strips in one array: 0 to 3, then 10 to 12 from element 4 on. Index offsets are given in
    // bytes, so element 4 of this 16-bit array is offset 8.
    const uint16_t meshIndices[] = {0, 1, 2, 3, 10, 11, 12};
    ChannelBindings bindings;
    device.BeginStaticBatching(bindings, kPrimitiveTriangleStrip);
    device.StaticBatchMesh(0, 4, meshIndices, 0, 4);
    // The second mesh's indices start 8 bytes in.
    device.StaticBatchMesh(10, 3, meshIndices, 8, 3);
    // A move of 5 along x, stored in element 12. Reading that element back from the device shows
    // that closing the batch sets this matrix as the world matrix.
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    device.EndStaticBatching(vbo, matrix, 0, 1);

    // Four indices, two for the seam, three for the second strip and a repeated 12 that brings the
    // total to an even 10.
    const std::vector<uint16_t> expected = {0, 1, 2, 3, 3, 10, 10, 11, 12, 12};
    EXPECT_EQ(vbo.drawnIndices, expected);
    EXPECT_EQ(vbo.drawnTopology, kPrimitiveTriangleStrip);
    EXPECT_EQ(vbo.rangeBegin, 0u);
    // The range spans both meshes, from vertex 0 to 10 + 3 = 13, while the vertex count adds only
    // the vertices used: 4 + 3 = 7.
    EXPECT_EQ(vbo.rangeEnd, 13u);
    EXPECT_EQ(vbo.drawnVertexCount, 7u);
    EXPECT_EQ(device.GetWorldMatrix()[12], 5.0f);
    const GfxDeviceStats& stats = device.GetLiveFrameStats();
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 2);
    // A strip of 10 indices makes 10 - 2 = 8 triangles, so the ones without area are counted as
    // well.
    EXPECT_EQ(stats.batchedTriangles, 8);
    EXPECT_EQ(stats.batchedVertices, 7);
}

TEST(GfxDeviceStaticBatching, AMeshBeyondTheSharedIndexBufferIsRefusedAndTheBatchKept)
{
    RecordingGfxDevice device;
    IndexCapturingVBO vbo;
    // Every index is 7, the last of the 8 vertices declared below, because only the number of
    // indices matters here.
    std::vector<uint16_t> indices(kStaticBatchIndexLimit, 7);
    ChannelBindings bindings;
    device.BeginStaticBatching(bindings, kPrimitiveTriangles);
    // Leaves room for exactly three more indices: the next mesh of six must be refused, and the
    // one of three after it must fill the buffer to its last place.
    device.StaticBatchMesh(0, 8, indices.data(), 0, kStaticBatchIndexLimit - 3);
    ConsoleCapture console;
    device.StaticBatchMesh(0, 8, indices.data(), 0, 6);
    EXPECT_NE(console.Text().find("does not fit"), std::string::npos) << console.Text();
    device.StaticBatchMesh(0, 8, indices.data(), 0, 3);
    device.EndStaticBatching(vbo, kBatchingTestIdentity, 0, 1);
    EXPECT_EQ(vbo.drawnIndices.size(), kStaticBatchIndexLimit);
    // Three meshes were offered, and the refused one is missing from the count.
    EXPECT_EQ(device.GetLiveFrameStats().batchedDrawCalls, 2);

    // A count that would wrap the 32-bit sum back under the limit is refused too.
    device.BeginStaticBatching(bindings, kPrimitiveTriangles);
    device.StaticBatchMesh(0, 8, indices.data(), 0, 4);
    ConsoleCapture wrapped;
    // 4 + 0xFFFFFFFC is 2^32, which is 0 in 32 bits, so a check on the sum alone would let it
    // through. The refusal must also come before any copying, since the array is far shorter than
    // this count.
    device.StaticBatchMesh(0, 8, indices.data(), 0, 0xFFFFFFFCu);
    EXPECT_NE(wrapped.Text().find("does not fit"), std::string::npos) << wrapped.Text();
    device.EndStaticBatching(vbo, kBatchingTestIdentity, 0, 1);
    EXPECT_EQ(vbo.drawnIndices.size(), 4u);
}

// Three vertices are already in the batch when a count of 0xFFFFFFFE arrives: the 32-bit sum is 1,
// below either limit. The vertex count and the index count are each tried that way, for a topology
// copied as it is and for quads, which are rewritten as triangles.
TEST(GfxDeviceDynamicBatching, CountsThatWouldWrapPastTheLimitsAreRefused)
{
    RecordingGfxDevice device;
    // Without this the recording buffer refuses the chunk, and the batch would drop its meshes for
    // that reason instead of for their counts.
    device.GetRecordingDynamicVBO().acceptChunks = true;
    ChannelBindings bindings;
    const float positions[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    VertexBufferData vertices;
    vertices.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // One stream holding only positions: three floats, 12 bytes a vertex.
    vertices.streams[0].channelMask = 1;
    vertices.streams[0].stride = 12;
    vertices.buffer = reinterpret_cast<const uint8_t*>(positions);
    vertices.vertexCount = 3;
    const uint16_t indices[4] = {0, 1, 2, 0};
    for (PrimitiveTopology topology : {kPrimitiveTriangles, kPrimitiveQuads})
    {
        // The limits 8 and 12 leave ample room for the one ordinary mesh, so only the huge counts
        // can be what is refused.
        device.BeginDynamicBatching(bindings, 1, 8, 12, topology);
        device.DynamicBatchMesh(kBatchingTestIdentity, vertices, 0, 3, indices, 0, topology == kPrimitiveQuads ? 4 : 3);
        ConsoleCapture console;
        // Each of the two calls has one huge count and one ordinary one, so the vertex check and
        // the index check must both work by themselves. The message shows that a refusal was
        // reported; the chunk's counts below show that neither call added anything.
        device.DynamicBatchMesh(kBatchingTestIdentity, vertices, 0, 0xFFFFFFFEu, indices, 0, 3);
        device.DynamicBatchMesh(kBatchingTestIdentity, vertices, 0, 3, indices, 0, 0xFFFFFFFEu);
        EXPECT_NE(console.Text().find("Dynamic batch is full"), std::string::npos) << topology;
        device.EndDynamicBatching(0);
        const RecordingDynamicVBO::Chunk& chunk = device.GetRecordingDynamicVBO().chunks.back();
        EXPECT_EQ(chunk.vertexCount, 3u) << topology;
        // The four indices of a quad become the six of two triangles; a triangle keeps its three.
        EXPECT_EQ(chunk.indexCount, topology == kPrimitiveQuads ? 6u : 3u) << topology;
    }
}

TEST(GfxDeviceDynamicBatching, ABatchWhoseChunkWasRefusedWritesAndDrawsNothing)
{
    // The recording device's dynamic buffer never gives a chunk.
    RecordingGfxDevice device;
    ChannelBindings bindings;
    const uint16_t indices[3] = {0, 1, 2};
    VertexBufferData vertices;
    SpriteRenderDataView sprite;
    device.BeginDynamicBatching(bindings, 1, 3, 3, kPrimitiveTriangles);
    // Opening the batch may record calls of its own. Clearing here leaves only what adding and
    // closing do.
    device.ClearCalls();
    // The vertex data and the sprite are left as constructed, so both calls have to return on the
    // missing chunk before they read any vertices.
    device.DynamicBatchMesh(kBatchingTestIdentity, vertices, 0, 3, indices, 0, 3);
    device.DynamicBatchSprite(kBatchingTestIdentity, &sprite, 0xFFFFFFFFu);
    device.EndDynamicBatching(0);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(device.GetLiveFrameStats().batches, 0);
}

// The same five vertices go through the transform twice, once interleaved and once from four
// separate arrays, and the two outputs must match byte for byte. Each vertex has its own position,
// normal, colour and coordinate, so a wrong stride or a mixed-up source shows.
TEST(GfxDeviceDynamicBatching, StridedTransformsGiveTheSameVerticesFromAnyLayout)
{
    // Position, normal, colour, first texture coordinate: interleaved the way the vector
    // kernels want them, and in separate arrays.
    constexpr int kVertices = 5;
    // 12 bytes of position, 12 of normal, 4 of colour and 8 of texture coordinate.
    constexpr int kInterleavedStride = 36;
    std::vector<uint8_t> interleaved(kVertices * kInterleavedStride);
    std::vector<float> positions(kVertices * 3);
    std::vector<float> normals(kVertices * 3);
    std::vector<uint32_t> colors(kVertices);
    std::vector<float> uvs(kVertices * 2);
    for (int vertex = 0; vertex < kVertices; ++vertex)
    {
        const float position[3] = {1.0f + vertex, -2.0f * vertex, 0.25f};
        const float normal[3] = {0.0f, 1.0f, static_cast<float>(vertex)};
        const uint32_t color = 0x11223300u + static_cast<uint32_t>(vertex);
        const float uv[2] = {0.5f * vertex, 1.0f};
        uint8_t* out = &interleaved[vertex * kInterleavedStride];
        std::memcpy(out, position, 12);
        std::memcpy(out + 12, normal, 12);
        std::memcpy(out + 24, &color, 4);
        std::memcpy(out + 28, uv, 8);
        std::memcpy(&positions[vertex * 3], position, 12);
        std::memcpy(&normals[vertex * 3], normal, 12);
        colors[vertex] = color;
        std::memcpy(&uvs[vertex * 2], uv, 8);
    }
    // Stored by columns: a quarter turn about z with z doubled, then a move, so x' = 10 - y, y' =
    // 20 + x and z' = 30 + 2z.
    const float matrix[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
    // One bit for each of the first four sources. The last two are null with stride 0 and their
    // bits are clear, so they must not be read.
    const uint32_t mask = 0xF;
    const uint8_t* interleavedSources[6] = {interleaved.data(), interleaved.data() + 12, interleaved.data() + 24,
                                            interleaved.data() + 28, nullptr, nullptr};
    const uint32_t interleavedStrides[6] = {36, 36, 36, 36, 0, 0};
    const uint8_t* separateSources[6] = {reinterpret_cast<const uint8_t*>(positions.data()),
                                         reinterpret_cast<const uint8_t*>(normals.data()),
                                         reinterpret_cast<const uint8_t*>(colors.data()),
                                         reinterpret_cast<const uint8_t*>(uvs.data()), nullptr, nullptr};
    const uint32_t separateStrides[6] = {12, 12, 4, 8, 0, 0};
    std::vector<uint8_t> fromKernel(kVertices * 36);
    std::vector<uint8_t> fromLoop(kVertices * 36);
    TransformVerticesStridedChannels(interleavedSources, interleavedStrides, matrix, fromKernel.data(), mask, kVertices);
    TransformVerticesStridedChannels(separateSources, separateStrides, matrix, fromLoop.data(), mask, kVertices);
    EXPECT_EQ(fromKernel, fromLoop);
    // Equal outputs could still share one mistake, so the first position is also checked against
    // values worked out by hand.
    float first[3];
    std::memcpy(first, fromLoop.data(), 12);
    // (1, 0, 0.25): x' = 10 + 0 * 1, y' = 20 + 1, z' = 30 + 0.5.
    EXPECT_EQ(first[0], 10.0f);
    EXPECT_EQ(first[1], 21.0f);
    EXPECT_EQ(first[2], 30.5f);
}

// The two-bone skin's four vertices, repeated to a vertex count.
struct RepeatedSkin
{
    TwoBoneSkin skin;
    std::vector<float> vertices;
    std::vector<BoneInfluence2> influences;

    // Vertex i takes entry i % 4 of both the vertices and the influences, so each keeps its own
    // bones. A vertex is six floats, position then normal.
    explicit RepeatedSkin(int vertexCount)
    {
        for (int vertex = 0; vertex < vertexCount; ++vertex)
        {
            vertices.insert(vertices.end(), skin.vertices[vertex % 4], skin.vertices[vertex % 4] + 6);
            influences.push_back(skin.influences[vertex % 4]);
        }
    }
    // The record points into this object's arrays instead of copying them, so the object must
    // outlive any job that was given the record. Bones and the remaining settings come from the
    // two-bone skin's own record.
    SkinMeshInfo Record()
    {
        SkinMeshInfo record = skin.Record();
        record.inVertices = vertices.data();
        record.boneInfluences = influences.data();
        record.vertexCount = static_cast<int32_t>(influences.size());
        return record;
    }
    // Runs the scalar kernel over the whole arrays. Position and normal go out in the layout they
    // came in, so the output takes as many bytes as the input.
    std::vector<uint8_t> Expected()
    {
        std::vector<uint8_t> out(vertices.size() * sizeof(float));
        ScalarKernels::SkinVertices2Bones(kSkinPositionNormal, &skin.bones[0][0], vertices.data(),
                                          vertices.data() + vertices.size(), influences.data(), out.data());
        return out;
    }
};

// A mesh too small to share out is skinned at once on the caller, a larger one on the workers:
// both into the mapped stream as the scalar kernel skins them.
TEST(GfxDeviceSkinning, JobsSkinIntoTheMappedStreamAsTheScalarKernelDoesOnTheCallerOrTheWorkers)
{
    // The test makes a scheduler and destroys it at the end, so none may exist yet.
    ASSERT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler();
    RecordingGfxDevice device;
    // One small mesh, then the two sides of the threshold: the last count skinned on the caller
    // and the first one shared out.
    for (const int vertexCount : {4, kSkinOnWorkersMinVertexCount - 1, kSkinOnWorkersMinVertexCount})
    {
        SCOPED_TRACE(vertexCount);
        RepeatedSkin skin(vertexCount);
        const std::vector<uint8_t> expected = skin.Expected();
        const bool onCaller = vertexCount < kSkinOnWorkersMinVertexCount;
        RecordingVBO* destinations[3];
        device.BeginSkinning(3);
        for (RecordingVBO*& destination : destinations)
        {
            destination = MakeSkinDestination<RecordingVBO>(device, kStreamModeDynamic, vertexCount);
            SkinMeshInfo record = skin.Record();
            // Goes along with the record; the test does not free it itself.
            record.temporaryBuffer = AllocateWithLabel(64, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            ASSERT_TRUE(device.SkinMesh(record, destination));
            EXPECT_TRUE(destination->IsVertexStreamMapped(0));
            // Only on the caller's path are the bytes complete at this point. For the larger mesh,
            // workers may still be writing them, and comparing now would race with the jobs.
            if (onCaller)
            {
                EXPECT_EQ(std::memcmp(destination->data, expected.data(), expected.size()), 0);
            }
        }
        // Closing has to finish the queued jobs and then unmap the streams: only after it are the
        // bytes of every destination compared.
        device.EndSkinning();
        for (RecordingVBO* destination : destinations)
        {
            EXPECT_FALSE(destination->IsVertexStreamMapped(0));
            EXPECT_EQ(std::memcmp(destination->data, expected.data(), expected.size()), 0);
            device.DeleteVBO(destination);
        }
    }
    DestroyJobScheduler();
}

TEST(GfxDeviceSkinning, MeshesThatCannotBeSkinnedAnswerFalse)
{
    RecordingGfxDevice device;
    TwoBoneSkin skin;
    RecordingVBO* unmappable = MakeSkinDestination<RecordingVBO>(device, kStreamModeNoAccess);
    RecordingVBO* mappable = MakeSkinDestination<RecordingVBO>(device, kStreamModeDynamic);
    // Room for one mesh. The refused stream must not use that place up, or the mappable one after
    // it would be turned away.
    device.BeginSkinning(1);
    EXPECT_FALSE(device.SkinMesh(skin.Record(), unmappable));
    EXPECT_TRUE(device.SkinMesh(skin.Record(), mappable));
    // A record beyond the reserved count would move the ones queued jobs use.
    ConsoleCapture console;
    // The destination is null, so the count has to be checked before the destination is used.
    EXPECT_FALSE(device.SkinMesh(skin.Record(), nullptr));
    EXPECT_NE(console.Text().find("more meshes than BeginSkinning(1) reserved"), std::string::npos)
        << console.Text();
    device.EndSkinning();
    EXPECT_FALSE(mappable->IsVertexStreamMapped(0));
    device.DeleteVBO(unmappable);
    device.DeleteVBO(mappable);
}
// Covers the rule for reuse: a released block serves a later request with the same label if it is
// large enough and sufficiently aligned. Each case starts with one such block of 256 bytes,
// aligned to 64, and tells reuse by both the address and the heap counter.
TEST(GfxDeviceSkinning, ABlockGivenBackIsTakenAgainByTheNextRequestItFitsWithoutAskingTheHeap)
{
    // A label no skinning uses, so the renderers' kept blocks play no part.
    constexpr MemLabel kLabel = kMemUtility;
    void* block = AllocateSkinningBlock(256, 64, kLabel);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    ReleaseSkinningBlock(block, kLabel);
    struct Case
    {
        size_t bytes;
        uint32_t alignment;
        MemLabel label;
        bool sameBlock;
    };
    // 200 bytes aligned to 16 fit into the block; an alignment of 128 asks for more than the 64 it
    // was made with, and another label must not be served from it.
    const Case cases[] = {
        {256, 64, kLabel, true},
        {200, 16, kLabel, true},
        {256, 128, kLabel, false},
        {256, 64, kMemDynamicArray, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes, alignment " << c.alignment << ", label " << c.label);
        // The counter belongs to the calling thread, so the request must be made on this thread,
        // between the two readings.
        const uint64_t before = GetThreadHeapAllocationCount();
        void* again = AllocateSkinningBlock(c.bytes, c.alignment, c.label);
        EXPECT_EQ(again == block, c.sameBlock);
        EXPECT_EQ(GetThreadHeapAllocationCount() == before, c.sameBlock);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % c.alignment, 0u);
        // The render worker gives back the threaded device's records.
        std::thread([&] { ReleaseSkinningBlock(again, c.label); }).join();
        // Sets up the starting state for the next case again; the block may now lie at another
        // address, so the pointer is taken anew.
        if (!c.sameBlock)
        {
            // The block that did not fit was made again for that request.
            block = AllocateSkinningBlock(256, 64, kLabel);
            ReleaseSkinningBlock(block, kLabel);
        }
    }
    // A block made elsewhere is freed under its label, never kept.
    void* foreign = AllocateWithLabel(256, 64, kLabel, 0, __FILE__, __LINE__);
    ReleaseSkinningBlock(foreign, kLabel);
    void* kept = AllocateSkinningBlock(256, 64, kLabel);
    // The foreign block had the same size, alignment and label. Had it been kept on release, this
    // request could have returned it instead of the earlier one.
    EXPECT_EQ(kept, block);
    ReleaseSkinningBlock(kept, kLabel);
    ReleaseSkinningBlock(nullptr, kLabel);
}
} // namespace gfx_device_batching_tests
