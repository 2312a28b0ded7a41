/*
 * Builds the CPU-side index table that turns quads into triangles, and resets the immediate-mode
 * state of a device. The destructor frees the table alone. The GL buffer filled from it is deleted
 * by the reset, which needs a current context.
 */
#include "Runtime/gfxdevice/opengles20/ImmediateModeGLES.h"

#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"

ImmediateModeGLES::ImmediateModeGLES()
{
    std::memset(&current, 0, sizeof(current));
    quadIndices = static_cast<uint16_t*>(AllocateWithLabel(kImmediateQuadIndexCount * sizeof(uint16_t), 16,
                                                           kMemImmediateGeometry, 0, __FILE__, __LINE__));
    for (int quad = 0; quad < kImmediateQuadIndexCount / 6; ++quad)
    {
        // Quad 1 starts at vertex 4 and gets 5, 6, 4 and 6, 7, 4. The last, quad 2047, ends at
        // vertex 8191, well within 16 bits.
        const uint16_t first = static_cast<uint16_t>(quad * 4);
        uint16_t* out = quadIndices + quad * 6;
        out[0] = first + 1;
        out[1] = first + 2;
        out[2] = first;
        out[3] = first + 2;
        out[4] = first + 3;
        out[5] = first;
    }
}

ImmediateModeGLES::~ImmediateModeGLES()
{
    FreeWithLabel(quadIndices, kMemImmediateGeometry);
}

void ResetImmediateModeGLES(ImmediateModeGLES& immediate)
{
    if (immediate.quadIndexBuffer != 0)
    {
        // Same key as at registration, built before the name is zeroed.
        UnregisterExternalAllocation(reinterpret_cast<const void*>(static_cast<uintptr_t>(0xC0000000u |
                                                                                          immediate.quadIndexBuffer)),
                                     __FILE__, __LINE__);
        glDeleteBuffers(1, &immediate.quadIndexBuffer);
        immediate.quadIndexBuffer = 0;
    }
    immediate.vertices.clear();
    std::memset(&immediate.current, 0, sizeof(immediate.current));
}
