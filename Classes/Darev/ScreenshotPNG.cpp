#include "Classes/Darev/ScreenshotPNG.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cstdio>
#include <cstring>

bool WriteRGBAPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& topDownRows)
{
    if (width <= 0 || height <= 0 || topDownRows.size() < static_cast<size_t>(width) * height * 4)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, topDownRows.data(), width * 4, nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool WriteFramebufferPNG(unsigned framebuffer, int width, int height, const std::string& path)
{
    if (width <= 0 || height <= 0)
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (glGetError() != GL_NO_ERROR)
        return false;
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(&topDown[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    return WriteRGBAPNG(path, width, height, topDown);
}
