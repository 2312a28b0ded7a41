// The client-side proxies of vertex buffers when the device runs threaded: each operation
// becomes a command for the real buffer on the render thread, or, when the client does not
// serialise, goes straight to a real buffer made on the calling thread. ThreadedVBO keeps a
// copy of the vertex data where mapping needs it, so mapping needs no answer from the worker.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/gfxdevice/VertexBuffer.h"

class GfxDeviceClient;

class ThreadedVBO : public BufferedVBO
{
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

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
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    void SetUnloadSourceAfterUpload(bool unload) override { m_UnloadAfterUpload = unload; }
    void SetVertexStreamMode(unsigned stream, int mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override { m_VertexBufferLost = m_IndexBufferLost = true; }
    void SpareSlot20() override;
    // Any stream the caller rewrites every frame needs its data again after a loss.
    void CheckDynamicStreams();

    VBO** GetRealBufferCell() const { return m_RealBufferCell; }
    // The real buffer once the render thread made it (acquire load), or the direct one.
    VBO* GetRealBuffer() const;

private:
    bool Serializing() const;

    GfxDeviceClient& m_Client;
    VBO** m_RealBufferCell = nullptr;
    VBO* m_RealBuffer = nullptr;
    bool m_Threaded = false;
    bool m_UnloadAfterUpload = false;
    bool m_VertexBufferLost = false;
    bool m_IndexBufferLost = false;
};

// The threaded client's one dynamic buffer: a chunk is filled in client memory and travels
// to the real dynamic buffer on the render thread when released.
class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const ChannelBindings& bindings) override;

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_MaxIndices = 0;
    bool m_HasChunk = false;
};
