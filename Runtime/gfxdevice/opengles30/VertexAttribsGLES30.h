// The vertex attribute binder of the OpenGL ES 3.0 device: one description of up to eleven
// attributes (position, colour, normal, eight texture coordinates) fed from GL buffers or
// client memory, applied with only the enables, disables and buffer binds that changed.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

constexpr int kVertexAttribCountGLES30 = 11;

enum VertexAttribFormatGLES30 : uint8_t
{
    kAttribFormatFloat = 0,
    kAttribFormatHalf = 1,
    kAttribFormatColorBytes = 2,
    kAttribFormatBytes = 3,
};

struct VertexAttribGLES30
{
    // Byte offset into the buffer, or an address in client memory with buffer 0.
    uint64_t pointer;
    uint8_t format;
    uint8_t dimension;
    uint16_t stride;
};

struct VertexAttribSetupGLES30
{
    uint32_t enabledMask = 0;
    GLuint bufferNames[kVertexAttribCountGLES30] = {};
    VertexAttribGLES30 attribs[kVertexAttribCountGLES30] = {};

    void Set(int attribute, GLuint buffer, uint64_t pointer, int format, int dimension, int stride);
};

void BindVertexAttribsGLES30(const VertexAttribSetupGLES30& setup);
// Every array the capabilities count disabled (a state reset does it).
void ResetVertexAttribsGLES30();
