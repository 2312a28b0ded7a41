/*
 * Turns a GL framebuffer or ready RGBA rows into a PNG file on disk. WriteFramebufferPNG reads the
 * pixels, flips them, forces alpha to 255 and hands them to WriteRGBAPNG, which encodes through
 * libpng and renames the result into place. Both use the same size check, and failures come back
 * as false.
 */
#include "Classes/Darev/ScreenshotPNG.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <unistd.h>

namespace
{
// Width x height x 4 bytes, or 0 when that is more than one read may ask for.
size_t ScreenshotByteCount(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kScreenshotMaximumSide || height > kScreenshotMaximumSide)
        return 0;
    // The factors are widened before multiplying. The largest accepted size, 16384 x 16384 x 4, is
    // 1073741824 bytes and still fits a 32-bit size_t.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
} // namespace

bool WriteRGBAPNG(const std::string& path, int width, int height, const uint8_t* topDownRows, size_t byteCount)
{
    const size_t needed = ScreenshotByteCount(width, height);
    if (needed == 0 || byteCount < needed)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Written beside the target, then renamed over it: a run killed mid-write leaves no
    // truncated image under the asked name.
    const std::string partial = path + ".partial-" + std::to_string(getpid());
    // The stride is positive, so libpng takes the first row in memory as the top of the image.
    bool written = png_image_write_to_file(&image, partial.c_str(), 0, topDownRows, width * 4, nullptr) != 0;
    png_image_free(&image);
    if (written)
        written = std::rename(partial.c_str(), path.c_str()) == 0;
    if (!written)
        std::remove(partial.c_str());
    return written;
}

void MakeOpaque(uint8_t* rgbaRows, size_t byteCount)
{
    for (size_t alpha = 3; alpha < byteCount; alpha += 4)
        rgbaRows[alpha] = 255;
}

bool WriteRGBAPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& topDownRows)
{
    return WriteRGBAPNG(path, width, height, topDownRows.data(), topDownRows.size());
}

bool WriteFramebufferPNG(unsigned framebuffer, int width, int height, const std::string& path)
{
    const size_t byteCount = ScreenshotByteCount(width, height);
    if (byteCount == 0)
        return false;
    // Two copies of the frame: refused rather than thrown when memory is short.
    std::unique_ptr<uint8_t[]> bottomUp(new (std::nothrow) uint8_t[byteCount]);
    std::unique_ptr<uint8_t[]> topDown(new (std::nothrow) uint8_t[byteCount]);
    if (bottomUp == nullptr || topDown == nullptr)
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.get());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Tested after the caller's framebuffer is bound again, so a failed read does not leave this
    // one bound.
    if (glGetError() != GL_NO_ERROR)
        return false;
    // GL returns the bottom row first and PNG wants the top one first: with height 3, row 0 is
    // copied from row 2, row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(&topDown[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    MakeOpaque(topDown.get(), byteCount);
    return WriteRGBAPNG(path, width, height, topDown.get(), byteCount);
}
