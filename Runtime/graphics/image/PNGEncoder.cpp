/*
 * Turns an image into PNG bytes at the end of a vector, and optionally writes those bytes to a
 * file. The image is first brought into RGB24 or RGBA32 if it is in another format, then libpng
 * pulls its rows and passes the compressed data to a callback that appends it. The libpng
 * structures are created and destroyed in EncodeImageToPNG, outside the frame that errors jump
 * back to, so they are released on success and failure alike.
 */
#include "Runtime/graphics/image/PNGEncoder.h"

#include <png.h>

#include <csetjmp>
#include <limits>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace png_encoder
{
void AppendEncodedPNGBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// The bytes are already in the vector, so there is nothing to flush. With a null callback libpng
// would use its default flush, which takes the I/O pointer for a C file.
void IgnorePNGFlush(png_structp)
{
}

// libpng reports errors by jumping back here. Only trivially destructible values live in this
// frame, so the jump skips no destructor.
bool WritePNGImage(png_structp png, png_infop info, const ImageView& image, int colorType)
{
    // This must precede the libpng calls below, as an error in any of them returns here with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()), static_cast<png_uint_32>(image.GetHeight()), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = image.GetHeight() - 1; row >= 0; --row)
        png_write_row(png, image.GetData() + static_cast<size_t>(row) * image.GetRowBytes());
    png_write_end(png, info);
    return true;
}
} // namespace png_encoder

bool EncodeImageToPNG(const ImageView& image, std::vector<uint8_t>& output)
{
    using namespace png_encoder;
    if (image.GetData() == nullptr)
        return false;
    const bool rgb = image.GetFormat() == kTexFormatRGB24 || image.GetFormat() == kTexFormatRGB565;
    const int encodedFormat = rgb ? kTexFormatRGB24 : kTexFormatRGBA32;
    // The encoder reads the rows as they are when the image already has the encoded layout.
    ImageBuffer converted;
    // An RGB24 or RGBA32 image is encoded from its own memory; otherwise rows points to converted,
    // which stays alive until the function ends.
    const ImageView* rows = &image;
    if (image.GetFormat() != encodedFormat)
    {
        converted.Init(image.GetWidth(), image.GetHeight(), encodedFormat);
        converted.BlitImage(image, kBlitFilterNone);
        rows = &converted;
    }

    // Without error callbacks of its own, the encoder gets libpng's default handling, which jumps
    // to the point set in WritePNGImage.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Whatever the caller already has in output is kept; a failed encode cuts the vector back to
    // this size and so drops a partly written file.
    const size_t previousSize = output.size();
    output.reserve(previousSize + 4096);
    png_set_write_fn(png, &output, AppendEncodedPNGBytes, IgnorePNGFlush);
    const bool written =
        WritePNGImage(png, info, *rows, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA) && output.size() > previousSize;
    png_destroy_write_struct(&png, &info);
    if (!written)
        output.resize(previousSize);
    return written;
}

bool EncodeImageToPNGFile(const ImageView& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    // The file writer takes its length as an int, so a larger result is refused before the cast.
    if (!EncodeImageToPNG(image, bytes) || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    return WriteBytesToFile(bytes.data(), static_cast<int>(bytes.size()), path);
}
