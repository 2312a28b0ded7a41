/*
 * Converts pixels and rectangles between stored image formats and colours. Plain formats go
 * through one pair of switches, ReadVader and WriteVader, at an address computed from row and
 * pixel sizes; DXT data is only read, by decoding whole 4x4 blocks and picking pixels out.
 * Single-pixel and bilinear calls wrap or clamp their coordinates first, while rectangle calls
 * check bounds and then index directly, so the address helpers check nothing themselves. The
 * format tests must agree with the switches, because some callers ignore the switches' result.
 */
#include "Runtime/textures/ImageVaderAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace image_vader_access
{
const char* const kUnsupportedWriteFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kUnsupportedReadFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
constexpr ColorRGBA32 kWhite32(255, 255, 255, 255);
constexpr ColorRGBAf kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool IsDXTFormat(int format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

// Taken in 64 bits: a script's coordinate near the int limits must wrap without overflowing.
int WrapCoordinate(int64_t value, int size, bool clamp)
{
    // An empty image also answers 0, since size - 1 would give -1.
    if (clamp)
        return (value < 0 || size < 1) ? 0 : static_cast<int>(std::min<int64_t>(value, size - 1));
    if (size == 0)
        return 0;
    // Division truncates toward zero, so a negative value is first lifted to zero or more by whole
    // sizes. With size 4, -5 / 4 is -1, two sizes are added and the result is 3; -4 becomes 4,
    // which the final modulo brings back to 0.
    if (value < 0)
        value += (1 - value / size) * size;
    return static_cast<int>(value % size);
}

// Rounds to nearest: 0.5 gives 127.5 + 0.5, stored as 128. Values outside 0 to 1 are held at the
// ends, which keeps the cast within a byte.
uint8_t FloatToByte(float value)
{
    // The negated comparison also catches NaN, which fails every ordered comparison, and makes it
    // 0 before it can reach the cast.
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Rounds like FloatToByte for a channel whose largest value is maximum: 0.5 gives 16 of 31 or 32
// of 63. The result never exceeds maximum, so packed fields cannot spill into each other.
uint32_t FloatToBits(float value, uint32_t maximum)
{
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return maximum;
    return static_cast<uint32_t>(value * static_cast<float>(maximum) + 0.5f);
}

float ByteToFloat(uint8_t value)
{
    return static_cast<float>(value) / 255.0f;
}

ColorRGBAf ToFloat(ColorRGBA32 color)
{
    return {ByteToFloat(color.r), ByteToFloat(color.g), ByteToFloat(color.b), ByteToFloat(color.a)};
}

// Copies the bytes because the address need not be aligned for a 16-bit load. The value is in the
// machine's byte order, as WriteVader stores RGB565.
uint16_t ReadUInt16(const uint8_t* vader)
{
    uint16_t value;
    std::memcpy(&value, vader, sizeof(value));
    return value;
}

// Repeats the top bits in the low ones to reach the full range: 31 becomes 248 | 7 = 255 and 16
// becomes 128 | 4 = 132. A plain shift would stop at 248.
uint8_t Expand5(uint32_t value)
{
    return static_cast<uint8_t>((value << 3) | (value >> 2));
}

// The same for the six-bit green of RGB565: 63 becomes 252 | 3 = 255.
uint8_t Expand6(uint32_t value)
{
    return static_cast<uint8_t>((value << 2) | (value >> 4));
}

// Plain formats only; false for the ones this access refuses.
bool WriteVader(uint8_t* vader, int format, const ColorRGBAf& color)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        vader[0] = FloatToByte(color.a);
        return true;
    case kTexFormatRGB24:
        vader[0] = FloatToByte(color.r);
        vader[1] = FloatToByte(color.g);
        vader[2] = FloatToByte(color.b);
        return true;
    case kTexFormatRGBA32:
        vader[0] = FloatToByte(color.r);
        vader[1] = FloatToByte(color.g);
        vader[2] = FloatToByte(color.b);
        vader[3] = FloatToByte(color.a);
        return true;
    case kTexFormatARGB32:
        vader[0] = FloatToByte(color.a);
        vader[1] = FloatToByte(color.r);
        vader[2] = FloatToByte(color.g);
        vader[3] = FloatToByte(color.b);
        return true;
    case kTexFormatRGB565:
    {
        // Red takes the top five bits, green the middle six and blue the low five; pure red packs
        // to 31 << 11 = 0xF800. Alpha is dropped and reads back as 255.
        const auto packed = static_cast<uint16_t>(FloatToBits(color.r, 0x1F) << 11 |
                                                  FloatToBits(color.g, 0x3F) << 5 | FloatToBits(color.b, 0x1F));
        std::memcpy(vader, &packed, sizeof(packed));
        return true;
    }
    default:
        return false;
    }
}

// Must match the cases of WriteVader: SetImageVaderBlock tests the format here once and then
// ignores WriteVader's result for each pixel.
bool IsWritableFormat(int format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatRGB565;
}

// Every plain format GetImageVader reads.
inline bool ReadVader(const uint8_t* vader, int format, ColorRGBA32& color)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        color = ColorRGBA32(255, 255, 255, vader[0]);
        return true;
    case kTexFormatARGB4444:
    {
        const uint16_t packed = ReadUInt16(vader);
        // Multiplying a four-bit value by 17 repeats it in both halves of the byte: 15 gives 255,
        // 8 gives 136. Alpha sits in the top four bits here, in the lowest four for RGBA4444.
        color = ColorRGBA32(((packed >> 8) & 15) * 17, ((packed >> 4) & 15) * 17, (packed & 15) * 17,
                            ((packed >> 12) & 15) * 17);
        return true;
    }
    case kTexFormatRGB24:
        color = ColorRGBA32(vader[0], vader[1], vader[2], 255);
        return true;
    case kTexFormatRGBA32:
        color = ColorRGBA32(vader[0], vader[1], vader[2], vader[3]);
        return true;
    case kTexFormatARGB32:
        color = ColorRGBA32(vader[1], vader[2], vader[3], vader[0]);
        return true;
    case kTexFormatRGB565:
    {
        const uint16_t packed = ReadUInt16(vader);
        color = ColorRGBA32(Expand5(packed >> 11), Expand6((packed >> 5) & 0x3F), Expand5(packed & 0x1F), 255);
        return true;
    }
    case kTexFormatRGBA4444:
    {
        const uint16_t packed = ReadUInt16(vader);
        color = ColorRGBA32(((packed >> 12) & 15) * 17, ((packed >> 8) & 15) * 17, ((packed >> 4) & 15) * 17,
                            (packed & 15) * 17);
        return true;
    }
    case kTexFormatBGRA32:
        color = ColorRGBA32(vader[2], vader[1], vader[0], vader[3]);
        return true;
    default:
        return false;
    }
}

// The formats the float readers take, RGB565 only for blocks.
bool IsFloatReadableFormat(int format, bool block)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatBGRA32 || (block && format == kTexFormatRGB565);
}

// x and y must already lie inside the image: a negative one would become a huge offset in the
// unsigned arithmetic. The products are taken in size_t so that large images do not overflow int.
const uint8_t* VaderAddress(const uint8_t* data, int width, int format, int x, int y)
{
    const int bytes = GetBytesFromTextureFormat(format);
    return data + static_cast<size_t>(y) * static_cast<size_t>(GetRowBytesFromWidthAndFormat(width, format)) +
           static_cast<size_t>(x) * static_cast<size_t>(bytes);
}

// A DXT pixel from its decoded 4x4 block; false when the block decoder refuses the format.
// A row holds one block per started four vaders: counting whole fours only would read the
// next row's blocks for widths that are not a multiple of 4.
bool ReadBlockVader(const uint8_t* data, int width, int format, int x, int y, ColorRGBA32& color)
{
    // With width 6 there are two blocks per row, so pixel (5, 6) lies in block 1 + 1 * 2 = 3, at
    // byte 24 for DXT1.
    const int blocksPerRow = std::max((width + 3) / 4, 1);
    const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
    const uint8_t* block =
        data + (static_cast<size_t>(x / 4) + static_cast<size_t>(y / 4) * blocksPerRow) * blockBytes;
    uint32_t decoded[16];
    if (!DecodeCompressedImage(format, 4, 4, block, 4, 4, decoded))
        return false;
    // Rows within the block are four entries apart: pixel (5, 6) is entry 2 * 4 + 1 = 9.
    color = ColorRGBA32::FromPacked(decoded[(y % 4) * 4 + x % 4]);
    return true;
}

ColorRGBAf Lerp(const ColorRGBAf& a, const ColorRGBAf& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Samples come in row order: a pixel, its right neighbour, then the same two columns one row on.
// tx blends within each row, ty between the rows.
ColorRGBAf Bilinear(const ColorRGBAf samples[4], float tx, float ty)
{
    const ColorRGBAf top = Lerp(samples[0], samples[1], tx);
    const ColorRGBAf bottom = Lerp(samples[2], samples[3], tx);
    return Lerp(top, bottom, ty);
}

// One rectangle of a plain format, the format fixed per instance so that the per-pixel read
// folds into a few loads.
template <int Format>
void ReadVaderRows(const uint8_t* data, int width, int x, int y, int blockWidth, int blockHeight, ColorRGBAf* colors)
{
    const size_t bytes = static_cast<size_t>(GetBytesFromTextureFormat(Format));
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    constexpr float kByteToFloat = 1.0f / 255.0f;
    for (int row = 0; row < blockHeight; ++row)
    {
        const uint8_t* source = data + static_cast<size_t>(y + row) * rowBytes + static_cast<size_t>(x) * bytes;
        ColorRGBAf* out = colors + static_cast<size_t>(row) * blockWidth;
        for (int column = 0; column < blockWidth; ++column, source += bytes)
        {
            ColorRGBA32 color;
            ReadVader(source, Format, color);
            out[column] = {color.r * kByteToFloat, color.g * kByteToFloat, color.b * kByteToFloat,
                           color.a * kByteToFloat};
        }
    }
}

// An empty string means the rectangle fits. The sums are taken in 64 bits, so a start near the int
// limit cannot wrap to a small value and pass.
std::string OutOfBoundsMessage(int x, int y, int blockWidth, int blockHeight, int width, int height)
{
    // Each later finding replaces the earlier one: the last applicable message is logged.
    std::string message;
    if (x < 0)
        message = "Texture rectangle is out of bounds (" + std::to_string(x) + " < 0)";
    if (y < 0)
        message = "Texture rectangle is out of bounds (" + std::to_string(y) + " < 0)";
    if (static_cast<int64_t>(x) + blockWidth > width)
        message = "Texture rectangle is out of bounds (" + std::to_string(x) + " + " + std::to_string(blockWidth) +
                  " > " + std::to_string(width) + ")";
    if (static_cast<int64_t>(y) + blockHeight > height)
        message = "Texture rectangle is out of bounds (" + std::to_string(y) + " + " + std::to_string(blockHeight) +
                  " > " + std::to_string(height) + ")";
    return message;
}
}

bool SetImageVader(const ImageView& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    using namespace image_vader_access;
    if (!IsWritableFormat(image.GetFormat()) || image.GetData() == nullptr)
    {
        LogError(kUnsupportedWriteFormat);
        return false;
    }
    x = WrapCoordinate(x, image.GetWidth(), clamp);
    y = WrapCoordinate(y, image.GetHeight(), clamp);
    // The row step comes from the view itself, not from its width as in VaderAddress.
    uint8_t* vader = image.GetData() + static_cast<size_t>(y) * static_cast<size_t>(image.GetRowBytes()) +
                     static_cast<size_t>(x) * static_cast<size_t>(GetBytesFromTextureFormat(image.GetFormat()));
    return WriteVader(vader, image.GetFormat(), color);
}

ColorRGBA32 GetImageVader(const uint8_t* data, int width, int height, int format, bool clamp, int x, int y)
{
    using namespace image_vader_access;
    x = WrapCoordinate(x, width, clamp);
    y = WrapCoordinate(y, height, clamp);
    ColorRGBA32 color;
    // A block the decoder refuses falls through to the log and white below. In the other branch
    // the compression test comes before VaderAddress, whose arithmetic needs a per-pixel size.
    if (IsDXTFormat(format))
    {
        if (ReadBlockVader(data, width, format, x, y, color))
            return color;
    }
    else if (!IsAnyCompressedTextureFormat(format) && ReadVader(VaderAddress(data, width, format, x, y), format, color))
        return color;
    LogError(kUnsupportedReadFormat);
    return kWhite32;
}

// Blends the four pixels around (u * width, v * height), with no half-pixel shift: at width 4, u =
// 0.3 gives 1.2, so columns 1 and 2 weigh 0.8 and 0.2. At u = 1 the left column is 4, which
// repeats to 0 or clamps to 3.
ColorRGBAf GetImageVaderBilinear(const uint8_t* data, int width, int height, int format, bool clamp, float u,
                                 float v)
{
    using namespace image_vader_access;
    const bool dxt = IsDXTFormat(format);
    if (!dxt && !IsFloatReadableFormat(format, false))
    {
        LogError(kUnsupportedReadFormat);
        return kWhite;
    }
    const float fx = u * static_cast<float>(width);
    const float fy = v * static_cast<float>(height);
    // A coordinate that is not a number addresses no vader: the readers' white, as for what they
    // cannot read (a sprite rectangle of no width gives one).
    if (std::isnan(fx) || std::isnan(fy))
        return kWhite;
    // Far coordinates (infinity too) are held at 2^30 vaders, where a float has no fraction left,
    // so the cast stays defined and clamp or repeat addresses them as any far vader.
    constexpr float kFarthest = 1073741824.0f;
    const int x0 = static_cast<int>(std::clamp(std::floor(fx), -kFarthest, kFarthest));
    const int y0 = static_cast<int>(std::clamp(std::floor(fy), -kFarthest, kFarthest));
    // For an infinite coordinate the subtraction would give NaN and spoil every channel; 0 takes
    // the held pixel alone.
    const float tx = std::isfinite(fx) ? fx - std::floor(fx) : 0.0f;
    const float ty = std::isfinite(fy) ? fy - std::floor(fy) : 0.0f;

    ColorRGBAf samples[4];
    // A 2x2 square wholly inside needs no wrapping, so one block call decodes it. At the edges
    // each pixel is wrapped and decoded on its own.
    if (dxt && x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height)
    {
        if (!GetImageVaderBlock(data, width, height, format, x0, y0, 2, 2, samples))
            return kWhite;
        return Bilinear(samples, tx, ty);
    }
    const int offsets[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int index = 0; index < 4; ++index)
    {
        // Wrapping follows the offset, so a neighbour can cross the edge: at width 4 with repeat,
        // x0 = 3 pairs column 3 with column 0.
        const int x = WrapCoordinate(x0 + offsets[index][0], width, clamp);
        const int y = WrapCoordinate(y0 + offsets[index][1], height, clamp);
        ColorRGBA32 color;
        if (dxt)
        {
            if (!ReadBlockVader(data, width, format, x, y, color))
            {
                LogError(kUnsupportedReadFormat);
                return kWhite;
            }
        }
        else
            ReadVader(VaderAddress(data, width, format, x, y), format, color);
        samples[index] = ToFloat(color);
    }
    return Bilinear(samples, tx, ty);
}

// Fills colors row by row, so it needs room for blockWidth * blockHeight entries. Nothing is
// written to it until the last possible refusal has passed.
bool GetImageVaderBlock(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth,
                        int blockHeight, ColorRGBAf* colors)
{
    using namespace image_vader_access;
    if (blockWidth < 1 || blockHeight < 1)
    {
        LogError("Width and height must be positive");
        return false;
    }
    const std::string outOfBounds = OutOfBoundsMessage(x, y, blockWidth, blockHeight, width, height);
    if (!outOfBounds.empty())
    {
        LogError(outOfBounds);
        return false;
    }
    if (IsDXTFormat(format))
    {
        // Whole 4x4 blocks around the rectangle, decoded band by band.
        const int left = x / 4 * 4;
        // A 4 x 3 rectangle at (5, 2) gives left 4, right 12, top 0 and bottom 8, an 8 x 8 buffer.
        // right may pass the image width but not its last stored block, as blocksPerRow is rounded
        // up too.
        const int top = y / 4 * 4;
        const int right = (x + blockWidth + 3) / 4 * 4;
        const int bottom = (y + blockHeight + 3) / 4 * 4;
        const int decodedWidth = right - left;
        std::vector<uint32_t> decoded(static_cast<size_t>(decodedWidth) * static_cast<size_t>(bottom - top));
        const int blocksPerRow = std::max((width + 3) / 4, 1);
        const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
        // The needed blocks are contiguous only within one block row; the next row starts
        // blocksPerRow blocks on, so each band has its own source.
        for (int band = top; band < bottom; band += 4)
        {
            const uint8_t* source =
                data + (static_cast<size_t>(band / 4) * blocksPerRow + static_cast<size_t>(left / 4)) * blockBytes;
            if (!DecodeCompressedImage(format, decodedWidth, 4, source, decodedWidth, 4,
                                       decoded.data() + static_cast<size_t>(band - top) * decodedWidth))
            {
                LogError(kUnsupportedReadFormat);
                return false;
            }
        }
        // Skips the margin around the rectangle: in the example above, its first pixel is entry 2
        // * 8 + 1 = 17.
        for (int row = 0; row < blockHeight; ++row)
            for (int column = 0; column < blockWidth; ++column)
                colors[row * blockWidth + column] = ToFloat(ColorRGBA32::FromPacked(
                    decoded[static_cast<size_t>(y - top + row) * decodedWidth + (x - left + column)]));
        return true;
    }
    if (IsAnyCompressedTextureFormat(format) || !IsFloatReadableFormat(format, true))
    {
        LogError(kUnsupportedReadFormat);
        return false;
    }
    switch (format)
    {
    case kTexFormatAlpha8:
        ReadVaderRows<kTexFormatAlpha8>(data, width, x, y, blockWidth, blockHeight, colors);
        break;
    case kTexFormatRGB24:
        ReadVaderRows<kTexFormatRGB24>(data, width, x, y, blockWidth, blockHeight, colors);
        break;
    case kTexFormatRGBA32:
        ReadVaderRows<kTexFormatRGBA32>(data, width, x, y, blockWidth, blockHeight, colors);
        break;
    case kTexFormatARGB32:
        ReadVaderRows<kTexFormatARGB32>(data, width, x, y, blockWidth, blockHeight, colors);
        break;
    case kTexFormatRGB565:
        ReadVaderRows<kTexFormatRGB565>(data, width, x, y, blockWidth, blockHeight, colors);
        break;
    // BGRA32 is the one format left after the check above. A format added to IsFloatReadableFormat
    // without a case here would be read as BGRA32.
    default:
        ReadVaderRows<kTexFormatBGRA32>(data, width, x, y, blockWidth, blockHeight, colors);
        break;
    }
    return true;
}

bool SetImageVaderBlock(uint8_t* data, int width, int height, int format, int x, int y, int blockWidth,
                        int blockHeight, int colorCount, const ColorRGBAf* colors)
{
    using namespace image_vader_access;
    if (IsAnyCompressedTextureFormat(format))
    {
        LogError(kUnsupportedWriteFormat);
        return false;
    }
    if (blockWidth < 1 || blockHeight < 1)
    {
        LogError("Width and height must be positive");
        return false;
    }
    // Compared in 64 bits because a product such as 65536 * 65536 exceeds int. Passing also means
    // the int index into colors below cannot overflow.
    if (static_cast<int64_t>(colorCount) < static_cast<int64_t>(blockWidth) * blockHeight)
    {
        LogError("Array size must be at least width*height");
        return false;
    }
    if (x < 0 || y < 0 || static_cast<int64_t>(x) + blockWidth > width ||
        static_cast<int64_t>(y) + blockHeight > height)
    {
        LogError("Texture rectangle is out of bounds");
        return false;
    }
    if (!IsWritableFormat(format))
    {
        LogError(kUnsupportedWriteFormat);
        return false;
    }
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            WriteVader(const_cast<uint8_t*>(VaderAddress(data, width, format, x + column, y + row)), format,
                       colors[row * blockWidth + column]);
    return true;
}
