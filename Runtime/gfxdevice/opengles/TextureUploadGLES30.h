// OpenGL ES 3.0 texture upload: sized internal formats (sRGB ones where the upload asks),
// 2D, cube, sub-image and 3D uploads; compressed formats the GPU lacks are decoded on the
// CPU, two formats without a GL equivalent are converted through the blitter, and the bytes
// each texture holds are recorded for memory accounting.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

void UploadTexture2DGLES30(TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                           int mipCount, int masterTextureLimit, int colorSpace);
void UploadTextureSubData2DGLES30(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                  int height, int format, int colorSpace);
void UploadTextureCubeGLES30(TextureID texture, const uint8_t* data, int faceDataSize, int size, int format,
                             int mipCount, int colorSpace);
void UploadTexture3DGLES30(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                           int mipCount);

// The family a compressed format's warnings name ("PVRTC", "DXT", ...; "UNKNOWN" otherwise).
const char* GetCompressedFamilyName(int format);
