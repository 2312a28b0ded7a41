// Immediate-mode geometry of the OpenGL ES devices: vertices given one at a time, kept in
// client memory until the primitive ends and then drawn through the dynamic buffer, with
// a shared index buffer turning quads into triangles.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

struct ImmediateVertexGLES
{
    float position[3];
    float normal[3];
    uint32_t color; // red in bits 0-7 up to alpha in bits 24-31
    float texCoords[8][3];
};
static_assert(sizeof(ImmediateVertexGLES) == 124, "immediate vertices are drawn with a 124-byte stride");

struct ImmediateModeGLES
{
    ImmediateModeGLES();
    ~ImmediateModeGLES();
    ImmediateModeGLES(const ImmediateModeGLES&) = delete;
    ImmediateModeGLES& operator=(const ImmediateModeGLES&) = delete;

    std::vector<ImmediateVertexGLES> vertices;
    ImmediateVertexGLES current;
    int32_t type = 0; // 0 triangles, 1 triangle strip, 2 quads, 3 lines
    uint16_t* quadIndices = nullptr; // 2048 quads: 4q+1, 4q+2, 4q, 4q+2, 4q+3, 4q
    GLuint quadIndexBuffer = 0;      // made by the first quad draw after a reset
};

constexpr int kImmediateQuadIndexCount = 12288;

// Deletes the quad index buffer (it needs the context that made it), empties the vertices
// and zeroes the current vertex.
void ResetImmediateModeGLES(ImmediateModeGLES& immediate);
