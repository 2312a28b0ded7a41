// The plan of one integer blit: a row kernel chosen once per blit plus the per-channel
// shifts and masks the generic kernels follow, and the luminance weights they share.
// Dedicated kernels for the well-known formats give the generic rule's exact results.
#pragma once

#include <cstdint>

#include "Runtime/graphics/blitter/BlitterFormat.h"

// Plan kind bits.
constexpr uint32_t kBlitScale = 1;
constexpr uint32_t kBlitConvert = 2;
constexpr uint32_t kBlitBilinear = 4;

// One kernel call: count destination pixels; x is 16.16 fixed point into the source row
// (vader x >> 16, fraction x & 0xFFFF). The position is kept in 64 bits: a source of 65536
// pixels or more along the row does not fit 16 integer bits of a 32-bit word.
struct BlitRow
{
    uint8_t* destination;
    const uint8_t* source;
    const uint8_t* nextSource; // bilinear only
    int32_t count;
    uint64_t xStart;
    uint64_t xStep;
    uint32_t yFraction;  // 0 to 0xFFFF
    int32_t sourceWidth; // pixels of the source row: the bilinear kernels never read past it
};

// ((v >> right) << left) & mask; at most one shift is non-zero.
struct ChannelOp
{
    uint32_t leftShift = 0;
    uint32_t rightShift = 0;
    uint32_t mask = 0;

    constexpr uint32_t Apply(uint32_t value) const
    {
        return ((value >> (rightShift & 31)) << (leftShift & 31)) & mask;
    }
};

struct BlitPlan;
using BlitKernel = void (*)(const BlitPlan& plan, const BlitRow& row);

struct BlitPlan
{
    ChannelOp red;
    ChannelOp green;
    ChannelOp blue;
    ChannelOp alpha;
    ChannelOp luminance;
    uint32_t alphaFill = 0; // ORed into every converted vader
    BlitterVaderFormat destination;
    BlitterVaderFormat source;
    uint32_t kind = 0;
    BlitKernel kernel = nullptr;
};

// No kernel when either descriptor is wider than 32 bits per vader.
BlitPlan BuildBlitPlan(const BlitterVaderFormat& destination, const BlitterVaderFormat& source, uint32_t kind);

// Entry i: byte 0 int(i * 0.114) (blue), byte 1 int(i * 0.587) (green), byte 2
// int(i * 0.299) (red), in single precision. Built once, safely from any thread.
const uint32_t* GetLuminanceWeightTable();
