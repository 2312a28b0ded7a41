// Immediate mode of the OpenGL ES 2.0 device: vertices collected on the CPU and drawn at
// the end of the primitive (or when the collection gets large) through the dynamic buffer.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/DynamicVBOGLES20.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/ImmediateModeGLES.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"

namespace immediate_mode_gles20
{
// Flushing starts this close to the quad index buffer's 2048 quads.
constexpr size_t kImmediateFlushVertexCount = 2044;
constexpr GLsizei kImmediateStride = sizeof(ImmediateVertexGLES);

// Scales 0..1 to a byte, rounding down: 0.5 gives 127.5 and so 127. The limits are tested first
// because converting a float that does not fit into uint8_t is undefined.
uint8_t ImmediateColorByte(float component)
{
    // Not a number counts as below 0: it has no byte to convert to.
    if (!(component >= 0.0f))
        return 0;
    if (component > 1.0f)
        return 255;
    return static_cast<uint8_t>(component * 255.0f);
}

// base is null when a vertex buffer is bound, and the sum is then an offset into that buffer. With
// client arrays base is the chunk in memory and the sum a real address.
void PointImmediateAttribute(GLuint attribute, GLint components, GLenum type, GLboolean normalized,
                             const uint8_t* base, size_t offset)
{
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, type, normalized, kImmediateStride, base + offset);
}
} // namespace immediate_mode_gles20

using namespace immediate_mode_gles20;

void GfxDeviceGLES20::ImmediateBegin(PrimitiveTopology topology)
{
    m_State.immediate.type = topology;
    m_State.immediate.vertices.clear();
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    ImmediateModeGLES& immediate = m_State.immediate;
    const size_t stored = immediate.vertices.size();
    // At 2044 stored vertices a quad list holds 511 whole quads and goes out at once. Triangles
    // wait, as 2044 leaves a remainder of 1 when divided by 3: their flush comes at 2046, which is
    // 682 triangles.
    if (stored >= kImmediateFlushVertexCount)
    {
        // Only whole primitives go out early; triangles continue as triangles.
        if (immediate.type == kPrimitiveTriangles && stored % 3 == 0)
        {
            ImmediateEnd();
            ImmediateBegin(kPrimitiveTriangles);
        }
        else if (immediate.type != kPrimitiveTriangles && stored % 4 == 0)
        {
            const PrimitiveTopology type = static_cast<PrimitiveTopology>(immediate.type);
            ImmediateEnd();
            ImmediateBegin(type);
        }
    }
    immediate.current.position[0] = x;
    immediate.current.position[1] = y;
    immediate.current.position[2] = z;
    immediate.vertices.push_back(immediate.current);
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    float* normal = m_State.immediate.current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    // On a little-endian machine the bytes lie in memory as red, green, blue, alpha, the order in
    // which the four-byte attribute reads them. Opaque red (1, 0, 0, 1) becomes 0xFF0000FF.
    m_State.immediate.current.color = static_cast<uint32_t>(ImmediateColorByte(r)) |
                                      static_cast<uint32_t>(ImmediateColorByte(g)) << 8 |
                                      static_cast<uint32_t>(ImmediateColorByte(b)) << 16 |
                                      static_cast<uint32_t>(ImmediateColorByte(a)) << 24;
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    for (float* coord : m_State.immediate.current.texCoords)
    {
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // Matches the eight texCoords slots of the vertex; a bad unit would write outside the array.
    if (unit < 0 || unit >= 8)
    {
        LogError("Invalid unit for texcoord");
        return;
    }
    float* coord = m_State.immediate.current.texCoords[unit];
    coord[0] = x;
    coord[1] = y;
    coord[2] = z;
}

// Uploads the collected vertices, points the attributes at them, prepares the draw and issues it,
// then leaves buffers and attributes unbound and the list empty. With no vertices it returns
// without touching GL.
void GfxDeviceGLES20::ImmediateEnd()
{
    ImmediateModeGLES& immediate = m_State.immediate;
    const size_t count = immediate.vertices.size();
    if (count == 0)
        return;
    const uint64_t startTicks = GetGfxStatsTicks();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Starts with no attribute enabled, so an array left over from an earlier draw cannot be read
    // with this draw's vertex count.
    DisableVertexAttributesGLES2();
    const uint32_t bytes = static_cast<uint32_t>(count * sizeof(ImmediateVertexGLES));
    void* chunk = AcquireDynamicChunkGLES2(GL_ARRAY_BUFFER, bytes, false);
    if (chunk == nullptr)
    {
        // Without memory for the vertices the primitive is dropped.
        immediate.vertices.clear();
        return;
    }
    std::memcpy(chunk, immediate.vertices.data(), bytes);
    if (immediate.type == kPrimitiveQuads && immediate.quadIndexBuffer == 0)
    {
        // The buffer holds the first 1024 quads, the most one flush can draw.
        const GLsizeiptr indexBytes = kImmediateQuadIndexCount;
        glGenBuffers(1, &immediate.quadIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, immediate.quadIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, immediate.quadIndices, GL_STATIC_DRAW);
        // GL buffer names are small integers, not addresses; setting the high bits turns name 5
        // into 0xC0000005 as a key for the allocation records. ResetImmediateModeGLES has to build
        // the same key to unregister it.
        RegisterExternalAllocation(
            reinterpret_cast<const void*>(static_cast<uintptr_t>(0xC0000000u | immediate.quadIndexBuffer)),
            static_cast<uint64_t>(indexBytes), this, __FILE__, __LINE__);
    }
    const GLuint vertexBuffer = CommitDynamicChunkGLES2(0, false);
    // Client arrays need buffer 0 bound, or GL would take the pointers as offsets into the buffer.
    glBindBuffer(GL_ARRAY_BUFFER, caps.useClientVertexArrays ? 0 : vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, immediate.type == kPrimitiveQuads ? immediate.quadIndexBuffer : 0);
    const uint8_t* base = caps.useClientVertexArrays ? static_cast<const uint8_t*>(chunk) : nullptr;
    // Attribute numbers are fixed: 0 position, 1 colour, 2 normal, 3 and up the texture
    // coordinates. A program drawn this way needs its inputs at the same locations.
    PointImmediateAttribute(0, 3, GL_FLOAT, GL_FALSE, base, offsetof(ImmediateVertexGLES, position));
    PointImmediateAttribute(2, 3, GL_FLOAT, GL_FALSE, base, offsetof(ImmediateVertexGLES, normal));
    PointImmediateAttribute(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, base, offsetof(ImmediateVertexGLES, color));
    const int stages = std::min(caps.maxTexImageUnits, 8);
    // Stops at the device's limits: with 8 vertex attributes at most 5 coordinate sets fit, in
    // attributes 3 to 7.
    for (int stage = 0; stage < stages && 3 + stage < caps.maxVertexAttribs; ++stage)
        PointImmediateAttribute(static_cast<GLuint>(3 + stage), 3, GL_FLOAT, GL_FALSE, base,
                                offsetof(ImmediateVertexGLES, texCoords) + sizeof(float) * 3 * stage);
    BeforeDrawCall(true);

    const GLsizei n = static_cast<GLsizei>(count);
    int primitives = -1;
    switch (immediate.type)
    {
    case kPrimitiveTriangles:
        glDrawArrays(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    case kPrimitiveTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, n);
        primitives = n - 2;
        break;
    case kPrimitiveQuads:
        // Whole quads only: the first triangle of a trailing half quad names a vertex that
        // was never given.
        glDrawElements(GL_TRIANGLES, 6 * (n / 4), GL_UNSIGNED_SHORT, nullptr);
        // With 7 vertices n / 4 is 1, so 6 indices are drawn and 2 triangles counted.
        primitives = 2 * (n / 4);
        break;
    case kPrimitiveLines:
        glDrawArrays(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default: break;
    }
    if (primitives >= 0)
        CountDrawCallGLES2(startTicks, primitives, n);
    // Unbound again so that client pointers passed by later code are not taken as offsets into
    // these buffers.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableVertexAttributesGLES2();
    immediate.vertices.clear();
}
