// GLES2VBO: a mesh's vertex and index data on the OpenGL ES 2.0 device, in GL buffers
// (one for static vertex data, three rotating ones for dynamic data) or, for small
// dynamic meshes where the GPU prefers it, drawn straight from client memory.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "Runtime/gfxdevice/VertexBuffer.h"

class GLES2VBO : public BufferedVBO
{
public:
    GLES2VBO() = default;
    ~GLES2VBO() override;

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
    bool IsVertexBufferLost() const override { return vertexInGL && vertexBuffers[currentBuffer] == 0; }
    bool IsIndexBufferLost() const override { return indexInGL && indexBuffer == 0; }
    bool IsVertexDataInClientMemory() const override { return vertexBuffers[0] == 0; }
    bool IsIndexDataInClientMemory() const override { return indexBuffer == 0; }
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override;
    virtual void ReleaseGLBuffers();

    const uint16_t* indexData = nullptr;
    uint32_t indexCount = 0;
    GLuint vertexBuffers[3] = {};
    int32_t currentBuffer = 0;
    GLuint indexBuffer = 0;
    int32_t indexBufferBytes = 0;
    const uint16_t* quadIndexSource = nullptr;
    GLenum vertexUsage = GL_STATIC_DRAW;
    GLenum indexUsage = GL_STATIC_DRAW;
    bool vertexInGL = false;
    bool indexInGL = false;
    bool mappedInPlace = false;

private:
    void UploadVertexData(bool newStorage);
    void UploadIndexData();
    void DeleteVertexBuffers(int first);
    // Draws indices that the caller or a quad conversion holds in client memory, copied
    // into a dynamic GL index chunk first when toGL is set.
    void DrawClientIndices(const ChannelBindings& bindings, const uint16_t* indices, uint32_t count,
                           PrimitiveTopology topology, uint32_t vertexCount, bool toGL, bool forceGL);
};

// Writes a b c, a c d for every quad a b c d, at most outputBytes / 12 quads; answers
// the end of the output.
uint16_t* QuadsToTriangleIndices(uint16_t* output, uint32_t outputBytes, const uint16_t* quads, uint32_t quadCount);
