// The stand-in's command path: command buffers with their encoders, the queue's thread that runs
// committed work, and the byte work of load and store actions, resolves, copies and mipmaps.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Metal/Metal.h"
#include "Platform/Metal/MetalWork.h"

// Runs Metal-style command buffers on the CPU. Encoders check each call while it is being encoded:
// draws are written to a log at that moment, while clears, copies, mipmaps and presents become
// closures kept in order on the buffer. Commit hands the buffer to its queue, whose thread takes
// buffers first in, first out, runs their closures over the textures' byte storage, marks them
// completed and calls their handlers. One process-wide mutex is held while closures run, so two
// queues cannot change storage together. A buffer has one open encoder at a time and takes no more
// work after commit, and it holds a reference to the resources its closures use.
std::mutex& MetalWorkMutex()
{
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe, so whichever thread calls first is fine.
    static std::mutex mutex;
    return mutex;
}

// ---- byte work -----------------------------------------------------------------------------

uint16_t MetalFloatToHalf(float value)
{
    // The bits are rebuilt field by field with integer arithmetic. 1.0f is 0x3F800000, which gives
    // sign 0, exponent 15 and mantissa 0, and so the half 0x3C00.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    // Moves the exponent from the float bias of 127 to the half bias of 15. The result is signed
    // because small floats go below zero here, which the subnormal branch relies on.
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity and NaN are handled before the overflow test, which would otherwise turn a NaN into
    // infinity. Setting 0x200 keeps the mantissa non-zero, so a NaN stays a NaN although its
    // payload is lost.
    if (((bits >> 23) & 0xFF) == 0xFF)
        return static_cast<uint16_t>(sign | 0x7C00u | (mantissa != 0 ? 0x200u : 0u));
    // Half exponents for finite values end at 30. 65536.0f arrives here as 31 and becomes infinity
    // with its sign kept.
    if (exponent >= 31)
        return static_cast<uint16_t>(sign | 0x7C00u);
    if (exponent <= 0)
    {
        // Below this the magnitude is less than 2^-25, under half of the smallest subnormal, so it
        // rounds to a signed zero. The test also keeps the shift below at 24 or less.
        if (exponent < -10)
            return static_cast<uint16_t>(sign);
        // A subnormal half has no implicit leading one, so the float's hidden bit has to be made
        // explicit before shifting.
        mantissa |= 0x800000u;
        // The shift grows as the value shrinks. For 2^-24 the exponent is -9 and the shift 23, so
        // 0x800000 becomes 1, the smallest half above zero.
        const uint32_t shift = static_cast<uint32_t>(14 - exponent);
        uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1);
        const uint32_t halfway = 1u << (shift - 1);
        // Rounds to nearest, with ties going to the even result. A carry out of 0x3FF gives 0x400,
        // which is exactly the encoding of the smallest normal half.
        if (rest > halfway || (rest == halfway && (half & 1u)))
            ++half;
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13);
    // These 13 bits are dropped, and 0x1000 is exactly half a step. Ties go to even: mantissa
    // 0x1000 under 1.0 stays 0x3C00, while 0x3000 goes up to 0x3C02. 65520.0f carries all the way
    // to 0x7C00, infinity.
    const uint32_t rest = mantissa & 0x1FFFu;
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u)))
        ++half; // may carry into the exponent, which rounds up correctly
    return static_cast<uint16_t>(sign | half);
}

// Builds the magnitude first and adds the sign last. The conversion is exact for finite halves,
// since a float has more exponent and mantissa bits than a half.
float MetalHalfToFloat(uint16_t value)
{
    const uint32_t sign = (value & 0x8000u) << 16;
    const uint32_t exponent = (value >> 10) & 0x1Fu;
    const uint32_t mantissa = value & 0x3FFu;
    float result = 0.0f;
    // Exponent 0 means zero or a subnormal, which counts in steps of 2^-24. Normal values get
    // their hidden bit 0x400 back: 0x3C00 has exponent 15, so 1024 is scaled by 2^-10 to 1.0.
    if (exponent == 0)
        result = std::ldexp(static_cast<float>(mantissa), -24);
    else if (exponent == 31)
        result = mantissa != 0 ? NAN : INFINITY;
    else
        result = std::ldexp(static_cast<float>(mantissa | 0x400u), static_cast<int>(exponent) - 25);
    // The sign is merged as a bit, which also gives negative zero and negative infinity their
    // sign.
    uint32_t bits = 0;
    std::memcpy(&bits, &result, 4);
    bits |= sign;
    std::memcpy(&result, &bits, 4);
    return result;
}

namespace
{
double Saturate(double value)
{
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

// Scales to an integer field and rounds to nearest, so 0.5 with a maximum of 255 is 127.5 and
// becomes 128. The clamp keeps an out-of-range colour from spilling into the neighbouring fields
// of a packed texel.
uint32_t Unorm(double value, uint32_t maximum)
{
    return static_cast<uint32_t>(std::lround(Saturate(value) * maximum));
}

// Applies the sRGB transfer curve, linear near black and a power curve above. Linear 0.5 becomes
// about 0.735, stored as 188 in eight bits instead of 128.
double LinearToSRGB(double value)
{
    value = Saturate(value);
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}

// Appends the value in host byte order and advances size. memcpy is used because out + size need
// not be aligned for T; the caller has to leave room, and the widest format here fills exactly 16
// bytes.
template <class T>
void Put(uint8_t* out, uint32_t& size, T value)
{
    std::memcpy(out + size, &value, sizeof(T));
    size += sizeof(T);
}
} // namespace

// Turns a clear value into the bytes of one texel, which FillMetalImage then repeats over a level.
// Colour formats use only color, Depth32Float only depth and Stencil8 only stencil. A format
// without a case returns false with size left at 0.
bool EncodeMetalClearValue(MTLVaderFormat format, const MTLClearColor& color, double depth, uint32_t stencil,
                           uint8_t out[16], uint32_t& size)
{
    size = 0;
    const double r = color.red;
    const double g = color.green;
    const double b = color.blue;
    const double a = color.alpha;
    switch (format)
    {
    // The single channel of this format is alpha, so the red value plays no part.
    case MTLVaderFormatA8Unorm: Put<uint8_t>(out, size, static_cast<uint8_t>(Unorm(a, 255))); break;
    case MTLVaderFormatR8Unorm: Put<uint8_t>(out, size, static_cast<uint8_t>(Unorm(r, 255))); break;
    case MTLVaderFormatR8Unorm_sRGB: Put<uint8_t>(out, size, static_cast<uint8_t>(Unorm(LinearToSRGB(r), 255))); break;
    case MTLVaderFormatR16Unorm: Put<uint16_t>(out, size, static_cast<uint16_t>(Unorm(r, 65535))); break;
    case MTLVaderFormatR16Float: Put<uint16_t>(out, size, MetalFloatToHalf(static_cast<float>(r))); break;
    case MTLVaderFormatRG16Float:
        Put<uint16_t>(out, size, MetalFloatToHalf(static_cast<float>(r)));
        Put<uint16_t>(out, size, MetalFloatToHalf(static_cast<float>(g)));
        break;
    case MTLVaderFormatRGBA16Float:
        for (double value : {r, g, b, a})
            Put<uint16_t>(out, size, MetalFloatToHalf(static_cast<float>(value)));
        break;
    case MTLVaderFormatR32Float: Put<float>(out, size, static_cast<float>(r)); break;
    case MTLVaderFormatRG32Float:
        Put<float>(out, size, static_cast<float>(r));
        Put<float>(out, size, static_cast<float>(g));
        break;
    case MTLVaderFormatRGBA32Float:
        for (double value : {r, g, b, a})
            Put<float>(out, size, static_cast<float>(value));
        break;
    // Integer formats take the number itself, not a 0 to 1 fraction: 2.9 is cut to 2. Negatives
    // are raised to 0 first because converting a negative double to an unsigned type is undefined.
    case MTLVaderFormatR32Uint: Put<uint32_t>(out, size, static_cast<uint32_t>(std::max(r, 0.0))); break;
    case MTLVaderFormatRG32Uint:
        Put<uint32_t>(out, size, static_cast<uint32_t>(std::max(r, 0.0)));
        Put<uint32_t>(out, size, static_cast<uint32_t>(std::max(g, 0.0)));
        break;
    case MTLVaderFormatRGBA32Uint:
        for (double value : {r, g, b, a})
            Put<uint32_t>(out, size, static_cast<uint32_t>(std::max(value, 0.0)));
        break;
    case MTLVaderFormatRGBA8Unorm:
    case MTLVaderFormatRGBA8Unorm_sRGB:
    case MTLVaderFormatBGRA8Unorm:
    case MTLVaderFormatBGRA8Unorm_sRGB:
    {
        const bool srgb = format == MTLVaderFormatRGBA8Unorm_sRGB || format == MTLVaderFormatBGRA8Unorm_sRGB;
        const bool bgra = format == MTLVaderFormatBGRA8Unorm || format == MTLVaderFormatBGRA8Unorm_sRGB;
        // Only the three colour channels go through the sRGB curve; alpha stays linear below in
        // the sRGB formats too.
        const uint8_t red = static_cast<uint8_t>(Unorm(srgb ? LinearToSRGB(r) : r, 255));
        const uint8_t green = static_cast<uint8_t>(Unorm(srgb ? LinearToSRGB(g) : g, 255));
        const uint8_t blue = static_cast<uint8_t>(Unorm(srgb ? LinearToSRGB(b) : b, 255));
        const uint8_t alpha = static_cast<uint8_t>(Unorm(a, 255));
        // Bytes are listed in memory order. Red 1, green 0.5, blue 0, alpha 1 gives 00 80 FF FF in
        // BGRA8Unorm and FF 80 00 FF in RGBA8Unorm.
        const uint8_t texel[4] = {bgra ? blue : red, green, bgra ? red : blue, alpha};
        for (uint8_t value : texel)
            Put<uint8_t>(out, size, value);
        break;
    }
    // Packed formats name their fields from the lowest bit up.
    case MTLVaderFormatB5G6R5Unorm:
        // Blue takes bits 0 to 4, green 5 to 10 and red 11 to 15, so pure red is 0xF800.
        Put<uint16_t>(out, size, static_cast<uint16_t>(Unorm(b, 31) | (Unorm(g, 63) << 5) | (Unorm(r, 31) << 11)));
        break;
    case MTLVaderFormatABGR4Unorm:
        // Alpha sits in the lowest four bits and red in the highest, so opaque red is 0xF00F.
        Put<uint16_t>(out, size,
                      static_cast<uint16_t>(Unorm(a, 15) | (Unorm(b, 15) << 4) | (Unorm(g, 15) << 8) |
                                            (Unorm(r, 15) << 12)));
        break;
    case MTLVaderFormatA1BGR5Unorm:
        // Alpha has one bit, so it rounds to on from 0.5 upward. Opaque red is 0xF801.
        Put<uint16_t>(out, size,
                      static_cast<uint16_t>(Unorm(a, 1) | (Unorm(b, 31) << 1) | (Unorm(g, 31) << 6) |
                                            (Unorm(r, 31) << 11)));
        break;
    case MTLVaderFormatRGB10A2Unorm:
        // Ten bits for each colour from red upward, then two for alpha, so opaque red is
        // 0xC00003FF.
        Put<uint32_t>(out, size, Unorm(r, 1023) | (Unorm(g, 1023) << 10) | (Unorm(b, 1023) << 20) | (Unorm(a, 3) << 30));
        break;
    case MTLVaderFormatRG11B10Float:
    {
        // Each field is a half float without its sign, cut to 6 or 5 mantissa bits.
        const auto field = [](double value, int mantissaBits)
        { return static_cast<uint32_t>(MetalFloatToHalf(static_cast<float>(std::max(value, 0.0)))) >> (10 - mantissaBits); };
        // 1.0 is the half 0x3C00, giving 0x3C0 for red and green and 0x1E0 for blue, so white
        // packs to 0x781E03C0. Negatives become 0 as the fields have no sign, and surplus mantissa
        // bits are cut off, not rounded.
        Put<uint32_t>(out, size, field(r, 6) | (field(g, 6) << 11) | (field(b, 5) << 22));
        break;
    }
    case MTLVaderFormatDepth32Float: Put<float>(out, size, static_cast<float>(depth)); break;
    // Only the low eight bits of the stencil value are kept.
    case MTLVaderFormatStencil8: Put<uint8_t>(out, size, static_cast<uint8_t>(stencil)); break;
    default: return false;
    }
    return true;
}

// Repeats one encoded texel over a whole level of one slice. The size is also the loop's step, so
// it has to be non-zero, and the bound check stops before a copy that would run past the end.
void FillMetalImage(MTLTexture& texture, uint32_t slice, uint32_t level, const uint8_t* value, uint32_t size)
{
    std::vector<uint8_t>& image = texture.Storage(slice, level);
    for (size_t offset = 0; offset + size <= image.size(); offset += size)
        std::memcpy(image.data() + offset, value, size);
}

// Stands for contents that Metal leaves undefined. A fixed byte means that reading them gives the
// same result in each run, and not stale pixels that happen to look right.
void FillMetalImageDontCare(MTLTexture& texture, uint32_t slice, uint32_t level)
{
    std::vector<uint8_t>& image = texture.Storage(slice, level);
    std::fill(image.begin(), image.end(), static_cast<uint8_t>(0xCD));
}

namespace
{
// Channels of one texel and how they are stored: 8-bit unorm, half or float; others are sampled.
enum ChannelKind
{
    kChannelByte,
    kChannelHalf,
    kChannelFloat,
    // The texel is copied whole from one source position. This suits layouts whose fields cross
    // byte boundaries, where averaging byte by byte would mix channels.
    kChannelPoint,
};

// Chooses how DownsampleLevel averages a format and sets how many channels it loops over. Formats
// not listed, such as the packed ones, the integer ones and R16Unorm, fall to point sampling,
// where the channel count is not used.
ChannelKind KindOf(MTLVaderFormat format, uint32_t& channels)
{
    switch (format)
    {
    case MTLVaderFormatA8Unorm:
    case MTLVaderFormatR8Unorm:
    case MTLVaderFormatR8Unorm_sRGB: channels = 1; return kChannelByte;
    case MTLVaderFormatRGBA8Unorm:
    case MTLVaderFormatRGBA8Unorm_sRGB:
    case MTLVaderFormatBGRA8Unorm:
    case MTLVaderFormatBGRA8Unorm_sRGB: channels = 4; return kChannelByte;
    case MTLVaderFormatR16Float: channels = 1; return kChannelHalf;
    case MTLVaderFormatRG16Float: channels = 2; return kChannelHalf;
    case MTLVaderFormatRGBA16Float: channels = 4; return kChannelHalf;
    case MTLVaderFormatR32Float: channels = 1; return kChannelFloat;
    case MTLVaderFormatRG32Float: channels = 2; return kChannelFloat;
    case MTLVaderFormatRGBA32Float: channels = 4; return kChannelFloat;
    default: channels = 1; return kChannelPoint;
    }
}

// Fills one level from the next larger one with a 2x2 box filter. Both images are tightly packed
// rows of texels, and each destination texel (x, y) reads source columns 2x and 2x+1 and rows 2y
// and 2y+1.
void DownsampleLevel(MTLVaderFormat format, const std::vector<uint8_t>& source, uint32_t sourceWidth,
                     uint32_t sourceHeight, std::vector<uint8_t>& destination, uint32_t width, uint32_t height)
{
    const uint32_t texelBytes = GetMTLVaderFormatInfo(format).bytesPerBlock;
    uint32_t channels = 1;
    const ChannelKind kind = KindOf(format, channels);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // The clamps matter once a side has shrunk to one texel. With a source width of 1 both
            // columns are 0, so the same texel is counted twice and the average stays correct
            // without reading past the row.
            const uint32_t x0 = std::min(x * 2, sourceWidth - 1);
            const uint32_t x1 = std::min(x * 2 + 1, sourceWidth - 1);
            const uint32_t y0 = std::min(y * 2, sourceHeight - 1);
            const uint32_t y1 = std::min(y * 2 + 1, sourceHeight - 1);
            // The index is widened to size_t before multiplying, so that large images do not wrap
            // in 32 bits. The order is top left, top right, bottom left, bottom right.
            const uint8_t* taps[4] = {&source[(size_t(y0) * sourceWidth + x0) * texelBytes],
                                      &source[(size_t(y0) * sourceWidth + x1) * texelBytes],
                                      &source[(size_t(y1) * sourceWidth + x0) * texelBytes],
                                      &source[(size_t(y1) * sourceWidth + x1) * texelBytes]};
            uint8_t* out = &destination[(size_t(y) * width + x) * texelBytes];
            if (kind == kChannelPoint)
            {
                // Takes the top-left texel as it is.
                std::memcpy(out, taps[0], texelBytes);
                continue;
            }
            for (uint32_t c = 0; c < channels; ++c)
            {
                if (kind == kChannelByte)
                {
                    const uint32_t sum = taps[0][c] + taps[1][c] + taps[2][c] + taps[3][c];
                    // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 1 and 1 sum to 2 and
                    // give 1, where plain division would give 0.
                    out[c] = static_cast<uint8_t>((sum + 2) / 4);
                }
                else if (kind == kChannelHalf)
                {
                    // Halves cannot be averaged as integers, so each tap is decoded to float,
                    // summed, and encoded again. The result is rounded once, by MetalFloatToHalf.
                    float sum = 0.0f;
                    for (const uint8_t* tap : taps)
                    {
                        uint16_t half = 0;
                        // memcpy reads the two bytes without needing the byte pointer to be
                        // aligned for a uint16_t.
                        std::memcpy(&half, tap + c * 2, 2);
                        sum += MetalHalfToFloat(half);
                    }
                    const uint16_t half = MetalFloatToHalf(sum * 0.25f);
                    std::memcpy(out + c * 2, &half, 2);
                }
                else
                {
                    float sum = 0.0f;
                    for (const uint8_t* tap : taps)
                    {
                        float value = 0.0f;
                        std::memcpy(&value, tap + c * 4, 4);
                        sum += value;
                    }
                    const float value = sum * 0.25f;
                    std::memcpy(out + c * 4, &value, 4);
                }
            }
        }
}
} // namespace

// Each level is made from the level just above it, so levels have to go upward from 1; level 0 is
// the input and is not changed. A texture with a single level is left as it is. The blit encoder
// runs this from a recorded closure, on the queue's thread.
void GenerateMetalMipmaps(MTLTexture& texture)
{
    for (uint32_t slice = 0; slice < texture.sliceCount(); ++slice)
        for (uint32_t level = 1; level < texture.mipmapLevelCount(); ++level)
            DownsampleLevel(texture.vaderFormat(), texture.Storage(slice, level - 1), texture.levelWidth(level - 1),
                            texture.levelHeight(level - 1), texture.Storage(slice, level), texture.levelWidth(level),
                            texture.levelHeight(level));
}

// ---- encoders ------------------------------------------------------------------------------

MTLCommandEncoder::MTLCommandEncoder(const char* className, MTLCommandBuffer& buffer)
    : MTLObject(className), m_Buffer(&buffer)
{
}

// Guards the encoder calls. Liveness comes first, since the ended flag of a dead object means
// nothing. Callers return without changing state when this is false, so a rejected call leaves the
// earlier bindings in force.
bool MTLCommandEncoder::CheckOpen(const char* method) const
{
    if (!CheckAlive(method))
        return false;
    if (!m_Ended)
        return true;
    MetalValidationError("-[%s %s] after endEncoding", className(), method);
    return false;
}

MTLRenderCommandEncoder::MTLRenderCommandEncoder(MTLCommandBuffer& buffer, uint32_t width, uint32_t height,
                                                 const MTLRenderPipelineSettings& passFormats)
    : MTLCommandEncoder("MTLRenderCommandEncoder", buffer), m_TargetWidth(width), m_TargetHeight(height),
      m_PassFormats(passFormats)
{
    // Until the caller sets others, the viewport and the scissor cover the whole target.
    m_Viewport.width = width;
    m_Viewport.height = height;
    m_Scissor.width = width;
    m_Scissor.height = height;
}

// Stores the viewport as given; unlike the scissor, it is not compared with the target's size.
void MTLRenderCommandEncoder::setViewport(const MTLViewport& viewport)
{
    if (CheckOpen("setViewport:"))
        m_Viewport = viewport;
}

void MTLRenderCommandEncoder::setScissorRect(const MTLScissorRect& rect)
{
    if (!CheckOpen("setScissorRect:"))
        return;
    // The sums are taken in 64 bits so that a huge origin cannot wrap and pass: 4294967295 plus a
    // width of 2 stays 4294967297 instead of becoming 1. A rejected rectangle leaves the previous
    // scissor in place.
    if (uint64_t(rect.x) + rect.width > m_TargetWidth || uint64_t(rect.y) + rect.height > m_TargetHeight)
    {
        MetalValidationError("-[MTLRenderCommandEncoder setScissorRect:] (%u, %u) %ux%u outside the %ux%u target",
                             rect.x, rect.y, rect.width, rect.height, m_TargetWidth, m_TargetHeight);
        return;
    }
    m_Scissor = rect;
}

// Passes a bound object to the command buffer, which keeps its reference until the buffer itself
// is deallocated, even if another object is bound in the same slot later. Null means unbinding and
// holds nothing.
void MTLRenderCommandEncoder::HoldResource(MTLObject* object)
{
    if (object != nullptr)
        m_Buffer->Hold(object);
}

// Null is accepted and clears the pipeline; the next draw is then refused by CheckDraw. The
// formats are compared with the pass at the draw, not here.
void MTLRenderCommandEncoder::setRenderPipelineState(MTLRenderPipelineState* state)
{
    if (!CheckOpen("setRenderPipelineState:") || (state != nullptr && !state->CheckAlive("setRenderPipelineState:")))
        return;
    HoldResource(state);
    m_Pipeline = state;
}

// Null is allowed, and draws may follow without a depth-stencil state. LogDraw then leaves those
// fields of its record at their defaults.
void MTLRenderCommandEncoder::setDepthStencilState(MTLDepthStencilState* state)
{
    if (!CheckOpen("setDepthStencilState:") || (state != nullptr && !state->CheckAlive("setDepthStencilState:")))
        return;
    HoldResource(state);
    m_DepthStencil = state;
}

// Like the other state setters, this stays in force for later draws of this encoder until it is
// set again. LogDraw copies the value in force at the moment of each draw.
void MTLRenderCommandEncoder::setCullMode(MTLCullMode mode)
{
    if (CheckOpen("setCullMode:"))
        m_CullMode = mode;
}

void MTLRenderCommandEncoder::setFrontFacingWinding(MTLWinding winding)
{
    if (CheckOpen("setFrontFacingWinding:"))
        m_Winding = winding;
}

// The third argument, the clamp, is accepted to match the call's shape but is not stored.
void MTLRenderCommandEncoder::setDepthBias(float depthBias, float slopeScale, float)
{
    if (!CheckOpen("setDepthBias:slopeScale:clamp:"))
        return;
    m_DepthBias = depthBias;
    m_SlopeScale = slopeScale;
}

void MTLRenderCommandEncoder::setTriangleFillMode(MTLTriangleFillMode mode)
{
    if (CheckOpen("setTriangleFillMode:"))
        m_FillMode = mode;
}

void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    if (CheckOpen("setStencilReferenceValue:"))
        m_StencilReference = value;
}

namespace
{
// Bound textures and samplers are tracked as bits of a 32-bit mask, so 31 is the highest index
// that can be shifted without undefined behaviour.
constexpr uint32_t kMaxTextureIndex = 31;
constexpr uint32_t kMaxSamplerIndex = 15;
// Buffers have 31 slots, 0 to 30, and the largest index is included in the valid range.
constexpr uint32_t kMaxBufferIndex = 30;
} // namespace

// Remembers only whether a slot is filled, not which texture fills it: a texture sets the slot's
// bit and null clears it. CheckDraw compares that mask with the indices the fragment function
// reads.
void MTLRenderCommandEncoder::setFragmentTexture(MTLTexture* texture, uint32_t index)
{
    if (!CheckOpen("setFragmentTexture:atIndex:") || (texture != nullptr && !texture->CheckAlive("setFragmentTexture:")))
        return;
    if (index > kMaxTextureIndex)
        MetalValidationError("-[MTLRenderCommandEncoder setFragmentTexture:atIndex:] index %u", index);
    else
        m_FragmentTextures = texture != nullptr ? m_FragmentTextures | (1u << index) : m_FragmentTextures & ~(1u << index);
    HoldResource(texture);
    // Relaxed order is enough for a plain tally, because no other data is published through it.
    GetMetalStandInCounters().textureBinds.fetch_add(1, std::memory_order_relaxed);
}

// The vertex stage has its own mask, so a texture bound for the fragment stage does not satisfy a
// vertex function.
void MTLRenderCommandEncoder::setVertexTexture(MTLTexture* texture, uint32_t index)
{
    if (!CheckOpen("setVertexTexture:atIndex:") || (texture != nullptr && !texture->CheckAlive("setVertexTexture:")))
        return;
    if (index > kMaxTextureIndex)
        MetalValidationError("-[MTLRenderCommandEncoder setVertexTexture:atIndex:] index %u", index);
    else
        m_VertexTextures = texture != nullptr ? m_VertexTextures | (1u << index) : m_VertexTextures & ~(1u << index);
    HoldResource(texture);
    GetMetalStandInCounters().textureBinds.fetch_add(1, std::memory_order_relaxed);
}

// Works as the texture setters do, with a mask for samplers and the lower limit of 15 for the
// index.
void MTLRenderCommandEncoder::setFragmentSamplerState(MTLSamplerState* sampler, uint32_t index)
{
    if (!CheckOpen("setFragmentSamplerState:atIndex:") ||
        (sampler != nullptr && !sampler->CheckAlive("setFragmentSamplerState:")))
        return;
    if (index > kMaxSamplerIndex)
        MetalValidationError("-[MTLRenderCommandEncoder setFragmentSamplerState:atIndex:] index %u", index);
    else
        m_FragmentSamplers = sampler != nullptr ? m_FragmentSamplers | (1u << index) : m_FragmentSamplers & ~(1u << index);
    HoldResource(sampler);
    GetMetalStandInCounters().samplerBinds.fetch_add(1, std::memory_order_relaxed);
}

void MTLRenderCommandEncoder::setVertexSamplerState(MTLSamplerState* sampler, uint32_t index)
{
    if (!CheckOpen("setVertexSamplerState:atIndex:") ||
        (sampler != nullptr && !sampler->CheckAlive("setVertexSamplerState:")))
        return;
    if (index > kMaxSamplerIndex)
        MetalValidationError("-[MTLRenderCommandEncoder setVertexSamplerState:atIndex:] index %u", index);
    else
        m_VertexSamplers = sampler != nullptr ? m_VertexSamplers | (1u << index) : m_VertexSamplers & ~(1u << index);
    HoldResource(sampler);
    GetMetalStandInCounters().samplerBinds.fetch_add(1, std::memory_order_relaxed);
}

// Unlike textures, buffers keep pointer and offset, since draws check ranges against them and log
// their bytes. An offset equal to the length is accepted here; for vertex attributes, CheckDraw
// later finds reads past the end.
void MTLRenderCommandEncoder::setVertexBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index)
{
    if (!CheckOpen("setVertexBuffer:offset:atIndex:") || (buffer != nullptr && !buffer->CheckAlive("setVertexBuffer:")))
        return;
    if (index > kMaxBufferIndex || (buffer != nullptr && offset > buffer->length()))
    {
        MetalValidationError("-[MTLRenderCommandEncoder setVertexBuffer:offset:atIndex:] offset %u index %u", offset,
                             index);
        return;
    }
    HoldResource(buffer);
    // The last field says whether the slot is filled, so binding null empties it. The raw pointer
    // stays valid while encoding because the buffer was held just before.
    m_VertexBuffers[index] = {buffer, offset, buffer != nullptr};
}

// Moves the offset within the buffer already in the slot. Nothing new has to be held, as the
// earlier bind did that.
void MTLRenderCommandEncoder::setVertexBufferOffset(uint32_t offset, uint32_t index)
{
    if (!CheckOpen("setVertexBufferOffset:atIndex:"))
        return;
    // The slot's address is taken only for a valid index, and the test below looks at null, then
    // at the filled flag, and only then at the buffer's length. That order avoids reading outside
    // the array or through an empty slot.
    BoundBuffer* bound = index <= kMaxBufferIndex ? &m_VertexBuffers[index] : nullptr;
    if (bound == nullptr || !bound->set || offset > bound->buffer->length())
    {
        MetalValidationError("-[MTLRenderCommandEncoder setVertexBufferOffset:atIndex:] offset %u index %u", offset,
                             index);
        return;
    }
    bound->offset = offset;
}

// Mirrors setVertexBuffer with the fragment stage's own slots; an index or offset out of range
// leaves the slot unchanged.
void MTLRenderCommandEncoder::setFragmentBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index)
{
    if (!CheckOpen("setFragmentBuffer:offset:atIndex:") ||
        (buffer != nullptr && !buffer->CheckAlive("setFragmentBuffer:")))
        return;
    if (index > kMaxBufferIndex || (buffer != nullptr && offset > buffer->length()))
    {
        MetalValidationError("-[MTLRenderCommandEncoder setFragmentBuffer:offset:atIndex:] offset %u index %u", offset,
                             index);
        return;
    }
    HoldResource(buffer);
    m_FragmentBuffers[index] = {buffer, offset, buffer != nullptr};
}

namespace
{
// Compares every colour slot, including unused ones. A pipeline that names a format in a slot
// where the pass has no attachment therefore does not match.
bool SameFormats(const MTLRenderPipelineSettings& pipeline, const MTLRenderPipelineSettings& pass)
{
    for (int i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
        if (pipeline.colorAttachments[i].vaderFormat != pass.colorAttachments[i].vaderFormat)
            return false;
    return pipeline.depthAttachmentVaderFormat == pass.depthAttachmentVaderFormat &&
           pipeline.stencilAttachmentVaderFormat == pass.stencilAttachmentVaderFormat &&
           pipeline.sampleCount == pass.sampleCount;
}
} // namespace

// Decides whether a draw may be logged, stopping at the first problem and reporting it under the
// caller's method name. maxVertex is the highest vertex read, inclusive; anyVertex is false for an
// empty draw, whose maxVertex is then ignored. LogDraw relies on these checks when it uses the
// pipeline and the slots without testing them.
bool MTLRenderCommandEncoder::CheckDraw(const char* method, uint32_t maxVertex, bool anyVertex)
{
    if (!CheckOpen(method))
        return false;
    if (m_Pipeline == nullptr)
    {
        MetalValidationError("-[MTLRenderCommandEncoder %s] without a render pipeline state", method);
        return false;
    }
    if (!m_Pipeline->CheckAlive(method))
        return false;
    const MTLRenderPipelineSettings& formats = m_Pipeline->descriptor();
    if (!SameFormats(formats, m_PassFormats))
    {
        MetalValidationError("-[MTLRenderCommandEncoder %s] the pipeline's attachment formats or sample count (%u) "
                             "are not the pass's (%u)",
                             method, formats.sampleCount, m_PassFormats.sampleCount);
        return false;
    }
    const MTLFunction* vertex = m_Pipeline->vertexFunction();
    // May be null for a pipeline without a fragment stage, as in a depth-only pass, so each use
    // below tests it first.
    const MTLFunction* fragment = m_Pipeline->fragmentFunction();
    // The range test comes before the array access, so an index above 30 is reported as unbound
    // instead of being read.
    for (uint32_t index : vertex->bufferIndices)
        if (index > kMaxBufferIndex || !m_VertexBuffers[index].set)
        {
            MetalValidationError("-[MTLRenderCommandEncoder %s] %s reads vertex buffer %u, which is not bound", method,
                                 vertex->name().c_str(), index);
            return false;
        }
    // Returns the first index whose bit is missing, or -1 when all are bound. Indices over 31
    // count as missing and are tested before the shift. With 0 and 2 wanted and mask 0b0001, the
    // result is 2.
    const auto unboundBit = [](const std::vector<uint32_t>& indices, uint32_t bound) -> int
    {
        for (uint32_t index : indices)
            if (index > 31 || (bound & (1u << index)) == 0)
                return static_cast<int>(index);
        return -1;
    };
    const struct
    {
        const MTLFunction* function;
        const std::vector<uint32_t>* indices;
        uint32_t bound;
        const char* kind;
    } arguments[] = {
        {vertex, &vertex->textureIndices, m_VertexTextures, "texture"},
        {vertex, &vertex->samplerIndices, m_VertexSamplers, "sampler"},
        {fragment, fragment != nullptr ? &fragment->textureIndices : nullptr, m_FragmentTextures, "texture"},
        {fragment, fragment != nullptr ? &fragment->samplerIndices : nullptr, m_FragmentSamplers, "sampler"},
    };
    for (const auto& argument : arguments)
    {
        // Without a fragment function the pointer to its index list is null too, so the row has to
        // be skipped before the list is used.
        if (argument.function == nullptr)
            continue;
        const int missing = unboundBit(*argument.indices, argument.bound);
        if (missing >= 0)
        {
            MetalValidationError("-[MTLRenderCommandEncoder %s] %s reads %s %d, which is not bound", method,
                                 argument.function->name().c_str(), argument.kind, missing);
            return false;
        }
    }
    if (fragment != nullptr)
        for (uint32_t index : fragment->bufferIndices)
            if (index > kMaxBufferIndex || !m_FragmentBuffers[index].set)
            {
                MetalValidationError("-[MTLRenderCommandEncoder %s] %s reads fragment buffer %u, which is not bound",
                                     method, fragment->name().c_str(), index);
                return false;
            }
    const MTLVertexDescriptorSettings& layout = m_Pipeline->vertexDescriptor();
    // Attributes reach a buffer through the vertex descriptor: attribute to buffer index, and that
    // index to both the layout's stride and the bound slot.
    for (uint32_t attribute : vertex->stageInAttributes)
    {
        const MTLVertexAttributeSettings& entry = layout.attributes[attribute];
        const MTLVertexLayoutSettings& buffer = layout.layouts[entry.bufferIndex];
        const BoundBuffer& bound = m_VertexBuffers[entry.bufferIndex];
        if (!bound.set)
        {
            MetalValidationError("-[MTLRenderCommandEncoder %s] attribute %u reads vertex buffer %u, which is not bound",
                                 method, attribute, entry.bufferIndex);
            return false;
        }
        // A constant step function reads the same element for every vertex, so only element 0
        // counts. An empty draw is also checked as if it read element 0.
        const uint64_t last = buffer.stepFunction == MTLVertexStepFunctionConstant || !anyVertex ? 0 : maxVertex;
        // One past the last byte read, in 64 bits so the product cannot wrap. With buffer offset
        // 64, attribute offset 12, last vertex 3, stride 20 and an 8-byte format, it is 64 + 12 +
        // 60 + 8 = 144: a 144-byte buffer passes and a 143-byte one fails.
        const uint64_t end = uint64_t(bound.offset) + entry.offset + last * buffer.stride + MTLVertexFormatSize(entry.format);
        if (end > bound.buffer->length())
        {
            MetalValidationError("-[MTLRenderCommandEncoder %s] attribute %u of vertex %llu reads up to byte %llu of "
                                 "a %zu-byte buffer",
                                 method, attribute, static_cast<unsigned long long>(last),
                                 static_cast<unsigned long long>(end), bound.buffer->length());
            return false;
        }
    }
    return true;
}

// Takes a snapshot of the state a draw would use and adds it to the log. This happens while
// encoding, not when the buffer runs, and no pixels are produced. Call it only after CheckDraw has
// succeeded, because the pipeline, its vertex function and the slots they read are used without
// tests.
void MTLRenderCommandEncoder::LogDraw(MTLPrimitiveType type, uint32_t vertexStart, uint32_t count, bool indexed,
                                      MTLBuffer* indexBuffer, uint32_t indexOffset)
{
    MetalDrawRecord record;
    record.primitive = type;
    record.indexed = indexed;
    record.vertexStart = vertexStart;
    record.count = count;
    record.indexBuffer = indexBuffer;
    record.indexBufferOffset = indexOffset;
    record.pipeline = m_Pipeline;
    record.vertexFunction = m_Pipeline->vertexFunction()->name();
    if (const MTLFunction* fragment = m_Pipeline->fragmentFunction())
        record.fragmentFunction = fragment->name();
    record.pipelineFormats = m_Pipeline->descriptor();
    record.vertexDescriptor = m_Pipeline->vertexDescriptor();
    if (m_DepthStencil != nullptr)
    {
        record.depthStencilLabel = m_DepthStencil->label();
        record.frontStencil = m_DepthStencil->frontFaceStencil();
        record.backStencil = m_DepthStencil->backFaceStencil();
    }
    record.stencilReference = m_StencilReference;
    record.cullMode = m_CullMode;
    record.winding = m_Winding;
    record.fillMode = m_FillMode;
    record.depthBias = m_DepthBias;
    record.slopeScale = m_SlopeScale;
    // Adds one buffer slot to a list in the record, with a copy of its first bytes.
    const auto bind = [](std::vector<MetalDrawRecord::Binding>& out, uint32_t index, const BoundBuffer& bound)
    {
        // A slot can be asked for several times, for example by two attributes interleaved in one
        // buffer; it is recorded once.
        for (const MetalDrawRecord::Binding& binding : out)
            if (binding.index == index)
                return;
        MetalDrawRecord::Binding binding;
        binding.index = index;
        binding.buffer = bound.buffer;
        binding.offset = bound.offset;
        // The bytes are copied now because the caller may rewrite the buffer after the draw.
        const uint8_t* bytes = static_cast<const uint8_t*>(bound.buffer->contents()) + bound.offset;
        // The copy ends at the logging limit or at the end of the buffer, whichever comes first.
        // The subtraction cannot go below zero, because the setters refuse an offset beyond the
        // length; an offset equal to it gives an empty copy.
        const size_t size = std::min<size_t>(bound.buffer->length() - bound.offset, kMetalLoggedConstantBytes);
        binding.bytes.assign(bytes, bytes + size);
        out.push_back(std::move(binding));
    };
    // These masks show all filled slots, including ones the functions do not read, while the lists
    // built below cover only what the functions use.
    for (uint32_t index = 0; index <= kMaxBufferIndex; ++index)
    {
        if (m_VertexBuffers[index].set)
            record.boundVertexBuffers |= 1u << index;
        if (m_FragmentBuffers[index].set)
            record.boundFragmentBuffers |= 1u << index;
    }
    const MTLFunction* vertex = m_Pipeline->vertexFunction();
    // Slots reached through attributes come first, then those the function indexes directly. A
    // slot used in both ways appears once.
    for (uint32_t attribute : vertex->stageInAttributes)
    {
        const uint32_t index = m_Pipeline->vertexDescriptor().attributes[attribute].bufferIndex;
        bind(record.vertexBuffers, index, m_VertexBuffers[index]);
    }
    for (uint32_t index : vertex->bufferIndices)
        bind(record.vertexBuffers, index, m_VertexBuffers[index]);
    if (const MTLFunction* fragment = m_Pipeline->fragmentFunction())
    {
        for (uint32_t index : fragment->bufferIndices)
            bind(record.fragmentBuffers, index, m_FragmentBuffers[index]);
        record.fragmentTextures = fragment->textureIndices;
    }
    // The record is moved into the log, so nothing may read it after this line.
    AppendMetalDrawRecord(std::move(record));
    GetMetalStandInCounters().draws.fetch_add(1);
}

// The last vertex is start plus count minus one: start 6 and count 3 read up to vertex 8. With a
// count of 0 that value has no meaning, so the flag tells CheckDraw to ignore it. An empty draw is
// still validated but not logged.
void MTLRenderCommandEncoder::drawPrimitives(MTLPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount)
{
    const char* method = "drawPrimitives:vertexStart:vertexCount:";
    if (!CheckDraw(method, vertexStart + vertexCount - 1, vertexCount != 0) || vertexCount == 0)
        return;
    LogDraw(type, vertexStart, vertexCount, false, nullptr, 0);
}

// The vertex range is not known from the arguments, so the index data is read to find it. That
// happens while encoding, so the indices must already be in the buffer at this call.
void MTLRenderCommandEncoder::drawIndexedPrimitives(MTLPrimitiveType type, uint32_t indexCount, MTLIndexType indexType,
                                                    MTLBuffer* indexBuffer, uint32_t indexBufferOffset)
{
    const char* method = "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:";
    if (!CheckOpen(method))
        return;
    if (indexBuffer == nullptr || !indexBuffer->CheckAlive(method))
    {
        MetalValidationError("-[MTLRenderCommandEncoder %s] without an index buffer", method);
        return;
    }
    const uint32_t indexSize = indexType == MTLIndexTypeUInt32 ? 4 : 2;
    // The byte range is computed in 64 bits, and the offset has to be a multiple of the index
    // size. This must pass before the loop below reads the buffer's contents.
    if (uint64_t(indexBufferOffset) + uint64_t(indexCount) * indexSize > indexBuffer->length() ||
        indexBufferOffset % indexSize != 0)
    {
        MetalValidationError("-[MTLRenderCommandEncoder %s] %u indices from byte %u outside a %zu-byte index buffer",
                             method, indexCount, indexBufferOffset, indexBuffer->length());
        return;
    }
    uint32_t maxVertex = 0;
    const uint8_t* indices = static_cast<const uint8_t*>(indexBuffer->contents()) + indexBufferOffset;
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        // Starts at zero because a 16-bit index fills only two of the four bytes. On a
        // little-endian machine those are the low ones, so the value comes out right.
        uint32_t index = 0;
        std::memcpy(&index, indices + size_t(i) * indexSize, indexSize);
        // Indices 0, 2 and 7 give 7, so CheckDraw needs the vertex buffers to reach the eighth
        // vertex.
        maxVertex = std::max(maxVertex, index);
    }
    if (!CheckDraw(method, maxVertex, indexCount != 0) || indexCount == 0)
        return;
    // The index buffer arrives with the draw and not through a slot, so no setter has held it yet.
    HoldResource(indexBuffer);
    LogDraw(type, 0, indexCount, true, indexBuffer, indexBufferOffset);
}

MTLBlitCommandEncoder::MTLBlitCommandEncoder(MTLCommandBuffer& buffer) : MTLCommandEncoder("MTLBlitCommandEncoder", buffer)
{
}

// Checks the texture now and leaves the pixel work for the queue's thread. A null texture is
// ignored without a message.
void MTLBlitCommandEncoder::generateMipmapsForTexture(MTLTexture* texture)
{
    if (!CheckOpen("generateMipmapsForTexture:") || texture == nullptr ||
        !texture->CheckAlive("generateMipmapsForTexture:"))
        return;
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(texture->vaderFormat());
    // The filter works on single-sample colour texels; compressed blocks, depth, stencil and
    // multisampled images are refused here, before anything is recorded.
    if (texture->sampleCount() > 1 || info.compressed || info.depth || info.stencil)
    {
        MetalValidationError("-[MTLBlitCommandEncoder generateMipmapsForTexture:] on a texture of format %u",
                             texture->vaderFormat());
        return;
    }
    // The closure carries only a raw pointer, and the caller may release the texture before it
    // runs, so the buffer takes a reference first.
    m_Buffer->Hold(texture);
    m_Buffer->Record([texture] { GenerateMetalMipmaps(*texture); });
}

// Validates the whole region while encoding and records the byte copy, so the copy sees whatever
// earlier work in the buffer has left in the source.
void MTLBlitCommandEncoder::copyFromTexture(MTLTexture* source, uint32_t sourceSlice, uint32_t sourceLevel,
                                            MTLOrigin sourceOrigin, MTLSize sourceSize, MTLTexture* destination,
                                            uint32_t destinationSlice, uint32_t destinationLevel,
                                            MTLOrigin destinationOrigin)
{
    const char* method = "copyFromTexture:toTexture:";
    if (!CheckOpen(method) || source == nullptr || destination == nullptr || !source->CheckAlive(method) ||
        !destination->CheckAlive(method))
        return;
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(source->vaderFormat());
    // The order matters: levels are proved to exist before their sizes are asked for. Origins and
    // sizes are added in 64 bits so they cannot wrap, and a region may end exactly at the edge.
    // Only a depth of 1 is accepted.
    const bool inside =
        sourceLevel < source->mipmapLevelCount() && destinationLevel < destination->mipmapLevelCount() &&
        sourceSlice < source->sliceCount() && destinationSlice < destination->sliceCount() && sourceSize.depth == 1 &&
        uint64_t(sourceOrigin.x) + sourceSize.width <= source->levelWidth(sourceLevel) &&
        uint64_t(sourceOrigin.y) + sourceSize.height <= source->levelHeight(sourceLevel) &&
        uint64_t(destinationOrigin.x) + sourceSize.width <= destination->levelWidth(destinationLevel) &&
        uint64_t(destinationOrigin.y) + sourceSize.height <= destination->levelHeight(destinationLevel);
    // Bytes are copied without conversion, so both textures need the same format and sample count.
    // Compressed formats are refused because the copy steps by single texels.
    if (source->vaderFormat() != destination->vaderFormat() || source->sampleCount() != destination->sampleCount() ||
        info.compressed || !inside)
    {
        MetalValidationError("-[MTLBlitCommandEncoder %s] formats %u and %u or a region outside a level", method,
                             source->vaderFormat(), destination->vaderFormat());
        return;
    }
    m_Buffer->Hold(source);
    m_Buffer->Hold(destination);
    m_Buffer->Record(
        [=]
        {
            const uint32_t texel = info.bytesPerBlock;
            // Rows are packed without padding, and each side uses the width of its own level: 64
            // texels of 4 bytes make a 256-byte row.
            const uint32_t sourceRow = source->levelWidth(sourceLevel) * texel;
            const uint32_t destinationRow = destination->levelWidth(destinationLevel) * texel;
            const std::vector<uint8_t>& from = source->Storage(sourceSlice, sourceLevel);
            std::vector<uint8_t>& to = destination->Storage(destinationSlice, destinationLevel);
            // Rows are copied one at a time because the two levels may differ in width. At
            // destination origin (4, 2), with 256-byte rows and 4-byte texels, the first row
            // starts at byte 2 * 256 + 16 = 528.
            for (uint32_t row = 0; row < sourceSize.height; ++row)
                std::memmove(to.data() + size_t(destinationOrigin.y + row) * destinationRow +
                                 size_t(destinationOrigin.x) * texel,
                             from.data() + size_t(sourceOrigin.y + row) * sourceRow + size_t(sourceOrigin.x) * texel,
                             size_t(sourceSize.width) * texel);
        });
}

// ---- command buffers -----------------------------------------------------------------------

MTLCommandBuffer::MTLCommandBuffer(MTLCommandQueue& queue) : MTLObject("MTLCommandBuffer"), m_Queue(&queue) {}

// Drops what the buffer owns. The closures go before the held objects, as they carry raw pointers
// to them; the references taken by Hold are given back last.
void MTLCommandBuffer::Dealloc()
{
    for (MTLCommandEncoder* encoder : m_Encoders)
        encoder->release();
    m_Encoders.clear();
    m_OpenEncoder = nullptr;
    m_Work.clear();
    m_PendingStores = nullptr;
    m_Handlers.clear();
    for (MTLObject* object : m_Held)
        object->release();
    m_Held.clear();
}

// Takes one reference for each call, which Dealloc gives back. The same object may be held many
// times, since every entry is matched by its own release. The object must not be null.
void MTLCommandBuffer::Hold(MTLObject* object)
{
    object->retain();
    m_Held.push_back(object);
}

// The gate for opening an encoder: the buffer must be alive, not yet committed, and without
// another encoder open. Keeping one encoder open at a time is what keeps each pass's recorded work
// together and in order.
bool MTLCommandBuffer::CanEncode(const char* method)
{
    if (!CheckAlive(method))
        return false;
    if (m_Status.load() != MTLCommandBufferStatusNotEnqueued)
    {
        MetalValidationError("-[MTLCommandBuffer %s] after commit", method);
        return false;
    }
    if (HasOpenEncoder())
    {
        MetalValidationError("-[MTLCommandBuffer %s] while the %s is still encoding", method,
                             m_OpenEncoder->className());
        return false;
    }
    return true;
}

// Closures run in the order they are added here, so the order of encoding is the order of
// execution.
void MTLCommandBuffer::Record(std::function<void()> work)
{
    m_Work.push_back(std::move(work));
}

namespace
{
struct PassTarget
{
    MTLTexture* texture;
    uint32_t level;
    uint32_t slice;
};

// What one attachment does at the start and the end of its pass.
struct AttachmentWork
{
    PassTarget target;
    MTLLoadAction load;
    MTLStoreAction store;
    // Sixteen bytes hold the widest texel, four 32-bit channels; clearSize says how many are in
    // use.
    uint8_t clearValue[16];
    uint32_t clearSize;
    // The texture stays null unless the attachment resolves, and the code that holds textures
    // tests for that.
    PassTarget resolve;
};

// The slice field is ignored for 3D textures, whose storage is addressed here as slice 0.
uint32_t SliceOf(const MTLRenderPassAttachment& attachment, const MTLTexture& texture)
{
    return texture.textureType() == MTLTextureType3D ? 0 : attachment.slice;
}

// Checks one attachment against the pass so far. The first one accepted sets width, height and
// sample count, and later ones must match them: after a 1280x720 target with 4 samples, a 1280x720
// one with 1 sample is refused. The caller has to pass a non-null texture and start with all three
// values at 0.
bool CheckAttachment(const char* kind, const MTLRenderPassAttachment& attachment, uint32_t& width, uint32_t& height,
                     uint32_t& samples)
{
    MTLTexture& texture = *attachment.texture;
    if (!texture.CheckAlive("renderCommandEncoderWithDescriptor:"))
        return false;
    // The level has to be proved valid before its width and height are asked for below.
    if (attachment.level >= texture.mipmapLevelCount() || SliceOf(attachment, texture) >= texture.sliceCount())
    {
        MetalValidationError("%s attachment level %u slice %u outside its texture", kind, attachment.level,
                             attachment.slice);
        return false;
    }
    const uint32_t levelWidth = texture.levelWidth(attachment.level);
    const uint32_t levelHeight = texture.levelHeight(attachment.level);
    // A width of 0 marks that no attachment has been accepted yet.
    if (width == 0)
    {
        width = levelWidth;
        height = levelHeight;
        samples = texture.sampleCount();
    }
    else if (width != levelWidth || height != levelHeight || samples != texture.sampleCount())
    {
        MetalValidationError("%s attachment of %ux%u with %u samples against %ux%u with %u", kind, levelWidth,
                             levelHeight, texture.sampleCount(), width, height, samples);
        return false;
    }
    return true;
}
} // namespace

// Validates the whole descriptor before touching the buffer, so a refused pass returns null and
// leaves no references, closures or open encoder behind. On success it records the loads, opens
// the encoder and prepares the stores for its end. The encoder belongs to the buffer, which
// releases it in Dealloc.
MTLRenderCommandEncoder* MTLCommandBuffer::renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor* descriptor)
{
    const char* method = "renderCommandEncoderWithDescriptor:";
    if (!CanEncode(method) || descriptor == nullptr || !descriptor->CheckAlive(method))
        return nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t samples = 0;
    std::vector<AttachmentWork> work;
    for (int i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const MTLRenderPassAttachment& attachment = descriptor->colorAttachments[i];
        if (attachment.texture == nullptr)
            continue;
        MTLTexture& texture = *attachment.texture;
        const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(texture.vaderFormat());
        if (info.depth || info.stencil || info.compressed)
        {
            MetalValidationError("colour attachment %d of format %u is not renderable as colour", i,
                                 texture.vaderFormat());
            return nullptr;
        }
        if (!CheckAttachment("colour", attachment, width, height, samples))
            return nullptr;
        // Zero-initialised, so the resolve texture is null unless it is set below.
        AttachmentWork entry{};
        entry.target = {&texture, attachment.level, SliceOf(attachment, texture)};
        entry.load = attachment.loadAction;
        entry.store = attachment.storeAction;
        // The clear colour is encoded once now, so later changes to the descriptor do not affect
        // the pass.
        EncodeMetalClearValue(texture.vaderFormat(), descriptor->clearColors[i], 0.0, 0, entry.clearValue,
                              entry.clearSize);
        if (attachment.storeAction == MTLStoreActionMultisampleResolve)
        {
            MTLTexture* resolve = attachment.resolveTexture;
            // The null test comes first so the later conditions can use the pointer. The target
            // must hold one sample in the same format, and the chosen level must match the pass's
            // size, because the bytes are copied over unchanged.
            if (texture.sampleCount() < 2 || resolve == nullptr || !resolve->CheckAlive(method) ||
                resolve->sampleCount() != 1 || resolve->vaderFormat() != texture.vaderFormat() ||
                attachment.resolveLevel >= resolve->mipmapLevelCount() ||
                resolve->levelWidth(attachment.resolveLevel) != width ||
                resolve->levelHeight(attachment.resolveLevel) != height)
            {
                MetalValidationError("colour attachment %d: the multisample resolve does not match its textures", i);
                return nullptr;
            }
            entry.resolve = {resolve, attachment.resolveLevel, attachment.resolveSlice};
        }
        work.push_back(entry);
    }
    // Lets one loop serve both attachments; the flag selects whether the format must have a depth
    // or a stencil part.
    const struct
    {
        const MTLRenderPassAttachment* attachment;
        const char* kind;
        bool depth;
    } depthStencil[2] = {{&descriptor->depthAttachment, "depth", true}, {&descriptor->stencilAttachment, "stencil", false}};
    for (const auto& entryOf : depthStencil)
    {
        const MTLRenderPassAttachment& attachment = *entryOf.attachment;
        if (attachment.texture == nullptr)
            continue;
        MTLTexture& texture = *attachment.texture;
        const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(texture.vaderFormat());
        if (entryOf.depth ? !info.depth : !info.stencil)
        {
            MetalValidationError("%s attachment of format %u", entryOf.kind, texture.vaderFormat());
            return nullptr;
        }
        if (attachment.storeAction == MTLStoreActionMultisampleResolve)
        {
            MetalValidationError("%s attachment asks for a multisample resolve", entryOf.kind);
            return nullptr;
        }
        if (!CheckAttachment(entryOf.kind, attachment, width, height, samples))
            return nullptr;
        AttachmentWork entry{};
        entry.target = {&texture, attachment.level, SliceOf(attachment, texture)};
        entry.load = attachment.loadAction;
        entry.store = attachment.storeAction;
        EncodeMetalClearValue(texture.vaderFormat(), MTLClearColor{}, descriptor->clearDepth, descriptor->clearStencil,
                              entry.clearValue, entry.clearSize);
        work.push_back(entry);
    }
    if (work.empty())
    {
        MetalValidationError("-[MTLCommandBuffer %s] a render pass without attachments", method);
        return nullptr;
    }
    // References are taken only now that all checks have passed, so the early returns above have
    // nothing to undo.
    for (const AttachmentWork& entry : work)
    {
        Hold(entry.target.texture);
        if (entry.resolve.texture != nullptr)
            Hold(entry.resolve.texture);
    }
    // The loads run when the pass begins; the stores when the encoder ends, recorded then.
    Record(
        [work]
        {
            for (const AttachmentWork& entry : work)
            {
                MTLTexture& texture = *entry.target.texture;
                // A load action other than these two leaves the level's bytes as earlier work left
                // them.
                if (entry.load == MTLLoadActionClear)
                    FillMetalImage(texture, entry.target.slice, entry.target.level, entry.clearValue, entry.clearSize);
                else if (entry.load == MTLLoadActionDontCare)
                    FillMetalImageDontCare(texture, entry.target.slice, entry.target.level);
            }
        });
    // What CheckDraw compares each pipeline with. Slots without an attachment keep their default
    // format, so a pipeline has to leave them at the default as well.
    MTLRenderPipelineSettings passFormats;
    passFormats.sampleCount = samples;
    for (int i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
        if (const MTLTexture* texture = descriptor->colorAttachments[i].texture)
            passFormats.colorAttachments[i].vaderFormat = texture->vaderFormat();
    if (const MTLTexture* texture = descriptor->depthAttachment.texture)
        passFormats.depthAttachmentVaderFormat = texture->vaderFormat();
    if (const MTLTexture* texture = descriptor->stencilAttachment.texture)
        passFormats.stencilAttachmentVaderFormat = texture->vaderFormat();
    MTLRenderCommandEncoder* encoder = new MTLRenderCommandEncoder(*this, width, height, passFormats);
    m_Encoders.push_back(encoder);
    m_OpenEncoder = encoder;
    GetMetalStandInCounters().renderPasses.fetch_add(1);
    // Kept aside and not recorded yet, because the stores have to follow whatever the pass does;
    // EncoderEnded records them. The attachment list is copied, as this outlives the call.
    m_PendingStores = [work]
    {
        for (const AttachmentWork& entry : work)
        {
            MTLTexture& texture = *entry.target.texture;
            if (entry.store == MTLStoreActionMultisampleResolve)
            {
                // The copy has to come before the fill below, which overwrites its source. The
                // bytes are taken over as they are, without averaging.
                entry.resolve.texture->Storage(entry.resolve.slice, entry.resolve.level) =
                    texture.Storage(entry.target.slice, entry.target.level);
                // This store action keeps only the resolved image, so the multisampled contents
                // count as undefined from here on.
                FillMetalImageDontCare(texture, entry.target.slice, entry.target.level);
            }
            else if (entry.store == MTLStoreActionDontCare)
                FillMetalImageDontCare(texture, entry.target.slice, entry.target.level);
        }
    };
    return encoder;
}

// Opens a blit pass under the same one-encoder rule. It has no attachments, so no loads are
// recorded and no stores are left pending.
MTLBlitCommandEncoder* MTLCommandBuffer::blitCommandEncoder()
{
    if (!CanEncode("blitCommandEncoder"))
        return nullptr;
    MTLBlitCommandEncoder* encoder = new MTLBlitCommandEncoder(*this);
    m_Encoders.push_back(encoder);
    m_OpenEncoder = encoder;
    GetMetalStandInCounters().blitPasses.fetch_add(1);
    return encoder;
}

// Marks the encoder ended before telling the buffer, so later calls on it are refused by
// CheckOpen, including a second endEncoding.
void MTLCommandEncoder::endEncoding()
{
    if (!CheckOpen("endEncoding"))
        return;
    m_Ended = true;
    m_Buffer->EncoderEnded(*this);
}

void MTLCommandBuffer::EncoderEnded(MTLCommandEncoder& encoder)
{
    if (&encoder != m_OpenEncoder)
        return;
    m_OpenEncoder = nullptr;
    // Empty after a blit pass. After a render pass this puts the stores behind everything recorded
    // so far and ahead of the next pass.
    if (m_PendingStores)
        Record(std::move(m_PendingStores));
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly;
    // otherwise the next encoder's end could record stale stores.
    m_PendingStores = nullptr;
}

void MTLCommandBuffer::presentDrawable(CAMetalDrawable* drawable)
{
    if (!CheckAlive("presentDrawable:") || drawable == nullptr || !drawable->CheckAlive("presentDrawable:"))
        return;
    if (m_Status.load() != MTLCommandBufferStatusNotEnqueued)
    {
        MetalValidationError("-[MTLCommandBuffer presentDrawable:] after commit");
        return;
    }
    // The drawable has to survive until the queue's thread presents it, which may be after the
    // caller has released it. Recording the present places it after the work already encoded.
    Hold(drawable);
    Record([drawable] { drawable->m_Layer->Presented(drawable->m_Texture); });
}

// Handlers run on the queue's thread in the order they were added. Adding one is refused after
// commit, because Execute walks the list without a lock.
void MTLCommandBuffer::addCompletedHandler(CompletedHandler handler)
{
    if (!CheckAlive("addCompletedHandler:"))
        return;
    if (m_Status.load() != MTLCommandBufferStatusNotEnqueued)
    {
        MetalValidationError("-[MTLCommandBuffer addCompletedHandler:] after commit");
        return;
    }
    m_Handlers.push_back(std::move(handler));
}

// Closes the buffer to further work and passes it to the queue. A buffer can be committed once; a
// second call is reported and ignored.
void MTLCommandBuffer::commit()
{
    if (!CheckAlive("commit"))
        return;
    if (m_Status.load() != MTLCommandBufferStatusNotEnqueued)
    {
        MetalValidationError("-[MTLCommandBuffer commit] committed twice");
        return;
    }
    if (HasOpenEncoder())
    {
        // The driver would stop here; the open encoder is ended so that the work stays whole.
        MetalValidationError("-[MTLCommandBuffer commit] with the %s still encoding", m_OpenEncoder->className());
        // Ending the encoder also records the pending stores of a render pass, so this must happen
        // before the buffer is queued.
        m_OpenEncoder->endEncoding();
    }
    // The status must change before the buffer is queued. In the other order the queue's thread
    // could finish first, and this store would then overwrite Completed and leave waiters blocked.
    m_Status.store(MTLCommandBufferStatusCommitted);
    GetMetalStandInCounters().commits.fetch_add(1);
    m_Queue->Enqueue(this);
}

// Blocks until the queue's thread has run this buffer's closures. Completion handlers may still be
// running when it returns, as Execute wakes waiters before calling them. Waiting before commit is
// refused, since nothing would then end the wait.
void MTLCommandBuffer::waitUntilCompleted()
{
    if (!CheckAlive("waitUntilCompleted"))
        return;
    if (m_Status.load() == MTLCommandBufferStatusNotEnqueued)
    {
        MetalValidationError("-[MTLCommandBuffer waitUntilCompleted] before commit");
        return;
    }
    GetMetalStandInCounters().waits.fetch_add(1);
    std::unique_lock<std::mutex> lock(m_StatusMutex);
    // The condition is tested before sleeping and after every wake-up, so a buffer that is already
    // complete returns at once and a spurious wake-up does no harm.
    m_StatusChanged.wait(lock, [this] { return m_Status.load() == MTLCommandBufferStatusCompleted; });
}

// Runs on the queue's thread in three steps: closures under the global work mutex, then the status
// change, then the handlers. Work is finished before the status says so, so a waiter that returns
// sees the final bytes.
void MTLCommandBuffer::Execute()
{
    {
        std::lock_guard<std::mutex> lock(MetalWorkMutex());
        for (std::function<void()>& work : m_Work)
            work();
        m_Work.clear();
    }
    {
        // The status is atomic, yet the lock is needed: without it the change and the notification
        // could fall between a waiter's test and its sleep, and the waiter would miss both.
        std::lock_guard<std::mutex> lock(m_StatusMutex);
        m_Status.store(MTLCommandBufferStatusCompleted);
    }
    m_StatusChanged.notify_all();
    // Called with neither lock held, so a handler may wait on this buffer, which returns at once,
    // or take the work mutex without a deadlock.
    for (CompletedHandler& handler : m_Handlers)
        handler(this);
    m_Handlers.clear();
}

// ---- the queue -----------------------------------------------------------------------------

MTLCommandQueue::MTLCommandQueue() : MTLObject("MTLCommandQueue"), m_Thread([this] { Run(); }) {}

// Destroying a std::thread that is still joinable ends the program, so a thread that has not been
// joined or detached by now is detached.
MTLCommandQueue::~MTLCommandQueue()
{
    if (m_Thread.joinable())
        m_Thread.detach();
}

// The queue keeps no pointer to the new buffer until it is committed. A dead queue gives null.
MTLCommandBuffer* MTLCommandQueue::commandBuffer()
{
    return CheckAlive("commandBuffer") ? new MTLCommandBuffer(*this) : nullptr;
}

void MTLCommandQueue::Enqueue(MTLCommandBuffer* buffer)
{
    // This reference belongs to the queue, so the caller may release the buffer right after
    // commit. It is taken before the buffer is published, because the thread could otherwise run
    // and release it first.
    buffer->retain();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending.push_back(buffer);
    }
    // Notifying after the lock is dropped lets the woken thread take the mutex without waiting for
    // this one.
    m_Wake.notify_one();
}

// The queue's thread: takes one buffer at a time in commit order, runs it and gives back the
// reference taken by Enqueue.
void MTLCommandQueue::Run()
{
    for (;;)
    {
        MTLCommandBuffer* buffer = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Pending.empty(); });
            // The wait ends with an empty list only when a stop was asked for. Testing the list
            // and not the flag means that buffers already committed are run before the thread
            // leaves.
            if (m_Pending.empty())
                return;
            buffer = m_Pending.front();
            m_Pending.pop_front();
        }
        // Runs outside the queue's lock, so other threads, and handlers on this one, can commit
        // more buffers meanwhile.
        buffer->Execute();
        // This may be the last reference, in which case the buffer's Dealloc runs on this thread.
        buffer->release();
    }
}

void MTLCommandQueue::Dealloc()
{
    // Work already committed still runs; then the thread ends.
    {
        // Setting the flag under the lock keeps the change from slipping between the thread's test
        // and its sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_one();
    // The last reference can be dropped on the queue's own thread, for example by a completion
    // handler. A thread cannot join itself, so it is detached there; from other threads the join
    // waits until the remaining buffers have run.
    if (std::this_thread::get_id() == m_Thread.get_id())
        m_Thread.detach();
    else if (m_Thread.joinable())
        m_Thread.join();
}
