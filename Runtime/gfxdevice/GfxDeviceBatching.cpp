/*
 * Gathers many small draws into one indexed draw, in two ways that both run as begin, add, end.
 * The static path only copies indices into a shared array, because its meshes are drawn from the
 * one vertex buffer given to the end call. The dynamic path transforms vertices on the CPU into a
 * chunk of the device's dynamic buffer and rebases the indices to match. Each path keeps its
 * progress in one file-level state that its begin call resets, so two batches of the same kind
 * cannot be open at once. A mesh that does not fit is logged and left out while the batch goes on.
 */
#include "Runtime/gfxdevice/GfxDeviceBatching.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/VertexKernels.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

namespace
{
// Dynamic buffer draw mode for each topology: Triangles, TriangleStrip, Quads, Lines,
// LineStrip, Points.
const DynamicVBO::DrawMode kBatchDrawModeOfTopology[6] = {
    DynamicVBO::kDrawIndexedTriangles,        DynamicVBO::kDrawIndexedTriangleStrip,
    DynamicVBO::kDrawIndexedQuadsAsTriangles, DynamicVBO::kDrawIndexedLines,
    DynamicVBO::kDrawIndexedTriangles,        DynamicVBO::kDrawIndexedPoints};

// Progress of the open static batch. The counts restart with each begin while the index array is
// reused; indexCount is also the position at which the next mesh's indices are written.
struct StaticBatchState
{
    ChannelBindings bindings;
    PrimitiveTopology topology = kPrimitiveTriangles;
    // Kept from the first batch until the device goes.
    uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    uint32_t meshCount = 0;
    uint32_t vertexCount = 0;
    // The range starts inverted so that the first mesh sets both ends: 24 vertices from vertex 40
    // give minVertex 40 and maxVertex 64, one past the last vertex.
    uint32_t minVertex = 0xFFFFFFFFu;
    uint32_t maxVertex = 0;
    uint64_t startTime = 0;
};

// Progress of the open dynamic batch. The write pointers move in step with the counts: vertexWrite
// stands vertexCount * stride bytes past the chunk's start, and indexWrite stands indexCount
// entries past it.
struct DynamicBatchState
{
    ChannelBindings bindings;
    uint32_t channelMask = 0;
    uint32_t maxVertices = 0;
    // Counts indices as they are written, so for quads it is the limit after expansion to
    // triangles.
    uint32_t maxIndices = 0;
    PrimitiveTopology topology = kPrimitiveTriangles;
    uint32_t stride = 0;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t meshCount = 0;
    uint64_t startTime = 0;
    // False once the dynamic buffer refused the chunk: nothing is written or drawn.
    bool alive = false;
};

StaticBatchState gStaticBatch;
DynamicBatchState gDynamicBatch;

// Multiplies by a column-major matrix: x becomes m[0]*x + m[4]*y + m[8]*z, plus m[12] when
// translating. The copies through local arrays let source and destination have any alignment, and
// let them be the same address.
void TransformPointForBatch(const float* m, const uint8_t* source, uint8_t* destination, bool translate)
{
    float in[3];
    float out[3];
    std::memcpy(in, source, sizeof(in));
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + (translate ? m[12 + row] : 0.0f);
    std::memcpy(destination, out, sizeof(out));
}

// The kernels' layout: the normal right after the position, the colour and texture
// coordinates side by side, every channel at one stride. Answers the kernel entry, -1
// when the streams have another layout.
int FindStridedKernel(const uint8_t* const sources[6], const uint32_t strides[6], uint32_t mask,
                      const uint8_t*& extra)
{
    const bool normal = (mask & 2u) != 0;
    const bool tangent = (mask & 32u) != 0;
    const uint32_t stride = strides[0];
    // Positions are required, and a tangent is accepted only together with a normal, because the
    // groups chosen below have no tangent-only form.
    if ((mask & 1u) == 0 || sources[0] == nullptr || (tangent && !normal))
        return -1;
    // The kernel gets no pointer for normals, so they must follow the 12-byte position directly.
    if (normal && (sources[1] != sources[0] + 12 || strides[1] != stride))
        return -1;
    // Tangents may lie anywhere, since the kernel takes a pointer of their own, but they must
    // advance at the common stride.
    if (tangent && (sources[5] == nullptr || strides[5] != stride))
        return -1;
    int extraSize = 0;
    extra = nullptr;
    // Walks colour and texture coordinates in channel order. The first one present sets extra, and
    // each later one must start exactly where the previous ended; a gap, another order or a
    // missing source sends the caller to its per-channel loop.
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord1; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        if (sources[channel] == nullptr || strides[channel] != stride ||
            (extra != nullptr && sources[channel] != extra + extraSize))
            return -1;
        if (extra == nullptr)
            extra = sources[channel];
        extraSize += GetDefaultChannelByteSize(channel);
    }
    // The kernel is picked by two things: which of position, normal and tangent are present, and
    // how many extra bytes follow unchanged.
    const VertexLayoutGroup group = tangent ? kVertexLayoutPNT : normal ? kVertexLayoutPN : kVertexLayoutP;
    return TransformVerticesStridedIndex(group, extraSize);
}

// Size of one packed vertex. It must equal what the transform writes for the same mask, because
// vertexWrite is advanced by this stride after each mesh.
uint32_t DynamicBatchStride(uint32_t channelMask)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            stride += static_cast<uint32_t>(GetDefaultChannelByteSize(channel));
    return stride;
}

// Whether a batch limit lets vertexCount vertices and indexCount indices more in. Summed in
// 64 bits: a count near 2^32 must not wrap past the limit.
bool DynamicBatchHasRoom(uint64_t vertexCount, uint64_t indexCount)
{
    const DynamicBatchState& batch = gDynamicBatch;
    // The 64-bit parameters widen both sums. Filling the batch exactly to its limits is allowed.
    if (batch.vertexCount + vertexCount <= batch.maxVertices && batch.indexCount + indexCount <= batch.maxIndices)
        return true;
    LogError("Dynamic batch is full: " + std::to_string(vertexCount) + " vertices and " +
             std::to_string(indexCount) + " indices do not fit; the mesh is not drawn");
    return false;
}

// Appends indices shifted by delta, joining strips with two degenerate triangles.
void AppendDynamicBatchIndices(const uint16_t* source, uint32_t count, int32_t delta, bool strip)
{
    // Relies on the caller having checked the room, joins included, and on batch.vertexCount not
    // yet counting this mesh.
    DynamicBatchState& batch = gDynamicBatch;
    uint16_t* write = batch.indexWrite;
    if (strip && batch.vertexCount > 0 && batch.indexCount > 0)
    {
        // Repeats the last index written and the first one to come. Strips 0 1 2 3 and 4 5 6 7
        // become 0 1 2 3 3 4 4 5 6 7, where each triangle spanning the join repeats a corner and
        // so covers no area.
        write[0] = write[-1];
        write[1] = static_cast<uint16_t>(source[0] + delta);
        write += 2;
    }
    for (uint32_t index = 0; index < count; ++index)
        write[index] = static_cast<uint16_t>(source[index] + delta);
    write += count;
    // Winding alternates along a strip, so each mesh must start at an even position to keep its
    // facing. Five indices are padded to six by repeating the last; the two join indices then
    // leave the next start even as well.
    if (strip && (count & 1u) != 0)
    {
        write[0] = write[-1];
        ++write;
    }
    // Taken from the pointers so that join and padding indices are counted too.
    const uint32_t written = static_cast<uint32_t>(write - batch.indexWrite);
    batch.indexWrite = write;
    batch.indexCount += written;
}
} // namespace

void ReleaseStaticBatchIndexBuffer()
{
    FreeWithLabel(gStaticBatch.indices, kMemBatchedGeometry);
    // Cleared so that the next BeginStaticBatching allocates afresh; until then StaticBatchMesh
    // returns without writing.
    gStaticBatch.indices = nullptr;
}

// Uses one strided kernel call when the streams have the layout it needs, and otherwise builds
// each vertex channel by channel. Both DynamicBatchMesh's streams and gaps in them are handled
// this way, as a missing source rules out the kernel.
void TransformVerticesStridedChannels(const uint8_t* const sources[6], const uint32_t strides[6],
                                      const float matrix[16], uint8_t* destination, uint32_t channelMask,
                                      uint32_t vertexCount)
{
    if (vertexCount == 0)
        return;
    const uint8_t* extra = nullptr;
    const int kernel = FindStridedKernel(sources, strides, channelMask, extra);
    if (kernel >= 0)
    {
        // Unused extra and tangent pointers still advance with the vertices: give them a
        // stream that exists.
        TransformVerticesStrided[kernel](sources[0], sources[0] + static_cast<size_t>(vertexCount) * strides[0],
                                         extra != nullptr ? extra : sources[0], matrix, destination,
                                         static_cast<int>(strides[0]),
                                         (channelMask & 32u) != 0 ? sources[5] : sources[0]);
        return;
    }
    // The destination is tightly packed, so out moves by channel size and not by a source stride.
    uint8_t* out = destination;
    for (uint32_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((channelMask & (1u << channel)) == 0)
                continue;
            const int size = GetDefaultChannelByteSize(channel);
            const uint8_t* source =
                sources[channel] != nullptr ? sources[channel] + static_cast<size_t>(vertex) * strides[channel] : nullptr;
            // The bytes are cleared and out still advances, which keeps the following channels at
            // their expected offsets.
            if (source == nullptr)
                std::memset(out, 0, size);
            else if (channel == kShaderChannelVertex)
                TransformPointForBatch(matrix, source, out, true);
            else if (channel == kShaderChannelNormal)
                TransformPointForBatch(matrix, source, out, false);
            else if (channel == kShaderChannelTangent)
            {
                TransformPointForBatch(matrix, source, out, false);
                // The fourth component is not part of the direction, so it is carried over
                // untransformed.
                std::memcpy(out + 12, source + 12, 4);
            }
            else
                std::memcpy(out, source, size);
            out += size;
        }
    }
}

void GfxDevice::BeginStaticBatching(const ChannelBindings& channels, PrimitiveTopology topology)
{
    StaticBatchState& batch = gStaticBatch;
    // Allocated once at the full limit and reused by later batches, so adding meshes never has to
    // grow or move the array.
    if (batch.indices == nullptr)
        batch.indices = static_cast<uint16_t*>(AllocateWithLabel(kStaticBatchIndexLimit * sizeof(uint16_t), 32,
                                                                 kMemBatchedGeometry, 0, __FILE__, __LINE__));
    batch.startTime = GetGfxStatsTicks();
    batch.bindings = channels;
    batch.indexCount = batch.meshCount = batch.vertexCount = 0;
    batch.topology = topology;
    batch.minVertex = 0xFFFFFFFFu;
    batch.maxVertex = 0;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t firstIndexByte, uint32_t indexCount)
{
    StaticBatchState& batch = gStaticBatch;
    // The null test covers a mesh added before the first begin or after the buffer was released.
    if (indexCount == 0 || batch.indices == nullptr)
        return;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // Counts the extra strip indices before anything is written. A first strip of 5 needs 1 for
    // padding and takes 6 in all; a second of 4 needs 2 for the join, which brings the batch to
    // 12.
    const uint32_t joins = strip ? (batch.indexCount > 0 ? 2 : 0) + (indexCount & 1u) : 0;
    if (static_cast<uint64_t>(batch.indexCount) + indexCount + joins > kStaticBatchIndexLimit)
    {
        LogError("Static batch holds " + std::to_string(batch.indexCount) + " of " +
                 std::to_string(kStaticBatchIndexLimit) + " indices: a mesh of " + std::to_string(indexCount) +
                 " indices does not fit and is not drawn");
        return;
    }
    // Changed only after the limit check, so a refused mesh affects neither the vertex range nor
    // the statistics.
    batch.vertexCount += vertexCount;
    batch.minVertex = std::min(batch.minVertex, firstVertex);
    batch.maxVertex = std::max(batch.maxVertex, firstVertex + vertexCount);
    // The offset is in bytes, so it is added before the pointer is treated as 16-bit indices.
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + firstIndexByte);
    uint16_t* write = batch.indices + batch.indexCount;
    if (strip && batch.indexCount > 0)
    {
        // Joins strips as AppendDynamicBatchIndices does, but without a shift: the indices already
        // refer to the shared vertex buffer.
        write[0] = write[-1];
        write[1] = source[0];
        write += 2;
    }
    std::memcpy(write, source, indexCount * sizeof(uint16_t));
    write += indexCount;
    if (strip && (indexCount & 1u) != 0)
    {
        write[0] = write[-1];
        ++write;
    }
    batch.indexCount = static_cast<uint32_t>(write - batch.indices);
    batch.meshCount += 1;
}

// Draws the gathered indices with one matrix for the whole batch, so the meshes must share that
// transform. The state is left as it is; the next begin resets it.
void GfxDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, int)
{
    StaticBatchState& batch = gStaticBatch;
    SetWorldMatrixAndType(matrix, transformType);
    vbo.DrawCustomIndexed(batch.bindings, batch.indices, batch.indexCount, batch.topology, batch.minVertex,
                          batch.maxVertex, batch.vertexCount);
    GfxDeviceStats& stats = GetLiveFrameStats();
    stats.batchTime += GetGfxStatsTicks() - batch.startTime;
    stats.batches += 1;
    stats.batchedDrawCalls += static_cast<int32_t>(batch.meshCount);
    // Computed from the final index count, so for strips the joining triangles are included.
    stats.batchedTriangles += GetPrimitiveCount(static_cast<int32_t>(batch.indexCount), batch.topology);
    stats.batchedVertices += static_cast<int32_t>(batch.vertexCount);
}

// Opens a batch by reserving a chunk for the largest case. maxVertices and maxIndices are firm
// limits, because the later calls write straight into that chunk and cannot enlarge it.
void GfxDevice::BeginDynamicBatching(const ChannelBindings& channels, uint32_t availableChannels,
                                     uint32_t maxVertices, uint32_t maxIndices, PrimitiveTopology topology)
{
    DynamicBatchState& batch = gDynamicBatch;
    batch.startTime = GetGfxStatsTicks();
    batch.bindings = channels;
    batch.channelMask = availableChannels;
    batch.maxVertices = maxVertices;
    // Each quad of 4 indices becomes 6. Dividing first drops an incomplete quad: 10 indices hold 2
    // quads and give 12.
    batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.topology = topology;
    batch.vertexCount = batch.indexCount = batch.meshCount = 0;
    batch.stride = DynamicBatchStride(availableChannels);
    void* vertices = nullptr;
    void* indices = nullptr;
    // The pointers count only when the chunk was granted. On refusal the mesh, sprite and end
    // calls all return early, so callers may still run the whole sequence.
    batch.alive = GetDynamicVBO().GetChunk(availableChannels, maxVertices, batch.maxIndices,
                                           kBatchDrawModeOfTopology[topology], &vertices, &indices) &&
                  vertices != nullptr && indices != nullptr;
    batch.vertexWrite = static_cast<uint8_t*>(vertices);
    batch.indexWrite = static_cast<uint16_t*>(indices);
}

// Appends one mesh: quads are expanded, room is checked, indices are rebased and then vertices are
// transformed. All refusals come before the first write, so a mesh that does not fit leaves the
// batch unchanged.
void GfxDevice::DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                 uint32_t indexCount)
{
    DynamicBatchState& batch = gDynamicBatch;
    if (!batch.alive || indexCount == 0)
        return;
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + firstIndexByte);
    // Holds the expanded quads and must outlive the index copy, as source points into it.
    std::vector<uint16_t> triangles;
    uint32_t count = indexCount;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    if (batch.topology == kPrimitiveQuads)
    {
        // Refused before the expansion is allocated.
        if (!DynamicBatchHasRoom(vertexCount, static_cast<uint64_t>(indexCount / 4) * 6))
            return;
        // Quads arrive as the two triangles of each whole quad.
        triangles.resize(indexCount / 4 * 6);
        for (uint32_t quad = 0; quad < indexCount / 4; ++quad)
        {
            const uint16_t* q = source + quad * 4;
            // Splits the quad along its first and third corners, keeping the winding: 0 1 2 3
            // becomes 0 1 2 and 0 2 3.
            const uint16_t expanded[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
            std::memcpy(&triangles[quad * 6], expanded, sizeof(expanded));
        }
        source = triangles.data();
        count = static_cast<uint32_t>(triangles.size());
        if (count == 0)
            return;
    }
    // Must follow the same conditions as AppendDynamicBatchIndices, which writes these extra
    // indices without checking again.
    const uint32_t joins = strip ? (batch.vertexCount > 0 && batch.indexCount > 0 ? 2 : 0) + (count & 1u) : 0;
    if (!DynamicBatchHasRoom(vertexCount, static_cast<uint64_t>(count) + joins))
        return;

    // The shift moves indices from the source buffer's numbering to the batch's. With 100 vertices
    // batched and firstVertex 40 it is 60, so index 45 becomes 105. This has to run before
    // vertexCount is raised below.
    AppendDynamicBatchIndices(source, count, static_cast<int32_t>(batch.vertexCount) - static_cast<int32_t>(firstVertex),
                              strip);

    const uint8_t* channelSources[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = vertices.channels[channel];
        const StreamInfo& stream = vertices.streams[info.stream];
        // A channel of dimension 0 is absent and gets a null source, which the transform turns
        // into zeros. Present channels start at firstVertex, so only this mesh's range is read.
        channelSources[channel] = info.dimension == 0 || vertices.buffer == nullptr
                                      ? nullptr
                                      : vertices.buffer + stream.offset + info.offset +
                                            static_cast<size_t>(firstVertex) * stream.stride;
        strides[channel] = stream.stride;
    }
    TransformVerticesStridedChannels(channelSources, strides, matrix, batch.vertexWrite, batch.channelMask,
                                     vertexCount);
    batch.vertexWrite += static_cast<size_t>(vertexCount) * batch.stride;
    batch.vertexCount += vertexCount;
    batch.meshCount += 1;
}

// Adds a sprite through a kernel chosen by the batch's normal and tangent channels, with color
// passed along for the vertices. Its indices are appended without strip joins or quad expansion,
// so the batch's topology must suit them as they are.
void GfxDevice::DynamicBatchSprite(const float matrix[16], const SpriteRenderDataView* sprite, uint32_t color)
{
    DynamicBatchState& batch = gDynamicBatch;
    if (!batch.alive || sprite == nullptr || sprite->vertexCount <= 0)
        return;
    const bool normal = (batch.channelMask & (1u << kShaderChannelNormal)) != 0;
    const bool tangent = (batch.channelMask & (1u << kShaderChannelTangent)) != 0;
    const SpriteVertexLayout layout = normal && tangent ? kSpriteVertexWithNormalTangent
                                      : normal          ? kSpriteVertexWithNormal
                                                        : kSpriteVertexPlain;
    const uint32_t layoutStride = layout == kSpriteVertexPlain ? 24 : layout == kSpriteVertexWithNormal ? 36 : 52;
    // The kernels write a fixed vertex size: 24 bytes, 36 with a normal, 52 with a tangent too.
    // Any other stride would put later vertices out of step with vertexWrite, so the sprite is
    // refused before anything is written.
    if (layoutStride != batch.stride)
    {
        LogError("DynamicBatchSprite: the batch's channels do not form a sprite vertex; the sprite is not drawn");
        return;
    }
    const uint32_t vertexCount = static_cast<uint32_t>(sprite->vertexCount);
    // A negative count is treated as zero before the conversion, which would otherwise turn it
    // into a huge unsigned number.
    const uint32_t indexCount = static_cast<uint32_t>(std::max(sprite->indexCount, 0));
    if (!DynamicBatchHasRoom(vertexCount, indexCount))
        return;
    const uint8_t* begin = static_cast<const uint8_t*>(sprite->vertices);
    TransformSpriteVertices[layout](begin, begin + static_cast<size_t>(vertexCount) * kSpriteSourceStride, matrix,
                                    batch.vertexWrite, color);
    // Sprite indices start at 0, so the vertices already batched are the whole shift: after 8
    // vertices, index 3 becomes 11. vertexCount must therefore be raised afterwards.
    for (uint32_t index = 0; index < indexCount; ++index)
        batch.indexWrite[index] = static_cast<uint16_t>(sprite->indices[index] + batch.vertexCount);
    batch.indexWrite += indexCount;
    batch.indexCount += indexCount;
    batch.vertexWrite += static_cast<size_t>(vertexCount) * batch.stride;
    batch.vertexCount += vertexCount;
    batch.meshCount += 1;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = gDynamicBatch;
    if (!batch.alive)
        return;
    // Closes the batch, so further mesh, sprite or end calls do nothing until the next begin.
    batch.alive = false;
    DynamicVBO& buffer = GetDynamicVBO();
    // The chunk was reserved at its maximum size; this reports how much was really filled, before
    // the draw.
    buffer.ReleaseChunk(batch.vertexCount, batch.indexCount);
    // The vertices were already transformed by each mesh's matrix, so a world matrix other than
    // identity would move them twice.
    SetWorldMatrixAndType(kIdentityMatrix4x4f.GetPtr(), transformType);
    buffer.DrawChunk(batch.bindings);
    GfxDeviceStats& stats = GetLiveFrameStats();
    stats.batchTime += GetGfxStatsTicks() - batch.startTime;
    stats.batches += 1;
    stats.batchedDrawCalls += static_cast<int32_t>(batch.meshCount);
    stats.batchedVertices += static_cast<int32_t>(batch.vertexCount);
    // Quads were written as triangle indices.
    stats.batchedTriangles += batch.topology == kPrimitiveQuads
                                  ? static_cast<int32_t>(batch.indexCount / 3)
                                  : GetPrimitiveCount(static_cast<int32_t>(batch.indexCount), batch.topology);
}
