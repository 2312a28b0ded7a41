// The engine's one software road for copying, converting and scaling pixels between any
// two blitter images: plain row copies, the integer kernels of the blit plan, and the
// floating-point path for half and float images. Runs on any thread; one writer per
// destination.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Rect.h"
#include "Runtime/graphics/blitter/BlitterFormat.h"

enum BlitFilter
{
    kBlitFilterNone = 0,     // no scaling: only the overlapping top-left rectangle
    kBlitFilterPoint = 1,    // nearest-sample scaling when the sizes differ
    kBlitFilterBilinear = 2, // bilinear scaling when the sizes differ
};

// Reads only inside the source's rows and writes only inside the destination's.
void Blit(const BlitterImage& destination, const BlitterImage& source, BlitFilter filter);
// Places the source's top-left vader at (x, y), clipped to the destination, unscaled.
void BlitAt(const BlitterImage& destination, int32_t x, int32_t y, const BlitterImage& source);
void FlipImageVertically(const BlitterImage& image);
bool IntersectRectInt(const RectInt& a, const RectInt& b, RectInt& out);

// The 16.16 start and step of bilinear scaling along one axis, in 64 bits so that sources
// of 32768 pixels and more along the axis are addressed exactly.
struct BilinearAxisSteps
{
    uint64_t start;
    uint64_t step;
};
BilinearAxisSteps ComputeBilinearAxisSteps(int32_t destinationSize, int32_t sourceSize);

// Half and float images; Blit hands them over. Refusals are logged, nothing returned.
void BlitFloat(const BlitterImage& destination, const BlitterImage& source, BlitFilter filter);
