#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"

#include <algorithm>

#include "Runtime/gfxdevice/DeviceCapabilities.h"

namespace vertex_attribs_gles30
{
uint32_t gEnabledAttribs = 0;

GLenum GLTypeOfFormat(uint8_t format)
{
    switch (format)
    {
    case kAttribFormatHalf: return GL_HALF_FLOAT;
    case kAttribFormatColorBytes: return GL_UNSIGNED_BYTE;
    case kAttribFormatBytes: return GL_BYTE;
    default: return GL_FLOAT;
    }
}
} // namespace vertex_attribs_gles30

using namespace vertex_attribs_gles30;

void VertexAttribSetupGLES30::Set(int attribute, GLuint buffer, uint64_t pointer, int format, int dimension, int stride)
{
    enabledMask |= 1u << attribute;
    bufferNames[attribute] = buffer;
    attribs[attribute] = {pointer, static_cast<uint8_t>(format), static_cast<uint8_t>(dimension),
                          static_cast<uint16_t>(stride)};
}

void BindVertexAttribsGLES30(const VertexAttribSetupGLES30& setup)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLuint bound = 0;
    for (int i = 0; i < kVertexAttribCountGLES30; ++i)
    {
        const uint32_t bit = 1u << i;
        if ((setup.enabledMask & bit) == 0)
        {
            if ((gEnabledAttribs & bit) != 0)
                glDisableVertexAttribArray(static_cast<GLuint>(i));
            continue;
        }
        if ((gEnabledAttribs & bit) == 0)
            glEnableVertexAttribArray(static_cast<GLuint>(i));
        if (setup.bufferNames[i] != bound)
        {
            bound = setup.bufferNames[i];
            glBindBuffer(GL_ARRAY_BUFFER, bound);
        }
        const VertexAttribGLES30& attrib = setup.attribs[i];
        // Positions are never normalized, whatever their format.
        const bool normalized =
            i != 0 && (attrib.format == kAttribFormatColorBytes || attrib.format == kAttribFormatBytes);
        glVertexAttribPointer(static_cast<GLuint>(i), attrib.dimension, GLTypeOfFormat(attrib.format),
                              normalized ? GL_TRUE : GL_FALSE, attrib.stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(attrib.pointer)));
    }
    gEnabledAttribs = setup.enabledMask;
}

void ResetVertexAttribsGLES30()
{
    const int count = std::clamp(GetDeviceCapabilities().maxVertexAttribs, 0, 32);
    for (int i = 0; i < count; ++i)
        glDisableVertexAttribArray(static_cast<GLuint>(i));
    gEnabledAttribs = 0;
}
