/*
 * Turns a draw's channel bindings into GL attribute arrays and issues the indexed draw.
 * DrawIndexedGLES2 binds the buffers, works out a pointer, stride, count and type for each source
 * channel, and passes them to SetVertexAttributesGLES2 before drawing and counting.
 * gEnabledVertexInputs carries the enabled arrays from one draw to the next, so it must match GL's
 * own state; code that loses track of that state can call DisableVertexAttributesGLES2 to bring
 * both back to none.
 */
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"

namespace
{
// Shader inputs of the fixed layout: 1 position, 2 colour, 3 normal, 5 + i texture
// coordinate i.
constexpr int kAttributeInputPosition = 1;
constexpr int kAttributeInputColor = 2;
constexpr int kAttributeInputNormal = 3;
constexpr int kAttributeInputTexCoord0 = 5;
// The inputs 5 to 12 therefore feed attributes 3 to 10.
constexpr int kAttributeTexCoordInputCount = 8;
// The input a source channel feeds when wired directly.
const int kDefaultInputOfChannel[kShaderChannelCount] = {1, 3, 2, 5, 6, 7};

// The shader inputs whose attribute arrays are enabled now.
uint32_t gEnabledVertexInputs = 0;

// Input 5 gives attribute 3 and input 12 gives 10. Input 4 must not be passed: it would give 2,
// the normal's attribute.
int AttributeOfVertexInput(int input)
{
    switch (input)
    {
    case kAttributeInputPosition: return 0;
    case kAttributeInputColor: return 1;
    case kAttributeInputNormal: return 2;
    default: return 3 + (input - kAttributeInputTexCoord0);
    }
}

// The mask is the caller's working copy, which becomes the shared one only when the caller stores
// it back.
void EnableVertexInputArray(int input, uint32_t& enabled)
{
    if ((enabled & (1u << input)) == 0)
        glEnableVertexAttribArray(AttributeOfVertexInput(input));
    enabled |= 1u << input;
}

// The half-float value comes from the capabilities because the OpenGL ES 2.0 extension and OpenGL
// ES 3.0 define different enums for it. Zero marks an unknown format.
GLenum GLTypeOfChannelFormat(int format)
{
    switch (format)
    {
    case 0: return GL_FLOAT;
    case 1: return GetDeviceCapabilities().halfFloatTypeEnum;
    case 2: return GL_UNSIGNED_BYTE;
    case 3: return GL_BYTE;
    }
    return 0;
}
} // namespace

// GL ties each pointer to the array buffer bound at the time of the call, so the caller must bind
// the vertex buffer, or 0 for client memory, beforehand.
void SetVertexAttributesGLES2(const ChannelBindings& bindings, const void* const pointers[kShaderChannelCount],
                              const uint32_t strides[kShaderChannelCount], const int counts[kShaderChannelCount],
                              const GLenum types[kShaderChannelCount], uint32_t missingChannels)
{
    // A missing channel takes away the input it feeds by default: without normals, channel 1, bit
    // 3 is cleared.
    uint32_t inputs = bindings.targetMask;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (missingChannels & (1u << channel))
            inputs &= ~(1u << kDefaultInputOfChannel[channel]);

    uint32_t enabled = gEnabledVertexInputs;
    const int lastInput = kAttributeInputTexCoord0 + kAttributeTexCoordInputCount - 1;
    for (int input = kAttributeInputPosition; input <= lastInput; ++input)
    {
        // No attribute stands for input 4.
        if (input == 4)
            continue;
        const uint32_t bit = 1u << input;
        const int channel = bindings.sourceForTarget[input];
        // A channel without a usable format feeds nothing; its array stays off.
        const bool fed = (inputs & bit) != 0 && channel >= 0 && channel < kShaderChannelCount && counts[channel] > 0;
        if (fed)
        {
            EnableVertexInputArray(input, enabled);
            const GLenum type = types[channel];
            // Colours are always scaled, so a byte of 255 reads as 1.0. Signed bytes are scaled to
            // -1 to 1 except in positions, which keep their plain values; for float types the flag
            // has no effect.
            const bool normalized = input == kAttributeInputColor || (input != kAttributeInputPosition && type == GL_BYTE);
            glVertexAttribPointer(AttributeOfVertexInput(input), counts[channel], type, normalized ? GL_TRUE : GL_FALSE,
                                  static_cast<GLsizei>(strides[channel]), pointers[channel]);
        }
        else if (enabled & bit)
        {
            // An array left on from an earlier draw would still be fetched through its old
            // pointer, which may no longer be valid.
            glDisableVertexAttribArray(AttributeOfVertexInput(input));
            enabled &= ~bit;
        }
    }

    // Texture-coordinate generation reads positions or normals through the units' own
    // coordinate attributes.
    const GfxDevice& device = GetRealGfxDevice();
    // Bits 0 and 1 of the source mask are the position and normal channels; generation is skipped
    // when the draw does not supply the channel.
    const bool positionForTexGen = device.IsPositionRequiredForTexGen() && (bindings.sourceMask & 1u) != 0;
    const bool normalForTexGen = device.IsNormalRequiredForTexGen() && (bindings.sourceMask & 2u) != 0;
    if (positionForTexGen || normalForTexGen)
    {
        // Units past the eighth have no coordinate attribute in this layout.
        const int units = std::min(GetDeviceCapabilities().maxTexUnits, kAttributeTexCoordInputCount);
        for (int unit = 0; unit < units; ++unit)
        {
            // Position is tested first and wins if a unit asks for both.
            int channel = -1;
            if (positionForTexGen && device.IsPositionRequiredForTexGenUnit(unit))
                channel = kShaderChannelVertex;
            else if (normalForTexGen && device.IsNormalRequiredForTexGenUnit(unit))
                channel = kShaderChannelNormal;
            if (channel < 0)
                continue;
            // This runs after the main loop, so it replaces any texture coordinates already wired
            // to the unit and turns on an array that the loop left off.
            EnableVertexInputArray(kAttributeInputTexCoord0 + unit, enabled);
            glVertexAttribPointer(3 + unit, counts[channel], types[channel], GL_FALSE,
                                  static_cast<GLsizei>(strides[channel]), pointers[channel]);
        }
    }
    gEnabledVertexInputs = enabled;
}

// Goes through every attribute the device has rather than the recorded mask, so it also works when
// the mask no longer matches GL.
void DisableVertexAttributesGLES2()
{
    const int count = GetDeviceCapabilities().maxVertexAttribs;
    for (int attribute = 0; attribute < count; ++attribute)
        glDisableVertexAttribArray(attribute);
    gEnabledVertexInputs = 0;
}

// OpenGL ES has no quad mode, so quads also land in the default; their indices must have been
// converted to triangles before.
GLenum GetGLDrawModeGLES2(PrimitiveTopology topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

// The order matters: buffers are bound before the attribute pointers are set, and all state is in
// place before BeforeDrawCall and the draw. The vertex count goes only into the statistics.
void DrawIndexedGLES2(const GLES2VBO& vbo, GLuint vertexBuffer, GLuint indexBuffer, const ChannelBindings& bindings,
                      const void* indices, uint32_t indexCount, PrimitiveTopology topology, uint32_t vertexCount)
{
    uint32_t heldChannels = 0;
    for (const StreamInfo& stream : vbo.streams)
        heldChannels |= stream.channelMask;
    // These are the channels the bindings ask for that no stream of the mesh holds.
    const uint32_t missing = bindings.sourceMask & ~heldChannels;

    DeviceStateGLES20& state = *GetCurrentDeviceStateGLES20();
    state.vertexColorPresent = bindings.sourceForTarget[kAttributeInputColor] == kShaderChannelColor;

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    uint32_t offsets[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    vbo.GetChannelOffsetsAndStrides(offsets, strides);
    const void* pointers[kShaderChannelCount];
    int counts[kShaderChannelCount];
    GLenum types[kShaderChannelCount];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = vbo.channels[channel];
        counts[channel] = 0;
        types[channel] = 0;
        pointers[channel] = nullptr;
        // A channel with no components keeps a count of 0, which keeps its array off.
        if (info.dimension == 0)
        {
            strides[channel] = 0;
            continue;
        }
        // With a bound buffer GL takes the pointer as an offset into it.
        pointers[channel] = vertexBuffer != 0 ? reinterpret_cast<const void*>(static_cast<uintptr_t>(offsets[channel]))
                                              : static_cast<const void*>(vbo.data + offsets[channel]);
        types[channel] = GLTypeOfChannelFormat(info.format);
        if (types[channel] == 0)
        {
            LogError("Vertex channel has invalid type for GLES");
            // The count is still 0 here, so the draw goes on without this channel.
            continue;
        }
        // Unsigned-byte channels are read as four components whatever their dimension says, so a
        // colour stored with dimension 1 still yields all four bytes.
        counts[channel] = info.format == 2 ? 4 : info.dimension;
    }

    SetVertexAttributesGLES2(bindings, pointers, strides, counts, types, missing);
    SetTopologyGLES(state, topology);
    GetRealGfxDevice().BeforeDrawCall(false);

    // Timing starts after the setup, so drawTime covers the CPU time spent in glDrawElements, not
    // the setup or the GPU's work.
    const uint64_t start = GetGfxStatsTicks();
    glDrawElements(GetGLDrawModeGLES2(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    CountDrawCallGLES2(start, GetPrimitiveCount(static_cast<int32_t>(indexCount), topology),
                       static_cast<int>(vertexCount));
}

// Lines and points count as triangles too, since the caller passes primitives of any topology.
void CountDrawCallGLES2(uint64_t startTicks, int primitives, int vertices)
{
    GfxDeviceStats& stats = GetRealGfxDevice().GetLiveFrameStats();
    stats.drawTime += GetGfxStatsTicks() - startTicks;
    stats.drawCalls += 1;
    stats.triangles += primitives;
    stats.trianglesSent += primitives;
    stats.vertices += vertices;
}
