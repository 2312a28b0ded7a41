// Immediate mode of the OpenGL ES 3.0 device: vertices collected on the CPU, drawn from
// client memory when the batch is small and from a pooled vertex buffer otherwise.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/ImmediateModeGLES30.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"

namespace immediate_mode_gles30
{
// Flushing starts this close to the quad index buffer's 512 quads.
constexpr size_t kImmediateFlushVertexCountGLES30 = 2044;
// Vertices lie back to back in the vector, so the struct size is the step from one to the next,
// both in client memory and in a pooled buffer filled from it.
constexpr int kImmediateStrideGLES30 = sizeof(ImmediateVertexGLES30);

// Clamps to 0..1 and scales to a byte, cutting off the fraction: 0.5 gives 127.5 and is stored as
// 127.
uint8_t ImmediateColorByteGLES30(float component)
{
    // Not a number counts as below 0: it has no byte to convert to.
    if (!(component >= 0.0f))
        return 0;
    if (component > 1.0f)
        return 255;
    return static_cast<uint8_t>(component * 255.0f);
}
} // namespace immediate_mode_gles30

using namespace immediate_mode_gles30;

// Drops the reference to the quad index buffer and nulls the pointer, so the next quad batch in
// ImmediateEnd builds a new one. Pending vertices are discarded without being drawn.
void ResetImmediateModeGLES30(ImmediateModeGLES30& immediate)
{
    if (immediate.quadIndexBuffer != nullptr)
        immediate.quadIndexBuffer->Release();
    immediate.quadIndexBuffer = nullptr;
    immediate.vertices.clear();
    immediate.current = ImmediateVertexGLES30{};
}

// Empties the batch but leaves the current color, normal and texture coordinates alone, so values
// set before this call, or before an early flush, still apply to the vertices that follow.
void GfxDeviceGLES30::ImmediateBegin(PrimitiveTopology topology)
{
    m_State30.immediate30.type = topology;
    m_State30.immediate30.vertices.clear();
}

// Completes the current vertex with a position and appends a copy of it, so attributes must be set
// before the vertex they belong to.
void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z)
{
    ImmediateModeGLES30& immediate = m_State30.immediate30;
    const size_t stored = immediate.vertices.size();
    // The test runs before the new vertex is stored, so a flush draws what is already there and
    // the new vertex starts the next batch. Quads flush at 2044 vertices, which is 511 whole
    // quads. Triangles wait until 2046, because 2044 and 2045 do not divide by 3.
    if (stored >= kImmediateFlushVertexCountGLES30)
    {
        // Only whole primitives go out early.
        if (immediate.type == kPrimitiveTriangles && stored % 3 == 0)
        {
            ImmediateEnd();
            ImmediateBegin(kPrimitiveTriangles);
        }
        else if (immediate.type != kPrimitiveTriangles && stored % 4 == 0)
        {
            // Copied first because ImmediateBegin needs the topology again to reopen the batch
            // after the draw.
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

void GfxDeviceGLES30::ImmediateNormal(float x, float y, float z)
{
    float* normal = m_State30.immediate30.current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDeviceGLES30::ImmediateColor(float r, float g, float b, float a)
{
    uint8_t* color = m_State30.immediate30.current.color;
    color[0] = ImmediateColorByteGLES30(r);
    color[1] = ImmediateColorByteGLES30(g);
    color[2] = ImmediateColorByteGLES30(b);
    color[3] = ImmediateColorByteGLES30(a);
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z)
{
    const int sets = std::min(std::max(GetDeviceCapabilities().maxTexCoords, 0), 32);
    for (int set = 0; set < sets; ++set)
    {
        float* coord = m_State30.immediate30.current.texCoords[set];
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void GfxDeviceGLES30::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // A unit outside 0 to 7 is logged and leaves the current vertex unchanged.
    if (unit < 0 || unit >= 8)
    {
        LogError("Invalid unit for texcoord");
        return;
    }
    float* coord = m_State30.immediate30.current.texCoords[unit];
    coord[0] = x;
    coord[1] = y;
    coord[2] = z;
}

// Draws the collected vertices and empties the batch. With nothing collected it returns before
// touching any GL state, so a second call in a row does nothing.
void GfxDeviceGLES30::ImmediateEnd()
{
    ImmediateModeGLES30& immediate = m_State30.immediate30;
    if (immediate.vertices.empty())
        return;
    const uint64_t startTicks = GetGfxStatsTicks();
    const int count = static_cast<int>(immediate.vertices.size());
    const int bytes = count * kImmediateStrideGLES30;
    BufferManagerGLES30& pool = GetBufferManagerGLES30();

    DataBufferGLES30* vertexBuffer = nullptr;
    // A batch of exactly the threshold size already goes to the pool.
    if (bytes >= kImmediatePooledBytesGLES30)
    {
        vertexBuffer = pool.AcquireBuffer(bytes, kDataBufferVertexDynamic);
        vertexBuffer->Upload(0, bytes, immediate.vertices.data());
    }
    // Built by the first quad batch and kept for later ones, since the indices depend on vertex
    // order alone.
    if (immediate.type == kPrimitiveQuads && immediate.quadIndexBuffer == nullptr)
    {
        uint16_t indices[kImmediateQuadIndexCountGLES30];
        for (int quad = 0; quad < kImmediateQuadIndexCountGLES30 / 6; ++quad)
        {
            const uint16_t v = static_cast<uint16_t>(quad * 4);
            // Splits a quad into two triangles that share the edge from corner 0 to corner 2. Quad
            // 1 starts at vertex 4 and gets 5, 6, 4 and 6, 7, 4.
            const uint16_t six[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                     static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
            std::memcpy(&indices[quad * 6], six, sizeof(six));
        }
        immediate.quadIndexBuffer = pool.AcquireBuffer(sizeof(indices), kDataBufferIndexStatic);
        immediate.quadIndexBuffer->RecreateWithData(sizeof(indices), indices);
    }

    const GLuint buffer = vertexBuffer != nullptr ? vertexBuffer->GetName() : 0;
    // With buffer name 0, GL reads the attribute pointers as client addresses, so the base is the
    // vector's own storage, which must not be resized or cleared before the draw. With a pooled
    // buffer they are byte offsets from 0.
    const uint64_t base =
        vertexBuffer != nullptr ? 0 : static_cast<uint64_t>(reinterpret_cast<uintptr_t>(immediate.vertices.data()));
    VertexAttribSetupGLES30 setup;
    setup.Set(0, buffer, base + offsetof(ImmediateVertexGLES30, position), kAttribFormatFloat, 3,
              kImmediateStrideGLES30);
    setup.Set(1, buffer, base + offsetof(ImmediateVertexGLES30, color), kAttribFormatColorBytes, 4,
              kImmediateStrideGLES30);
    setup.Set(2, buffer, base + offsetof(ImmediateVertexGLES30, normal), kAttribFormatFloat, 3,
              kImmediateStrideGLES30);
    const int maxAttribs = GetDeviceCapabilities().maxVertexAttribs;
    // Texture coordinates follow position, color and normal from attribute 3 on, 12 bytes apart,
    // and stop at the device's attribute limit. With 16 attributes all eight sets fit in slots 3
    // to 10; with 8, sets 0 to 4 do.
    for (int set = 0; set < 8 && 3 + set < maxAttribs; ++set)
        setup.Set(3 + set, buffer, base + offsetof(ImmediateVertexGLES30, texCoords) + sizeof(float) * 3 * set,
                  kAttribFormatFloat, 3, kImmediateStrideGLES30);
    BeforeDrawCall(true);
    BindVertexAttribsGLES30(setup);

    // Stays negative for a topology the switch does not draw, which keeps that batch out of the
    // draw statistics.
    int primitives = -1;
    switch (immediate.type)
    {
    case kPrimitiveTriangles:
        glDrawArrays(GL_TRIANGLES, 0, count);
        primitives = count / 3;
        break;
    case kPrimitiveTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
        primitives = count - 2;
        break;
    case kPrimitiveQuads:
        BindElementBufferGLES30(immediate.quadIndexBuffer->GetName());
        // The null pointer is offset 0 into the element buffer bound just above. The division
        // drops an incomplete last quad: 7 vertices draw 6 indices.
        glDrawElements(GL_TRIANGLES, (count / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
        immediate.quadIndexBuffer->RecordUse();
        primitives = count / 2;
        break;
    case kPrimitiveLines:
        glDrawArrays(GL_LINES, 0, count);
        primitives = count / 2;
        break;
    default: break;
    }
    if (primitives >= 0)
        CountDrawCallGLES2(startTicks, primitives, count);
    if (vertexBuffer != nullptr)
    {
        // The reference from AcquireBuffer lasts for this one batch, and it is given back after
        // the draw that reads the buffer has been issued.
        vertexBuffer->RecordUse();
        vertexBuffer->Release();
    }
    immediate.vertices.clear();
}
