/*
 * Checks format and sizes, then passes the image to the ETC2 or PVRTC decoder. The destination
 * must hold destinationWidth * destinationHeight pixels, because the decoders address it by that
 * pitch.
 */
#include "Runtime/graphics/compression/DecodeCompressedImage.h"

#include "Runtime/graphics/image/TextureFormat.h"

bool DecodeCompressedImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                           int destinationHeight, uint32_t* destination)
{
    // Both range tests rely on the enum values of each family being contiguous.
    const bool pvrtc = format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
    const bool etc2 = format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8;
    if (!pvrtc && !etc2)
        return false;
    // This comes before the destination check, so an empty image succeeds whatever the destination
    // size, and neither pointer is read.
    if (width <= 0 || height <= 0)
        return true;
    // The decoders write the whole image at the destination's pitch, so a smaller
    // destination would be overrun.
    if (destinationWidth < width || destinationHeight < height)
        return false;
    uint8_t* out = reinterpret_cast<uint8_t*>(destination);
    if (etc2)
    {
        DecodeETC2Image(format, width, height, source, destinationWidth, destinationHeight, out);
        return true;
    }
    const bool twoBits = format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2;
    // Only PVRTC can still fail at this point; the ETC2 branch reports success once the sizes have
    // passed.
    return DecodePVRTCImage(twoBits, width, height, source, destinationWidth, out);
}

bool DecodeCompressedImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                           int destinationHeight, uint32_t* destination, int)
{
    return DecodeCompressedImage(format, width, height, source, destinationWidth, destinationHeight, destination);
}
