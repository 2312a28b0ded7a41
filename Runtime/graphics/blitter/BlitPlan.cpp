#include "Runtime/graphics/blitter/BlitPlan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

namespace blit_plan
{
// ---- Vader access: little-endian integers of 1 to 4 bytes ----

template <int Bytes>
inline uint32_t LoadVader(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    else if constexpr (Bytes == 3)
        return p[0] | p[1] << 8 | p[2] << 16;
    else
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes>
inline void StoreVader(uint8_t* p, uint32_t v)
{
    if constexpr (Bytes == 1)
        p[0] = static_cast<uint8_t>(v);
    else if constexpr (Bytes == 2)
    {
        uint16_t narrow = static_cast<uint16_t>(v);
        std::memcpy(p, &narrow, 2);
    }
    else if constexpr (Bytes == 3)
    {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    }
    else
        std::memcpy(p, &v, 4);
}

// Source vader of destination vader i, unscaled or point-scaled.
template <int Bytes, bool Scaled>
inline const uint8_t* SourceVader(const BlitRow& row, int32_t i)
{
    if constexpr (Scaled)
        return row.source + static_cast<size_t>((row.xStart + static_cast<uint64_t>(i) * row.xStep) >> 16) * Bytes;
    else
        return row.source + static_cast<size_t>(i) * Bytes;
}

int HighestBit(uint32_t mask) { return mask == 0 ? -1 : 31 - __builtin_clz(mask); }

// The generic rule: align the source channel's top bit on the destination's; the op's
// mask keeps only destination bits that came from the source channel.
constexpr ChannelOp AlignChannel(uint32_t destinationMask, uint32_t sourceMask)
{
    ChannelOp op;
    if (destinationMask == 0 || sourceMask == 0)
        return op;
    const int shift = (31 - __builtin_clz(destinationMask)) - (31 - __builtin_clz(sourceMask));
    if (shift >= 0)
    {
        op.leftShift = static_cast<uint32_t>(shift);
        op.mask = destinationMask & (sourceMask << shift);
    }
    else
    {
        op.rightShift = static_cast<uint32_t>(-shift);
        op.mask = destinationMask & (sourceMask >> -shift);
    }
    return op;
}

// ---- Point copy (kind 1) ----

template <int Bytes>
void PointCopyKernel(const BlitPlan&, const BlitRow& row)
{
    for (int32_t i = 0; i < row.count; ++i)
        StoreVader<Bytes>(row.destination + static_cast<size_t>(i) * Bytes,
                          LoadVader<Bytes>(SourceVader<Bytes, true>(row, i)));
}

// ---- Generic conversion (kinds 2 and 3) ----

template <int SourceBytes, int DestinationBytes, bool Scaled>
void GenericConvertKernel(const BlitPlan& plan, const BlitRow& row)
{
    const ChannelOp red = plan.red, green = plan.green, blue = plan.blue, alpha = plan.alpha;
    const uint32_t fill = plan.alphaFill;
    for (int32_t i = 0; i < row.count; ++i)
    {
        const uint32_t s = LoadVader<SourceBytes>(SourceVader<SourceBytes, Scaled>(row, i));
        const uint32_t v = red.Apply(s) | green.Apply(s) | blue.Apply(s) | alpha.Apply(s) | fill;
        StoreVader<DestinationBytes>(row.destination + static_cast<size_t>(i) * DestinationBytes, v);
    }
}

template <int SourceBytes, int DestinationBytes, bool Scaled>
void GenericLuminanceKernel(const BlitPlan& plan, const BlitRow& row)
{
    const uint32_t* weights = GetLuminanceWeightTable();
    for (int32_t i = 0; i < row.count; ++i)
    {
        const uint32_t s = LoadVader<SourceBytes>(SourceVader<SourceBytes, Scaled>(row, i));
        const uint32_t luminance = ((weights[plan.red.Apply(s)] >> 16) & 0xFF) +
                                   ((weights[plan.green.Apply(s)] >> 8) & 0xFF) + (weights[plan.blue.Apply(s)] & 0xFF);
        const uint32_t v = plan.luminance.Apply(luminance) | plan.alpha.Apply(s) | plan.alphaFill;
        StoreVader<DestinationBytes>(row.destination + static_cast<size_t>(i) * DestinationBytes, v);
    }
}

// ---- Dedicated conversion between the well-known RGBA formats ----

struct KnownLayout
{
    int bytes;
    uint32_t red, green, blue, alpha;
};

// Indexed by WellKnownBlitterFormat; L8 has no dedicated kernels.
constexpr KnownLayout kKnownLayouts[kWellKnownBlitterFormatCount] = {
    {1, 0, 0, 0xFF, 0},
    {1, 0xE0, 0x1C, 0x03, 0},
    {2, 0xF800, 0x07E0, 0x001F, 0},
    {3, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {2, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {2, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
};

template <int Source, int Destination>
constexpr uint32_t DedicatedAlpha(uint32_t s)
{
    constexpr KnownLayout src = kKnownLayouts[Source];
    constexpr KnownLayout dst = kKnownLayouts[Destination];
    if constexpr (Source == kBlitterA1R5G5B5 && Destination == kBlitterA4R4G4B4)
        return (s & 0x8000) ? 0xF000u : 0u;
    else if constexpr (Source == kBlitterA1R5G5B5 && Destination == kBlitterA8R8G8B8)
        return (s & 0x8000) ? 0xFF000000u : 0u;
    else if constexpr (Source == kBlitterA4R4G4B4 && Destination == kBlitterA8R8G8B8)
        return ((s >> 12) * 17u) << 24;
    else if constexpr (src.alpha == 0)
        return dst.alpha;
    else
        return AlignChannel(dst.alpha, src.alpha).Apply(s);
}

template <int Source, int Destination>
inline uint32_t DedicatedConvert(uint32_t s)
{
    constexpr KnownLayout src = kKnownLayouts[Source];
    constexpr KnownLayout dst = kKnownLayouts[Destination];
    constexpr ChannelOp red = AlignChannel(dst.red, src.red);
    constexpr ChannelOp green = AlignChannel(dst.green, src.green);
    constexpr ChannelOp blue = AlignChannel(dst.blue, src.blue);
    return red.Apply(s) | green.Apply(s) | blue.Apply(s) | DedicatedAlpha<Source, Destination>(s);
}

template <int Source, int Destination, bool Scaled>
void DedicatedConvertKernel(const BlitPlan&, const BlitRow& row)
{
    constexpr int sourceBytes = kKnownLayouts[Source].bytes;
    constexpr int destinationBytes = kKnownLayouts[Destination].bytes;
    if constexpr (!Scaled && sourceBytes == 2 && destinationBytes == 2)
    {
        // Two pixels per 32-bit word when both rows share their alignment.
        int32_t i = 0;
        if (((reinterpret_cast<uintptr_t>(row.source) ^ reinterpret_cast<uintptr_t>(row.destination)) & 3) == 0)
        {
            if ((reinterpret_cast<uintptr_t>(row.source) & 3) != 0 && row.count > 0)
            {
                StoreVader<2>(row.destination, DedicatedConvert<Source, Destination>(LoadVader<2>(row.source)));
                i = 1;
            }
            for (; i + 1 < row.count; i += 2)
            {
                const uint32_t pair = LoadVader<4>(row.source + static_cast<size_t>(i) * 2);
                const uint32_t low = DedicatedConvert<Source, Destination>(pair & 0xFFFF) & 0xFFFF;
                const uint32_t high = DedicatedConvert<Source, Destination>(pair >> 16) & 0xFFFF;
                StoreVader<4>(row.destination + static_cast<size_t>(i) * 2, low | high << 16);
            }
        }
        for (; i < row.count; ++i)
            StoreVader<2>(row.destination + static_cast<size_t>(i) * 2,
                          DedicatedConvert<Source, Destination>(LoadVader<2>(row.source + static_cast<size_t>(i) * 2)));
    }
    else
    {
        for (int32_t i = 0; i < row.count; ++i)
        {
            const uint32_t s = LoadVader<sourceBytes>(SourceVader<sourceBytes, Scaled>(row, i));
            StoreVader<destinationBytes>(row.destination + static_cast<size_t>(i) * destinationBytes,
                                         DedicatedConvert<Source, Destination>(s));
        }
    }
}

// ---- Bilinear (kind 5) ----

struct BilinearSamples
{
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

// On the last source column the right-hand samples are that column again (the steps of
// Blit give them no weight there); a position past the row reads its last column, so no
// caller's steps can take a read outside the source row.
template <int Bytes>
inline BilinearSamples LoadBilinearSamples(const BlitRow& row, uint64_t x)
{
    const uint64_t last = static_cast<uint64_t>(row.sourceWidth > 0 ? row.sourceWidth - 1 : 0);
    const uint64_t hi = std::min<uint64_t>(x >> 16, last);
    const uint64_t right = hi < last ? hi + 1 : hi;
    return {LoadVader<Bytes>(row.source + static_cast<size_t>(hi) * Bytes),
            LoadVader<Bytes>(row.source + static_cast<size_t>(right) * Bytes),
            LoadVader<Bytes>(row.nextSource + static_cast<size_t>(hi) * Bytes),
            LoadVader<Bytes>(row.nextSource + static_cast<size_t>(right) * Bytes)};
}

// Generic: every channel aligned to 8 bits (keeping lower neighbouring bits), 16-bit weights.
inline uint32_t GenericBilinearChannel(const ChannelOp& align, const BilinearSamples& p, uint32_t fx, uint32_t fy)
{
    const auto v = [&](uint32_t vader) { return ((vader >> align.rightShift) << align.leftShift) & 0xFF; };
    const uint32_t top = (v(p.topLeft) * (0x10000 - fx) + v(p.topRight) * fx) >> 16;
    const uint32_t bottom = (v(p.bottomLeft) * (0x10000 - fx) + v(p.bottomRight) * fx) >> 16;
    const uint32_t r = (top * (0x10000 - fy) + bottom * fy) >> 16;
    return ((r >> align.leftShift) << align.rightShift) & align.mask;
}

template <int Bytes, bool LuminanceAlpha>
void GenericBilinearKernel(const BlitPlan& plan, const BlitRow& row)
{
    const uint32_t fy = row.yFraction;
    uint64_t x = row.xStart;
    for (int32_t i = 0; i < row.count; ++i, x += row.xStep)
    {
        const BilinearSamples p = LoadBilinearSamples<Bytes>(row, x);
        const uint32_t fx = static_cast<uint32_t>(x & 0xFFFF);
        uint32_t v = GenericBilinearChannel(plan.alpha, p, fx, fy);
        if constexpr (LuminanceAlpha)
            v |= GenericBilinearChannel(plan.luminance, p, fx, fy);
        else
            v |= GenericBilinearChannel(plan.red, p, fx, fy) | GenericBilinearChannel(plan.green, p, fx, fy) |
                 GenericBilinearChannel(plan.blue, p, fx, fy);
        StoreVader<Bytes>(row.destination + static_cast<size_t>(i) * Bytes, v);
    }
}

// Dedicated: each channel on its own bits with N-bit weights. The channels of a vader are
// spread into the 16-bit lanes of one 64-bit word (red, green, blue, alpha from the bottom),
// so one multiply weighs all of them; a lane's product is at most 255 * 256, so lanes never
// carry into each other and the results are the per-channel ones.
template <int Format>
struct BilinearLanes
{
    static constexpr KnownLayout layout = kKnownLayouts[Format];
    // A1R5G5B5 copies its alpha bit from the top-left sample instead of interpolating it.
    static constexpr uint32_t alphaMask = Format == kBlitterA1R5G5B5 ? 0 : layout.alpha;
    static constexpr uint32_t masks[4] = {layout.red, layout.green, layout.blue, alphaMask};

    static constexpr int Low(uint32_t mask) { return mask == 0 ? 0 : __builtin_ctz(mask); }
    static constexpr uint64_t LaneMask()
    {
        uint64_t lanes = 0;
        for (int c = 0; c < 4; ++c)
            lanes |= static_cast<uint64_t>(masks[c] >> Low(masks[c])) << (16 * c);
        return lanes;
    }

    static uint64_t Spread(uint32_t v)
    {
        uint64_t lanes = 0;
        for (int c = 0; c < 4; ++c)
            lanes |= static_cast<uint64_t>((v & masks[c]) >> Low(masks[c])) << (16 * c);
        return lanes;
    }

    static uint32_t Pack(uint64_t lanes)
    {
        uint32_t v = 0;
        for (int c = 0; c < 4; ++c)
            v |= (static_cast<uint32_t>(lanes >> (16 * c)) << Low(masks[c])) & masks[c];
        return v;
    }
};

template <int N>
inline uint64_t LerpLanes(uint64_t a, uint64_t b, uint32_t w, uint64_t laneMask)
{
    return ((a * ((1u << N) - w) + b * w) >> N) & laneMask;
}

template <int Format, int N>
void DedicatedBilinearKernel(const BlitPlan&, const BlitRow& row)
{
    using Lanes = BilinearLanes<Format>;
    constexpr int bytes = Lanes::layout.bytes;
    constexpr uint64_t laneMask = Lanes::LaneMask();
    const uint32_t wy = row.yFraction >> (16 - N);
    uint64_t x = row.xStart;
    for (int32_t i = 0; i < row.count; ++i, x += row.xStep)
    {
        const BilinearSamples p = LoadBilinearSamples<bytes>(row, x);
        const uint32_t wx = static_cast<uint32_t>(x & 0xFFFF) >> (16 - N);
        const uint64_t top = LerpLanes<N>(Lanes::Spread(p.topLeft), Lanes::Spread(p.topRight), wx, laneMask);
        const uint64_t bottom = LerpLanes<N>(Lanes::Spread(p.bottomLeft), Lanes::Spread(p.bottomRight), wx, laneMask);
        uint32_t v = Lanes::Pack(LerpLanes<N>(top, bottom, wy, laneMask));
        if constexpr (Format == kBlitterA1R5G5B5)
            v |= p.topLeft & Lanes::layout.alpha;
        StoreVader<bytes>(row.destination + static_cast<size_t>(i) * bytes, v);
    }
}

// ---- Kernel tables ----

constexpr BlitKernel kPointCopyKernels[4] = {PointCopyKernel<1>, PointCopyKernel<2>, PointCopyKernel<3>,
                                             PointCopyKernel<4>};

template <bool Luminance, bool Scaled, int Source, int Destination>
constexpr BlitKernel GenericConvertEntry()
{
    if constexpr (Luminance)
        return GenericLuminanceKernel<Source, Destination, Scaled>;
    else
        return GenericConvertKernel<Source, Destination, Scaled>;
}

// [luminance destination][scaled][source bytes - 1][destination bytes - 1]
template <bool Luminance, bool Scaled, size_t... Index>
constexpr auto MakeGenericConvertRow(std::index_sequence<Index...>)
{
    return std::array<BlitKernel, 16>{GenericConvertEntry<Luminance, Scaled, Index / 4 + 1, Index % 4 + 1>()...};
}

template <bool Luminance, bool Scaled>
constexpr std::array<BlitKernel, 16> kGenericConvertKernels =
    MakeGenericConvertRow<Luminance, Scaled>(std::make_index_sequence<16>());

// [scaled][(source - 1) * 6 + destination - 1]; the diagonal is never selected.
template <bool Scaled, size_t... Index>
constexpr auto MakeDedicatedConvertTable(std::index_sequence<Index...>)
{
    return std::array<BlitKernel, 36>{DedicatedConvertKernel<Index / 6 + 1, Index % 6 + 1, Scaled>...};
}

template <bool Scaled>
constexpr std::array<BlitKernel, 36> kDedicatedConvertKernels =
    MakeDedicatedConvertTable<Scaled>(std::make_index_sequence<36>());

constexpr BlitKernel kGenericBilinearKernels[2][4] = {
    {GenericBilinearKernel<1, false>, GenericBilinearKernel<2, false>, GenericBilinearKernel<3, false>,
     GenericBilinearKernel<4, false>},
    {GenericBilinearKernel<1, true>, GenericBilinearKernel<2, true>, GenericBilinearKernel<3, true>,
     GenericBilinearKernel<4, true>},
};

BlitKernel DedicatedBilinearKernelFor(WellKnownBlitterFormat format)
{
    switch (format)
    {
    case kBlitterR5G6B5:
        return DedicatedBilinearKernel<kBlitterR5G6B5, 5>;
    case kBlitterA1R5G5B5:
        return DedicatedBilinearKernel<kBlitterA1R5G5B5, 5>;
    case kBlitterA4R4G4B4:
        return DedicatedBilinearKernel<kBlitterA4R4G4B4, 4>;
    case kBlitterR8G8B8:
        return DedicatedBilinearKernel<kBlitterR8G8B8, 8>;
    case kBlitterA8R8G8B8:
        return DedicatedBilinearKernel<kBlitterA8R8G8B8, 8>;
    default:
        return nullptr;
    }
}

// ---- Plan building ----

ChannelOp AlignToByte(uint32_t sourceMask) { return AlignChannel(sourceMask == 0 ? 0 : 0xFF, sourceMask); }

// Shifts that put a channel's top bit at bit 7 (mask 0xFF); the op's mask is the channel.
ChannelOp BilinearAlign(uint32_t mask)
{
    ChannelOp op;
    if (mask == 0)
        return op;
    const int shift = 7 - HighestBit(mask);
    if (shift >= 0)
        op.leftShift = static_cast<uint32_t>(shift);
    else
        op.rightShift = static_cast<uint32_t>(-shift);
    op.mask = mask;
    return op;
}

void ComputeConversionOps(BlitPlan& plan, const BlitterVaderFormat& destination, const BlitterVaderFormat& source)
{
    const bool sourceLuminance = source.IsLuminanceAlpha();
    const uint32_t sourceRed = sourceLuminance ? source.blueMask : source.redMask;
    const uint32_t sourceGreen = sourceLuminance ? source.blueMask : source.greenMask;
    const uint32_t sourceBlue = source.blueMask;
    if (destination.IsLuminanceAlpha())
    {
        plan.red = AlignToByte(sourceRed);
        plan.green = AlignToByte(sourceGreen);
        plan.blue = AlignToByte(sourceBlue);
        if (destination.blueMask != 0)
        {
            const int shift = HighestBit(destination.blueMask) - 7;
            plan.luminance = shift >= 0 ? ChannelOp{static_cast<uint32_t>(shift), 0, destination.blueMask & (0xFFu << shift)}
                                        : ChannelOp{0, static_cast<uint32_t>(-shift), destination.blueMask & (0xFFu >> -shift)};
        }
    }
    else
    {
        plan.red = AlignChannel(destination.redMask, sourceRed);
        plan.green = AlignChannel(destination.greenMask, sourceGreen);
        plan.blue = AlignChannel(destination.blueMask, sourceBlue);
    }
    plan.alpha = AlignChannel(destination.alphaMask, source.alphaMask);
    plan.alphaFill = source.alphaMask == 0 ? destination.alphaMask : 0;
}

int VaderBytesIndex(const BlitterVaderFormat& format) { return static_cast<int>(format.BytesPerVader()) - 1; }

struct LuminanceWeights
{
    uint32_t entries[256];

    LuminanceWeights()
    {
        for (int i = 0; i < 256; ++i)
        {
            const float value = static_cast<float>(i);
            const uint32_t blue = static_cast<uint32_t>(value * 0.114f);
            const uint32_t green = static_cast<uint32_t>(value * 0.587f);
            const uint32_t red = static_cast<uint32_t>(value * 0.299f);
            entries[i] = blue | green << 8 | red << 16;
        }
    }
};
} // namespace blit_plan

const uint32_t* GetLuminanceWeightTable()
{
    static const blit_plan::LuminanceWeights s_Weights;
    return s_Weights.entries;
}

BlitPlan BuildBlitPlan(const BlitterVaderFormat& destination, const BlitterVaderFormat& source, uint32_t kind)
{
    using namespace blit_plan;
    BlitPlan plan;
    if (destination.BitsPerVader() > 32 || source.BitsPerVader() > 32)
        return plan;
    plan.kind = kind;
    plan.destination = destination;
    plan.source = source;
    const int sourceBytes = VaderBytesIndex(source);
    const int destinationBytes = VaderBytesIndex(destination);
    if (sourceBytes < 0 || destinationBytes < 0)
        return plan;
    const WellKnownBlitterFormat knownDestination = FindWellKnownBlitterFormat(destination);
    const WellKnownBlitterFormat knownSource = FindWellKnownBlitterFormat(source);

    if (kind == kBlitScale)
    {
        plan.kernel = kPointCopyKernels[sourceBytes];
    }
    else if (kind == kBlitConvert || kind == (kBlitConvert | kBlitScale))
    {
        const bool scaled = (kind & kBlitScale) != 0;
        if (knownDestination > kBlitterL8 && knownSource > kBlitterL8 && knownDestination != knownSource)
        {
            const int index = (knownSource - 1) * 6 + knownDestination - 1;
            plan.kernel = scaled ? kDedicatedConvertKernels<true>[index] : kDedicatedConvertKernels<false>[index];
        }
        else
        {
            ComputeConversionOps(plan, destination, source);
            const int index = sourceBytes * 4 + destinationBytes;
            if (destination.IsLuminanceAlpha())
                plan.kernel = scaled ? kGenericConvertKernels<true, true>[index] : kGenericConvertKernels<true, false>[index];
            else
                plan.kernel =
                    scaled ? kGenericConvertKernels<false, true>[index] : kGenericConvertKernels<false, false>[index];
        }
    }
    else if (kind == (kBlitScale | kBlitBilinear))
    {
        plan.kernel = DedicatedBilinearKernelFor(knownSource);
        if (plan.kernel == nullptr)
        {
            const bool luminanceAlpha = source.IsLuminanceAlpha();
            plan.alpha = BilinearAlign(source.alphaMask);
            if (luminanceAlpha)
                plan.luminance = BilinearAlign(source.blueMask);
            else
            {
                plan.red = BilinearAlign(source.redMask);
                plan.green = BilinearAlign(source.greenMask);
                plan.blue = BilinearAlign(source.blueMask);
            }
            plan.kernel = kGenericBilinearKernels[luminanceAlpha ? 1 : 0][sourceBytes];
        }
    }
    return plan;
}
