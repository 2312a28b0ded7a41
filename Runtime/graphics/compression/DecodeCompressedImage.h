// CPU decoding of block-compressed texture data into RGBA32 pixels (bytes R, G, B, A),
// for devices that cannot sample a format and for reading compressed pixels back:
// PVRTC at 2 and 4 bits per vader and the three ETC2 formats. Everything else is refused.
#pragma once

#include <cstdint>

// True for the supported formats (nothing written when width or height is 0 or less);
// false, nothing written, for any other format, for a destination smaller than the
// image, and for PVRTC whose block grid is not a power of two on each side. The
// destination pitch is destinationWidth * 4 bytes.
bool DecodeCompressedImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                           int destinationHeight, uint32_t* destination);
// The same for one mip level; the level takes no part in decoding.
bool DecodeCompressedImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                           int destinationHeight, uint32_t* destination, int mipLevel);

// The decoders behind it, for a destination already checked to hold the image.
void DecodeETC2Image(int format, int width, int height, const uint8_t* source, int destinationWidth,
                     int destinationHeight, uint8_t* destination);
bool DecodePVRTCImage(bool twoBitsPerVader, int width, int height, const uint8_t* source, int destinationWidth,
                      uint8_t* destination);
