// Vertex buffers of the OpenGL ES 3.0 device. GLES3VBO keeps one pooled GL buffer per
// vertex stream (up to three in rotation while the GPU may still read one) with a CPU copy
// of each stream for rebuilding, and its indices in a pooled buffer; it also serves as the
// output of GPU skinning. DynamicGLES3VBO hands out per-draw chunks: small ones in client
// memory, larger ones in mapped pooled buffers.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "Runtime/gfxdevice/VertexBuffer.h"

class DataBufferGLES30;
struct VertexAttribSetupGLES30;

class GLES3VBO : public VBO
{
public:
    GLES3VBO() = default;
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 PrimitiveTopology topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                           PrimitiveTopology topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(MappedVertexStream& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override { return false; }
    bool IsIndexBufferLost() const override { return false; }
    bool IsVertexDataInClientMemory() const override { return false; }
    bool IsIndexDataInClientMemory() const override { return true; }
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override {}
    void ReleaseGLBuffers();

    // Stream 0 as the output of transform feedback: a buffer of the skinning kind, moved
    // to the next ring slot while the GPU may still read the current one. Answers its name.
    GLuint GetTransformFeedbackTarget();
    DataBufferGLES30* GetStreamBuffer(int stream) const;

    struct Stream
    {
        uint32_t channelMask = 0;
        int32_t stride = 0;
        int32_t current = 0;
        DataBufferGLES30* buffers[3] = {};
        std::vector<uint8_t> cpuCopy;
    };

    Stream vertexStreams[kMaxVertexStreams];
    ChannelInfo channels[kShaderChannelCount];
    int32_t vertexCount = 0;
    std::vector<uint16_t> indexCopy;
    DataBufferGLES30* indexBuffer = nullptr;

private:
    int StreamKind(int stream) const;
    void DrawIndexed(DataBufferGLES30* indices, const ChannelBindings& bindings, PrimitiveTopology topology,
                     uint32_t indexCount, uint32_t byteOffset, uint32_t drawVertexCount);
};

class DynamicGLES3VBO : public DynamicVBO
{
public:
    DynamicGLES3VBO() = default;
    ~DynamicGLES3VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const ChannelBindings& bindings) override;
    void Recreate() override;

    DataBufferGLES30* GetChunkVertexBuffer() const { return m_VertexBuffer; }

private:
    void ReleaseChunkBuffers();
    void BindQuadIndices(uint32_t vertexCount);

    std::vector<uint8_t> m_CpuVertices;
    std::vector<uint16_t> m_CpuIndices;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    bool m_VertexMapped = false;
    bool m_IndexMapped = false;
    uint32_t m_VertexBytes = 0;
    uint32_t m_IndexBytes = 0;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
};

// Fills the attributes of texture-coordinate generation (units that read the position or
// normal channel) into setup: pointers[channel] and strides as for the channels' own feeds.
void AddTexGenAttribsGLES30(VertexAttribSetupGLES30& setup, uint32_t presentChannels, const GLuint buffers[],
                            const uint64_t pointers[], const int formats[], const int dimensions[],
                            const int strides[]);
