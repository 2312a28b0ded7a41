/*
 * Holds a mesh's vertex and index data ready to draw and issues its draws through
 * DrawIndexedGLES2. Updates choose between GL buffers and client memory and note the choice in
 * vertexInGL and indexInGL; drawing, mapping and the lost-buffer queries go by those flags and the
 * buffer names. Mapping a dynamic stream moves currentBuffer on to the next of three vertex
 * buffers, and unmapping and drawing then use that same one. Quads become triangles on the CPU at
 * each draw.
 */
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles20/BufferRingGLES.h"
#include "Runtime/gfxdevice/opengles20/DynamicVBOGLES20.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"

namespace
{
// Small dynamic meshes are drawn from client memory where the GPU prefers it.
constexpr uint32_t kMaxClientVertexBytes = 1024;
// As 16-bit indices this is 1024 bytes, the same limit as for vertices.
constexpr uint32_t kMaxClientIndices = 512;
// Invalidating lets GL drop the old contents instead of waiting for draws that still read them, so
// the writer must fill the whole mapping again.
constexpr GLbitfield kMapWholeBufferAccess = GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_BUFFER_BIT_EXT;
// Used when the mapped stream is not the whole buffer: bytes outside the range keep their
// contents.
constexpr GLbitfield kMapRangeAccess = GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_RANGE_BIT_EXT;

// Pads a stream size to a multiple of 16: 200 bytes become 208, and 208 stay 208.
uint32_t RoundUpToStreamSizeGLES2(uint32_t bytes)
{
    return (bytes + 15u) & ~15u;
}
} // namespace

// The work is bounded by the quads given and by the room in the output, at 12 bytes for six 16-bit
// indices: 30 bytes of output take two quads even when three are given.
uint16_t* QuadsToTriangleIndices(uint16_t* output, uint32_t outputBytes, const uint16_t* quads, uint32_t quadCount)
{
    const uint32_t count = std::min(quadCount, outputBytes / 12);
    for (uint32_t quad = 0; quad < count; ++quad, quads += 4, output += 6)
    {
        output[0] = quads[0];
        output[1] = quads[1];
        output[2] = quads[2];
        output[3] = quads[0];
        output[4] = quads[2];
        output[5] = quads[3];
    }
    return output;
}

GLES2VBO::~GLES2VBO()
{
    // A virtual call from a destructor runs this class's own version, even when the object was of
    // a derived class.
    ReleaseGLBuffers();
}

// Only growth asks for new storage; data of the same or a smaller size goes into the existing
// buffers. The old size is read first because the comparison needs the value from before the new
// data is taken in.
void GLES2VBO::UpdateVertexData(const VertexBufferData& vertexData)
{
    const uint32_t oldSize = dataSize;
    BufferVertexData(vertexData);
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        streams[stream] = vertexData.streams[stream];
    UploadVertexData(dataSize > oldSize);
}

// Starting at 1 keeps the single buffer that static data uses; starting at 0 drops all three.
// Names are zeroed, so a second call finds nothing to delete.
void GLES2VBO::DeleteVertexBuffers(int first)
{
    for (int buffer = first; buffer < 3; ++buffer)
    {
        if (vertexBuffers[buffer] == 0)
            continue;
        ForgetGLBufferAllocationGLES(vertexBuffers[buffer]);
        glDeleteBuffers(1, &vertexBuffers[buffer]);
        vertexBuffers[buffer] = 0;
    }
}

// Fills one buffer for static data or all three for dynamic data, so that whichever buffer the
// rotation reaches first holds a full copy.
void GLES2VBO::UploadVertexData(bool newStorage)
{
    const bool dynamic = HasStreamWithMode(kStreamModeDynamic);
    const int bufferCount = dynamic ? 3 : 1;
    if (vertexBuffers[0] != 0)
    {
        // Data that turned dynamic gets two more buffers that have no storage yet, which
        // glBufferSubData could not write to. Data that turned static gives the two extra buffers
        // back.
        if (dynamic && vertexBuffers[1] == 0)
            newStorage = true;
        else if (!dynamic && vertexBuffers[1] != 0)
            DeleteVertexBuffers(1);
    }
    else
    {
        newStorage = true;
    }

    const DeviceCapabilities& caps = GetDeviceCapabilities();
    vertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Client memory needs every condition at once; a single static-only mesh, a forced GL buffer
    // or 1025 bytes of data is enough to put the vertices in GL.
    vertexInGL = !(dynamic && GetGfxThreadingMode() != 1 && caps.useClientVertexArrays && !caps.forceGLBuffers &&
                   dataSize <= kMaxClientVertexBytes);
    if (vertexInGL)
    {
        GfxDeviceStats& stats = GetRealGfxDevice().GetLiveFrameStats();
        for (int buffer = 0; buffer < bufferCount; ++buffer)
        {
            if (vertexBuffers[buffer] == 0)
                glGenBuffers(1, &vertexBuffers[buffer]);
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[buffer]);
            if (newStorage)
            {
                glBufferData(GL_ARRAY_BUFFER, dataSize, data, vertexUsage);
                RecordGLBufferAllocationGLES(vertexBuffers[buffer], dataSize);
            }
            else if (caps.useBufferDataForUpdates)
            {
                // Specifying the whole store again lets GL leave the old one to draws in flight
                // rather than wait for them.
                glBufferData(GL_ARRAY_BUFFER, dataSize, data, vertexUsage);
            }
            else
            {
                glBufferSubData(GL_ARRAY_BUFFER, 0, dataSize, data);
            }
            stats.vertexBufferUploads += 1;
            stats.vertexBufferUploadBytes += static_cast<int32_t>(dataSize);
        }
        // Only streams that are mapped later need the CPU copy once GL has the data.
        if (!HasStreamWithMode(kStreamModeDynamic) && !HasStreamWithMode(kStreamModeWritePersist))
            UnbufferVertexData();
    }
    // While a buffer is bound, GL takes attribute pointers as offsets into it, so none is left
    // bound for code that passes client pointers.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    currentBuffer = 0;
}

// The index array is kept by pointer, not copied. It must stay alive and unchanged in place while
// this object can draw, because client-memory draws, quad conversion and Recreate all read it
// later.
void GLES2VBO::UpdateIndexData(const IndexBufferData& indices)
{
    indexData = indices.indices;
    indexCount = static_cast<uint32_t>(indices.count);
    quadIndexSource = indices.indices;
    UploadIndexData();
}

// Unlike vertices, indices use one buffer whose store is specified anew on each upload, so its
// size always follows indexCount.
void GLES2VBO::UploadIndexData()
{
    indexUsage = indicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    indexInGL = !(indicesDynamic && GetGfxThreadingMode() != 1 && GetDeviceCapabilities().useClientVertexArrays &&
                  indexCount <= kMaxClientIndices);
    if (indexInGL)
    {
        if (indexBuffer == 0)
            glGenBuffers(1, &indexBuffer);
        const uint32_t bytes = indexCount * 2;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, indexData, indexUsage);
        RecordGLBufferAllocationGLES(indexBuffer, bytes);
        GfxDeviceStats& stats = GetRealGfxDevice().GetLiveFrameStats();
        stats.indexBufferUploads += 1;
        stats.indexBufferUploadBytes += static_cast<int32_t>(bytes);
        indexBufferBytes = static_cast<int32_t>(bytes);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    else if (indexBuffer != 0)
    {
        // DrawVBO takes a nonzero indexBuffer as the sign that indices live in GL, so a leftover
        // buffer would make it draw old indices.
        ForgetGLBufferAllocationGLES(indexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        indexBuffer = 0;
    }
}

// Sizes decide what is uploaded again, since the names have just been zeroed; indexBufferBytes is
// nonzero only once indices have been put in GL.
void GLES2VBO::Recreate()
{
    MarkBuffersLost();
    if (dataSize > 0)
        UploadVertexData(true);
    if (indexBufferBytes > 0)
        UploadIndexData();
}

void GLES2VBO::MarkBuffersLost()
{
    // The names died with the context; only their records go. A CPU copy that draws
    // read from is kept: client memory survives the context.
    for (GLuint& name : vertexBuffers)
    {
        ForgetGLBufferAllocationGLES(name);
        name = 0;
    }
    ForgetGLBufferAllocationGLES(indexBuffer);
    indexBuffer = 0;
    // With both flags set and the names zero, IsVertexBufferLost and IsIndexBufferLost answer true
    // until an upload follows.
    vertexInGL = true;
    indexInGL = true;
}

// Maps the GL buffer itself when it can, and otherwise hands out the CPU copy, which
// UnmapVertexStream uploads. A dynamic mapping must be unmapped before the next one, because each
// call moves currentBuffer and unmapping works on the current buffer.
bool GLES2VBO::MapVertexStream(MappedVertexStream& out, unsigned stream)
{
    // The rotation goes 0, 1, 2, 0, so the CPU writes to a buffer that the latest draws did not
    // use.
    currentBuffer = HasStreamWithMode(kStreamModeDynamic) ? (currentBuffer + 1) % 3 : 0;
    const StreamInfo& packed = packedStreams[stream];
    const uint32_t streamBytes = vertexCount * packed.stride;
    // Ten vertices of stride 20 take 200 bytes, padded to 208; with offset 0 and a dataSize of 208
    // the stream is the whole buffer.
    const bool whole = packed.offset == 0 && RoundUpToStreamSizeGLES2(streamBytes) == dataSize;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Plain mapBuffer can map only an entire buffer, so without range mapping a stream that shares
    // the buffer takes the CPU path.
    if (!(vertexInGL && (caps.hasMapBufferRange || (whole && caps.hasMapBuffer))))
        return BufferedVBO::MapVertexStream(out, stream);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[currentBuffer]);
    uint8_t* pointer = nullptr;
    if (caps.hasMapBufferRange)
    {
        pointer = static_cast<uint8_t*>(GetActiveGLESExtensionTable().mapBufferRange(
            GL_ARRAY_BUFFER, packed.offset, streamBytes, whole ? kMapWholeBufferAccess : kMapRangeAccess));
    }
    else
    {
        pointer = static_cast<uint8_t*>(GetGLES2ExtraEntryPoints().mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
        if (pointer != nullptr)
            pointer += packed.offset;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (pointer == nullptr)
        return false;
    out.buffer = pointer;
    out.channelMask = packed.channelMask;
    out.stride = packed.stride;
    out.vertexCount = vertexCount;
    // The caller now writes straight to GL, which would leave a CPU copy out of date.
    UnbufferVertexData();
    streamMapped[stream] = 1;
    // Tells UnmapVertexStream, on devices without range mapping, whether there is a GL mapping to
    // end or a CPU copy to upload.
    mappedInPlace = whole && caps.hasMapBuffer;
    return true;
}

void GLES2VBO::UnmapVertexStream(unsigned stream)
{
    streamMapped[stream] = 0;
    // Vertices in client memory are read at draw time, so the write is already complete.
    if (!vertexInGL)
        return;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[currentBuffer]);
    // With range mapping, every stream of a GL-held mesh was mapped in place, so the flag matters
    // only for plain mapBuffer.
    if (caps.hasMapBufferRange || (caps.hasMapBuffer && mappedInPlace))
        GetActiveGLESExtensionTable().unmapBuffer(GL_ARRAY_BUFFER);
    else if (caps.useBufferDataForUpdates)
        glBufferData(GL_ARRAY_BUFFER, dataSize, data, vertexUsage);
    else
        glBufferSubData(GL_ARRAY_BUFFER, 0, dataSize, data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mappedInPlace = false;
}

// The sizes and the in-GL flags stay as they were, so data that was in GL counts as lost
// afterwards and Recreate still knows what to upload.
void GLES2VBO::ReleaseGLBuffers()
{
    DeleteVertexBuffers(0);
    if (indexBuffer != 0)
    {
        ForgetGLBufferAllocationGLES(indexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        indexBuffer = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The vertices come from wherever the last upload put them; toGL decides only about the indices.
// The index array need only last for this call.
void GLES2VBO::DrawClientIndices(const ChannelBindings& bindings, const uint16_t* indices, uint32_t count,
                                 PrimitiveTopology topology, uint32_t drawVertexCount, bool toGL, bool forceGL)
{
    const GLuint vertexBuffer = vertexInGL ? vertexBuffers[currentBuffer] : 0;
    if (!toGL)
    {
        DrawIndexedGLES2(*this, vertexBuffer, 0, bindings, indices, count, topology, drawVertexCount);
        return;
    }
    const uint32_t bytes = count * 2;
    void* chunk = AcquireDynamicChunkGLES2(GL_ELEMENT_ARRAY_BUFFER, bytes, forceGL);
    // Without a chunk the draw is dropped.
    if (chunk == nullptr)
        return;
    std::memcpy(chunk, indices, bytes);
    const GLuint indexChunk = CommitDynamicChunkGLES2(bytes, forceGL);
    // The indices are now in the bound chunk, so the null pointer means offset 0.
    DrawIndexedGLES2(*this, vertexBuffer, indexChunk, bindings, nullptr, count, topology, drawVertexCount);
}

// The range check adds in 64 bits, since a 32-bit sum could wrap and pass. With 12 indices, 24
// bytes, a draw of 6 from byte 12 ends at 24 and is accepted; 7 from there would end at 26 and are
// refused.
void GLES2VBO::DrawVBO(const ChannelBindings& bindings, uint32_t firstIndexByte, uint32_t drawIndexCount,
                       PrimitiveTopology topology, uint32_t, uint32_t drawVertexCount)
{
    // A range past the index data would read indices nobody gave, from client memory or the GL buffer.
    if (uint64_t{firstIndexByte} + uint64_t{drawIndexCount} * 2 > uint64_t{indexCount} * 2)
    {
        LogError(FormatString("Vertex buffer draw of %u indices from byte %u runs past its %u indices", drawIndexCount,
                              firstIndexByte, indexCount));
        return;
    }
    if (topology == kPrimitiveQuads)
    {
        // Eight indices give two quads and so 12 triangle indices; one to three left-over indices
        // are ignored. The source is the CPU array even when the indices are also in GL.
        const uint32_t quads = drawIndexCount / 4;
        std::vector<uint16_t> triangles(quads * 6);
        const uint16_t* source = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(quadIndexSource) + firstIndexByte);
        QuadsToTriangleIndices(triangles.data(), quads * 12, source, quads);
        DrawClientIndices(bindings, triangles.data(), quads * 6, kPrimitiveTriangles, drawVertexCount,
                          !GetDeviceCapabilities().useClientVertexArrays, false);
        return;
    }
    const GLuint vertexBuffer = vertexInGL ? vertexBuffers[currentBuffer] : 0;
    // With an index buffer bound, GL expects a byte offset in place of the pointer.
    const void* indices = indexBuffer != 0 ? reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte))
                                           : reinterpret_cast<const uint8_t*>(indexData) + firstIndexByte;
    DrawIndexedGLES2(*this, vertexBuffer, indexBuffer, bindings, indices, drawIndexCount, topology, drawVertexCount);
}

// Draws the caller's indices over this object's vertices; the stored index data plays no part and
// stays as it is.
void GLES2VBO::DrawCustomIndexed(const ChannelBindings& bindings, const uint16_t* indices, uint32_t drawIndexCount,
                                 PrimitiveTopology topology, uint32_t, uint32_t, uint32_t drawVertexCount)
{
    const bool toGL = !GetDeviceCapabilities().useClientIndexArrays;
    if (topology != kPrimitiveQuads)
    {
        DrawClientIndices(bindings, indices, drawIndexCount, topology, drawVertexCount, toGL, true);
        return;
    }
    // Quads draw as the two triangles of each quad.
    const uint32_t quads = drawIndexCount / 4;
    // The converted indices live until the end of this call, long enough for glDrawElements to
    // read them from client memory.
    std::vector<uint16_t> triangles(quads * 6);
    QuadsToTriangleIndices(triangles.data(), quads * 12, indices, quads);
    DrawClientIndices(bindings, triangles.data(), quads * 6, kPrimitiveTriangles, drawVertexCount, toGL, true);
}
