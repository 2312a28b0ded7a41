// Vertex and index storage of the Metal device: MetalVBO (a Metal buffer per vertex stream and
// one of 16-bit indices), DynamicMetalVBO (triple-buffered per-frame rings for geometry made
// every frame, immediate mode included), the process-wide index rings that quads and caller
// indices are drawn from, and the vertex-descriptor entries that the pipeline key points to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/gfxdevice/VertexBuffer.h"

class MTLBuffer;
class MTLVertexDescriptor;
class GfxDeviceMetal;

// One growable Metal buffer handed out linearly over one frame.
struct MetalRingBuffer
{
    MTLBuffer* buffer = nullptr; // retained
    uint64_t size = 0;           // 0 forces a new buffer at the next reservation
    uint64_t used = 0;
    int32_t frame = 0;
};

// What the vertex-descriptor caches hand out; lives as long as the device.
struct VertexDescriptorEntry
{
    MTLVertexDescriptor* descriptor = nullptr; // retained
    bool usesDefaultBuffer = false;
};

// The default-attribute buffer's binding: four floats 1.0 read by every vertex.
constexpr uint32_t kMetalDefaultAttributeBufferIndex = 5;

// Shared buffer operations. New buffers are autoreleased in the framework; here the caller gets +1.
MTLBuffer* MetalNewBuffer(const void* bytes, size_t length);
uint8_t* MetalBufferContents(MTLBuffer* buffer, size_t offset);
// Reuses existing (copying bytes in) when its length is length, else a new buffer; the old one
// is released when replaced.
MTLBuffer* MetalUpdateBuffer(MTLBuffer* existing, bool forceNew, const void* bytes, size_t length,
                             size_t* outLength);
void ReserveRingSpace(MetalRingBuffer& ring, size_t length);
// Index rings: the slot of frame mod 3 becomes current, fresh when its frame may still be read.
void SetIndexRingFrame(int frame);
// Room for indexCount 16-bit indices (at most 64000) in the current index ring; the caller
// advances its used bytes.
uint8_t* AllocateIndexSpace(int indexCount, int* outBytes);
MetalRingBuffer& CurrentIndexRing();
// Releases the three index rings (the device's end).
void ReleaseIndexRings();

class MetalVBO : public VBO
{
public:
    MetalVBO() = default;
    ~MetalVBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 PrimitiveTopology topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           PrimitiveTopology topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    bool MapVertexStream(MappedVertexStream& out, unsigned stream) override;
    void UnmapVertexStream(unsigned) override {}
    int GetRuntimeMemorySize() const override;
    bool IsVertexBufferLost() const override { return false; }

    MTLBuffer* GetVertexBuffer(int stream) const { return m_VertexBuffers[stream]; }
    MTLBuffer* GetIndexBuffer() const { return m_IndexBuffer; }

private:
    // Binds the streams and the layout's descriptor; false when nothing may be drawn.
    bool PrepareVBODrawMetal(GfxDeviceMetal& device, const ChannelBindings& channels);

    StreamInfo m_Streams[kMaxVertexStreams];
    MTLBuffer* m_VertexBuffers[kMaxVertexStreams] = {};
    MTLBuffer* m_IndexBuffer = nullptr;
    ChannelInfo m_Channels[kShaderChannelCount];
    uint64_t m_IndexBufferSize = 0;
    int32_t m_VertexCount = 0;
    uint32_t m_Strides = 0;
};

class DynamicMetalVBO : public DynamicVBO
{
public:
    static constexpr uint64_t kIndexRingBytes = 65536;
    static constexpr uint64_t kVertexRingBytes = 1048576;
    static constexpr int kQuadCount = 16380;

    explicit DynamicMetalVBO(int frame);
    ~DynamicMetalVBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode mode, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const ChannelBindings& channels) override;
    void SetFrame(int frame);
    // Immediate-mode vertices (76 bytes each), drawn now.
    void DrawCustomMetal(PrimitiveTopology topology, int texCoordCount, const ChannelBindings& channels,
                         uint32_t vertexCount, const void* vertices);

    uint32_t GetChannelMask() const { return m_ChannelMask; }
    const MetalRingBuffer& GetCurrentVertexRing() const { return *m_CurrentVertexRing; }

private:
    MTLBuffer* QuadIndexBuffer();

    MetalRingBuffer m_IndexRings[3];
    MetalRingBuffer m_VertexRings[3];
    MetalRingBuffer* m_CurrentVertexRing = &m_VertexRings[0];
    MetalRingBuffer* m_CurrentIndexRing = &m_IndexRings[0];
    int32_t m_VertexOffset = 0;
    int32_t m_IndexOffset = 0;
    // What the current chunk lent: vertices, and indices (0 for the modes drawn without them).
    uint64_t m_LentVertices = 0;
    uint64_t m_LentIndices = 0;
    MTLBuffer* m_QuadIndexBuffer = nullptr;
};
