#include "Runtime/gfxdevice/opengles/TextureUploadGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace
{
struct UploadFormatRowGLES20
{
    GLint linear;
    GLint srgb;
    GLint type;
    int fallback;
};

constexpr int kUploadFormatRowsGLES20 = 37;

const UploadFormatRowGLES20 kUploadFormatsGLES20[kUploadFormatRowsGLES20] = {
    {0, 0, 0, 0},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, -1},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, -1},
    {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE, -1},
    {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, -1},
    {-1, -1, -1, 4},
    {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_HALF_FLOAT_OES, 4},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, -1},
    {-1, -1, -1, 3},
    {-1, -1, -1, 1},
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_NV, -1, -1},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_NV, -1, -1},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_NV, -1, -1},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, -1},
    {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, -1},
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, -1, -1, -1},
    {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, -1, -1, -1},
    {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, -1, -1, -1},
    {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, -1, -1, -1},
    {GL_ETC1_RGB8_OES, -1, -1, -1},
    {GL_ATC_RGB_AMD, -1, -1, -1},
    {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, -1, -1, -1},
};

const UploadFormatRowGLES20& UploadRowGLES20(int format)
{
    static const UploadFormatRowGLES20 kNoRow = {0, 0, 0, 0};
    return format >= 0 && format < kUploadFormatRowsGLES20 ? kUploadFormatsGLES20[format] : kNoRow;
}

bool IsCompressedGLES20(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

bool IsSRGBUpload(int colorSpace)
{
    return colorSpace == 1 || colorSpace == 2;
}

GLint UploadGLFormatGLES20(int format, int colorSpace)
{
    const UploadFormatRowGLES20& row = UploadRowGLES20(format);
    return IsSRGBUpload(colorSpace) ? row.srgb : row.linear;
}

// Byte size of one compressed level as the driver expects it.
int CompressedLevelSizeGLES20(int format, int width, int height)
{
    const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
    switch (format)
    {
    case 10:
    case 34:
    case 35: return blocks * 8;
    case 11:
    case 12:
    case 36: return blocks * 16;
    case 30:
    case 31: return (std::max(height, 8) * (width < 16 ? 32 : 2 * width) + 7) / 8;
    case 32:
    case 33: return (std::max(height, 8) * (width < 8 ? 32 : 4 * width) + 7) / 8;
    default: return CalculateImageSize(width, height, format);
    }
}

const void* TextureMemoryKey(TextureID texture)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(texture));
}

void BindUploadTextureGLES20(TextureID texture, int dimension)
{
    if (TextureIdMap::Query(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        TextureIdMap::Register(texture, name);
    }
    GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, texture, dimension, INFINITY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// One level's pixels in the upload format: the source itself, a blitter conversion or a
// software decode. Decoded rows are repacked to the level's own width, since the decoder
// writes them at the padded pitch while GL reads the level at unpack alignment 1.
class LevelPixelsGLES20
{
public:
    LevelPixelsGLES20(int sourceFormat, int uploadFormat, bool decompress)
        : m_SourceFormat(sourceFormat), m_UploadFormat(uploadFormat), m_Decompress(decompress)
    {
    }

    const uint8_t* Prepare(const uint8_t* source, int width, int height, int level, bool swapDXTChannels)
    {
        if (m_Decompress)
        {
            const int paddedWidth = std::max(width, 4);
            const int paddedHeight = std::max(height, 4);
            m_Decoded.assign(static_cast<size_t>(paddedWidth) * paddedHeight, 0u);
            if (!DecodeCompressedImage(m_SourceFormat, width, height, source, paddedWidth, paddedHeight,
                                       m_Decoded.data()))
                LogError(FormatString("Decompressing level %d failed!", level));
            m_Buffer.resize(static_cast<size_t>(width) * height * 4);
            for (int row = 0; row < height; ++row)
                std::memcpy(&m_Buffer[static_cast<size_t>(row) * width * 4], &m_Decoded[static_cast<size_t>(row) * paddedWidth],
                            static_cast<size_t>(width) * 4);
            if (swapDXTChannels && (m_SourceFormat == 11 || m_SourceFormat == 12))
            {
                PrintConsole("swapping DXT channels\n");
                for (size_t offset = 0; offset + 3 < m_Buffer.size(); offset += 4)
                {
                    std::swap(m_Buffer[offset], m_Buffer[offset + 3]);
                    std::swap(m_Buffer[offset + 1], m_Buffer[offset + 2]);
                }
            }
            return m_Buffer.data();
        }
        if (m_UploadFormat == m_SourceFormat)
            return source;
        m_Buffer.resize(static_cast<size_t>(CalculateImageSize(width, height, m_UploadFormat)));
        const ImageView sourceView(width, height, GetRowBytesFromWidthAndFormat(width, m_SourceFormat), m_SourceFormat,
                                   const_cast<uint8_t*>(source));
        ImageView target(width, height, GetRowBytesFromWidthAndFormat(width, m_UploadFormat), m_UploadFormat,
                         m_Buffer.data());
        target.BlitImage(sourceView);
        return m_Buffer.data();
    }

private:
    int m_SourceFormat;
    int m_UploadFormat;
    bool m_Decompress;
    std::vector<uint32_t> m_Decoded;
    std::vector<uint8_t> m_Buffer;
};

// Sends one level; false when the upload format has no GL format.
bool SendLevelGLES20(GLenum target, int level, int uploadFormat, int colorSpace, int width, int height,
                     const uint8_t* pixels)
{
    const GLint glFormat = UploadGLFormatGLES20(uploadFormat, colorSpace);
    if (glFormat <= 0)
    {
        LogError(FormatString("Format not supported: %u!", static_cast<unsigned>(uploadFormat)));
        return false;
    }
    if (IsCompressedGLES20(uploadFormat))
        glCompressedTexImage2D(target, level, static_cast<GLenum>(glFormat), width, height, 0,
                               CompressedLevelSizeGLES20(uploadFormat, width, height), pixels);
    else
    {
        const GLint internalFormat = uploadFormat == kTexFormatBGRA32 ? GL_RGBA : glFormat;
        glTexImage2D(target, level, internalFormat, width, height, 0, static_cast<GLenum>(glFormat),
                     static_cast<GLenum>(UploadRowGLES20(uploadFormat).type), pixels);
    }
    return true;
}
} // namespace

int ChooseUploadFormatGLES20(int format, bool& decompress)
{
    decompress = false;
    const UploadFormatRowGLES20& row = UploadRowGLES20(format);
    const bool supported = format >= 0 && format < kTextureFormatCount &&
                           GetDeviceCapabilities().supportsTextureFormat[format];
    if (row.linear > 0 && supported)
        return format;
    if (IsCompressedGLES20(format))
    {
        decompress = true;
        if (format >= 30 && format <= 33)
            PrintConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (format >= 10 && format <= 12)
            PrintConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == 34)
            PrintConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (format == 35 || format == 36)
            PrintConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
        return kTexFormatRGBA32;
    }
    // A format the device does not take as it is (ARGB4444, whose nibbles GL would read in
    // another order, BGRA32 without its extension) is converted like one without a GL layout.
    return row.fallback > 0 ? row.fallback : kTexFormatRGBA32;
}

void ForgetTextureUploadGLES20(TextureID texture)
{
    UnregisterExternalAllocation(TextureMemoryKey(texture), __FILE__, __LINE__);
}

void UploadTexture2DGLES20(TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                           int mipCount, int masterTextureLimit, int colorSpace)
{
    if (dimension != 2)
    {
        LogError(FormatString("Incorrect texture dimension! (dimension = %d)", dimension));
        return;
    }
    bool decompress = false;
    const int uploadFormat = ChooseUploadFormatGLES20(format, decompress);
    ForgetTextureUploadGLES20(texture);
    BindUploadTextureGLES20(texture, 2);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const int lastLevel = mipCount - 1;
    // A negative limit skips nothing: it must not move the levels up past GL level 0.
    const int skipLevels = std::max(std::min(lastLevel, masterTextureLimit), 0);
    if (caps.hasMipMaxLevel)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, lastLevel);
    uint64_t bytes = 0;
    if (mipCount >= 1)
    {
        LevelPixelsGLES20 pixels(format, uploadFormat, decompress);
        int levelWidth = width;
        int levelHeight = height;
        int oversized = 0;
        const uint8_t* source = data;
        for (int level = 0; level <= lastLevel; ++level)
        {
            const int sourceSize = CalculateImageSize(levelWidth, levelHeight, format);
            if (level >= skipLevels)
            {
                if (levelWidth > caps.maxTextureSize || levelHeight > caps.maxTextureSize)
                    ++oversized;
                else if (source != nullptr)
                {
                    const uint8_t* levelPixels = pixels.Prepare(source, levelWidth, levelHeight, level, true);
                    if (!SendLevelGLES20(GL_TEXTURE_2D, level - skipLevels - oversized, uploadFormat, colorSpace,
                                         levelWidth, levelHeight, levelPixels))
                        return;
                }
            }
            if (source != nullptr)
                source += sourceSize;
            bytes += static_cast<uint64_t>(sourceSize);
            levelWidth = std::max(levelWidth / 2, 1);
            levelHeight = std::max(levelHeight / 2, 1);
        }
    }
    RegisterExternalAllocation(TextureMemoryKey(texture), bytes, nullptr, __FILE__, __LINE__);
}

void UploadTextureSubData2DGLES20(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                  int height, int format, int colorSpace)
{
    bool decompress = false;
    const int uploadFormat = ChooseUploadFormatGLES20(format, decompress);
    if (TextureIdMap::Query(texture) == 0)
        return;
    BindUploadTextureGLES20(texture, 2);
    glActiveTexture(GL_TEXTURE0);
    LevelPixelsGLES20 pixels(format, uploadFormat, decompress);
    const uint8_t* levelPixels = pixels.Prepare(data, width, height, mipLevel, false);
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height,
                    static_cast<GLenum>(UploadGLFormatGLES20(uploadFormat, colorSpace)),
                    static_cast<GLenum>(UploadRowGLES20(uploadFormat).type), levelPixels);
}

void UploadTextureCubeGLES20(TextureID texture, const uint8_t* data, int faceDataSize, int size, int format,
                             int mipCount, int colorSpace)
{
    bool decompress = false;
    const int uploadFormat = ChooseUploadFormatGLES20(format, decompress);
    ForgetTextureUploadGLES20(texture);
    BindUploadTextureGLES20(texture, 4);
    LevelPixelsGLES20 pixels(format, uploadFormat, decompress);
    uint64_t bytes = 0;
    for (int face = 0; face < 6; ++face)
    {
        const uint8_t* source = data != nullptr ? data + static_cast<size_t>(face) * faceDataSize : nullptr;
        int levelSize = size;
        for (int level = 0; level < mipCount; ++level)
        {
            const int sourceSize = CalculateImageSize(levelSize, levelSize, format);
            if (source != nullptr)
            {
                const uint8_t* levelPixels = pixels.Prepare(source, levelSize, levelSize, level, false);
                if (!SendLevelGLES20(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, uploadFormat, colorSpace, levelSize,
                                     levelSize, levelPixels))
                    return;
                source += sourceSize;
            }
            bytes += static_cast<uint64_t>(sourceSize);
            levelSize = std::max(levelSize / 2, 1);
        }
    }
    RegisterExternalAllocation(TextureMemoryKey(texture), bytes, nullptr, __FILE__, __LINE__);
}
