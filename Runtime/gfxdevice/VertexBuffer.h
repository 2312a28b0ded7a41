// Vertex buffers as the device sees them: the VBO interface every back-end's buffer
// implements, BufferedVBO (a CPU copy of the vertices in packed, 16-byte aligned
// streams), the records describing vertex data, ChannelBindings (which mesh channel
// feeds which shader input) and the DynamicVBO of geometry made on the fly.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDevice.h"

// The values index the per-channel tables and are the bit positions in
// ChannelBindings::sourceMask, so reordering them means reordering those tables too.
enum ShaderChannel : int32_t
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal,
    kShaderChannelColor,
    kShaderChannelTexCoord0,
    kShaderChannelTexCoord1,
    kShaderChannelTangent,
    kShaderChannelCount,
};

constexpr int kMaxVertexStreams = 4;
// Each shader input has one bit in the 32-bit targetMask, so this cannot grow past 32.
constexpr int kVertexInputCount = 29;

int GetDefaultChannelByteSize(int channel);
int GetDefaultChannelFormat(int channel);
int GetDefaultChannelDimension(int channel);

// The source channel a binding name in shader text denotes (ASCII letters compared
// upper-cased), -1 for none.
int ShaderChannelFromName(const char* name);

struct ChannelInfo
{
    uint8_t stream = 0;
    // Bytes from the start of the vertex within its stream, so a channel must begin within the
    // first 256 bytes.
    uint8_t offset = 0;
    uint8_t format = 0; // 0 float, 1 half, 2 colour bytes, 3 signed bytes
    uint8_t dimension = 0; // 0: absent
};

// Places one interleaved stream in a buffer. A channelMask of 0 marks the stream as unused, and
// packing skips it; a default-constructed record is therefore an empty stream.
struct StreamInfo
{
    uint32_t channelMask = 0;
    // Bytes from the start of whichever block the record describes: the caller's buffer in
    // VertexBufferData, the packed block in BufferedVBO::packedStreams.
    uint32_t offset = 0;
    uint16_t frequency = 0;
    // Bytes from one vertex to the next, at most 255.
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
};

// The caller's view of its vertices; BufferedVBO copies what it needs and keeps no pointer to
// buffer. A null buffer asks for layout and room without a copy, and a negative vertexCount makes
// packing refuse the data.
struct VertexBufferData
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* buffer = nullptr;
    int32_t bufferSize = 0;
    int32_t vertexCount = 0;
};

struct IndexBufferData
{
    const uint16_t* indices = nullptr;
    uint64_t count = 0;
};

// Filled by MapVertexStream. For a BufferedVBO, buffer is the stream's first vertex inside the
// VBO's own block, not a copy.
struct MappedVertexStream
{
    uint8_t* buffer = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

// The values index PackVertexData's acceptMode table. A new VBO starts with no access on all
// streams, so BufferedVBO maps a stream only after it has been given another mode.
enum VertexStreamMode : uint8_t
{
    kStreamModeNoAccess = 0,
    kStreamModeWritePersist = 1,
    kStreamModeDynamic = 2,
};

class ChannelBindings
{
public:
    ChannelBindings();

    void Bind(int source, int target);
    void Unbind(int target);
    // Judges only the pairs in targetMask, so bindings with no targets count as directly wired.
    void RecomputeDirectWiring();

    uint32_t targetMask = 0;
    // Gains a bit on each Bind and loses none in Unbind, so it can name more sources than
    // sourceForTarget does.
    uint32_t sourceMask = 0;
    // Meaningful where targetMask has the target's bit; -1 elsewhere.
    int8_t sourceForTarget[kVertexInputCount];
    // True while each bound pair is the default one, such as vertex to input 1 or normal to input
    // 3.
    bool isDirectlyWired = true;
};

class VBO : public VBOListNode
{
public:
    VBO() = default;
    // The object is a node of the device's list and is known there by its address, so it cannot be
    // copied.
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    virtual void UpdateIndexData(const IndexBufferData& data) = 0;
    virtual void DrawVBO(const ChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                         PrimitiveTopology topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawCustomIndexed(const ChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                                   PrimitiveTopology topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t drawVertexCount) = 0;
    virtual void Recreate() {}
    virtual bool MapVertexStream(MappedVertexStream& out, unsigned stream) = 0;
    virtual void UnmapVertexStream(unsigned stream) = 0;
    virtual bool IsVertexStreamMapped(unsigned stream) const { return streamMapped[stream] != 0; }
    virtual bool IsVertexBufferLost() const = 0;
    // These defaults describe indices that are never lost and data held outside client memory; a
    // back-end for which that is untrue must override them.
    virtual bool IsIndexBufferLost() const { return false; }
    virtual bool IsVertexDataInClientMemory() const { return false; }
    virtual bool IsIndexDataInClientMemory() const { return false; }
    virtual void UnloadSourceData() {}
    virtual void SetUnloadSourceAfterUpload(bool) {}
    // The mode is cut to one byte, so it must lie in 0 to 255. Data already packed stays as it is
    // until the next packing.
    virtual void SetVertexStreamMode(unsigned stream, int mode) { streamModes[stream] = static_cast<uint8_t>(mode); }
    virtual void SetIndicesDynamic(bool dynamic) { indicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const = 0;
    virtual void MarkBuffersLost() {}
    virtual void SpareSlot20() {}
    // Whether a stream with channels has that stream mode.
    bool HasStreamWithMode(int mode) const;

    // The stream description HasStreamWithMode reads; BufferedVBO keeps its repacked offsets
    // apart, in packedStreams.
    StreamInfo streams[kMaxVertexStreams];
    uint8_t streamModes[kMaxVertexStreams] = {};
    uint8_t streamMapped[kMaxVertexStreams] = {};
    bool indicesDynamic = false;
};

// Owns one block holding the accepted streams back to back. A null data goes with an allocatedSize
// of 0, and packedStreams gives offsets into this block, not into the source.
class BufferedVBO : public VBO
{
public:
    BufferedVBO() = default;
    ~BufferedVBO() override;

    void BufferVertexData(const VertexBufferData& data);
    // Packs the streams whose mode acceptMode[mode] allows.
    void PackVertexData(const VertexBufferData& data, const bool acceptMode[256]);
    void UnbufferVertexData();

    bool MapVertexStream(MappedVertexStream& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    // Afterwards MapVertexStream returns false until vertices are packed again.
    void UnloadSourceData() override { UnbufferVertexData(); }
    int GetRuntimeMemorySize() const override { return static_cast<int>(allocatedSize); }

    uint8_t* GetChannelDataAndStride(int channel, uint32_t& stride) const;
    void GetChannelDataAndStrides(uint8_t* pointers[kShaderChannelCount], uint32_t strides[kShaderChannelCount]) const;
    void GetChannelOffsetsAndStrides(uint32_t offsets[kShaderChannelCount],
                                     uint32_t strides[kShaderChannelCount]) const;
    // Makes no check: a stream left out of the packing has offset 0 and yields the block's start,
    // so test its channelMask first.
    uint8_t* GetStreamData(unsigned stream) const { return data + packedStreams[stream].offset; }

    ChannelInfo channels[kShaderChannelCount];
    StreamInfo packedStreams[kMaxVertexStreams];
    uint8_t* data = nullptr;
    // Bytes of the packed streams with their rounding, without the 16 extra bytes counted in
    // allocatedSize.
    uint32_t dataSize = 0;
    uint32_t vertexCount = 0;
    uint64_t allocatedSize = 0;
};

// The device's one buffer for geometry generated per draw.
class DynamicVBO
{
public:
    enum DrawMode
    {
        kDrawIndexedTriangles = 0,
        kDrawTriangleStrip,
        kDrawQuads,
        kDrawIndexedTriangleStrip,
        kDrawIndexedLines,
        kDrawIndexedPoints,
        kDrawIndexedQuadsAsTriangles,
    };

    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) = 0;
    virtual void DrawChunk(const ChannelBindings& bindings) = 0;
    virtual void Recreate() {}

protected:
    // The base class only gives these their starting values; keeping them in step with the current
    // chunk is up to the implementing class.
    uint32_t m_ChannelMask = 0;
    int32_t m_Stride = 0;
    int32_t m_VertexCount = 0;
    int32_t m_IndexCount = 0;
    int32_t m_DrawMode = 0;
    bool m_Locked = false;
};
