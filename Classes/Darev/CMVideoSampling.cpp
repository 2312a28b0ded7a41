/*
 * Uploads camera and video frames into two textures by turns and hands out the one just filled.
 * CMVideoSamplingInitialize comes first, with a GL context current, since it makes the texture
 * names and asks the driver once which pixel order it takes. CMVideoSamplingSampleBuffer then
 * fills slot 1 and swaps the slots, so slot 0 names the newest frame. CMVideoSamplingUninitialize
 * drops the kept frame and both textures.
 */
#include "Classes/Darev/CMVideoSampling.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Classes/DarevAppController.h"
#include "Platform/Camera/CaptureDevice.h"

namespace cm_video_sampling
{
constexpr const char* kCMVideoSamplingSource = "Classes/Darev/CMVideoSampling";

void CheckVideoSamplingGLError(int line)
{
    // glGetError clears the flag it returns, so an error left by an earlier unchecked GL call is
    // reported at the next checked line.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", error, kCMVideoSamplingSource, line);
}
// The do/while makes the call and its check one statement, and __LINE__ gives the line where the
// macro is used.
#define VIDEO_SAMPLING_GL_CHK(expression)                                                                      \
    do                                                                                                         \
    {                                                                                                          \
        expression;                                                                                            \
        cm_video_sampling::CheckVideoSamplingGLError(__LINE__);                                                \
    } while (false)

bool DriverTakesBGRA()
{
    // A null string counts as no BGRA support, which leads to the swizzled upload.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
}

// Tightly packed rows, red and blue swapped unless the driver takes BGRA.
std::vector<uint8_t> PackedPixels(const CaptureFrame& frame, bool swizzle)
{
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    std::vector<uint8_t> pixels(rowBytes * frame.height);
    for (int y = 0; y < frame.height; ++y)
    {
        // Source rows step by bytesPerRow and target rows by width * 4: at width 3 and a stride of
        // 16, 12 bytes are copied and 4 of padding skipped.
        const uint8_t* source = frame.bgra.data() + static_cast<size_t>(y) * frame.bytesPerRow;
        uint8_t* target = pixels.data() + y * rowBytes;
        std::memcpy(target, source, rowBytes);
        if (swizzle)
            for (size_t x = 0; x < rowBytes; x += 4)
                std::swap(target[x], target[x + 2]);
    }
    return pixels;
}
}

void CMVideoSamplingInitialize(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling();
    VIDEO_SAMPLING_GL_CHK(glGenTextures(2, sampling->glTex));
    sampling->uploadBGRA = cm_video_sampling::DriverTakesBGRA();
}

void CMVideoSamplingUninitialize(CMVideoSampling* sampling)
{
    sampling->vaderBuffer.reset();
    // The names are zeroed after deletion, so a second call makes no GL call.
    if (sampling->glTex[0] != 0 || sampling->glTex[1] != 0)
    {
        VIDEO_SAMPLING_GL_CHK(glDeleteTextures(2, sampling->glTex));
        sampling->glTex[0] = sampling->glTex[1] = 0;
    }
}

uintptr_t CMVideoSamplingSampleBuffer(CMVideoSampling* sampling, std::shared_ptr<const CaptureFrame> buffer,
                                      int* width, int* height)
{
    sampling->vaderBuffer.reset();
    const CaptureFrame& frame = *buffer;
    *width = frame.width;
    *height = frame.height;

    // OpenGL ES 2 has no row length setting for uploads, so padded rows must be packed first. A
    // width of 640 is packed at exactly 2560 bytes a row.
    const bool packed = frame.bytesPerRow == frame.width * 4;
    std::vector<uint8_t> repacked;
    if (!packed || !sampling->uploadBGRA)
        repacked = cm_video_sampling::PackedPixels(frame, !sampling->uploadBGRA);
    const void* pixels = repacked.empty() ? frame.bgra.data() : repacked.data();
    // The BGRA extension wants the same value as internal format and as pixel format, so one
    // variable serves both.
    const GLenum format = sampling->uploadBGRA ? GL_BGRA_EXT : GL_RGBA;
    // Slot 1 is the older texture; slot 0 may still be drawn with.
    VIDEO_SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, sampling->glTex[1]));
    VIDEO_SAMPLING_GL_CHK(
        glTexImage2D(GL_TEXTURE_2D, 0, format, frame.width, frame.height, 0, format, GL_UNSIGNED_BYTE, pixels));
    std::swap(sampling->glTex[0], sampling->glTex[1]);
    const uintptr_t texture = sampling->glTex[0];
    sampling->vaderBuffer = std::move(buffer);

    const int api = DarevSelectedRenderingAPI();
    if (api == apiOpenGLES2 || api == apiOpenGLES3)
    {
        VIDEO_SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture)));
        // There is only level 0, and the default minifying filter would need mipmaps.
        VIDEO_SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        VIDEO_SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        // OpenGL ES 2 samples textures whose sides are not powers of two only when they are
        // clamped to the edge.
        VIDEO_SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        VIDEO_SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        VIDEO_SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    return texture;
}

uintptr_t CMVideoSamplingLastTexture(CMVideoSampling*)
{
    return 0;
}
