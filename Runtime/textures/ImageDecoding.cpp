/*
 * Turns JPEG or PNG bytes in memory into texture pixels through libjpeg and libpng. LoadImage
 * tries JPEG, then PNG, then draws an error picture, and applies the result unless the texture
 * ended up in a DXT format. Each decoder sizes the texture first and then writes rows bottom-up,
 * either straight into the texture or, with compress, into a separate buffer that the caller must
 * release with FreeDecodeBuffer. Library errors come back by longjmp to RunJpegDecode or
 * RunPngDecode, so what their cleanup needs is kept in a state struct owned by the calling
 * function.
 */
#include "Runtime/textures/ImageDecoding.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"

namespace image_decoding
{
constexpr int kErrorImageSize = 8;
// Rows from the top; 'R' red, '.' white.
const char* const kErrorImageRows[kErrorImageSize] = {
    "..RRRR..", ".RR..RR.", ".RR..RR.", "....RR..", "...RR...", "........", "...RR...", "...RR...",
};
// The largest multiple of four below 2^32, so the size of an accepted buffer fits 32 bits.
constexpr uint64_t kLargestDecodeBuffer = 0xFFFFFFFCull;

// The source record lives in the decompressor's permanent pool, with the two marker bytes
// it hands out once the caller's bytes are used up.
struct JpegMemorySource
{
    // Has to stay first: libjpeg holds a pointer to this member, and the fill callback casts it
    // back to the whole record.
    jpeg_source_mgr pub;
    JOCTET endOfImage[2];
};

// Nothing to start, because SetJpegMemorySource has already set the read pointer and the byte
// count.
void JpegMemoryInitSource(j_decompress_ptr) {}

// Called when the input runs out, which for a memory source means the data is cut short. It warns
// (level -1) and supplies an end-of-image marker; TRUE tells libjpeg to go on, so a truncated
// picture is finished with what was read instead of suspending the decode.
boolean JpegMemoryFillInputBuffer(j_decompress_ptr decompressor)
{
    auto* source = reinterpret_cast<JpegMemorySource*>(decompressor->src);
    decompressor->err->msg_code = JWRN_JPEG_EOF;
    decompressor->err->emit_message(reinterpret_cast<j_common_ptr>(decompressor), -1);
    source->endOfImage[0] = 0xFF;
    source->endOfImage[1] = JPEG_EOI;
    source->pub.next_input_byte = source->endOfImage;
    source->pub.bytes_in_buffer = 2;
    return TRUE;
}

void JpegMemorySkipInputData(j_decompress_ptr decompressor, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = decompressor->src;
    // Skipping past the end consumes made-up markers. With 4 bytes left and count 10, count drops
    // to 6, 4 and then 2 as two-byte refills arrive, and the last 2 are skipped below.
    while (count > static_cast<long>(source->bytes_in_buffer))
    {
        count -= static_cast<long>(source->bytes_in_buffer);
        JpegMemoryFillInputBuffer(decompressor);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void JpegMemoryTermSource(j_decompress_ptr) {}

// libjpeg errors jump back into the decoder, which then fails cleanly.
struct JpegErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Replaces libjpeg's default handler, which prints to stderr.
void JpegOutputMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    PrintConsole("%s\n", text);
}

// libjpeg requires that this handler does not return. The cast works because pub is the first
// member of JpegErrorManager. The jump lands in RunJpegDecode, which destroys the decompressor and
// answers false.
[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    info->err->output_message(info);
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// The RGBA32 buffer of a decode meant for compression: level 0 and, with mips, the chain.
uint8_t* AllocateDecodeBuffer(int width, int height, bool mipMap)
{
    uint64_t total = 0;
    const int levels = mipMap ? CountMipLevels(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1) : 1;
    for (int level = 0; level < levels; ++level)
    {
        // Sides stop shrinking at 1: a 4 x 2 image with mips needs 32 + 8 + 4 = 44 bytes. Testing
        // after each level in 64 bits catches a large size before the sum can wrap.
        total += static_cast<uint64_t>(std::max(width >> level, 1)) * static_cast<uint64_t>(std::max(height >> level, 1)) * 4;
        if (total > kLargestDecodeBuffer)
            return nullptr;
    }
    return static_cast<uint8_t*>(AllocateWithLabel(total, 16, kMemTexture, kAllocateMayFail, __FILE__, __LINE__));
}

// Makes the texture width x height in format (one image, its own mip flag) unless it already
// is, and answers the level-0 view only when it is exactly that image: the decoders write
// whole rows without further checks.
bool PrepareTextureForDecode(Texture2D& texture, int width, int height, int format, ImageView& view)
{
    // A texture that already matches keeps its storage; otherwise it is made anew with the mip
    // setting it had.
    if (texture.GetDataWidth() != width || texture.GetDataHeight() != height || texture.GetTextureFormat() != format)
    {
        if (!texture.InitTexture(width, height, format, texture.HasMipMap() ? kTextureInitMipMap : 0, 1))
            return false;
    }
    return texture.GetWritableImageView(view, 0, 0) && view.GetData() != nullptr && view.GetWidth() == width &&
           view.GetHeight() == height && view.GetFormat() == format &&
           view.GetRowBytes() == GetRowBytesFromWidthAndFormat(width, format);
}

// Everything the JPEG decode touches after its jump point lives here, in memory.
struct JpegDecode
{
    jpeg_decompress_struct decompressor;
    JpegErrorManager errors;
};

// A buffer allocated here stays with the caller even when the decode fails later, since the error
// jump does not free it.
bool RunJpegDecode(JpegDecode& state, Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress,
                   uint8_t*& buffer)
{
    jpeg_decompress_struct& decompressor = state.decompressor;
    // The handlers and the jump point must be ready before the first libjpeg call that can fail,
    // and creating the decompressor is already one.
    decompressor.err = jpeg_std_error(&state.errors.pub);
    state.errors.pub.error_exit = &JpegErrorExit;
    state.errors.pub.output_message = &JpegOutputMessage;
    if (setjmp(state.errors.jump) != 0)
    {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    // Must follow the creation, which clears the source pointer and sets up the pools this call
    // allocates from.
    SetJpegMemorySource(&decompressor, bytes, byteCount);
    jpeg_read_header(&decompressor, TRUE);
    jpeg_start_decompress(&decompressor);

    const int width = static_cast<int>(decompressor.output_width);
    const int height = static_cast<int>(decompressor.output_height);
    const int components = decompressor.output_components;
    const uint64_t rowSize = static_cast<uint64_t>(decompressor.output_width) * static_cast<uint64_t>(components);
    // Only gray and three-component output can be copied below; four-component images such as CMYK
    // are refused. The row size is limited to what an int holds.
    if ((components != 1 && components != 3) || rowSize > 0x7FFFFFFF)
    {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    JSAMPARRAY scanline = decompressor.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE,
                                                          static_cast<JDIMENSION>(rowSize), 1);

    uint8_t* destination = nullptr;
    int destinationRowBytes = 0;
    int destinationBytes = 0;
    ImageView view;
    // With compress the pixels go to the separate buffer, so a missing view of the DXT1 image does
    // not matter; the sides are checked below instead.
    if (!PrepareTextureForDecode(texture, width, height, compress ? kTexFormatDXT1 : kTexFormatRGB24, view) &&
        !compress)
    {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    if (compress)
    {
        // If the texture refused these sides, its data size differs and nothing is allocated for
        // the picture.
        if (texture.GetDataWidth() != width || texture.GetDataHeight() != height ||
            (buffer = AllocateDecodeBuffer(width, height, texture.HasMipMap())) == nullptr)
        {
            jpeg_destroy_decompress(&decompressor);
            return false;
        }
        destination = buffer;
        destinationRowBytes = width * 4;
        destinationBytes = 4;
    }
    else
    {
        destination = view.GetData();
        destinationRowBytes = view.GetRowBytes();
        destinationBytes = 3;
    }

    while (decompressor.output_scanline < decompressor.output_height)
    {
        const int index = static_cast<int>(decompressor.output_scanline);
        jpeg_read_scanlines(&decompressor, scanline, 1);
        // JPEG rows arrive from the top but are stored from the bottom: with height 4, scanline 0
        // goes to stored row 3.
        uint8_t* row = destination + static_cast<size_t>(height - 1 - index) * static_cast<size_t>(destinationRowBytes);
        const JSAMPLE* samples = scanline[0];
        for (int x = 0; x < width; ++x)
        {
            uint8_t* vader = row + static_cast<size_t>(x) * destinationBytes;
            if (components == 3)
            {
                vader[0] = samples[x * 3];
                vader[1] = samples[x * 3 + 1];
                vader[2] = samples[x * 3 + 2];
            }
            else
                vader[0] = vader[1] = vader[2] = samples[x];
            if (destinationBytes == 4)
                vader[3] = 255;
        }
    }
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return true;
}

struct PngReadCursor
{
    const uint8_t* data;
    size_t remaining;
};

void PngReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* cursor = static_cast<PngReadCursor*>(png_get_io_ptr(png));
    const size_t taken = std::min<size_t>(count, cursor->remaining);
    std::memcpy(out, cursor->data, taken);
    cursor->data += taken;
    cursor->remaining -= taken;
    // A short read leaves the rest of the request unwritten: libpng then fails on its CRC
    // or its data, which jumps back like any other error.
    if (taken < count)
        std::memset(out + taken, 0, count - taken);
}

void PngIgnoreWarning(png_structp, png_const_charp) {}

struct PngDecode
{
    // These live in the caller's frame and are reached by reference, so values set after setjmp
    // are still valid when an error jumps back.
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    PngReadCursor cursor{nullptr, 0};
};

// Works at every stage of the decode: info may still be null, and freeing null rows does nothing.
// The row table comes from malloc, so libpng does not release it.
void FinishPngDecode(PngDecode& state)
{
    png_destroy_read_struct(&state.png, state.info != nullptr ? &state.info : nullptr, nullptr);
    std::free(state.rows);
    state.rows = nullptr;
}

bool RunPngDecode(PngDecode& state, Texture2D& texture, bool compress, uint8_t*& buffer)
{
    // No error handler was given to libpng, so its default one jumps here. This must be set before
    // any call that can fail.
    if (setjmp(png_jmpbuf(state.png)) != 0)
    {
        FinishPngDecode(state);
        return false;
    }
    png_set_read_fn(state.png, &state.cursor, &PngReadFromMemory);
    png_read_info(state.png, state.info);
    png_uint_32 width32 = 0;
    png_uint_32 height32 = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    png_get_IHDR(state.png, state.info, &width32, &height32, &bitDepth, &colorType, &interlace, nullptr, nullptr);

    const bool hasTransparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
    // From here to the interlace call the transformations bring each colour type and depth to four
    // 8-bit channels. They have to be requested before png_read_update_info, or the row size
    // tested below would not include them.
    if (bitDepth == 16)
        png_set_strip_16(state.png);
    if (bitDepth < 8)
        png_set_packing(state.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(state.png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0 && bitDepth <= 7)
        png_set_expand_gray_1_2_4_to_8(state.png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(state.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(state.png);
    // libpng delivers RGBA, while the uncompressed target is kTexFormatARGB32 and wants alpha
    // first.
    if (!compress)
        png_set_swap_alpha(state.png);
    // A picture with neither an alpha channel nor tRNS data gets a constant 255 byte, so it also
    // comes to four bytes a pixel.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(state.png, 255, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    // Only files that state a gamma are converted, towards a display exponent of 2.0. A file gamma
    // of 0.5 gives 2.0 * 0.5 = 1, which leaves the samples as they are.
    if (png_get_gAMA(state.png, state.info, &fileGamma) != 0)
        png_set_gamma(state.png, 2.0, fileGamma);
    // Interlaced files need 7 passes over the picture, others 1.
    const int passes = png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);

    // Every transformation above ends in four bytes a pixel; anything else is not decoded. Sides
    // the texture cannot take are for its initialisation to refuse, with its message, before
    // anything of that size is allocated.
    if (png_get_rowbytes(state.png, state.info) != static_cast<size_t>(width32) * 4)
    {
        FinishPngDecode(state);
        return false;
    }
    // libpng refuses sides above 2^31 - 1: both fit an int.
    const int width = static_cast<int>(width32);
    const int height = static_cast<int>(height32);

    uint8_t* destination = nullptr;
    int destinationRowBytes = width * 4;
    ImageView view;
    const bool prepared =
        PrepareTextureForDecode(texture, width, height, compress ? kTexFormatDXT5 : kTexFormatARGB32, view);
    if (compress)
    {
        // png_error does not return: it jumps to the setjmp above, which releases the libpng state
        // and answers false.
        if (texture.GetDataWidth() != width || texture.GetDataHeight() != height ||
            (buffer = AllocateDecodeBuffer(width, height, texture.HasMipMap())) == nullptr)
            png_error(state.png, "decode buffer");
        destination = buffer;
    }
    else
    {
        if (!prepared)
        {
            FinishPngDecode(state);
            return false;
        }
        destination = view.GetData();
        destinationRowBytes = view.GetRowBytes();
    }

    state.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(std::max(height, 1))));
    if (state.rows == nullptr)
        png_error(state.png, "row pointers");
    // Pointing libpng's row 0 at the last stored row flips the picture without a second copy: with
    // height 3, rows 0, 1 and 2 go to stored rows 2, 1 and 0.
    for (int row = 0; row < height; ++row)
        state.rows[row] = destination + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(destinationRowBytes);
    // Each pass gets the same row pointers, because a later interlace pass adds its pixels to the
    // rows the earlier ones left.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(state.png, state.rows, nullptr, static_cast<png_uint_32>(height));
    png_read_end(state.png, nullptr);
    FinishPngDecode(state);
    return true;
}
}

// The bytes are not copied, so they must stay valid until the decode ends. An existing source
// record is reused and must therefore have been made by this function, as the fill callback writes
// to its marker bytes.
void SetJpegMemorySource(jpeg_decompress_struct* decompressor, const uint8_t* data, size_t byteCount)
{
    using image_decoding::JpegMemorySource;
    if (decompressor->src == nullptr)
        decompressor->src = static_cast<jpeg_source_mgr*>(decompressor->mem->alloc_small(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(JpegMemorySource)));
    jpeg_source_mgr* source = decompressor->src;
    source->init_source = &image_decoding::JpegMemoryInitSource;
    source->fill_input_buffer = &image_decoding::JpegMemoryFillInputBuffer;
    source->skip_input_data = &image_decoding::JpegMemorySkipInputData;
    source->resync_to_restart = &jpeg_resync_to_restart;
    source->term_source = &image_decoding::JpegMemoryTermSource;
    source->next_input_byte = data;
    source->bytes_in_buffer = byteCount;
}

// There is no signature test: for other data, or for zero bytes, libjpeg misses the start marker
// while reading the header, prints its message and the decode answers false.
bool DecodeJPEGIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress,
                           uint8_t*& buffer)
{
    if (bytes == nullptr)
        return false;
    // Zeroed so that destroying the decompressor after an early error finds no stray pointers.
    image_decoding::JpegDecode state{};
    return image_decoding::RunJpegDecode(state, texture, bytes, byteCount, compress, buffer);
}

bool DecodePNGIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress,
                          uint8_t*& buffer)
{
    if (bytes == nullptr || byteCount < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return false;
    image_decoding::PngDecode state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &image_decoding::PngIgnoreWarning);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    if (state.info == nullptr)
    {
        image_decoding::FinishPngDecode(state);
        return false;
    }
    // Starts at the first byte, not after the signature tested above, because libpng reads and
    // checks the signature itself.
    state.cursor = {bytes, byteCount};
    return image_decoding::RunPngDecode(state, texture, compress, buffer);
}

// Resets the caller's pointer, so calling it again, or with nothing allocated, does no harm.
void FreeDecodeBuffer(uint8_t*& buffer)
{
    if (buffer != nullptr)
        FreeWithLabel(buffer, kMemTexture);
    buffer = nullptr;
}

// Replaces the texture with an 8 x 8 RGB24 picture without mips. It only writes pixels; LoadImage
// applies them.
bool SetErrorImage(Texture2D& texture)
{
    using image_decoding::kErrorImageSize;
    if (!texture.InitTexture(kErrorImageSize, kErrorImageSize, kTexFormatRGB24, 0, 1))
        return false;
    ImageView view;
    if (!texture.GetWritableImageView(view, 0, 0))
        return false;
    for (int row = 0; row < kErrorImageSize; ++row)
    {
        // Stored bottom-up: the first row of the picture is the last stored row.
        uint8_t* stored = view.GetData() + static_cast<size_t>(kErrorImageSize - 1 - row) * view.GetRowBytes();
        for (int x = 0; x < kErrorImageSize; ++x)
        {
            const bool red = image_decoding::kErrorImageRows[row][x] == 'R';
            // Red and white both have full red, so only green and blue depend on the letter.
            stored[x * 3] = 255;
            stored[x * 3 + 1] = red ? 0 : 255;
            stored[x * 3 + 2] = red ? 0 : 255;
        }
    }
    return true;
}

// Undecodable bytes still give true once the error picture is in place and applied: the result
// says that the texture was applied, not that the bytes were a valid image.
bool LoadImage(Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress, bool markNonReadable)
{
    compress = compress && GetDeviceCapabilities().compressesDecodedImages;
    uint8_t* buffer = nullptr;
    if (!DecodeJPEGIntoTexture(texture, bytes, byteCount, compress, buffer))
    {
        // A JPEG decode may have failed after allocating, and the PNG decode would overwrite the
        // pointer.
        FreeDecodeBuffer(buffer);
        if (!DecodePNGIntoTexture(texture, bytes, byteCount, compress, buffer))
        {
            FreeDecodeBuffer(buffer);
            SetErrorImage(texture);
        }
    }
    FreeDecodeBuffer(buffer);
    // The buffer was meant for compression at run time, which is not done: nothing uploads.
    const int format = texture.GetTextureFormat();
    if (format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5)
        return false;
    if (markNonReadable)
    {
        // Set before the texture is applied, because an upload such as Cubemap::UploadTexture
        // decides by readability whether to drop the pixels.
        texture.SetIsReadable(false);
        texture.SetIsUnreloadable(true);
    }
    texture.ApplyRebuildingMipmaps();
    return true;
}
