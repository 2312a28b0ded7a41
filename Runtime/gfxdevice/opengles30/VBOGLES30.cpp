/*
 * Holds mesh data and short-lived geometry in buffers taken from a shared manager, and draws both.
 * GLES3VBO keeps CPU copies beside its buffers, which serve to rebuild them and to write streams
 * where mapping is not available, and gives each vertex stream a ring of three buffers so that
 * writes can move off one still in use. DynamicGLES3VBO lends memory for one chunk at a time:
 * GetChunk reserves it, ReleaseChunk sends what was written, and DrawChunk draws it. Both kinds of
 * draw prepare the device first, then gather their channels in a ChannelSources record that
 * FillAttribs turns into attributes, and record buffer use after the GL call.
 */
#include "Runtime/gfxdevice/opengles30/VBOGLES30.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDeviceStats.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"

namespace vbo_gles30
{
// The shader input each attribute is fed from: position, colour, normal, texture
// coordinates 0 to 7.
constexpr int kAttribInputs[kVertexAttribCountGLES30] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
// Index of the colour input in ChannelBindings::sourceForTarget, matching the second entry of the
// table above.
constexpr int kColorInput = 2;
// Smaller dynamic data is normally drawn from client memory instead of going through a buffer.
constexpr uint32_t kDynamicChunkMinimumBytes = 1024;
constexpr int32_t kMaxIndexedQuads = 65536 / 4;
// Unsynchronized mapping means GL does not wait for draws still reading the buffer. That is why
// MapVertexStream moves to another ring slot when the current buffer is in use.
constexpr GLbitfield kStreamMapAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT;

// 0 stays 0, 1 becomes 64, 64 stays 64 and 65 becomes 128. The sum is made in 64 bits and then cut
// to 32.
uint32_t RoundUpTo64(uint64_t bytes)
{
    return static_cast<uint32_t>((bytes + 63) & ~uint64_t{63});
}

// Quads have no GL mode here and would fall to the default; DrawVBO has turned them into triangles
// before the mode is asked for.
GLenum GLModeOfTopology(PrimitiveTopology topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

// Takes the pointer by reference and clears it, so calling it again on the same slot does nothing.
void ReleaseBuffer(DataBufferGLES30*& buffer)
{
    if (buffer != nullptr)
        buffer->Release();
    buffer = nullptr;
}

// Deletes the object outright, where ReleaseBuffer calls Release on it. ForgetName has to come
// first, while the object still exists.
void DestroyForgottenBuffer(DataBufferGLES30*& buffer)
{
    if (buffer == nullptr)
        return;
    buffer->ForgetName();
    delete buffer;
    buffer = nullptr;
}

// The device records what the draw reads before it prepares the draw.
void PrepareDraw(const ChannelBindings& bindings, PrimitiveTopology topology)
{
    // Vertex colour counts as present just when the colour input is fed from the colour channel,
    // not when another channel is routed to it.
    SetVertexColorPresentGLES30(bindings.sourceForTarget[kColorInput] == kShaderChannelColor);
    if (DeviceStateGLES20* state = GetCurrentDeviceStateGLES20())
        SetTopologyGLES(*state, topology);
    GetRealGfxDevice().BeforeDrawCall(false);
}

// Only the channels present names are filled and read: the record is not cleared per draw.
struct ChannelSources
{
    uint32_t present = 0;
    GLuint buffers[kShaderChannelCount];
    uint64_t pointers[kShaderChannelCount];
    int formats[kShaderChannelCount];
    int dimensions[kShaderChannelCount];
    int strides[kShaderChannelCount];
};

// Goes from attribute to shader input to mesh channel. Attribute 3, for instance, reads table
// entry 5, the first texture coordinate, and takes whichever channel the bindings name for it.
void FillAttribs(VertexAttribSetupGLES30& setup, const ChannelBindings& bindings, const ChannelSources& sources)
{
    for (int attribute = 0; attribute < kVertexAttribCountGLES30; ++attribute)
    {
        const int channel = bindings.sourceForTarget[kAttribInputs[attribute]];
        // An attribute whose channel is unbound or missing from the mesh is left unset. The test
        // also keeps the uncleared parts of the record from being read.
        if (channel < 0 || channel >= kShaderChannelCount || (sources.present & (1u << channel)) == 0)
            continue;
        setup.Set(attribute, sources.buffers[channel], sources.pointers[channel], sources.formats[channel],
                  sources.dimensions[channel], sources.strides[channel]);
    }
    // Runs after the loop so that generated texture coordinates replace whatever the mesh supplied
    // for the same attributes.
    AddTexGenAttribsGLES30(setup, sources.present, sources.buffers, sources.pointers, sources.formats,
                           sources.dimensions, sources.strides);
}

void CountDraw(uint64_t startTicks, int primitives, int vertices)
{
    CountDrawCallGLES2(startTicks, primitives, vertices);
}
} // namespace vbo_gles30

using namespace vbo_gles30;

// Where texture coordinates are generated from position or normal, feeds that channel into the
// unit's texture coordinate attribute. It changes nothing if the mesh lacks the channel or the
// device does not ask for it.
void AddTexGenAttribsGLES30(VertexAttribSetupGLES30& setup, uint32_t presentChannels, const GLuint buffers[],
                            const uint64_t pointers[], const int formats[], const int dimensions[], const int strides[])
{
    const GfxDevice& device = GetRealGfxDevice();
    const bool position = (presentChannels & (1u << kShaderChannelVertex)) != 0 && device.IsPositionRequiredForTexGen();
    const bool normal = (presentChannels & (1u << kShaderChannelNormal)) != 0 && device.IsNormalRequiredForTexGen();
    if (!position && !normal)
        return;
    const int units = std::min(8, GetDeviceCapabilities().maxTexCoords);
    for (int unit = 0; unit < units; ++unit)
    {
        // The normal is tested second, so it wins if a unit asks for both.
        int channel = -1;
        if (position && device.IsPositionRequiredForTexGenUnit(unit))
            channel = kShaderChannelVertex;
        if (normal && device.IsNormalRequiredForTexGenUnit(unit))
            channel = kShaderChannelNormal;
        // Texture coordinates start at attribute 3: unit 2 sets attribute 5, and unit 7, the last
        // possible, sets attribute 10.
        if (channel >= 0 && 3 + unit < kVertexAttribCountGLES30)
            setup.Set(3 + unit, buffers[channel], pointers[channel], formats[channel], dimensions[channel],
                      strides[channel]);
    }
}

GLES3VBO::~GLES3VBO()
{
    ReleaseGLBuffers();
}

int GLES3VBO::StreamKind(int stream) const
{
    return streamModes[stream] == kStreamModeDynamic ? kDataBufferVertexDynamic : kDataBufferVertexStatic;
}

// Gives back the index buffer and all three ring slots of each stream. Clearing alone would keep a
// vector's memory, so shrink_to_fit asks for it to be freed too. The index copy is left as it is.
void GLES3VBO::ReleaseGLBuffers()
{
    ReleaseBuffer(indexBuffer);
    for (Stream& stream : vertexStreams)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
            ReleaseBuffer(buffer);
        stream.cpuCopy.clear();
        stream.cpuCopy.shrink_to_fit();
    }
}

// Returns the ring slot last written or drawn from, which is null for a stream without data.
DataBufferGLES30* GLES3VBO::GetStreamBuffer(int stream) const
{
    const Stream& record = vertexStreams[stream];
    return record.buffers[record.current];
}

// Replaces the streams as a whole. Old buffers in all ring slots are given back first, because
// they were made for the previous stride and vertex count.
void GLES3VBO::UpdateVertexData(const VertexBufferData& data)
{
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = vertexStreams[s];
        for (DataBufferGLES30*& buffer : stream.buffers)
            ReleaseBuffer(buffer);
        stream.cpuCopy.clear();
        stream.channelMask = 0;
        stream.stride = 0;
        streams[s] = data.streams[s];
        const StreamInfo& info = data.streams[s];
        // A stream without channels keeps a mask and stride of 0, so draws skip it and Recreate
        // makes no buffer for it.
        if (info.channelMask == 0)
            continue;
        const int size = info.stride * data.vertexCount;
        DataBufferGLES30* buffer = pool.AcquireBuffer(size, StreamKind(s));
        // Without source data the buffer still gets storage of the right size, and the CPU copy
        // below stays zero.
        const uint8_t* bytes = data.buffer != nullptr ? data.buffer + info.offset : nullptr;
        if (bytes != nullptr)
            buffer->RecreateWithData(size, bytes);
        else
            buffer->RecreateStorage(size);
        stream.buffers[stream.current] = buffer;
        stream.channelMask = info.channelMask;
        stream.stride = info.stride;
        // Recreate refills buffers from this copy, and MapVertexStream lends it out where buffers
        // can't be mapped.
        stream.cpuCopy.assign(static_cast<size_t>(size), 0);
        if (bytes != nullptr)
            std::memcpy(stream.cpuCopy.data(), bytes, static_cast<size_t>(size));
    }
    vertexCount = data.vertexCount;
    std::memcpy(channels, data.channels, sizeof(channels));
}

void GLES3VBO::UpdateIndexData(const IndexBufferData& data)
{
    // Indices are 16 bits wide, so 6 of them take 12 bytes. Null data gives an empty buffer and,
    // below, an empty copy, so DrawVBO then refuses any draw that asks for indices.
    const int bytes = data.indices != nullptr ? static_cast<int>(2 * data.count) : 0;
    // A buffer the GPU may still read is given back instead of overwritten, and another is taken
    // in its place; an idle one is refilled.
    if (indexBuffer != nullptr && indexBuffer->IsInUse())
        ReleaseBuffer(indexBuffer);
    if (indexBuffer == nullptr)
        indexBuffer = GetBufferManagerGLES30().AcquireBuffer(
            bytes, indicesDynamic ? kDataBufferIndexDynamic : kDataBufferIndexStatic);
    indexBuffer->RecreateWithData(bytes, data.indices);
    // DrawVBO checks its ranges and converts quads from this copy, and Recreate restores the index
    // buffer from it.
    if (data.indices != nullptr)
        indexCopy.assign(data.indices, data.indices + data.count);
    else
        indexCopy.clear();
}

// The one path by which a GLES3VBO reaches GL. The indices may be the mesh's own or a temporary
// buffer, and drawVertexCount serves just the statistics.
void GLES3VBO::DrawIndexed(DataBufferGLES30* indices, const ChannelBindings& bindings, PrimitiveTopology topology,
                           uint32_t indexCount, uint32_t byteOffset, uint32_t drawVertexCount)
{
    // Comes before the attributes are gathered, because the texture generation queries in
    // FillAttribs ask the device about its current state.
    PrepareDraw(bindings, topology);
    ChannelSources sources;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = channels[channel];
        // A dimension of 0 marks a channel the mesh does not have.
        if (info.dimension == 0 || info.stream >= kMaxVertexStreams)
            continue;
        const Stream& stream = vertexStreams[info.stream];
        // The stream's mask has to agree with the channel table, and the stream needs a buffer;
        // otherwise the channel counts as absent.
        if ((stream.channelMask & (1u << channel)) == 0 || stream.buffers[stream.current] == nullptr)
            continue;
        sources.present |= 1u << channel;
        sources.buffers[channel] = stream.buffers[stream.current]->GetName();
        // The source is a named buffer, so the pointer is a byte offset inside it, not an address.
        sources.pointers[channel] = info.offset;
        sources.formats[channel] = info.format;
        // Colours stored as bytes are read as four components, whatever dimension the channel
        // states.
        sources.dimensions[channel] = info.format == kAttribFormatColorBytes ? 4 : info.dimension;
        sources.strides[channel] = stream.stride;
    }
    VertexAttribSetupGLES30 setup;
    FillAttribs(setup, bindings, sources);
    BindVertexAttribsGLES30(setup);
    BindElementBufferGLES30(indices != nullptr ? indices->GetName() : 0);

    const uint64_t start = GetGfxStatsTicks();
    // With an element buffer bound, the last argument is a byte offset into it.
    glDrawElements(GLModeOfTopology(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(byteOffset)));
    CountDraw(start, GetPrimitiveCount(static_cast<int32_t>(indexCount), topology), static_cast<int>(drawVertexCount));

    // Marks the current buffer of each stream as used, including streams this draw took no channel
    // from. A later MapVertexStream looks at that use before it writes.
    for (const Stream& stream : vertexStreams)
        if (stream.buffers[stream.current] != nullptr)
            stream.buffers[stream.current]->RecordUse();
    if (indices != nullptr)
        indices->RecordUse();
}

void GLES3VBO::DrawVBO(const ChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                       PrimitiveTopology topology, uint32_t, uint32_t drawVertexCount)
{
    // A range past the index data would have GL read indices nobody gave.
    if (uint64_t{firstIndexByte} + uint64_t{indexCount} * 2 > uint64_t{indexCopy.size()} * 2)
    {
        LogError(FormatString("Vertex buffer draw of %u indices from byte %u runs past its %zu indices", indexCount,
                              firstIndexByte, indexCopy.size()));
        return;
    }
    if (topology != kPrimitiveQuads)
    {
        DrawIndexed(indexBuffer, bindings, topology, indexCount, firstIndexByte, drawVertexCount);
        return;
    }
    // ES has no quad primitive, so four indices become two triangles: 8 indices give 2 quads, 12
    // triangle indices and 24 bytes. Indices left over after the last full quad are dropped.
    const uint32_t quads = indexCount / 4;
    const uint32_t first = firstIndexByte / 2;
    std::vector<uint16_t> triangles(static_cast<size_t>(quads) * 6, 0);
    // Reads the CPU copy, since the GL buffer is not read back. first counts indices, not bytes.
    QuadsToTriangleIndices(triangles.data(), quads * 12, indexCopy.data() + first, quads);
    DataBufferGLES30* temporary = GetBufferManagerGLES30().AcquireBuffer(static_cast<int>(quads * 12),
                                                                         kDataBufferIndexDynamic);
    temporary->RecreateWithData(static_cast<int>(quads * 12), triangles.data());
    DrawIndexed(temporary, bindings, kPrimitiveTriangles, quads * 6, 0, drawVertexCount);
    // Given back after DrawIndexed has recorded its use. The conversion is not kept, so the next
    // quad draw does it again.
    temporary->Release();
}

// Draws the mesh's vertices with the caller's own indices, copied to a temporary buffer and read
// from its start. The vertex range does not limit what is drawn; its length goes to the
// statistics.
void GLES3VBO::DrawCustomIndexed(const ChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                                 PrimitiveTopology topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                 uint32_t)
{
    const int bytes = static_cast<int>(indexCount * 2);
    DataBufferGLES30* temporary = GetBufferManagerGLES30().AcquireBuffer(bytes, kDataBufferIndexDynamic);
    temporary->RecreateWithData(bytes, indices);
    DrawIndexed(temporary, bindings, topology, indexCount, 0, vertexRangeEnd - vertexRangeBegin);
    temporary->Release();
}

// Lends out memory for a whole stream. Mapping discards what the buffer held, and a new ring slot
// does not receive the old vertices, so the caller has to write the full stream and not just the
// parts that changed.
bool GLES3VBO::MapVertexStream(MappedVertexStream& out, unsigned s)
{
    if (s >= kMaxVertexStreams)
        return false;
    Stream& stream = vertexStreams[s];
    const int size = stream.stride * vertexCount;
    DataBufferGLES30* current = stream.buffers[stream.current];
    if (current != nullptr && current->IsInUse())
    {
        // The GPU may still read this one: the next ring slot takes the writes.
        stream.current = (stream.current + 1) % 3;
        if (stream.buffers[stream.current] == nullptr)
            stream.buffers[stream.current] = GetBufferManagerGLES30().AcquireBuffer(size, StreamKind(static_cast<int>(s)));
    }
    else if (current == nullptr)
        stream.buffers[stream.current] = GetBufferManagerGLES30().AcquireBuffer(size, StreamKind(static_cast<int>(s)));
    // Where mapping is not available, the caller writes into the CPU copy, and UnmapVertexStream
    // sends it.
    if (GetDeviceCapabilities().canMapBuffers)
        out.buffer = static_cast<uint8_t*>(stream.buffers[stream.current]->Map(0, size, kStreamMapAccess));
    else
        out.buffer = stream.cpuCopy.data();
    out.channelMask = stream.channelMask;
    out.stride = static_cast<uint32_t>(stream.stride);
    out.vertexCount = static_cast<uint32_t>(vertexCount);
    streamMapped[s] = 1;
    return out.buffer != nullptr;
}

void GLES3VBO::UnmapVertexStream(unsigned s)
{
    if (s >= kMaxVertexStreams)
        return;
    Stream& stream = vertexStreams[s];
    // The ring does not move between mapping and unmapping, so this is the slot the caller wrote
    // to.
    DataBufferGLES30* current = stream.buffers[stream.current];
    if (current != nullptr)
    {
        if (GetDeviceCapabilities().canMapBuffers)
            current->Unmap();
        else
            current->RecreateWithData(stream.stride * vertexCount, stream.cpuCopy.data());
    }
    streamMapped[s] = 0;
}

// Rebuilds the buffers from the CPU copies. The old objects are destroyed and not released, so
// they do not go back to the manager through Release.
void GLES3VBO::Recreate()
{
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    if (indexBuffer != nullptr)
    {
        DestroyForgottenBuffer(indexBuffer);
        const int bytes = static_cast<int>(indexCopy.size() * 2) & ~1;
        indexBuffer = pool.AcquireBuffer(bytes, indicesDynamic ? kDataBufferIndexDynamic : kDataBufferIndexStatic);
        indexBuffer->RecreateWithData(bytes, indexCopy.data());
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = vertexStreams[s];
        for (DataBufferGLES30*& buffer : stream.buffers)
            DestroyForgottenBuffer(buffer);
        // The ring starts over with one filled slot. The other two stay null until a write finds
        // the current buffer in use.
        stream.current = 0;
        const int size = stream.stride * vertexCount;
        // Streams without channels have a stride of 0, so nothing is made for them.
        if (size > 0)
        {
            stream.buffers[0] = pool.AcquireBuffer(size, StreamKind(s));
            stream.buffers[0]->RecreateWithData(size, stream.cpuCopy.data());
        }
    }
}

// Adds up the buffers in all ring slots, so a stream that is rewritten often can count up to three
// times. CPU copies are not included.
int GLES3VBO::GetRuntimeMemorySize() const
{
    int total = indexBuffer != nullptr ? indexBuffer->GetSize() : 0;
    for (const Stream& stream : vertexStreams)
        for (const DataBufferGLES30* buffer : stream.buffers)
            if (buffer != nullptr)
                total += buffer->GetSize();
    return total;
}

// Returns the name of the buffer that GPU skinning writes stream 0 into. Nothing is copied from
// the buffer it replaces, so the skinning pass has to write the whole stream. The call can move
// the ring, so the name should be asked for once for each pass.
GLuint GLES3VBO::GetTransformFeedbackTarget()
{
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    Stream& stream = vertexStreams[0];
    const int size = stream.stride * vertexCount;
    DataBufferGLES30*& current = stream.buffers[stream.current];
    // The first skinning pass finds an ordinary vertex buffer, or none, and swaps it for one of
    // the transform feedback kind; later passes keep that one.
    if (current == nullptr || current->GetKind() != kDataBufferTransformFeedback)
    {
        ReleaseBuffer(current);
        current = pool.AcquireBuffer(size, kDataBufferTransformFeedback);
        current->EnsureStorage(size);
    }
    // Steps on when the GPU may still read the current output, so last frame's vertices are not
    // overwritten. The ring moves by one slot at most, and the new slot gets the same check of its
    // kind.
    if (current->IsInUse())
    {
        stream.current = (stream.current + 1) % 3;
        DataBufferGLES30*& next = stream.buffers[stream.current];
        if (next == nullptr || next->GetKind() != kDataBufferTransformFeedback)
        {
            ReleaseBuffer(next);
            next = pool.AcquireBuffer(size, kDataBufferTransformFeedback);
            next->EnsureStorage(size);
        }
    }
    // Read through stream.current again, because current still refers to the slot before the step.
    return stream.buffers[stream.current]->GetName();
}

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    // Recreate releases everything and builds nothing, so it serves as the clean-up. Called from a
    // destructor, it runs this class's version.
    Recreate();
}

// Chunk buffers live for one chunk; the quad index buffer is not touched, since it is shared
// between chunks.
void DynamicGLES3VBO::ReleaseChunkBuffers()
{
    ReleaseBuffer(m_VertexBuffer);
    ReleaseBuffer(m_IndexBuffer);
    m_VertexMapped = m_IndexMapped = false;
}

// Drops the chunk and the quad indices without building anything in their place. GetChunk and
// BindQuadIndices acquire new buffers when they are next needed.
void DynamicGLES3VBO::Recreate()
{
    ReleaseChunkBuffers();
    m_VertexCount = m_IndexCount = 0;
    m_CpuVertices.clear();
    m_CpuIndices.clear();
    ReleaseBuffer(m_QuadIndexBuffer);
}

// Reserves room for one chunk and hands out write pointers, which are either mapped buffers or CPU
// arrays. The previous chunk is discarded first, so it has to be drawn before the next one is
// requested.
bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                               void** outVertices, void** outIndices)
{
    ReleaseChunkBuffers();
    m_VertexCount = m_IndexCount = 0;
    m_CpuVertices.clear();
    m_CpuIndices.clear();

    int stride = 0;
    // Channels are packed in ascending order at their default sizes. DrawChunk works out its
    // offsets the same way, and the caller has to write the vertices in this order.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((channelMask & (1u << channel)) != 0)
            stride += GetDefaultChannelByteSize(channel);
    m_VertexBytes = RoundUpTo64(static_cast<uint64_t>(maxVertices) * static_cast<uint64_t>(stride));
    m_IndexBytes = RoundUpTo64(static_cast<uint64_t>(maxIndices) * 2);

    const DeviceCapabilities& caps = GetDeviceCapabilities();
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    const bool mapping = caps.canMapBuffers && !caps.noMappingOfDynamicBuffers;
    const bool anySize = caps.useBufferDataForUpdates;
    // With explicit flushing, ReleaseChunk can pass on the part that was filled instead of the
    // full reservation.
    const GLbitfield access =
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    void* vertices = nullptr;
    void* indices = nullptr;
    // The rounded size decides. At 24 bytes a vertex, 40 vertices take 960 bytes and go to the CPU
    // array, while 43 take 1032, rounded to 1088, and are mapped.
    if (mapping && m_VertexBytes != 0 && (m_VertexBytes >= kDynamicChunkMinimumBytes || anySize))
    {
        m_VertexBuffer = pool.AcquireBuffer(static_cast<int>(m_VertexBytes), kDataBufferVertexDynamic);
        vertices = m_VertexBuffer->Map(0, static_cast<int>(m_VertexBytes), access);
        m_VertexMapped = vertices != nullptr;
    }
    else if (m_VertexBytes != 0)
    {
        m_CpuVertices.resize(m_VertexBytes);
        vertices = m_CpuVertices.data();
    }
    if (mapping && m_IndexBytes != 0 && (m_IndexBytes >= kDynamicChunkMinimumBytes || anySize))
    {
        m_IndexBuffer = pool.AcquireBuffer(static_cast<int>(m_IndexBytes), kDataBufferIndexDynamic);
        indices = m_IndexBuffer->Map(0, static_cast<int>(m_IndexBytes), access);
        m_IndexMapped = indices != nullptr;
    }
    else if (m_IndexBytes != 0)
    {
        m_CpuIndices.resize(m_IndexBytes / 2);
        indices = m_CpuIndices.data();
    }
    if (outVertices != nullptr)
        *outVertices = vertices;
    if (outIndices != nullptr)
        *outIndices = indices;
    m_DrawMode = drawMode;
    m_ChannelMask = channelMask;
    m_Stride = stride;
    m_Locked = true;
    // A part for which nothing was reserved counts as a success although its pointer is null; a
    // part that was reserved but could not be mapped makes the call fail.
    return (m_VertexBytes == 0 || vertices != nullptr) && (m_IndexBytes == 0 || indices != nullptr);
}

// Takes the counts really written, which may be lower than those reserved, and sends that much to
// GL.
void DynamicGLES3VBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount)
{
    BufferManagerGLES30& pool = GetBufferManagerGLES30();
    // Capped at the reservation, so the flush or upload stays inside the memory that was lent even
    // if the count is too high.
    const uint32_t vertexBytes = std::min(RoundUpTo64(static_cast<uint64_t>(m_Stride) * vertexCount), m_VertexBytes);
    if (m_VertexBuffer != nullptr)
    {
        if (m_VertexMapped)
        {
            m_VertexBuffer->FlushMapped(0, static_cast<int>(vertexBytes));
            m_VertexBuffer->Unmap();
            m_VertexMapped = false;
        }
    }
    else if (static_cast<uint64_t>(m_Stride) * vertexCount >= kDynamicChunkMinimumBytes)
    {
        m_VertexBuffer = pool.AcquireBuffer(static_cast<int>(vertexBytes), kDataBufferVertexDynamic);
        m_VertexBuffer->Upload(0, static_cast<int>(vertexBytes), m_CpuVertices.data());
    }
    // Indices follow the same rules as vertices but decide for themselves, so one can sit in a
    // buffer while the other stays in client memory.
    const uint32_t indexBytes = std::min(RoundUpTo64(static_cast<uint64_t>(indexCount) * 2), m_IndexBytes);
    if (m_IndexBuffer != nullptr)
    {
        if (m_IndexMapped)
        {
            m_IndexBuffer->FlushMapped(0, static_cast<int>(indexBytes));
            m_IndexBuffer->Unmap();
            m_IndexMapped = false;
        }
    }
    else if (uint64_t{2} * indexCount >= kDynamicChunkMinimumBytes)
    {
        m_IndexBuffer = pool.AcquireBuffer(static_cast<int>(indexBytes), kDataBufferIndexDynamic);
        m_IndexBuffer->Upload(0, static_cast<int>(indexBytes), m_CpuIndices.data());
    }
    m_VertexCount = static_cast<int32_t>(vertexCount);
    m_IndexCount = static_cast<int32_t>(indexCount);
    m_Locked = false;
    // Counts past what the chunk lent would have the draw read memory nobody wrote (client
    // memory past the arrays, a buffer past its storage): such a chunk sends only what it
    // lent and draws nothing.
    const bool hasIndices = m_DrawMode != kDrawTriangleStrip && m_DrawMode != kDrawQuads;
    // Compares the bytes used with the reservation after its rounding up to 64.
    const bool overrun = static_cast<uint64_t>(m_Stride) * vertexCount > m_VertexBytes ||
                         (hasIndices && uint64_t{2} * indexCount > m_IndexBytes);
    if (overrun)
    {
        LogError(FormatString("Dynamic geometry chunk released with %u vertices and %u indices, more than it reserved",
                              vertexCount, indexCount));
        // With no vertices, DrawChunk returns at once.
        m_VertexCount = m_IndexCount = 0;
    }
}

// Binds an index buffer that draws quads as triangles. It is kept between chunks: the indices for
// few quads are the beginning of those for many, so it is rebuilt just when it is too small or has
// lost its storage.
void DynamicGLES3VBO::BindQuadIndices(uint32_t vertexCount)
{
    const uint32_t quads = vertexCount / 4;
    const int bytes = static_cast<int>(quads * 12);
    if (m_QuadIndexBuffer == nullptr || m_QuadIndexBuffer->GetSize() < bytes || !m_QuadIndexBuffer->IsAllocated())
    {
        std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
        for (uint32_t quad = 0; quad < quads; ++quad)
        {
            const uint16_t v = static_cast<uint16_t>(quad * 4);
            // Two triangles that both end on the quad's first vertex. Quad 1 gives 5, 6, 4 and 6,
            // 7, 4. The last quad that DrawChunk allows starts at 65532 and ends at 65535, the
            // highest 16-bit index.
            const uint16_t six[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                     static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
            std::memcpy(&indices[quad * 6], six, sizeof(six));
        }
        // A buffer that draws may still read is given back instead of refilled.
        if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->IsInUse())
            ReleaseBuffer(m_QuadIndexBuffer);
        if (m_QuadIndexBuffer == nullptr)
            m_QuadIndexBuffer = GetBufferManagerGLES30().AcquireBuffer(bytes, kDataBufferIndexStatic);
        m_QuadIndexBuffer->RecreateWithData(bytes, indices.data());
    }
    BindElementBufferGLES30(m_QuadIndexBuffer->GetName());
}

// Draws the chunk last released. The counts and buffers stay as they are, so the same chunk can be
// drawn again until the next GetChunk.
void DynamicGLES3VBO::DrawChunk(const ChannelBindings& bindings)
{
    if (m_VertexCount == 0)
        return;
    ChannelSources sources;
    const GLuint vertexName = m_VertexBuffer != nullptr ? m_VertexBuffer->GetName() : 0;
    // With buffer name 0, GL takes the attribute pointer as an address in client memory, so the
    // CPU array's address is the base. With a real buffer the base is 0 and the pointers are plain
    // offsets.
    const uint64_t base =
        m_VertexBuffer != nullptr ? 0 : static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_CpuVertices.data()));
    uint64_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((m_ChannelMask & (1u << channel)) == 0)
            continue;
        const int format = GetDefaultChannelFormat(channel);
        sources.present |= 1u << channel;
        sources.buffers[channel] = vertexName;
        sources.pointers[channel] = base + offset;
        sources.formats[channel] = format;
        sources.dimensions[channel] = format == kAttribFormatColorBytes ? 4 : GetDefaultChannelDimension(channel);
        sources.strides[channel] = m_Stride;
        // Moves on by the same sizes GetChunk added up. If the first channel present takes 12
        // bytes, the second starts at 12.
        offset += static_cast<uint64_t>(GetDefaultChannelByteSize(channel));
    }
    PrimitiveTopology topology = kPrimitiveTriangles;
    switch (m_DrawMode)
    {
    case kDrawTriangleStrip:
    case kDrawIndexedTriangleStrip: topology = kPrimitiveTriangleStrip; break;
    case kDrawIndexedLines: topology = kPrimitiveLines; break;
    case kDrawIndexedPoints: topology = kPrimitivePoints; break;
    // Triangle lists and quads both end up as triangles, so they keep the initial value.
    default: break;
    }
    PrepareDraw(bindings, topology);
    VertexAttribSetupGLES30 setup;
    FillAttribs(setup, bindings, sources);
    BindVertexAttribsGLES30(setup);

    const void* indices = nullptr;
    // With an index buffer the draw starts at offset 0, which is what the null pointer means.
    // Without one, element buffer 0 is bound so that GL takes the pointer as client memory.
    if (m_IndexBuffer != nullptr)
        BindElementBufferGLES30(m_IndexBuffer->GetName());
    else
    {
        BindElementBufferGLES30(0);
        indices = m_CpuIndices.empty() ? nullptr : m_CpuIndices.data();
    }
    const GLsizei indexCount = m_IndexCount;
    const GLsizei vertexCount = m_VertexCount;
    const uint64_t start = GetGfxStatsTicks();
    int primitives = 0;
    switch (m_DrawMode)
    {
    case kDrawIndexedTriangles:
    case kDrawIndexedQuadsAsTriangles:
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount / 3;
        break;
    case kDrawTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount);
        primitives = vertexCount - 2;
        break;
    case kDrawQuads:
    {
        // 16-bit indices name the vertices of 16,384 quads; later quads would wrap round
        // to the first vertices.
        int32_t quads = vertexCount / 4;
        if (quads > kMaxIndexedQuads)
        {
            LogError(FormatString("Dynamic quad chunk of %d quads draws only the first %d", quads, kMaxIndexedQuads));
            quads = kMaxIndexedQuads;
        }
        // Replaces the element buffer bound above. The draw then needs 6 indices for a quad, read
        // from the start of the shared buffer, and counts two triangles for it.
        BindQuadIndices(static_cast<uint32_t>(quads) * 4);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        m_QuadIndexBuffer->RecordUse();
        primitives = quads * 2;
        break;
    }
    case kDrawIndexedTriangleStrip:
        glDrawElements(GL_TRIANGLE_STRIP, indexCount, GL_UNSIGNED_SHORT, indices);
        // N indices make N - 2 strip triangles; fewer than two would give a negative number, so it
        // is held at 0.
        primitives = std::max(indexCount - 2, 0);
        break;
    case kDrawIndexedLines:
        glDrawElements(GL_LINES, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount / 2;
        break;
    case kDrawIndexedPoints:
        glDrawElements(GL_POINTS, indexCount, GL_UNSIGNED_SHORT, indices);
        primitives = indexCount;
        break;
    default: break;
    }
    // Recorded after the draw and before the next GetChunk gives the buffers back.
    if (m_VertexBuffer != nullptr)
        m_VertexBuffer->RecordUse();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->RecordUse();
    CountDraw(start, primitives, vertexCount);
}
