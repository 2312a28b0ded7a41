#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"

#include <algorithm>
#include <bit>

#include "Runtime/gfxdevice/DeviceCapabilities.h"

namespace vertex_attribs_gles30
{
constexpr uint32_t kAllAttribs = (1u << kVertexAttribCountGLES30) - 1;

// What GL holds for the default vertex array, as far as the binder knows. An entry whose
// "known" bit or flag is clear may be anything and is set again on its next use. The record
// describes the context current on the device's thread, the only one that draws through it.
// The array-buffer binding is not kept: other code binds it freely, and it is only read
// when a pointer changes.
struct VertexBindingCache
{
    uint32_t enabledMask = 0;
    uint32_t enabledKnown = 0;
    uint32_t pointerKnown = 0;
    bool elementBufferKnown = false;
    GLuint elementBuffer = 0;
    // The buffer each attribute pointer was set with (GL captures the array-buffer binding).
    GLuint pointerBuffers[kVertexAttribCountGLES30] = {};
    VertexAttribGLES30 pointers[kVertexAttribCountGLES30] = {};
};

VertexBindingCache gBindings;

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

bool SamePointer(const VertexAttribGLES30& a, const VertexAttribGLES30& b)
{
    return a.pointer == b.pointer && a.format == b.format && a.dimension == b.dimension && a.stride == b.stride;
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
    VertexBindingCache& cache = gBindings;
    bool arrayBufferBound = false;
    GLuint arrayBuffer = 0;
    // Only arrays the setup feeds and arrays that may be on need a look.
    uint32_t pending = (setup.enabledMask | cache.enabledMask | ~cache.enabledKnown) & kAllAttribs;
    while (pending != 0)
    {
        const int i = std::countr_zero(pending);
        const uint32_t bit = 1u << i;
        pending &= pending - 1;
        const bool enabledKnown = (cache.enabledKnown & bit) != 0;
        const bool enabled = (cache.enabledMask & bit) != 0;
        if ((setup.enabledMask & bit) == 0)
        {
            if (!enabledKnown || enabled)
                glDisableVertexAttribArray(static_cast<GLuint>(i));
            continue;
        }
        if (!enabledKnown || !enabled)
            glEnableVertexAttribArray(static_cast<GLuint>(i));
        const VertexAttribGLES30& attrib = setup.attribs[i];
        if ((cache.pointerKnown & bit) != 0 && cache.pointerBuffers[i] == setup.bufferNames[i] &&
            SamePointer(cache.pointers[i], attrib))
            continue;
        if (!arrayBufferBound || arrayBuffer != setup.bufferNames[i])
        {
            arrayBuffer = setup.bufferNames[i];
            arrayBufferBound = true;
            glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        }
        // Positions are never normalized, whatever their format.
        const bool normalized =
            i != 0 && (attrib.format == kAttribFormatColorBytes || attrib.format == kAttribFormatBytes);
        glVertexAttribPointer(static_cast<GLuint>(i), attrib.dimension, GLTypeOfFormat(attrib.format),
                              normalized ? GL_TRUE : GL_FALSE, attrib.stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(attrib.pointer)));
        cache.pointerBuffers[i] = setup.bufferNames[i];
        cache.pointers[i] = attrib;
        cache.pointerKnown |= bit;
    }
    cache.enabledMask = setup.enabledMask & kAllAttribs;
    cache.enabledKnown = kAllAttribs;
}

void BindElementBufferGLES30(GLuint buffer)
{
    if (gBindings.elementBufferKnown && gBindings.elementBuffer == buffer)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    gBindings.elementBuffer = buffer;
    gBindings.elementBufferKnown = true;
}

void ResetVertexAttribsGLES30()
{
    const int count = std::clamp(GetDeviceCapabilities().maxVertexAttribs, 0, 32);
    for (int i = 0; i < count; ++i)
        glDisableVertexAttribArray(static_cast<GLuint>(i));
    InvalidateVertexBindingsGLES30();
    gBindings.enabledMask = 0;
    gBindings.enabledKnown = kAllAttribs;
}

void NoteBufferBindingGLES30(GLenum target, GLuint buffer)
{
    if (target != GL_ELEMENT_ARRAY_BUFFER)
        return;
    gBindings.elementBuffer = buffer;
    gBindings.elementBufferKnown = true;
}

void ForgetBufferGLES30(GLuint buffer)
{
    if (buffer == 0)
        return;
    VertexBindingCache& cache = gBindings;
    if (cache.elementBuffer == buffer)
        cache.elementBufferKnown = false;
    for (int i = 0; i < kVertexAttribCountGLES30; ++i)
        if (cache.pointerBuffers[i] == buffer)
            cache.pointerKnown &= ~(1u << i);
}

void InvalidateVertexBindingsGLES30()
{
    gBindings = VertexBindingCache{};
}
