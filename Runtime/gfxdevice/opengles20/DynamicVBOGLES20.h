// DynamicGLES2VBO: the OpenGL ES 2.0 device's buffer for geometry the CPU writes every
// draw (batches, immediate mode, caller indices). Chunks go to client memory where the
// GPU prefers it, otherwise through rings of GL buffers (BufferRingGLES), a small and a
// large ring per target, or one mapped buffer per target on GPUs that want that.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "Runtime/gfxdevice/VertexBuffer.h"

class BufferRingGLES;

class DynamicGLES2VBO : public DynamicVBO
{
public:
    // Reads the device capabilities: make it once they are final.
    DynamicGLES2VBO();
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const ChannelBindings& bindings) override;
    void Recreate() override;

    // Memory for bytes of one target outside the chunk protocol: client memory unless
    // forceGL or the GPU wants GL buffers, else the begun chunk of a ring. Commit answers
    // the GL buffer now holding it (0 for client memory).
    void* AcquireChunk(GLenum target, uint32_t bytes, bool forceGL);
    GLuint CommitChunk(uint32_t bytes, bool forceGL);

    BufferRingGLES* GetVertexRing(bool large) const { return large ? m_VertexRingLarge : m_VertexRingSmall; }
    BufferRingGLES* GetIndexRing(bool large) const { return large ? m_IndexRingLarge : m_IndexRingSmall; }
    GLuint GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }
    const void* GetClientVertices() const { return m_ClientVertices; }
    const void* GetClientIndices() const { return m_ClientIndices; }

private:
    BufferRingGLES* ChooseRing(BufferRingGLES* small, BufferRingGLES* large, uint32_t bytes) const;
    void BindQuadIndexBuffer();

    uint8_t* m_ChannelData[kShaderChannelCount] = {};
    BufferRingGLES* m_VertexRingSmall = nullptr;
    BufferRingGLES* m_VertexRingLarge = nullptr;
    BufferRingGLES* m_IndexRingSmall = nullptr;
    BufferRingGLES* m_IndexRingLarge = nullptr;
    BufferRingGLES* m_CurrentVertexRing = nullptr;
    BufferRingGLES* m_CurrentIndexRing = nullptr;
    BufferRingGLES* m_AcquiredRing = nullptr;
    uint16_t* m_QuadIndexData = nullptr;
    GLuint m_QuadIndexBuffer = 0;
    uint8_t* m_ClientVertices = nullptr;
    uint32_t m_ClientVerticesBytes = 0;
    uint8_t* m_ClientIndices = nullptr;
    uint32_t m_ClientIndicesBytes = 0;
    void* m_IndexPointer = nullptr;
    // Bytes the current chunk lent; a release may not count past them.
    uint32_t m_ReservedVertexBytes = 0;
    uint32_t m_ReservedIndexBytes = 0;
};

// The real device's dynamic buffer, for code drawing on the OpenGL ES 2.0 device.
void* AcquireDynamicChunkGLES2(GLenum target, uint32_t bytes, bool forceGL);
GLuint CommitDynamicChunkGLES2(uint32_t bytes, bool forceGL);
