// The floating-point side of Blit: integer images to and from half and float images,
// half to float, and bilinear scaling of 128-bit float images, all in single precision
// in a fixed order so results are the same on every machine.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/graphics/blitter/BlitPlan.h"
#include "Runtime/graphics/blitter/Blitter.h"
#include "Runtime/graphics/blitter/HalfTables.h"

namespace blit_float
{
constexpr float kByteToUnit = 0.0039215689f; // the float nearest 1/255
const char* const kDifferentFormatsMessage = "Bilinear floating-point blitter is not supported for different vader formats";
const char* const kOnlyRGBAFloatMessage = "Bilinear floating-point blitter is only supported for RGBA float formats";
constexpr int kDifferentFormatsLine = 488;
constexpr int kOnlyRGBAFloatLine = 493;

void LogDifferentFormats() { LogError(kDifferentFormatsMessage, 0, kDifferentFormatsLine); }
void LogOnlyRGBAFloat() { LogError(kOnlyRGBAFloatMessage, 0, kOnlyRGBAFloatLine); }

bool IsByteAligned(const BlitterVaderFormat& format)
{
    // The five layouts accepted here hold each channel in a whole byte, so the loops below can
    // address channels as bytes without shifting or masking. Other integer formats go through a
    // temporary 32-bit image first.
    static const BlitterVaderFormat kARGBBytes(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, kBlitterIntegerKind);
    static const BlitterVaderFormat kRGBBytes(24, 0xFF, 0xFF00, 0xFF0000, 0, kBlitterIntegerKind);
    return format == GetWellKnownBlitterFormat(kBlitterA8R8G8B8) || format == kARGBBytes ||
           format == GetWellKnownBlitterFormat(kBlitterR8G8B8) || format == kRGBBytes ||
           format == GetWellKnownBlitterFormat(kBlitterL8);
}

// Element layout of a half or float image.
struct ElementAccess
{
    // Members are initialised in declaration order: elementBytes reads half, and vaderStep reads
    // elementBytes. Reordering them would read values not yet set.
    bool half;
    size_t elementBytes;
    // Bytes from one vader to the next, taken from pitch and width and rounded down to whole
    // elements: a float image 4 wide with a pitch of 64 steps 16 bytes. The division needs a width
    // above zero.
    size_t vaderStep;

    explicit ElementAccess(const BlitterImage& image)
        : half(image.format.IsHalf()), elementBytes(half ? 2 : 4),
          vaderStep(static_cast<size_t>(image.pitch / image.width) / elementBytes * elementBytes)
    {
    }

    // The element argument counts halves or floats, not bytes. The copy through memcpy avoids any
    // demand on the alignment of the row pointer.
    float Read(const uint8_t* vader, int element) const
    {
        if (half)
        {
            uint16_t bits;
            std::memcpy(&bits, vader + element * 2, 2);
            return HalfFloat::HalfToFloat(bits);
        }
        float value;
        std::memcpy(&value, vader + element * 4, 4);
        return value;
    }

    void Write(uint8_t* vader, int element, float value) const
    {
        if (half)
        {
            const uint16_t bits = HalfFloat::FloatToHalf(value);
            std::memcpy(vader + element * 2, &bits, 2);
        }
        else
            std::memcpy(vader + element * 4, &value, 4);
    }
};

uint8_t UnitToByte(float value)
{
    // The range tests come before the cast because converting NaN or an out-of-range float to an
    // integer is undefined. NaN and negative values give 0, and values above 1 give 255.
    if (std::isnan(value) || value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0
    // becomes 255.5, cut to 255.
    return static_cast<uint8_t>(static_cast<int>(value * 255.0f + 0.5f));
}

// One vader on its way between an integer and a float image. A channel the source lacks holds 255,
// which is full intensity or opaque.
struct ByteChannels
{
    uint8_t red, green, blue, alpha;
};

void BlitIntegerToFloat(const BlitterImage& destination, const BlitterImage& source);
void BlitFloatToInteger(const BlitterImage& destination, const BlitterImage& source);

void BlitIntegerToFloat(const BlitterImage& destination, const BlitterImage& source)
{
    if (!IsByteAligned(source.format))
    {
        // The source is first unpacked to a layout that IsByteAligned accepts, so the call below
        // goes straight to the loop and recursion stops after one level.
        OwnedBlitterImage bytes(source.width, source.height, GetWellKnownBlitterFormat(kBlitterA8R8G8B8));
        Blit(bytes, source, kBlitFilterNone);
        BlitIntegerToFloat(destination, bytes);
        return;
    }
    const BlitterVaderFormat& in = source.format;
    const BlitterVaderFormat& out = destination.format;
    const ElementAccess elements(destination);
    const size_t sourceStep = in.BytesPerVader();
    const bool luminanceSource = in.IsLuminanceAlpha();
    // A luminance source keeps its value in the blue channel, so red and green read that same
    // byte. Dividing by 8 turns a bit position into a byte offset: a top bit of 23 gives byte 2.
    const int redOffset = (luminanceSource ? in.topBit[kBlitterBlue] : in.topBit[kBlitterRed]) / 8;
    const int greenOffset = (luminanceSource ? in.topBit[kBlitterBlue] : in.topBit[kBlitterGreen]) / 8;
    const int blueOffset = in.topBit[kBlitterBlue] / 8;
    const int alphaOffset = in.topBit[kBlitterAlpha] / 8;
    // These flags guard the offsets above: where a mask is empty the offset is not used and the
    // channel reads 255.
    const bool hasRed = (luminanceSource ? in.blueMask : in.redMask) != 0;
    const bool hasGreen = (luminanceSource ? in.blueMask : in.greenMask) != 0;
    const bool hasBlue = in.blueMask != 0;
    const bool hasAlpha = in.alphaMask != 0;

    // Nothing is scaled here. Only the area both images share from the first row and column is
    // written: an 8x8 source into a 4x16 destination fills 4x8 and leaves the rest as it was.
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* s = source.pixels + static_cast<ptrdiff_t>(source.pitch) * y;
        uint8_t* d = destination.pixels + static_cast<ptrdiff_t>(destination.pitch) * y;
        for (int32_t x = 0; x < width; ++x, s += sourceStep, d += elements.vaderStep)
        {
            const ByteChannels c = {hasRed ? s[redOffset] : uint8_t(255), hasGreen ? s[greenOffset] : uint8_t(255),
                                    hasBlue ? s[blueOffset] : uint8_t(255), hasAlpha ? s[alphaOffset] : uint8_t(255)};
            if (out.IsLuminanceAlpha())
            {
                // The weights add up to 1, so pure green gives 0.587. Green and blue are summed
                // before red is added; float addition depends on grouping, so changing the
                // brackets can change the last bit.
                const float luminance =
                    (c.red / 255.0f) * 0.299f + ((c.green / 255.0f) * 0.587f + (c.blue / 255.0f) * 0.114f);
                // For half and float formats topBit holds an element index, not a bit position, so
                // it is passed on without the division by 8 that integer formats need.
                if (out.blueMask != 0)
                    elements.Write(d, out.topBit[kBlitterBlue], luminance);
                if (out.alphaMask != 0)
                    elements.Write(d, out.topBit[kBlitterAlpha], c.alpha / 255.0f);
                continue;
            }
            // These multiply by kByteToUnit where the luminance branch divides by 255. The two can
            // round differently in the last bit, so swapping one for the other would change
            // results. A byte of 255 still gives exactly 1.0.
            if (out.redMask != 0)
                elements.Write(d, out.topBit[kBlitterRed], c.red * kByteToUnit);
            if (out.greenMask != 0)
                elements.Write(d, out.topBit[kBlitterGreen], c.green * kByteToUnit);
            if (out.blueMask != 0)
                elements.Write(d, out.topBit[kBlitterBlue], c.blue * kByteToUnit);
            if (out.alphaMask != 0)
                elements.Write(d, out.topBit[kBlitterAlpha], c.alpha * kByteToUnit);
        }
    }
}

void BlitFloatToInteger(const BlitterImage& destination, const BlitterImage& source)
{
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    if (!IsByteAligned(destination.format))
    {
        // The temporary image covers only the shared area. Its layout passes IsByteAligned, so the
        // inner call does the float conversion and Blit then packs the bytes into the
        // destination's format.
        OwnedBlitterImage bytes(width, height, GetWellKnownBlitterFormat(kBlitterA8R8G8B8));
        BlitFloatToInteger(bytes, source);
        Blit(destination, bytes, kBlitFilterNone);
        return;
    }
    const BlitterVaderFormat& in = source.format;
    const BlitterVaderFormat& out = destination.format;
    const ElementAccess elements(source);
    const size_t destinationStep = out.BytesPerVader();
    // A channel with an empty mask reads as 255 without touching the source. Otherwise topBit
    // serves as the element index, and UnitToByte clamps and rounds the value.
    const auto readByte = [&](const uint8_t* vader, uint32_t mask, int channel) {
        return mask == 0 ? uint8_t(255) : UnitToByte(elements.Read(vader, in.topBit[channel]));
    };
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* s = source.pixels + static_cast<ptrdiff_t>(source.pitch) * y;
        uint8_t* d = destination.pixels + static_cast<ptrdiff_t>(destination.pitch) * y;
        for (int32_t x = 0; x < width; ++x, s += elements.vaderStep, d += destinationStep)
        {
            ByteChannels c;
            if (in.IsLuminanceAlpha())
            {
                // The single luminance value is converted once and spread over red, green and
                // blue, so the result is a grey.
                c.red = c.green = c.blue = readByte(s, in.blueMask, kBlitterBlue);
                c.alpha = readByte(s, in.alphaMask, kBlitterAlpha);
            }
            else
                c = {readByte(s, in.redMask, kBlitterRed), readByte(s, in.greenMask, kBlitterGreen),
                     readByte(s, in.blueMask, kBlitterBlue), readByte(s, in.alphaMask, kBlitterAlpha)};
            // A destination channel with an empty mask is skipped, so a byte that belongs to no
            // channel keeps its old contents.
            if (out.redMask != 0)
                d[out.topBit[kBlitterRed] / 8] = c.red;
            if (out.greenMask != 0)
                d[out.topBit[kBlitterGreen] / 8] = c.green;
            if (out.blueMask != 0)
                d[out.topBit[kBlitterBlue] / 8] = c.blue;
            if (out.alphaMask != 0)
                d[out.topBit[kBlitterAlpha] / 8] = c.alpha;
        }
    }
}

// One channel of a half or float vader; an empty mask reads 1.0 and is never written.
struct FloatChannel
{
    uint32_t mask;
    // Position within the vader, counted in elements; CopyChannelRow multiplies it by the element
    // size.
    int element;
};

FloatChannel ChannelOf(const BlitterVaderFormat& format, BlitterChannel channel)
{
    // The array is indexed by BlitterChannel, so its order (blue, green, red, alpha) has to match
    // the values of that enumeration and the layout of topBit.
    const uint32_t masks[4] = {format.blueMask, format.greenMask, format.redMask, format.alphaMask};
    return {masks[channel], format.topBit[channel]};
}

// Same-kind copies move the element bits, so NaN payloads and negative zero survive.
void CopyChannelRow(const ElementAccess& in, const uint8_t* s, FloatChannel from, const ElementAccess& out,
                    uint8_t* d, FloatChannel to, int32_t count)
{
    if (to.mask == 0)
        return;
    for (int32_t x = 0; x < count; ++x, s += in.vaderStep, d += out.vaderStep)
    {
        // The raw copy needs a present source channel and the same element size on both sides.
        // Otherwise the value goes through a float, or is 1.0 when the source has no such channel.
        if (from.mask != 0 && in.half == out.half)
            std::memcpy(d + to.element * out.elementBytes, s + from.element * in.elementBytes, in.elementBytes);
        else
            out.Write(d, to.element, from.mask != 0 ? in.Read(s, from.element) : 1.0f);
    }
}

void RgbFromLuminanceRow(const ElementAccess& in, const uint8_t* s, const BlitterVaderFormat& from,
                         const ElementAccess& out, uint8_t* d, const BlitterVaderFormat& to, int32_t count)
{
    // Blue is where luminance formats keep their value. It is copied in one pass over the row for
    // each colour channel, and CopyChannelRow ignores channels the destination lacks.
    const FloatChannel luminance = ChannelOf(from, kBlitterBlue);
    CopyChannelRow(in, s, luminance, out, d, ChannelOf(to, kBlitterRed), count);
    CopyChannelRow(in, s, luminance, out, d, ChannelOf(to, kBlitterGreen), count);
    CopyChannelRow(in, s, luminance, out, d, ChannelOf(to, kBlitterBlue), count);
    CopyChannelRow(in, s, ChannelOf(from, kBlitterAlpha), out, d, ChannelOf(to, kBlitterAlpha), count);
}

void LuminanceFromRgbRow(const ElementAccess& in, const uint8_t* s, const BlitterVaderFormat& from,
                         const ElementAccess& out, uint8_t* d, const BlitterVaderFormat& to, int32_t count)
{
    const FloatChannel red = ChannelOf(from, kBlitterRed), green = ChannelOf(from, kBlitterGreen),
                       blue = ChannelOf(from, kBlitterBlue);
    const FloatChannel luminance = ChannelOf(to, kBlitterBlue);
    // A missing channel counts as 1.0 and still takes its weight: a red-only vader of 0.5 gives
    // 0.5 * 0.299 + 0.587 + 0.114 = 0.8505.
    const auto read = [&](const uint8_t* vader, FloatChannel channel) {
        return channel.mask != 0 ? in.Read(vader, channel.element) : 1.0f;
    };
    if (luminance.mask != 0)
    {
        // The loop advances its own pointers, because s and d must still be at the start of the
        // row for the alpha pass below.
        const uint8_t* sv = s;
        uint8_t* dv = d;
        for (int32_t x = 0; x < count; ++x, sv += in.vaderStep, dv += out.vaderStep)
            out.Write(dv, luminance.element,
                      read(sv, red) * 0.299f + (read(sv, green) * 0.587f + read(sv, blue) * 0.114f));
    }
    // Alpha takes no part in the weighting, and between images of the same kind its bits are
    // copied unchanged.
    CopyChannelRow(in, s, ChannelOf(from, kBlitterAlpha), out, d, ChannelOf(to, kBlitterAlpha), count);
}

void ConvertFloatImage(const BlitterImage& destination, const BlitterImage& source)
{
    const ElementAccess in(source);
    const ElementAccess out(destination);
    const BlitterVaderFormat& from = source.format;
    const BlitterVaderFormat& to = destination.format;
    // As in the integer paths, only the shared area is converted and the rest of the destination
    // is left alone.
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* s = source.pixels + static_cast<ptrdiff_t>(source.pitch) * y;
        uint8_t* d = destination.pixels + static_cast<ptrdiff_t>(destination.pitch) * y;
        // The choice depends only on whether each side is luminance. Where both sides agree,
        // channels are copied one to one by name, so formats with a different element order still
        // match up.
        if (to.IsLuminanceAlpha() && !from.IsLuminanceAlpha())
            LuminanceFromRgbRow(in, s, from, out, d, to, width);
        else if (!to.IsLuminanceAlpha() && from.IsLuminanceAlpha())
            RgbFromLuminanceRow(in, s, from, out, d, to, width);
        else
        {
            const bool luminance = to.IsLuminanceAlpha();
            for (BlitterChannel channel : {kBlitterRed, kBlitterGreen, kBlitterBlue, kBlitterAlpha})
            {
                // With luminance on both sides, only blue, which holds the value, and alpha need
                // copying.
                if (luminance && (channel == kBlitterRed || channel == kBlitterGreen))
                    continue;
                CopyChannelRow(in, s, ChannelOf(from, channel), out, d, ChannelOf(to, channel), width);
            }
        }
    }
}

// False after a logged refusal, destination untouched.
bool BilinearBlitFloat(const BlitterImage& destination, const BlitterImage& source)
{
    // The loop blends elements by position and does no channel mapping, so both images must share
    // one format.
    if (destination.format != source.format)
    {
        LogDifferentFormats();
        return false;
    }
    // The fixed 16-byte copies below rely on this: 128 bits are four floats per vader.
    if (source.format.BitsPerVader() != 128)
    {
        LogOnlyRGBAFloat();
        return false;
    }
    // Positions are fixed point with 16 fraction bits: the upper part is the source row or column
    // and the lower part the blend weight. For example, 0x18000 is 1.5, giving index 1 and weight
    // 0.5.
    const BilinearAxisSteps xAxis = ComputeBilinearAxisSteps(destination.width, source.width);
    const BilinearAxisSteps yAxis = ComputeBilinearAxisSteps(destination.height, source.height);
    const uint8_t* lastSourceRow = source.pixels + static_cast<ptrdiff_t>(source.pitch) * (source.height - 1);
    uint8_t* destinationRow = destination.pixels;
    uint64_t y = yAxis.start;
    for (int32_t r = 0; r < destination.height; ++r, y += yAxis.step, destinationRow += destination.pitch)
    {
        const uint8_t* sourceRow = source.pixels + static_cast<ptrdiff_t>(source.pitch) * static_cast<ptrdiff_t>(y >> 16);
        // On the last source row the lower neighbour is the row itself, so nothing past the image
        // is read. The address comparison relies on a positive pitch.
        const uint8_t* nextRow = sourceRow < lastSourceRow ? sourceRow + source.pitch : sourceRow;
        const float fy = static_cast<float>(y & 0xFFFF) * (1.0f / 65536.0f);
        uint64_t x = xAxis.start;
        for (int32_t i = 0; i < destination.width; ++i, x += xAxis.step)
        {
            const float fx = static_cast<float>(x & 0xFFFF) * (1.0f / 65536.0f);
            const ptrdiff_t hi = static_cast<ptrdiff_t>(x >> 16);
            // The right neighbour is clamped in the same way: in a source 4 wide, column 3 pairs
            // with itself.
            const ptrdiff_t right = hi + 1 < source.width ? hi + 1 : hi;
            float tl[4], tr[4], bl[4], br[4], result[4];
            std::memcpy(tl, sourceRow + hi * 16, 16);
            std::memcpy(tr, sourceRow + right * 16, 16);
            std::memcpy(bl, nextRow + hi * 16, 16);
            std::memcpy(br, nextRow + right * 16, 16);
            for (int e = 0; e < 4; ++e)
            {
                // Each element is blended along x in both rows, then along y. With corners 0 and 1
                // above, 2 and 3 below, fx 0.25 and fy 0.5, top is 0.25, bottom is 2.25 and the
                // result is 1.25.
                const float top = tl[e] * (1.0f - fx) + tr[e] * fx;
                const float bottom = bl[e] * (1.0f - fx) + br[e] * fx;
                result[e] = (1.0f - fy) * top + fy * bottom;
            }
            std::memcpy(destinationRow + static_cast<ptrdiff_t>(i) * 16, result, 16);
        }
    }
    return true;
}
} // namespace blit_float

void BlitFloat(const BlitterImage& destination, const BlitterImage& source, BlitFilter filter)
{
    using namespace blit_float;
    // Differing sizes lead to scaling only with the point or bilinear filter, and both then use
    // the bilinear code. With any other filter the shared area is copied unscaled.
    const bool scale = (destination.width != source.width || destination.height != source.height) &&
                       (filter == kBlitFilterPoint || filter == kBlitFilterBilinear);
    const BlitterVaderFormat& to = destination.format;
    const BlitterVaderFormat& from = source.format;
    if (from.IsInteger())
    {
        if (!scale)
        {
            BlitIntegerToFloat(destination, source);
            return;
        }
        // Converting at source size into the destination's format gives the bilinear step two
        // images of one format. A half destination ends in a logged refusal and stays untouched.
        OwnedBlitterImage converted(source.width, source.height, to);
        BlitIntegerToFloat(converted, source);
        if (to.IsFloat())
            BilinearBlitFloat(destination, converted);
        else
            LogOnlyRGBAFloat();
        return;
    }
    if (to.IsInteger())
    {
        if (!scale)
        {
            BlitFloatToInteger(destination, source);
            return;
        }
        // Half images cannot be scaled, so this is refused before the temporary image is
        // allocated.
        if (from.IsHalf())
        {
            LogOnlyRGBAFloat();
            return;
        }
        OwnedBlitterImage scaled(destination.width, destination.height, from);
        // Scaling happens in float, before rounding to bytes. If it is refused, the temporary
        // image was never filled, so the conversion is skipped and the destination keeps its
        // contents.
        if (BilinearBlitFloat(scaled, source))
            BlitFloatToInteger(destination, scaled);
        return;
    }
    if (!scale)
    {
        ConvertFloatImage(destination, source);
        return;
    }
    // Scaling with a half image on either side is always refused; the tests only choose the
    // message. Two halves of one format get the RGBA float message, while unlike halves or a half
    // paired with a float get the differing formats one.
    if (from.IsHalf() && to.IsHalf())
    {
        if (from == to)
            LogOnlyRGBAFloat();
        else
            LogDifferentFormats();
    }
    else if (from.IsHalf() || to.IsHalf())
        LogDifferentFormats();
    else
        BilinearBlitFloat(destination, source);
}
