// Capability detection of the OpenGL ES 2.0 device: extension entry points, multisample
// extensions, renderer information, the capability table with render-texture format
// probing, and the per-GPU workaround flags. Runs with the device's context current.
#pragma once

#include <GLES2/gl2.h>

struct DeviceCapabilities;

void InitGfxCapsGLES2Prelude(DeviceCapabilities& caps);
void InitGfxCapsGLES20(DeviceCapabilities& caps);

// A framebuffer with an 8x8 16-bit depth renderbuffer and a texture name, made to ask the
// driver whether a colour format can be rendered into. Leaves the framebuffer and
// renderbuffer bindings it found when it goes.
class RenderTextureFormatProbe
{
public:
    RenderTextureFormatProbe();
    ~RenderTextureFormatProbe();
    RenderTextureFormatProbe(const RenderTextureFormatProbe&) = delete;
    RenderTextureFormatProbe& operator=(const RenderTextureFormatProbe&) = delete;

    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint texture = 0;
    GLint previousFramebuffer = 0;
    GLint previousRenderbuffer = 0;
};

bool TestRenderTextureFormat(RenderTextureFormatProbe& probe, GLenum internalFormat, GLenum format, GLenum type);
