// Video frames into textures for the camera capture and the video player: the latest frame is
// uploaded into one of two OpenGL ES textures that alternate, so the texture the engine draws
// with is never the one being filled. There is no video texture cache here (CVTextureCache), so
// every frame takes the upload road. BGRA pixels go up as they are where the driver has
// GL_EXT_texture_format_BGRA8888, else swizzled to RGBA first. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

struct CaptureFrame;

struct CMVideoSampling
{
    // The last frame, kept until the next one so its texture stays valid while drawn.
    std::shared_ptr<const CaptureFrame> vaderBuffer;
    // The first is the one uploaded last.
    unsigned glTex[2] = {};
    // Whether the driver takes BGRA pixels (decided at initialisation).
    bool uploadBGRA = false;
};

void CMVideoSamplingInitialize(CMVideoSampling* sampling);
void CMVideoSamplingUninitialize(CMVideoSampling* sampling);
// The frame's texture (0 when none could be made); its size in the out parameters.
uintptr_t CMVideoSamplingSampleBuffer(CMVideoSampling* sampling, std::shared_ptr<const CaptureFrame> buffer,
                                      int* width, int* height);
// The native texture of the cache texture: always 0, as there is no cache.
uintptr_t CMVideoSamplingLastTexture(CMVideoSampling* sampling);
