// OpenGL ES 2.0 texture upload: each texture format is sent as it is, converted to
// another uncompressed format through the blitter, or decoded in software, and the bytes
// each texture holds are recorded for memory accounting.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

void UploadTexture2DGLES20(TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                           int mipCount, int masterTextureLimit, int colorSpace);
void UploadTextureSubData2DGLES20(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                  int height, int format, int colorSpace);
void UploadTextureCubeGLES20(TextureID texture, const uint8_t* data, int faceDataSize, int size, int format,
                             int mipCount, int colorSpace);
// Drops the memory record of a texture that is going away.
void ForgetTextureUploadGLES20(TextureID texture);

// The format actually sent for a source format, and whether it is decoded on the CPU
// first; prints the decoding warning of the format's family.
int ChooseUploadFormatGLES20(int format, bool& decompress);
