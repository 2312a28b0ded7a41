// Immediate-mode geometry of the OpenGL ES 3.0 device: vertices collected between
// ImmediateBegin and ImmediateEnd, drawn from client memory when small and from a pooled
// buffer otherwise, quads through a pooled index buffer built once per state reset.
#pragma once

#include <cstdint>
#include <vector>

class DataBufferGLES30;

struct ImmediateVertexGLES30
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[32][3];
};
static_assert(sizeof(ImmediateVertexGLES30) == 412, "immediate vertices are 412 bytes");

constexpr int kImmediateQuadIndexCountGLES30 = 3072;
// Batches of this many bytes or more go through a pooled buffer.
constexpr int kImmediatePooledBytesGLES30 = 2048;

struct ImmediateModeGLES30
{
    std::vector<ImmediateVertexGLES30> vertices;
    ImmediateVertexGLES30 current{};
    int32_t type = 0;
    DataBufferGLES30* quadIndexBuffer = nullptr;
};

// Back to the state after a reset: quad indices released to the pool, no vertices.
void ResetImmediateModeGLES30(ImmediateModeGLES30& immediate);
