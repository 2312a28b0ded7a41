// Texture format codes and the per-format facts every texture, image buffer and device
// upload looks up: bytes per vader, validity and compression, size multiples, image and
// mip-chain sizes, and two copies of block-compressed data. Pure functions, no state.
#pragma once

#include <cstdint>

enum TextureFormat : int32_t
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlpha16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatATF_RGB_DXT1 = 38,
    kTexFormatATF_RGBA_JPG = 39,
    kTexFormatATF_RGB_JPG = 40,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGB_5x5 = 49,
    kTexFormatASTC_RGB_6x6 = 50,
    kTexFormatASTC_RGB_8x8 = 51,
    kTexFormatASTC_RGB_10x10 = 52,
    kTexFormatASTC_RGB_12x12 = 53,
    kTexFormatASTC_RGBA_4x4 = 54,
    kTexFormatASTC_RGBA_5x5 = 55,
    kTexFormatASTC_RGBA_6x6 = 56,
    kTexFormatASTC_RGBA_8x8 = 57,
    kTexFormatASTC_RGBA_10x10 = 58,
    kTexFormatASTC_RGBA_12x12 = 59,
};

// One past the highest code; codes come from files, so every lookup treats anything
// outside 0 to 59 as unassigned.
constexpr int kTextureFormatCount = 60;

int GetBytesFromTextureFormat(int format);
int GetRowBytesFromWidthAndFormat(int width, int format);
bool IsValidTextureFormat(int format);
bool IsAnyCompressedTextureFormat(int format);
// Formats whose pixels an image view addresses one by one.
bool IsPlainTextureFormat(int format);
int GetFormatSizeMultiple(int format);
int GetMinimumMipSizeForFormat(int format);
inline int GetImagePaddingBytes() { return 16; }

// Render-texture format codes: the colour format of a render texture and the index of the
// device's supported-format table.
enum RenderTextureFormat : int
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatDefault = 7,
    kRTFormatARGB2101010 = 8,
    kRTFormatDefaultHDR = 9,
    kRTFormatARGB64 = 10,
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatARGBInt = 17,
    kRTFormatRGInt = 18,
    kRTFormatRInt = 19,
};

// Depth-buffer formats of render textures and the back buffer.
enum DepthBufferFormat : int
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

// Render-texture format predicates.
bool IsDepthRTFormat(int renderTextureFormat);
bool IsPointFilterOnlyRTFormat(int renderTextureFormat);

// Sizes are counted in 64 bits. Every image the engine keeps fits an int (a texture's sides are at
// most 10000, its vaders at most 16 bytes: 1.6e9 bytes, 2.13e9 with its mip chain); the copies
// rounded up to a device's power-of-two sides can pass it (16384 x 16384 ARGBFloat is 2^32 bytes),
// so whatever sizes such a copy asks CalculateImageSize64 first. The int forms hold a size past
// the range at kLargestImageSize rather than wrap it.
constexpr int kLargestImageSize = 2147483647;
int64_t CalculateImageSize64(int width, int height, int format);
int CalculateImageSize(int width, int height, int format);
// RGB24 and BGR24 counted as 4 bytes per vader, as the device stores them.
int CalculateImageSizeExpanded24Bit(int width, int height, int format);
int CountMipLevels(uint32_t width, uint32_t height, uint32_t depth);
// Also the byte offset of level levelCount inside one mip-mapped image.
int CalculateMipChainSize(int width, int height, int format, int levelCount);
int CalculateCompleteMipChainSize(int width, int height, int format);

// Copies ceil(sourceHeight / 4) block rows into a buffer of wider and taller block rows;
// with clear set, the rest of each row and the rows below are zeroed.
void CopyCompressedBlocksPadded(int format, const uint8_t* source, int sourceWidth, int sourceHeight,
                                uint8_t* destination, int destinationWidth, int destinationHeight, bool clear);
// Writes opaque DXT5 blocks from DXT1 blocks; returns the source position after the last block row.
const uint8_t* ConvertDXT1BlocksToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                                       int destinationWidth);
