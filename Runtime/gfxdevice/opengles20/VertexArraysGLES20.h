// The vertex attribute arrays of the OpenGL ES 2.0 device and its indexed draw: the
// fixed attribute layout (0 position, 1 colour, 2 normal, 3 + i texture coordinate i),
// fed from the source channels a draw's ChannelBindings name, enabling and disabling
// only the arrays that change between draws; and the draw statistics.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

class GLES2VBO;

// Per source channel: data pointer (or offset into the bound buffer), stride, component
// count and GL type. Channels in missingChannels have no data and feed nothing.
void SetVertexAttributesGLES2(const ChannelBindings& bindings, const void* const pointers[kShaderChannelCount],
                              const uint32_t strides[kShaderChannelCount], const int counts[kShaderChannelCount],
                              const GLenum types[kShaderChannelCount], uint32_t missingChannels);
// Disables every attribute array; the next draw enables what it needs.
void DisableVertexAttributesGLES2();

GLenum GetGLDrawModeGLES2(PrimitiveTopology topology);

// Draws indexCount 16-bit indices (a pointer, or an offset into indexBuffer) over the
// VBO's vertices (in vertexBuffer, or its CPU copy when that is 0) and counts the draw.
void DrawIndexedGLES2(const GLES2VBO& vbo, GLuint vertexBuffer, GLuint indexBuffer, const ChannelBindings& bindings,
                      const void* indices, uint32_t indexCount, PrimitiveTopology topology, uint32_t vertexCount);

// Adds one draw call begun at startTicks to the device's live statistics.
void CountDrawCallGLES2(uint64_t startTicks, int primitives, int vertices);
