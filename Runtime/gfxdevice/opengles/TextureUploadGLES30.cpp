/*
 * Maps format numbers to GL upload parameters and sends mip chains, sub-rectangles and volumes
 * with them. FormatRow is the central table: ChoosePath turns its class into one of four paths,
 * and UploadLevels runs that path's loop for a 2D texture or for one cube face. The 2D and cube
 * uploads choose the path, bind the texture, send the levels, limit the max level and record the
 * byte total, in that order, because the GL calls act on whatever is bound. The sub-image and 3D
 * uploads read the table themselves, and a sub-image leaves the recorded total alone.
 */
#include "Runtime/gfxdevice/opengles/TextureUploadGLES30.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace texture_upload_gles30
{
enum UploadClassGLES30 : uint8_t
{
    kClassNone = 0,
    kClassPlain = 1,
    kClassConvert = 2,
    kClassCompressed = 3,
};

// One table row. An srgb of 0 means the format has no sRGB variant. Compressed rows leave format
// and type at 0, since glCompressedTexImage2D takes neither. fallback is the format to convert to,
// and is -1 outside the convert class.
struct FormatRowGLES30
{
    uint8_t uploadClass;
    GLenum linear;
    GLenum srgb;
    GLenum format;
    GLenum type;
    int fallback;
};

// Exclusive end of the range that starts at 48 in FormatRow, so 59 is the last format with a row.
constexpr int kFormatRowCount = 60;
const float kUploadBindMipBias = INFINITY;

FormatRowGLES30 FormatRow(int format)
{
    const FormatRowGLES30 none{kClassNone, 0, 0, 0, 0, -1};
    auto compressed = [](GLenum linear, GLenum srgb = 0) { return FormatRowGLES30{kClassCompressed, linear, srgb, 0, 0, -1}; };
    switch (format)
    {
    // ES 3.0 core has GL_ALPHA and GL_LUMINANCE only as unsized internal formats, which must equal
    // the format argument; that is why this row and case 9 repeat the same constant.
    case 1: return {kClassPlain, GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE, -1};
    // ARGB4444 keeps alpha in its top nibble, where GL_UNSIGNED_SHORT_4_4_4_4 reads red: it
    // goes up converted to RGBA4444, the same size in GL's order.
    case 2: return {kClassConvert, 0, 0, 0, 0, 13};
    case 13: return {kClassPlain, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, -1};
    case 3: return {kClassPlain, GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE, -1};
    case 4: return {kClassPlain, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, -1};
    // A convert row carries no GL values of its own: the upload looks up the row of the fallback,
    // here 4, and takes internal format, format and type from there. The fallback must therefore
    // be a plain format.
    case 5: return {kClassConvert, 0, 0, 0, 0, 4};
    case 6: return {kClassPlain, GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT, -1};
    case 7: return {kClassPlain, GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, -1};
    case 8: return {kClassConvert, 0, 0, 0, 0, 3};
    case 9: return {kClassPlain, GL_LUMINANCE, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, -1};
    case 10: return compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0x8C4C);
    case 11: return compressed(0x83F2, 0x8C4E);
    case 12: return compressed(0x83F3, 0x8C4F);
    case 30: return compressed(0x8C01);
    case 31: return compressed(0x8C03);
    case 32: return compressed(0x8C00);
    case 33: return compressed(0x8C02);
    // ETC2 decoders also read ETC1 data, so format 34 can go up under the same internal format as
    // 45.
    case 34: return compressed(GL_COMPRESSED_RGB8_ETC2);
    case 35: return compressed(0x8C92);
    case 36: return compressed(0x87EE);
    case 37: return {kClassPlain, GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, -1};
    case 41: return compressed(GL_COMPRESSED_R11_EAC);
    case 42: return compressed(GL_COMPRESSED_SIGNED_R11_EAC);
    case 43: return compressed(GL_COMPRESSED_RG11_EAC);
    case 44: return compressed(GL_COMPRESSED_SIGNED_RG11_EAC);
    case 45: return compressed(GL_COMPRESSED_RGB8_ETC2);
    case 46: return compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
    case 47: return compressed(GL_COMPRESSED_RGBA8_ETC2_EAC);
    default: break;
    }
    if (format >= 48 && format < kFormatRowCount)
    {
        // The twelve formats 48 to 59 share six internal formats in two runs: 48 and 54 both give
        // index 0, and 59 gives (59 - 48) % 6 = 5, the last one.
        static const GLenum kASTC[6] = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};
        return compressed(kASTC[(format - 48) % 6]);
    }
    return none;
}

bool IsSRGBUploadGLES30(int colorSpace)
{
    return colorSpace == 1 || colorSpace == 2;
}

// Picks the sRGB internal format only if the upload asks for it and the format has one: format 4
// with colorSpace 1 gives GL_SRGB8_ALPHA8, while format 7 stays GL_RGB565.
GLenum InternalFormatGLES30(int format, int colorSpace)
{
    const FormatRowGLES30 row = FormatRow(format);
    // This list repeats which rows have an srgb value, so a format that gains one in FormatRow has
    // to be added here as well.
    const bool srgbFormat = format == 3 || format == 4 || format == 10 || format == 11 || format == 12;
    return IsSRGBUploadGLES30(colorSpace) && srgbFormat && row.srgb != 0 ? row.srgb : row.linear;
}

enum UploadPathGLES30
{
    kPathPlain,
    kPathCompressed,
    kPathDecompress,
    kPathConvert,
};

// The range test comes first because format indexes the capability array directly; a negative or
// too large number counts as unsupported.
bool IsSupportedFormat(int format)
{
    return format >= 0 && format < kTextureFormatCount && GetDeviceCapabilities().supportsTextureFormat[format];
}

// Called once per texture, ahead of the level and face loops, so a cube map prints its warning
// once and not six times. Device support is asked about only for compressed formats; a convert row
// is converted on every device.
UploadPathGLES30 ChoosePath(int format)
{
    const FormatRowGLES30 row = FormatRow(format);
    if (row.uploadClass == kClassCompressed && !IsSupportedFormat(format))
    {
        PrintConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                     GetCompressedFamilyName(format));
        return kPathDecompress;
    }
    if (row.uploadClass == kClassConvert)
    {
        PrintConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, row.fallback);
        return kPathConvert;
    }
    return row.uploadClass == kClassCompressed ? kPathCompressed : kPathPlain;
}

// Makes the texture the target of the GL calls that follow. On the first upload no GL name is
// mapped yet, so one is generated and registered before SetTexture, which is handed only the
// TextureID.
void BindUploadTexture(TextureID texture, int dimension)
{
    if (TextureIdMap::Query(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        TextureIdMap::Register(texture, name);
    }
    GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, texture, dimension, kUploadBindMipBias);
    // Rows are sent without padding between them. Under GL's default alignment of 4, a GL_RGB row
    // 3 pixels wide, 9 bytes, would be read as 12 and the following rows would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// The texture id serves as the key and is never dereferenced. The old record goes first, so
// uploading a texture again replaces its byte count.
void RecordTextureBytes(TextureID texture, uint64_t bytes)
{
    const void* key = reinterpret_cast<const void*>(static_cast<uintptr_t>(texture));
    UnregisterExternalAllocation(key, __FILE__, __LINE__);
    RegisterExternalAllocation(key, bytes, nullptr, __FILE__, __LINE__);
}

// Next multiple of 4, for block-compressed sizes: 5 gives 8, 8 stays 8, 1 gives 4.
int RoundUp4(int value)
{
    return (value + 3) & ~3;
}

// Decoded levels go through one buffer of the padded base size; each level's rows lie at
// the padded width's pitch, which GL_UNPACK_ROW_LENGTH tells the driver.
uint64_t UploadLevelsDecompressed(GLenum target, int format, int colorSpace, int width, int height, int levels,
                                  const uint8_t* data)
{
    // The decoder's output goes up as 8-bit RGBA whatever the source format was, so colorSpace
    // alone decides here and the format's row is not consulted.
    const GLint internal = IsSRGBUploadGLES30(colorSpace) ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    // One uint32_t per texel. The base level is the largest, so the smaller levels fit in the same
    // buffer.
    std::vector<uint32_t> buffer(static_cast<size_t>(RoundUp4(width)) * static_cast<size_t>(RoundUp4(height)), 0);
    uint64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = std::max(width >> level, 1);
        const int h = std::max(height >> level, 1);
        const int paddedW = RoundUp4(w);
        const int paddedH = RoundUp4(h);
        // Clearing keeps the texels of the previous level out of this one if the decode fails. A
        // failed level is logged and still sent, so the mip chain has no gap.
        std::fill(buffer.begin(), buffer.end(), 0u);
        if (!DecodeCompressedImage(format, w, h, data, paddedW, paddedH, buffer.data(), level))
            LogError(FormatString("Decompressing level %d failed!", level));
        // For a level 5 texels wide the decoded rows are 8 apart; GL takes 5 from each and skips
        // 3. The reset to 0 below matters because the other paths count on rows being exactly as
        // wide as the image.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, paddedW);
        glTexImage2D(target, level, internal, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The record counts the decoded, padded size, so a 1x1 level counts as 4x4 texels. The
        // source pointer moves by the compressed size instead.
        bytes += static_cast<uint64_t>(CalculateImageSize(paddedW, paddedH, kTexFormatRGBA32));
        data += CalculateImageSize(w, h, format);
    }
    return bytes;
}

// The computed size does three jobs: GL checks it against the level's dimensions and rejects a
// mismatch, it is added to the total, and it leads to the next level, so levels must lie back to
// back in data.
uint64_t UploadLevelsCompressed(GLenum target, int format, int colorSpace, int width, int height, int levels,
                                const uint8_t* data)
{
    const GLenum internal = InternalFormatGLES30(format, colorSpace);
    uint64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = std::max(width >> level, 1);
        const int h = std::max(height >> level, 1);
        const int size = CalculateImageSize(w, h, format);
        glCompressedTexImage2D(target, level, internal, w, h, 0, size, data);
        bytes += static_cast<uint64_t>(size);
        data += size;
    }
    return bytes;
}

// Blits each level into one buffer in the fallback format and sends it with the fallback's GL
// values. The buffer can be reused at once, because glTexImage2D has read the pixels by the time
// it returns.
uint64_t UploadLevelsConverted(GLenum target, int format, int colorSpace, int width, int height, int levels,
                               const uint8_t* data)
{
    const int fallback = FormatRow(format).fallback;
    const FormatRowGLES30 row = FormatRow(fallback);
    const GLenum internal = InternalFormatGLES30(fallback, colorSpace);
    std::vector<uint8_t> buffer(static_cast<size_t>(CalculateImageSize(width, height, fallback)), 0);
    uint64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = std::max(width >> level, 1);
        const int h = std::max(height >> level, 1);
        const int rowBytes = GetRowBytesFromWidthAndFormat(w, fallback);
        // The view takes a mutable pointer, hence the cast; this view is only the source of the
        // blit.
        const ImageView source(w, h, GetRowBytesFromWidthAndFormat(w, format), format, const_cast<uint8_t*>(data));
        ImageView converted(w, h, rowBytes, fallback, buffer.data());
        converted.BlitImage(source);
        glTexImage2D(target, level, static_cast<GLint>(internal), w, h, 0, row.format, row.type, buffer.data());
        // Two sizes are in play: data moves on by the source format's size, while the total counts
        // the converted rows that GL received.
        data += CalculateImageSize(w, h, format);
        bytes += static_cast<uint64_t>(h) * static_cast<uint64_t>(rowBytes);
    }
    return bytes;
}

// Sends the caller's memory with no copy in between, so data must hold all the levels back to
// back, largest first.
uint64_t UploadLevelsPlain(GLenum target, int format, int colorSpace, int width, int height, int levels,
                           const uint8_t* data)
{
    const FormatRowGLES30 row = FormatRow(format);
    const GLenum internal = InternalFormatGLES30(format, colorSpace);
    uint64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = std::max(width >> level, 1);
        const int h = std::max(height >> level, 1);
        glTexImage2D(target, level, static_cast<GLint>(internal), w, h, 0, row.format, row.type, data);
        const int size = CalculateImageSize(w, h, format);
        bytes += static_cast<uint64_t>(size);
        data += size;
    }
    return bytes;
}

// target is GL_TEXTURE_2D or a single cube face. Returns the bytes to record for the levels sent,
// which a cube upload sums over its faces.
uint64_t UploadLevels(UploadPathGLES30 path, GLenum target, int format, int colorSpace, int width, int height,
                      int levels, const uint8_t* data)
{
    switch (path)
    {
    case kPathDecompress: return UploadLevelsDecompressed(target, format, colorSpace, width, height, levels, data);
    case kPathCompressed: return UploadLevelsCompressed(target, format, colorSpace, width, height, levels, data);
    case kPathConvert: return UploadLevelsConverted(target, format, colorSpace, width, height, levels, data);
    default: return UploadLevelsPlain(target, format, colorSpace, width, height, levels, data);
    }
}
} // namespace texture_upload_gles30

using namespace texture_upload_gles30;

// Formats 34 and 45 get different names although both upload as GL_COMPRESSED_RGB8_ETC2.
const char* GetCompressedFamilyName(int format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    if (format >= 41 && format <= 44)
        return "EAC";
    return "UNKNOWN";
}

// Drops the largest levels as masterTextureLimit asks and makes the first kept one GL level 0.
// With 256x128, 9 levels and a limit of 2, GL gets 7 levels starting at 64x32. The dimension must
// be one that binds GL_TEXTURE_2D, since the calls below name that target.
void UploadTexture2DGLES30(TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                           int mipCount, int masterTextureLimit, int colorSpace)
{
    const UploadPathGLES30 path = ChoosePath(format);
    BindUploadTexture(texture, dimension);
    // The smallest level always stays, whatever the limit asks.
    const int skip = std::clamp(masterTextureLimit, 0, std::max(mipCount - 1, 0));
    // Skipped levels still occupy space in data, so the pointer has to pass them at their size in
    // the source format.
    for (int level = 0; level < skip; ++level)
        data += CalculateImageSize(std::max(width >> level, 1), std::max(height >> level, 1), format);
    const int levels = mipCount - skip;
    const uint64_t bytes = levels > 0 ? UploadLevels(path, GL_TEXTURE_2D, format, colorSpace, std::max(width >> skip, 1),
                                                     std::max(height >> skip, 1), levels, data)
                                      : 0;
    // GL's default max level is 1000; with a chain that stops before 1x1, a mipmapped filter would
    // then treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(levels - 1, 0));
    RecordTextureBytes(texture, bytes);
}

// Faces start faceDataSize bytes apart, each with its full mip chain: with 1000 bytes per face,
// face 2 begins at byte 2000. The six face targets are consecutive enum values, in the order +X,
// -X, +Y, -Y, +Z, -Z.
void UploadTextureCubeGLES30(TextureID texture, const uint8_t* data, int faceDataSize, int size, int format,
                             int mipCount, int colorSpace)
{
    const UploadPathGLES30 path = ChoosePath(format);
    BindUploadTexture(texture, 4);
    uint64_t bytes = 0;
    for (int face = 0; face < 6; ++face)
        bytes += UploadLevels(path, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), format, colorSpace,
                              size, size, mipCount, data + static_cast<ptrdiff_t>(face) * faceDataSize);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    RecordTextureBytes(texture, bytes);
}

// Replaces a rectangle of a level that must already have storage. It makes the same choice between
// compressed, decoded, converted and plain as a full upload, so the pixels suit the storage that
// upload made.
void UploadTextureSubData2DGLES30(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                  int height, int format, int)
{
    BindUploadTexture(texture, 2);
    const FormatRowGLES30 row = FormatRow(format);
    if (row.uploadClass == kClassCompressed && IsSupportedFormat(format))
    {
        glCompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.linear,
                                  CalculateImageSize(width, height, format), data);
        return;
    }
    if (row.uploadClass == kClassCompressed)
    {
        PrintConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                     GetCompressedFamilyName(format));
        // The rectangle is decoded alone into a buffer padded to whole blocks, and the row length
        // makes GL skip the padding as in UploadLevelsDecompressed.
        const int paddedW = RoundUp4(width);
        std::vector<uint32_t> buffer(static_cast<size_t>(paddedW) * static_cast<size_t>(RoundUp4(height)), 0);
        if (!DecodeCompressedImage(format, width, height, data, paddedW, RoundUp4(height), buffer.data()))
            LogError("Decompressing texture data failed!");
        glPixelStorei(GL_UNPACK_ROW_LENGTH, paddedW);
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    if (row.uploadClass == kClassConvert)
    {
        PrintConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, row.fallback);
        const FormatRowGLES30 target = FormatRow(row.fallback);
        std::vector<uint8_t> buffer(static_cast<size_t>(CalculateImageSize(width, height, row.fallback)), 0);
        const ImageView source(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                               const_cast<uint8_t*>(data));
        ImageView converted(width, height, GetRowBytesFromWidthAndFormat(width, row.fallback), row.fallback,
                            buffer.data());
        converted.BlitImage(source);
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, target.format, target.type, buffer.data());
        return;
    }
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.format, row.type, data);
}

// Takes no color space and always uses the linear internal format. Slices of a level lie one after
// another, and the levels follow each other in data.
void UploadTexture3DGLES30(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                           int mipCount)
{
    const FormatRowGLES30 row = FormatRow(format);
    if (row.uploadClass == kClassConvert)
        PrintConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, row.fallback);
    BindUploadTexture(texture, 3);
    // The texture stays bound but gets no pixels, and its record is set to 0 bytes.
    if (row.uploadClass == kClassCompressed)
    {
        LogError("Compressed 3D textures are not supported!");
        RecordTextureBytes(texture, 0);
        return;
    }
    const int uploadFormat = row.uploadClass == kClassConvert ? row.fallback : format;
    const FormatRowGLES30 upload = FormatRow(uploadFormat);
    std::vector<uint8_t> buffer;
    // Sized for all slices of the base level, then reused for the smaller ones; without conversion
    // it stays empty and GL reads data directly.
    if (row.uploadClass == kClassConvert)
        buffer.resize(static_cast<size_t>(depth) * static_cast<size_t>(height) *
                      static_cast<size_t>(GetRowBytesFromWidthAndFormat(width, uploadFormat)));
    uint64_t bytes = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int w = std::max(width >> level, 1);
        const int h = std::max(height >> level, 1);
        // Depth halves along with width and height, as 3D mipmaps require: 32x32x8 is followed by
        // 16x16x4, then 16 slices' worth of rows become 8x8x2.
        const int d = std::max(depth >> level, 1);
        const int sourceRowBytes = GetRowBytesFromWidthAndFormat(w, format);
        const uint8_t* pixels = data;
        if (row.uploadClass == kClassConvert)
        {
            const int rowBytes = GetRowBytesFromWidthAndFormat(w, uploadFormat);
            // The blitter works on 2D images, so a volume is converted slice by slice. Source and
            // target offsets differ because each uses its own row size: slice 2 with 16 rows of 64
            // bytes starts at byte 2048.
            for (int slice = 0; slice < d; ++slice)
            {
                const ImageView source(w, h, sourceRowBytes, format,
                                       const_cast<uint8_t*>(data + static_cast<size_t>(slice) * h * sourceRowBytes));
                ImageView converted(w, h, rowBytes, uploadFormat,
                                    buffer.data() + static_cast<size_t>(slice) * h * rowBytes);
                converted.BlitImage(source);
            }
            pixels = buffer.data();
        }
        glTexImage3D(GL_TEXTURE_3D, level, static_cast<GLint>(upload.linear), w, h, d, 0, upload.format, upload.type,
                     pixels);
        const uint64_t levelBytes = static_cast<uint64_t>(d) * static_cast<uint64_t>(h) * sourceRowBytes;
        bytes += levelBytes;
        data += levelBytes;
    }
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    RecordTextureBytes(texture, bytes);
}
