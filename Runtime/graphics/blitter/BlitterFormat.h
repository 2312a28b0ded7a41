// The blitter's description of a vader layout (bits per vader, channel kind, layout and
// channel masks), its mapping from texture formats, the well-known descriptors that pick
// the dedicated kernels, and the image records the blitter reads and writes.
#pragma once

#include <cstdint>

constexpr uint32_t kBlitterBitsMask = 0xFFFF;
constexpr uint32_t kBlitterLuminanceAlphaLayout = 0x08000000;
constexpr uint32_t kBlitterRGBALayout = 0x10000000;
constexpr uint32_t kBlitterFloatKind = 0x20000000;
constexpr uint32_t kBlitterHalfKind = 0x40000000;
constexpr uint32_t kBlitterIntegerKind = 0x80000000;

// Channel order of the bitCount and topBit arrays.
enum BlitterChannel
{
    kBlitterBlue = 0,
    kBlitterGreen = 1,
    kBlitterRed = 2,
    kBlitterAlpha = 3,
};

struct ChannelMaskInfo
{
    uint8_t bitCount;
    uint8_t topBit;
};

// (0, 255) for an empty mask; holes inside a mask are counted.
ChannelMaskInfo AnalyzeChannelMask(uint32_t mask);

struct BlitterVaderFormat
{
    uint32_t flags = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0; // luminance in luminance/alpha layout
    uint32_t alphaMask = 0;
    uint8_t bitCount[4] = {0, 0, 0, 0};
    uint8_t topBit[4] = {0, 0, 0, 0};

    BlitterVaderFormat() = default;
    // An RGBA-layout descriptor; kind is one of the three kind bits.
    BlitterVaderFormat(uint32_t bitsPerVader, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                       uint32_t kind);
    // An integer luminance/alpha descriptor.
    static BlitterVaderFormat LuminanceAlpha(uint32_t bitsPerVader, uint32_t luminance, uint32_t alpha);

    uint32_t BitsPerVader() const { return flags & kBlitterBitsMask; }
    uint32_t BytesPerVader() const { return (flags & kBlitterBitsMask) >> 3; }
    bool IsInteger() const { return (flags & kBlitterIntegerKind) != 0; }
    bool IsHalf() const { return (flags & kBlitterHalfKind) != 0; }
    bool IsFloat() const { return (flags & kBlitterFloatKind) != 0; }
    bool IsLuminanceAlpha() const { return (flags & kBlitterLuminanceAlphaLayout) != 0; }

    // Flags and masks only; bitCount and topBit follow from the masks.
    bool operator==(const BlitterVaderFormat& other) const
    {
        return flags == other.flags && redMask == other.redMask && greenMask == other.greenMask &&
               blueMask == other.blueMask && alphaMask == other.alphaMask;
    }
    bool operator!=(const BlitterVaderFormat& other) const { return !(*this == other); }
};

// Copied freely as a plain 28-byte value.
static_assert(sizeof(BlitterVaderFormat) == 28);

// All zero for formats the blitter cannot address (compressed, Alpha16, unassigned).
BlitterVaderFormat GetBlitterVaderFormat(int textureFormat);

enum WellKnownBlitterFormat
{
    kBlitterL8,
    kBlitterR3G3B2,
    kBlitterR5G6B5,
    kBlitterR8G8B8,
    kBlitterA1R5G5B5,
    kBlitterA4R4G4B4,
    kBlitterA8R8G8B8,
    kWellKnownBlitterFormatCount,
    kNotWellKnown = -1,
};

// Built on first use, safely from any thread, and never changed afterwards.
const BlitterVaderFormat& GetWellKnownBlitterFormat(WellKnownBlitterFormat which);
// The first well-known descriptor equal to format, or kNotWellKnown.
WellKnownBlitterFormat FindWellKnownBlitterFormat(const BlitterVaderFormat& format);

struct BlitterImage
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    BlitterVaderFormat format;
    uint8_t* pixels = nullptr;

    // A negative size describes no pixels either: sized temporaries and scaling steps
    // would be built from it.
    bool IsEmpty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
};

// A temporary image owning one vader more than it needs; not copyable.
struct OwnedBlitterImage : BlitterImage
{
    OwnedBlitterImage(int32_t width, int32_t height, const BlitterVaderFormat& format);
    ~OwnedBlitterImage();
    OwnedBlitterImage(const OwnedBlitterImage&) = delete;
    OwnedBlitterImage& operator=(const OwnedBlitterImage&) = delete;
};
