// The GL state record of the OpenGL ES 3.0 device: the OpenGL ES 2.0 record (render-state
// caches, matrices, fixed-function and texture-unit state, shared with that device's code)
// followed by what OpenGL ES 3.0 adds: the constant buffers of uniform blocks, the
// framebuffer objects (cache, the bound one, the host's default one) and immediate mode.
#pragma once

#include "Runtime/gfxdevice/opengles/UniformBufferSetGLES.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/gfxdevice/opengles30/ImmediateModeGLES30.h"

class FramebufferCacheGLES30;
class FramebufferGLES30;

struct DeviceStateGLES30 : DeviceStateGLES20
{
    UniformBufferSetGLES uniformBuffers;
    ImmediateModeGLES30 immediate30;
    // Made on first use; null until then.
    FramebufferCacheGLES30* framebufferCache = nullptr;
    // Null: none bound through the device (after every state reset).
    FramebufferGLES30* activeFramebuffer = nullptr;
    // The host's back buffer, null until the host hands its surfaces over.
    FramebufferGLES30* defaultFramebuffer = nullptr;
};
