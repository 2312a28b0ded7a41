/*
 * Turns vertex buffer calls on the client into commands in a stream, with the real buffer reached
 * through a shared cell that the worker fills and the client may only read. ThreadedVBO picks its
 * path at each call: it writes a command while the client serialises, and otherwise calls the real
 * buffer made in its constructor. Each command is followed by its payload in a fixed order, which
 * the reading side has to match item by item. Mapping, stream modes and lost flags are answered
 * from client-side state while serialising. ThreadedDynamicVBO lends client memory in GetChunk,
 * sends it in ReleaseChunk and draws it in DrawChunk, and the calls must come in that order.
 */
#include "Runtime/gfxdevice/threaded/ThreadedVertexBuffers.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"

#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

ThreadedVBO::ThreadedVBO(GfxDeviceClient& client) : m_Client(client), m_Threaded(client.IsThreaded())
{
    // The cell exists on both paths, so code that holds its address can find the real buffer
    // without knowing which path made it.
    m_RealBufferCell = AllocateThreadedVBOCell();
    if (m_Threaded)
    {
        // Made and deleted through the main stream even while a display list is recorded: a
        // list's commands run at every replay, and the real buffer is made once and freed once.
        ThreadedStreamBuffer& main = m_Client.GetMainStream();
        main.WriteValueType<int32_t>(kGfxCmd_VBO_Constructor, 4);
        main.WriteValueType(reinterpret_cast<uintptr_t>(m_RealBufferCell), 8);
        main.WriteSubmitData();
    }
    else
    {
        // Without a render thread the pointer is kept twice: m_RealBuffer for direct calls, and
        // the cell for commands that name the buffer by its cell.
        m_RealBuffer = GetRealGfxDevice().CreateVBO();
        *m_RealBufferCell = m_RealBuffer;
    }
}

ThreadedVBO::~ThreadedVBO()
{
    if (m_Threaded)
    {
        // The worker deletes the real buffer, then the cell.
        ThreadedStreamBuffer& main = m_Client.GetMainStream();
        main.WriteValueType<int32_t>(kGfxCmd_VBO_Destructor, 4);
        main.WriteValueType(reinterpret_cast<uintptr_t>(m_RealBufferCell), 8);
    }
    else
    {
        GetRealGfxDevice().DeleteVBO(m_RealBuffer);
        FreeThreadedVBOCell(m_RealBufferCell);
    }
}

bool ThreadedVBO::Serializing() const
{
    // Asked afresh at each call, while m_Threaded is fixed at construction and decides only how
    // the real buffer is made and deleted.
    return m_Client.IsSerializing();
}

VBO* ThreadedVBO::GetRealBuffer() const
{
    // m_RealBuffer is set only in the constructor, so it needs no synchronisation. A threaded
    // buffer leaves it null and reads the cell, which can still be empty until the worker has run
    // the constructor command.
    if (m_RealBuffer != nullptr)
        return m_RealBuffer;
    return reinterpret_cast<const std::atomic<VBO*>*>(m_RealBufferCell)->load(std::memory_order_acquire);
}

void ThreadedVBO::UpdateVertexData(const VertexBufferData& data)
{
    // The order is command, cell, record, then the vertex bytes. The bytes are left out when the
    // buffer pointer is null, so the reader has to take that from the record.
    if (Serializing())
    {
        m_Client.WriteCommand(kGfxCmd_VBO_UpdateVertexData);
        m_Client.WritePointer(m_RealBufferCell);
        m_Client.WriteRecord(data);
        if (data.buffer != nullptr)
            m_Client.WriteBufferData(data.buffer, static_cast<uint32_t>(data.bufferSize));
        if (m_UnloadAfterUpload)
        {
            // Dropping the client copy has a later effect: an unmap that finds no data sends a
            // length of 0.
            UnbufferVertexData();
        }
        else
        {
            // Streams the caller maps again later keep a copy on this side.
            bool accept[256] = {};
            // The table is indexed by stream mode, and 256 entries cover whatever value the
            // uint8_t mode can hold. Only the two modes set here are accepted.
            accept[kStreamModeWritePersist] = accept[kStreamModeDynamic] = true;
            PackVertexData(data, accept);
        }
    }
    else if (m_RealBuffer != nullptr)
    {
        m_RealBuffer->UpdateVertexData(data);
    }
    // Cleared on both paths, as new data has now been supplied. IsVertexBufferLost reads this flag
    // only when there is no direct buffer.
    m_VertexBufferLost = false;
}

void ThreadedVBO::UpdateIndexData(const IndexBufferData& data)
{
    if (Serializing())
    {
        m_Client.WriteCommand(kGfxCmd_VBO_UpdateIndexData);
        m_Client.WritePointer(m_RealBufferCell);
        // The 64-bit count travels as two 32-bit values, low half first. Only the low half sizes
        // the data: a count of 6 sends 12 bytes of 16-bit indices, and null indices send a length
        // of 0.
        const int32_t count = static_cast<int32_t>(data.count);
        m_Client.WriteRecord(count);
        m_Client.WriteRecord(static_cast<int32_t>(data.count >> 32));
        m_Client.WriteBufferData(data.indices, data.indices != nullptr ? static_cast<uint32_t>(count) * 2 : 0);
    }
    else if (m_RealBuffer != nullptr)
    {
        m_RealBuffer->UpdateIndexData(data);
    }
    m_IndexBufferLost = false;
}

void ThreadedVBO::DrawVBO(const ChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                          PrimitiveTopology topology, uint32_t firstVertex, uint32_t vertexCount)
{
    // Runs before the draw command is written, so whatever it adds to the stream comes ahead of
    // the draw.
    m_Client.BeforeDrawCall(false);
    if (Serializing())
    {
        m_Client.WriteCommand(kGfxCmd_VBO_Draw);
        // Zero-initialised, so members not assigned below go out as zeros. The arguments array is
        // positional, and its order is part of the format shared with the reader.
        GfxCmdVBODraw record{};
        record.cell = m_RealBufferCell;
        record.channels = bindings;
        record.arguments[0] = static_cast<int32_t>(firstIndexByte);
        record.arguments[1] = static_cast<int32_t>(indexCount);
        record.arguments[2] = topology;
        record.arguments[3] = static_cast<int32_t>(firstVertex);
        record.arguments[4] = static_cast<int32_t>(vertexCount);
        m_Client.WriteRecord(record);
        m_Client.Submit();
    }
    else if (m_RealBuffer != nullptr)
    {
        m_RealBuffer->DrawVBO(bindings, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
    }
}

void ThreadedVBO::DrawCustomIndexed(const ChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                                    PrimitiveTopology topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                    uint32_t drawVertexCount)
{
    m_Client.BeforeDrawCall(false);
    if (Serializing())
    {
        m_Client.WriteCommand(kGfxCmd_VBO_DrawCustomIndexed);
        GfxCmdVBODrawCustomIndexed record{};
        record.cell = m_RealBufferCell;
        record.channels = bindings;
        record.indexCount = static_cast<int32_t>(indexCount);
        record.arguments[0] = topology;
        record.arguments[1] = static_cast<int32_t>(vertexRangeBegin);
        record.arguments[2] = static_cast<int32_t>(vertexRangeEnd);
        record.arguments[3] = static_cast<int32_t>(drawVertexCount);
        m_Client.WriteRecord(record);
        // The indices follow the record as a separate block of two bytes each, so 300 indices make
        // 600 bytes. The record carries the same count, from which the reader can work out the
        // length.
        m_Client.GetCurrentStream().WriteStreamingData(indices, indexCount * 2, 4, kGfxStreamChunkSize);
    }
    else if (m_RealBuffer != nullptr)
    {
        m_RealBuffer->DrawCustomIndexed(bindings, indices, indexCount, topology, vertexRangeBegin, vertexRangeEnd,
                                        drawVertexCount);
    }
}

void ThreadedVBO::Recreate()
{
    if (Serializing())
    {
        m_Client.WriteCommand(kGfxCmd_VBO_Recreate);
        m_Client.WritePointer(m_RealBufferCell);
    }
    else if (m_RealBuffer != nullptr)
    {
        m_RealBuffer->Recreate();
    }
}

bool ThreadedVBO::MapVertexStream(MappedVertexStream& out, unsigned stream)
{
    if (Serializing())
    {
        // The base class maps the client copy and records the outcome in streamMapped, which is
        // then the answer. Nothing is written to the stream until the unmap.
        BufferedVBO::MapVertexStream(out, stream);
        return streamMapped[stream] != 0;
    }
    const bool mapped = m_RealBuffer != nullptr && m_RealBuffer->MapVertexStream(out, stream);
    // The real buffer's answer is mirrored here, so streamMapped is right on both paths. A missing
    // real buffer counts as a failed map.
    streamMapped[stream] = mapped ? 1 : 0;
    return mapped;
}

void ThreadedVBO::UnmapVertexStream(unsigned stream)
{
    if (Serializing())
    {
        streamMapped[stream] = 0;
        GfxCmdVBOStreamValue record{};
        record.cell = m_RealBufferCell;
        record.stream = static_cast<int32_t>(stream);
        // The worker reads as many bytes as the record names: a buffer whose copy was dropped
        // after its upload has none to send, and says so, or the stream would fall out of step.
        record.value = data != nullptr ? static_cast<int32_t>(vertexCount * packedStreams[stream].stride) : 0;
        m_Client.WriteCommand(kGfxCmd_VBO_UnmapVertexStream);
        m_Client.WriteRecord(record);
        // The whole stream is sent, however little of it was changed: 100 vertices with a stride
        // of 32 send 3200 bytes. The length is taken from the record, so the two cannot disagree.
        m_Client.GetCurrentStream().WriteStreamingData(data != nullptr ? GetStreamData(stream) : nullptr,
                                                       static_cast<uint32_t>(record.value), 4, kGfxStreamChunkSize);
        return;
    }
    if (m_RealBuffer != nullptr)
        m_RealBuffer->UnmapVertexStream(stream);
    streamMapped[stream] = 0;
}

bool ThreadedVBO::IsVertexBufferLost() const
{
    // A threaded buffer answers from its own flag, without waiting for the worker. MarkBuffersLost
    // and CheckDynamicStreams set that flag and UpdateVertexData clears it.
    return m_RealBuffer != nullptr ? m_RealBuffer->IsVertexBufferLost() : m_VertexBufferLost;
}

bool ThreadedVBO::IsIndexBufferLost() const
{
    return m_RealBuffer != nullptr ? m_RealBuffer->IsIndexBufferLost() : m_IndexBufferLost;
}

void ThreadedVBO::SetVertexStreamMode(unsigned stream, int mode)
{
    if (Serializing())
    {
        // A repeated mode sends nothing, which keeps the stream short. This relies on streamModes
        // matching what was last sent, so it is updated together with the command.
        if (streamModes[stream] == static_cast<uint8_t>(mode))
            return;
        streamModes[stream] = static_cast<uint8_t>(mode);
        GfxCmdVBOStreamValue record{};
        record.cell = m_RealBufferCell;
        record.stream = static_cast<int32_t>(stream);
        record.value = mode;
        m_Client.WriteCommand(kGfxCmd_VBO_SetVertexStreamMode);
        m_Client.WriteRecord(record);
        return;
    }
    streamModes[stream] = static_cast<uint8_t>(mode);
    if (m_RealBuffer != nullptr)
        m_RealBuffer->SetVertexStreamMode(stream, mode);
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic)
{
    if (Serializing())
    {
        if (indicesDynamic == dynamic)
            return;
        indicesDynamic = dynamic;
        GfxCmdVBOStreamValue record{};
        record.cell = m_RealBufferCell;
        // The flag travels in the stream member of the shared record type, and value stays 0.
        record.stream = dynamic ? 1 : 0;
        m_Client.WriteCommand(kGfxCmd_VBO_SetIndicesDynamic);
        m_Client.WriteRecord(record);
        return;
    }
    indicesDynamic = dynamic;
    if (m_RealBuffer != nullptr)
        m_RealBuffer->SetIndicesDynamic(dynamic);
}

int ThreadedVBO::GetRuntimeMemorySize() const
{
    if (m_RealBuffer != nullptr)
        return m_RealBuffer->GetRuntimeMemorySize();
    // Read from the main thread while the render thread may be making it: only an acquire
    // load of the cell is safe, and an empty cell answers 0.
    const VBO* real = GetRealBuffer();
    return real != nullptr ? real->GetRuntimeMemorySize() : 0;
}

void ThreadedVBO::SpareSlot20()
{
    if (Serializing())
    {
        m_Client.WriteCommand(kGfxCmd_VBO_SpareSlot20);
        m_Client.WritePointer(m_RealBufferCell);
    }
    else if (m_RealBuffer != nullptr)
    {
        m_RealBuffer->SpareSlot20();
    }
}

void ThreadedVBO::CheckDynamicStreams()
{
    // Only the client-side flag is raised, so this shows through IsVertexBufferLost only while
    // m_RealBuffer is null.
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (streamModes[stream] == kStreamModeDynamic)
            m_VertexBufferLost = true;
}

bool ThreadedDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                                  void** outVertices, void** outIndices)
{
    m_Locked = true;
    m_ChannelMask = channelMask;
    m_DrawMode = drawMode;
    m_Stride = 0;
    // The stride is the sum of the default sizes of the channels in the mask: mask 5 (binary 101)
    // adds channels 0 and 2.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            m_Stride += GetDefaultChannelByteSize(channel);
    // A chunk travels with 32-bit lengths and signed 32-bit counts in its record: one larger
    // than that cannot be sent, so none is lent (as the real dynamic buffers refuse one).
    const uint64_t vertexBytes = static_cast<uint64_t>(maxVertices) * static_cast<uint32_t>(m_Stride);
    // Both products are taken in 64 bits so they cannot wrap before the test. For example,
    // 100,000,000 vertices of 32 bytes make 3,200,000,000, which is above INT32_MAX
    // (2,147,483,647).
    const uint64_t indexBytes = static_cast<uint64_t>(maxIndices) * 2;
    if (vertexBytes > INT32_MAX || indexBytes > INT32_MAX)
    {
        LogError(FormatString("Dynamic geometry chunk of %u vertices and %u indices is too large to send", maxVertices,
                              maxIndices));
        m_Locked = false;
        // A zero mask marks the chunk as refused, so a ReleaseChunk that still follows sends
        // nothing and does not log a second error.
        m_ChannelMask = 0;
        m_MaxIndices = 0;
        m_HasChunk = false;
        m_Vertices.clear();
        m_Indices.clear();
        *outVertices = nullptr;
        if (outIndices != nullptr)
            *outIndices = nullptr;
        return false;
    }
    m_VertexCount = static_cast<int32_t>(maxVertices);
    m_IndexCount = static_cast<int32_t>(maxIndices);
    m_MaxIndices = maxIndices;
    // The lent pointers point into these vectors and hold until the next GetChunk resizes them.
    // Reused memory can keep an earlier chunk's values, so the caller has to fill everything it
    // releases.
    m_Vertices.resize(static_cast<size_t>(vertexBytes));
    m_Indices.resize(maxIndices);
    *outVertices = m_Vertices.data();
    if (outIndices != nullptr)
        *outIndices = m_Indices.data();
    return true;
}

void ThreadedDynamicVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_Locked = false;
    // Counts past what the chunk reserved would send memory the caller never had: such a
    // chunk sends nothing and draws nothing.
    const bool overrun = static_cast<uint64_t>(vertexCount) * static_cast<uint32_t>(m_Stride) > m_Vertices.size() ||
                         indexCount > m_Indices.size();
    if (overrun && m_ChannelMask != 0)
        LogError(FormatString("Dynamic geometry chunk released with %u vertices and %u indices, more than it reserved",
                              vertexCount, indexCount));
    // A chunk that reserved indices but filled none is dropped, while one that reserved none is
    // sent as vertices only.
    if (overrun || vertexCount == 0 || (m_MaxIndices > 0 && indexCount == 0))
    {
        m_HasChunk = false;
        return;
    }
    m_HasChunk = true;
    m_VertexCount = static_cast<int32_t>(vertexCount);
    m_IndexCount = static_cast<int32_t>(indexCount);
    const GfxCmdDynamicChunk record{static_cast<int32_t>(m_ChannelMask), m_Stride, m_VertexCount, m_IndexCount,
                                    m_DrawMode};
    m_Client.WriteCommand(kGfxCmd_DynVBO_Chunk);
    m_Client.WriteRecord(record);
    ThreadedStreamBuffer& stream = m_Client.GetCurrentStream();
    // The 32-bit product cannot wrap: the overrun test holds it to the reserved size, which
    // GetChunk kept within INT32_MAX.
    stream.WriteStreamingData(m_Vertices.data(), vertexCount * static_cast<uint32_t>(m_Stride), 4,
                              kGfxStreamChunkSize);
    // The index block is left out entirely at zero, so the reader has to test the record's index
    // count before reading one.
    if (indexCount > 0)
        stream.WriteStreamingData(m_Indices.data(), indexCount * 2, 4, kGfxStreamChunkSize);
    m_Client.Submit();
}

void ThreadedDynamicVBO::DrawChunk(const ChannelBindings& bindings)
{
    // Covers a chunk that was refused, overrun or released empty. The command names no chunk and
    // carries only the bindings, so it relies on the chunk command sent before it.
    if (!m_HasChunk)
        return;
    m_Client.BeforeDrawCall(false);
    m_Client.WriteCommand(kGfxCmd_DynVBO_DrawChunk);
    m_Client.WriteRecord(bindings);
    m_Client.Submit();
}
