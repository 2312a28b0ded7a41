/*
 * Carries CPU-written geometry from a lent block to a GL draw. GetChunk picks client memory or a
 * ring and lends pointers, ReleaseChunk checks the counts, commits the rings and works out where
 * each channel starts, and DrawChunk binds the buffers and issues the call; they must run in that
 * order. m_ChannelMask links them: once it is 0, the chunk is treated as empty and DrawChunk
 * returns at once. AcquireChunk and CommitChunk use the same memory without this protocol, for
 * callers that issue their own draws. Recreate renews the GL names after a context loss.
 */
#include "Runtime/gfxdevice/opengles20/DynamicVBOGLES20.h"

#include <algorithm>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/BufferRingGLES.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"

namespace
{
// Starting sizes only; GrowClientBlockGLES2 replaces a block when a chunk needs more.
constexpr uint32_t kClientVertexBytes = 8096;
constexpr uint32_t kClientIndexBytes = 4096;
// 16380 quads keep every index of the shared quad buffer within 16 bits.
constexpr uint32_t kQuadIndexQuads = 16380;

// Both tables are indexed by shader channel and must agree with GetDefaultChannelByteSize, which
// sets the offsets and the stride. Channel 0 is three floats, 12 bytes; channel 2 is four unsigned
// bytes, 4 bytes.
const int kChunkChannelCounts[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
const GLenum kChunkChannelTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE,
                                                        GL_FLOAT, GL_FLOAT, GL_FLOAT};

uint32_t RoundUpTo1024DynamicGLES2(uint32_t bytes)
{
    // 1 becomes 1024, 1024 stays 1024 and 1025 becomes 2048. The sum must not overflow, which
    // ChunkBytesDynamicGLES2 makes sure of beforehand.
    return (bytes + 1023u) & ~1023u;
}

// A chunk's byte count, counted in 64 bits: a huge maximum count would wrap 32 bits into a
// small block the caller then writes past. False when it does not fit 32 bits.
bool ChunkBytesDynamicGLES2(uint32_t elementBytes, uint32_t count, uint32_t& bytes)
{
    const uint64_t total = static_cast<uint64_t>(elementBytes) * count;
    // 0xFFFFFC00 is the largest multiple of 1024 that 32 bits can hold, so any total up to it can
    // still be rounded up without wrapping. For example, 600 indices of 2 bytes make 1200, which
    // rounds to 2048.
    if (total > 0xFFFFFC00u)
        return false;
    bytes = RoundUpTo1024DynamicGLES2(static_cast<uint32_t>(total));
    return true;
}

// Grows a client block to bytes (free, then allocate: its contents are rewritten anyway).
uint8_t* GrowClientBlockGLES2(uint8_t*& block, uint32_t& blockBytes, uint32_t bytes)
{
    // Blocks never shrink, so a request that fits gets the same pointer as before, with whatever
    // the last chunk left in it.
    if (blockBytes < bytes)
    {
        FreeWithLabel(block, kMemDynamicGeometry);
        block = static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        // A block that could not be had is not counted as grown: the next chunk tries again.
        blockBytes = block != nullptr ? bytes : 0;
    }
    return block;
}

// Plain strips are drawn with glDrawArrays and quads take their indices from the shared quad
// buffer. For these two modes GetChunk ignores maxIndices and leaves the index pointer null.
bool DrawModeHasIndices(int drawMode)
{
    return drawMode != DynamicVBO::kDrawTriangleStrip && drawMode != DynamicVBO::kDrawQuads;
}

DynamicGLES2VBO& GetDynamicGLES2VBO()
{
    // The cast is unchecked, so this may be called only while the real device's dynamic buffer is
    // a DynamicGLES2VBO.
    return static_cast<DynamicGLES2VBO&>(GetRealGfxDevice().GetDynamicVBO());
}
} // namespace

DynamicGLES2VBO::DynamicGLES2VBO()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.useClientVertexArrays)
    {
        GrowClientBlockGLES2(m_ClientVertices, m_ClientVerticesBytes, kClientVertexBytes);
        GrowClientBlockGLES2(m_ClientIndices, m_ClientIndicesBytes, kClientIndexBytes);
    }
    // With client vertices but not client indices the rings are still made, and AcquireChunk
    // reaches them through forceGL. With both flags set there are no rings, and a forced acquire
    // returns null.
    if (caps.useClientVertexArrays && caps.useClientIndexArrays)
        return;
    // One mapped buffer per target replaces the small and large pair. The large rings stay null,
    // which ChooseRing, the destructor and Recreate all allow for.
    if (caps.singleMappedDynamicBuffers)
    {
        m_VertexRingSmall = new BufferRingGLES(GL_ARRAY_BUFFER, 1, 32768, true);
        m_IndexRingSmall = new BufferRingGLES(GL_ELEMENT_ARRAY_BUFFER, 1, 8096, true);
        return;
    }
    m_VertexRingSmall = new BufferRingGLES(GL_ARRAY_BUFFER, 32, 8096, false);
    m_VertexRingLarge = new BufferRingGLES(GL_ARRAY_BUFFER, 32, 32768, false);
    m_IndexRingSmall = new BufferRingGLES(GL_ELEMENT_ARRAY_BUFFER, 16, 4096, false);
    m_IndexRingLarge = new BufferRingGLES(GL_ELEMENT_ARRAY_BUFFER, 32, 16384, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    FreeWithLabel(m_ClientVertices, kMemDynamicGeometry);
    FreeWithLabel(m_ClientIndices, kMemDynamicGeometry);
    delete m_VertexRingSmall;
    delete m_VertexRingLarge;
    delete m_IndexRingSmall;
    delete m_IndexRingLarge;
    if (m_QuadIndexBuffer != 0)
    {
        ForgetGLBufferAllocationGLES(m_QuadIndexBuffer);
        glDeleteBuffers(1, &m_QuadIndexBuffer);
    }
    FreeWithLabel(m_QuadIndexData, kMemDynamicGeometry);
}

BufferRingGLES* DynamicGLES2VBO::ChooseRing(BufferRingGLES* small, BufferRingGLES* large, uint32_t bytes) const
{
    if (small == nullptr)
        return nullptr;
    // Goes by the size of the slot each ring would fill next. With fresh vertex rings of 8096 and
    // 32768 bytes, a chunk of 8192 stays in the small ring, whose slot grows at commit if needed,
    // while one of 16384 reaches half the large slot and goes there. Slot sizes change as chunks
    // are committed, so the limit moves with them.
    if (large != nullptr && (2 * small->GetNextSlotBytes() < bytes || bytes >= large->GetNextSlotBytes() / 2))
        return large;
    return small;
}

// Lends memory for up to maxVertices interleaved vertices and, in indexed modes, maxIndices 16-bit
// indices. On false both the vertex pointer and the channel mask are cleared, so a later DrawChunk
// does nothing. A maxVertices of 0 reserves room for 8.
bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                               void** outVertices, void** outIndices)
{
    m_Locked = true;
    m_ChannelMask = channelMask;
    m_DrawMode = drawMode;
    m_Stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            m_Stride += GetDefaultChannelByteSize(channel);
    *outVertices = nullptr;
    *outIndices = nullptr;
    // Cleared first because ReleaseChunk commits whichever rings are set here; one left from the
    // previous chunk would be committed a second time.
    m_CurrentVertexRing = nullptr;
    m_CurrentIndexRing = nullptr;
    m_IndexPointer = nullptr;
    // These stay 0 until the pointers are known to be good, so after a failure any nonzero amount
    // of vertex data counts as an overrun.
    m_ReservedVertexBytes = 0;
    m_ReservedIndexBytes = 0;

    uint32_t vertexBytes = 0;
    if (!ChunkBytesDynamicGLES2(static_cast<uint32_t>(m_Stride), maxVertices != 0 ? maxVertices : 8, vertexBytes))
    {
        // No chunk that large can be had: nothing is lent.
    }
    else if (m_ClientVertices != nullptr)
    {
        *outVertices = GrowClientBlockGLES2(m_ClientVertices, m_ClientVerticesBytes, vertexBytes);
    }
    else
    {
        m_CurrentVertexRing = ChooseRing(m_VertexRingSmall, m_VertexRingLarge, vertexBytes);
        *outVertices = m_CurrentVertexRing->BeginWrite(vertexBytes);
    }

    if (maxIndices != 0 && DrawModeHasIndices(drawMode))
    {
        uint32_t indexBytes = 0;
        if (!ChunkBytesDynamicGLES2(2, maxIndices, indexBytes))
        {
            // As above; m_IndexPointer stays null, so no vertices are lent either.
        }
        else if (m_ClientIndices != nullptr)
        {
            m_IndexPointer = GrowClientBlockGLES2(m_ClientIndices, m_ClientIndicesBytes, indexBytes);
        }
        else
        {
            m_CurrentIndexRing = ChooseRing(m_IndexRingSmall, m_IndexRingLarge, indexBytes);
            m_IndexPointer = m_CurrentIndexRing->BeginWrite(indexBytes);
        }
        *outIndices = m_IndexPointer;
        // An indexed chunk is useless without its indices, so a failure here withdraws the vertex
        // block too and the whole call fails.
        if (m_IndexPointer == nullptr)
            *outVertices = nullptr;
        else
            m_ReservedIndexBytes = indexBytes;
    }
    if (*outVertices != nullptr)
    {
        m_ReservedVertexBytes = vertexBytes;
        return true;
    }
    // Nothing of a failed chunk is ever drawn.
    m_Locked = false;
    m_ChannelMask = 0;
    return false;
}

// Ends the writing phase. The counts are what the caller really wrote and may be lower than the
// maxima given to GetChunk; the commits below send only that much, rounded to nothing.
void DynamicGLES2VBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_Locked = false;
    m_VertexCount = static_cast<int32_t>(vertexCount);
    m_IndexCount = static_cast<int32_t>(indexCount);
    // Counts past what the chunk reserved would have the draw read memory nobody wrote (an
    // indexed chunk that reserved no indices has no index memory at all): such a chunk
    // sends only its reserved bytes and draws nothing.
    const bool hasIndices = DrawModeHasIndices(m_DrawMode);
    // Computed in 64 bits so that a huge count cannot wrap to a small product and slip under the
    // reserved size.
    const uint64_t vertexBytes = static_cast<uint64_t>(vertexCount) * static_cast<uint32_t>(m_Stride);
    const uint64_t indexBytes = static_cast<uint64_t>(indexCount) * 2;
    const bool overrun = vertexBytes > m_ReservedVertexBytes || (hasIndices && indexBytes > m_ReservedIndexBytes);
    if (overrun && m_ChannelMask != 0)
        LogError(FormatString("Dynamic geometry chunk released with %u vertices and %u indices, more than it reserved",
                              vertexCount, indexCount));
    // Committed even when nothing will be drawn, because in map mode the buffer stays mapped until
    // Commit unmaps it. A count of 0 passes 0 bytes, which Commit takes as the full size begun.
    if (m_CurrentVertexRing != nullptr)
        m_CurrentVertexRing->Commit(static_cast<uint32_t>(std::min<uint64_t>(vertexBytes, m_ReservedVertexBytes)));
    if (m_CurrentIndexRing != nullptr)
        m_CurrentIndexRing->Commit(static_cast<uint32_t>(std::min<uint64_t>(indexBytes, m_ReservedIndexBytes)));
    if (overrun || vertexCount == 0 || (hasIndices && indexCount == 0))
    {
        // Clearing the mask is how the chunk is marked as not drawable; DrawChunk tests nothing
        // else before it starts.
        m_ChannelMask = 0;
        return;
    }
    // Channels sit side by side in each vertex, in channel order.
    uint8_t* position = m_CurrentVertexRing != nullptr ? nullptr : m_ClientVertices;
    uintptr_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        m_ChannelData[channel] = nullptr;
        if ((m_ChannelMask & (1u << channel)) == 0)
            continue;
        // For a ring the value is a byte offset into the bound buffer, for client memory a real
        // address. If channel 0 takes 12 bytes and channel 2 is the next one present, their
        // offsets are 0 and 12. The first channel of a ring chunk is therefore null just like an
        // absent one, so presence must be read from m_ChannelMask.
        m_ChannelData[channel] = position != nullptr ? position + offset : reinterpret_cast<uint8_t*>(offset);
        offset += GetDefaultChannelByteSize(channel);
    }
}

void DynamicGLES2VBO::BindQuadIndexBuffer()
{
    // Built on the first quad draw and again after Recreate zeroes the name. The CPU copy is kept,
    // so a rebuild only uploads it. On either path the buffer is left bound for the draw that
    // follows.
    if (m_QuadIndexBuffer == 0)
    {
        const uint32_t bytes = kQuadIndexQuads * 12;
        if (m_QuadIndexData == nullptr)
        {
            m_QuadIndexData =
                static_cast<uint16_t*>(AllocateWithLabel(bytes, 16, kMemDynamicGeometry, 0, __FILE__, __LINE__));
            uint16_t* index = m_QuadIndexData;
            for (uint32_t quad = 0; quad < kQuadIndexQuads; ++quad, index += 6)
            {
                // Quad 1 starts at vertex 4 and gives the triangles 5, 6, 4 and 6, 7, 4. The last
                // quad, 16379, ends at vertex 65519, which still fits in 16 bits.
                const uint16_t first = static_cast<uint16_t>(quad * 4);
                index[0] = first + 1;
                index[1] = first + 2;
                index[2] = first;
                index[3] = first + 2;
                index[4] = first + 3;
                index[5] = first;
            }
        }
        glGenBuffers(1, &m_QuadIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_QuadIndexData, GL_STATIC_DRAW);
        RecordGLBufferAllocationGLES(m_QuadIndexBuffer, bytes);
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
}

void DynamicGLES2VBO::DrawChunk(const ChannelBindings& bindings)
{
    if (m_ChannelMask == 0)
        return;
    const GLuint vertexBuffer = m_CurrentVertexRing != nullptr ? m_CurrentVertexRing->GetCurrentName() : 0;
    const void* indices = nullptr;
    if (m_DrawMode == kDrawQuads)
        BindQuadIndexBuffer();
    else if (m_CurrentIndexRing != nullptr)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_CurrentIndexRing->GetCurrentName());
    else
    {
        // With no element buffer bound, GL reads the last argument of glDrawElements as a client
        // address; with one bound it is an offset, and indices stays null to start at the
        // beginning.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indices = m_IndexPointer;
    }
    // GL ties an attribute pointer to the array buffer bound when the pointer is set, so this bind
    // has to come before SetVertexAttributesGLES2. Buffer 0 makes the channel pointers client
    // addresses.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    DeviceStateGLES20& state = *GetCurrentDeviceStateGLES20();
    int topology = kPrimitiveTriangles;
    if (m_DrawMode == kDrawTriangleStrip || m_DrawMode == kDrawIndexedTriangleStrip)
        topology = kPrimitiveTriangleStrip;
    else if (m_DrawMode == kDrawIndexedLines)
        topology = kPrimitiveLines;
    else if (m_DrawMode == kDrawIndexedPoints)
        topology = kPrimitivePoints;
    // Topology and color presence are recorded before BeforeDrawCall, so that whatever it reads
    // from the state describes this chunk and not the one before.
    SetTopologyGLES(state, topology);
    state.vertexColorPresent = (m_ChannelMask & (1u << kShaderChannelColor)) != 0;
    GetRealGfxDevice().BeforeDrawCall(false);

    const void* pointers[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    int counts[kShaderChannelCount];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const bool present = (m_ChannelMask & (1u << channel)) != 0;
        pointers[channel] = m_ChannelData[channel];
        strides[channel] = static_cast<uint32_t>(m_Stride);
        // A count of 0 marks a channel the chunk lacks, since its pointer alone cannot tell.
        counts[channel] = present ? kChunkChannelCounts[channel] : 0;
    }
    // The last argument holds the channels the bindings read but this chunk does not supply.
    SetVertexAttributesGLES2(bindings, pointers, strides, counts, kChunkChannelTypes,
                             bindings.sourceMask & ~m_ChannelMask);

    // Taken after all the setup, so the time counted covers the GL draw call alone.
    const uint64_t start = GetGfxStatsTicks();
    int primitives = 0;
    switch (m_DrawMode)
    {
    case kDrawTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_VertexCount);
        // Each vertex after the first two adds a triangle, so 6 vertices make 4; the indexed strip
        // counts its indices the same way.
        primitives = m_VertexCount - 2;
        break;
    case kDrawQuads:
    {
        // Whole quads only: the first triangle of a trailing half quad names a vertex that
        // was never written, and indices past the shared buffer's quads name none at all.
        int32_t quads = m_VertexCount / 4;
        if (quads > static_cast<int32_t>(kQuadIndexQuads))
        {
            LogError(FormatString("Dynamic quad chunk of %d quads draws only the first %u", quads, kQuadIndexQuads));
            quads = static_cast<int32_t>(kQuadIndexQuads);
        }
        // 10 vertices make 2 whole quads: 12 indices and 4 triangles, with the last 2 vertices
        // left out.
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = quads * 2;
        break;
    }
    case kDrawIndexedTriangleStrip:
        glDrawElements(GL_TRIANGLE_STRIP, m_IndexCount, GL_UNSIGNED_SHORT, indices);
        primitives = m_IndexCount - 2;
        break;
    case kDrawIndexedLines:
        glDrawElements(GL_LINES, m_IndexCount, GL_UNSIGNED_SHORT, indices);
        primitives = m_IndexCount / 2;
        break;
    case kDrawIndexedPoints:
        glDrawElements(GL_POINTS, m_IndexCount, GL_UNSIGNED_SHORT, indices);
        primitives = m_IndexCount;
        break;
    default:
        glDrawElements(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_SHORT, indices);
        primitives = m_IndexCount / 3;
        break;
    }
    CountDrawCallGLES2(start, primitives, m_VertexCount);
}

void DynamicGLES2VBO::Recreate()
{
    // The old names died with the context.
    ForgetGLBufferAllocationGLES(m_QuadIndexBuffer);
    // A zero name makes the next quad draw build the buffer again, whereas the rings get their new
    // names right away. Client blocks do not depend on the context and are kept.
    m_QuadIndexBuffer = 0;
    for (BufferRingGLES* ring : {m_VertexRingSmall, m_VertexRingLarge, m_IndexRingSmall, m_IndexRingLarge})
        if (ring != nullptr)
            ring->CreateBuffers();
}

void* DynamicGLES2VBO::AcquireChunk(GLenum target, uint32_t bytes, bool forceGL)
{
    const bool vertices = target == GL_ARRAY_BUFFER;
    // These are the same blocks GetChunk lends, and growing one frees it, so a pointer from either
    // use is good only until the next request for that block.
    if (GetDeviceCapabilities().useClientVertexArrays && !forceGL)
        return vertices ? GrowClientBlockGLES2(m_ClientVertices, m_ClientVerticesBytes, bytes)
                        : GrowClientBlockGLES2(m_ClientIndices, m_ClientIndicesBytes, bytes);
    // CommitChunk finds its ring through this single member, so each forced or ring-backed acquire
    // must be committed before the next one. Any target other than GL_ARRAY_BUFFER is served from
    // the index rings.
    m_AcquiredRing = vertices ? ChooseRing(m_VertexRingSmall, m_VertexRingLarge, bytes)
                              : ChooseRing(m_IndexRingSmall, m_IndexRingLarge, bytes);
    return m_AcquiredRing != nullptr ? m_AcquiredRing->BeginWrite(bytes) : nullptr;
}

GLuint DynamicGLES2VBO::CommitChunk(uint32_t bytes, bool forceGL)
{
    // forceGL must match the value given to AcquireChunk, or the wrong path is taken. A result of
    // 0 tells the caller that there is no GL buffer to bind.
    if ((GetDeviceCapabilities().useClientVertexArrays && !forceGL) || m_AcquiredRing == nullptr)
        return 0;
    return m_AcquiredRing->Commit(bytes);
}

void* AcquireDynamicChunkGLES2(GLenum target, uint32_t bytes, bool forceGL)
{
    return GetDynamicGLES2VBO().AcquireChunk(target, bytes, forceGL);
}

GLuint CommitDynamicChunkGLES2(uint32_t bytes, bool forceGL)
{
    return GetDynamicGLES2VBO().CommitChunk(bytes, forceGL);
}
