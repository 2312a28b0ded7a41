/*
 * Copies, converts, scales and flips pixel images row by row. Blit sorts a call into a plain
 * memcpy of rows, the floating-point path, or a kernel taken from a blit plan; for scaling it
 * works out 16.16 start and step values, which RunPlanOverRows walks down the source rows. BlitAt
 * clips first and then hands Blit two views of equal size, so it never scales. The step
 * calculations divide by the destination size, so empty images have to be turned away before them,
 * as Blit does.
 */
#include "Runtime/graphics/blitter/Blitter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/graphics/blitter/BlitPlan.h"

// Sizes are shifted into 16.16 in 64 bits: size << 16 in 32 bits wraps from 32768 on and
// would send the positions outside the source. Below that the results are the 32-bit ones.
BilinearAxisSteps ComputeBilinearAxisSteps(int32_t destinationSize, int32_t sourceSize)
{
    const int64_t source = static_cast<int64_t>(sourceSize) << 16;
    if (destinationSize < sourceSize)
    {
        // Shrinking puts each sample at the centre of the source span it stands for, less half a
        // pixel. From 4 to 2 the step is 0x20000 and the start 0x8000, which gives 0.5 and 2.5:
        // halfway between pixels 0 and 1, then between 2 and 3. The last position stays below
        // sourceSize - 1, so the pixel after it still exists.
        const int64_t step = source / destinationSize;
        return {static_cast<uint64_t>((step >> 1) - 0x8000), static_cast<uint64_t>(step)};
    }
    // Here the first and last pixels of both sizes are lined up, which leaves destinationSize - 1
    // gaps. A size of 1 has no gap, so 1 is used to avoid dividing by zero. From 2 to 4 the step
    // is 0x5555, and rounding down ends the walk at 0xFFFF, just short of pixel 1.
    const int64_t divisor = destinationSize == 1 ? 1 : destinationSize - 1;
    return {0, static_cast<uint64_t>((source - 0x10000) / divisor)};
}

namespace
{
// Blit starts at half this step, the middle of each span: from 4 to 2 the step is 0x20000 and the
// start 0x10000, which picks pixels 1 and 3. Rounding down keeps the last position inside the
// source.
int64_t PointStep(int32_t destinationSize, int32_t sourceSize)
{
    return (static_cast<int64_t>(sourceSize) << 16) / destinationSize;
}

void RunPlanOverRows(const BlitPlan& plan, const BlitterImage& destination, const BlitterImage& source,
                     uint64_t xStart, uint64_t xStep, uint64_t yStart, uint64_t yStep)
{
    const uint8_t* lastSourceRow = source.pixels + static_cast<ptrdiff_t>(source.pitch) * (source.height - 1);
    uint8_t* destinationRow = destination.pixels;
    uint64_t y = yStart;
    for (int32_t r = 0; r < destination.height; ++r)
    {
        const uint8_t* sourceRow = source.pixels + static_cast<ptrdiff_t>(source.pitch) * static_cast<ptrdiff_t>(y >> 16);
        // A bilinear walk can land exactly on the last row, as 2 rows to 2 does. No row lies below
        // it, so the last row serves as its own neighbour.
        const uint8_t* nextRow = sourceRow < lastSourceRow ? sourceRow + source.pitch : sourceRow;
        plan.kernel(plan, BlitRow{destinationRow, sourceRow, nextRow, destination.width, xStart, xStep,
                                  static_cast<uint32_t>(y & 0xFFFF), source.width});
        destinationRow += destination.pitch;
        y += yStep;
    }
}
} // namespace

void Blit(const BlitterImage& destination, const BlitterImage& source, BlitFilter filter)
{
    GetLuminanceWeightTable();
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    const bool same = destination.format == source.format;
    const bool sizeDiffers = destination.width != source.width || destination.height != source.height;
    uint32_t kind = same ? 0 : kBlitConvert;
    if (sizeDiffers && filter == kBlitFilterBilinear)
        kind += kBlitScale | kBlitBilinear;
    else if (sizeDiffers && filter == kBlitFilterPoint)
        kind += kBlitScale;

    const int32_t rows = std::min(destination.height, source.height);
    if (kind == 0)
    {
        // This branch also takes half and float images of one format, and differing sizes without
        // a filter, where the smaller width and height bound the copy. memcpy requires that the
        // two rows do not overlap in memory.
        const size_t rowBytes =
            static_cast<size_t>(destination.format.BytesPerVader()) * std::min(destination.width, source.width);
        for (int32_t r = 0; r < rows; ++r)
            std::memcpy(destination.pixels + static_cast<ptrdiff_t>(destination.pitch) * r,
                        source.pixels + static_cast<ptrdiff_t>(source.pitch) * r, rowBytes);
        return;
    }
    if (!destination.format.IsInteger() || !source.format.IsInteger())
    {
        BlitFloat(destination, source, filter);
        return;
    }

    // A conversion is never bilinear: bilinear between different descriptors is point scaling.
    const uint32_t planKind = same ? kind : (kind & ~kBlitBilinear);
    const BlitPlan plan = BuildBlitPlan(destination.format, source.format, planKind);
    // Without a kernel the destination is left untouched.
    if (plan.kernel == nullptr)
        return;
    if ((planKind & kBlitScale) == 0)
    {
        const int32_t count = std::min(destination.width, source.width);
        for (int32_t r = 0; r < rows; ++r)
            plan.kernel(plan, BlitRow{destination.pixels + static_cast<ptrdiff_t>(destination.pitch) * r,
                                      source.pixels + static_cast<ptrdiff_t>(source.pitch) * r, nullptr, count, 0, 0, 0,
                                      source.width});
        return;
    }
    if ((planKind & kBlitBilinear) == 0)
    {
        const int64_t xStep = PointStep(destination.width, source.width);
        const int64_t yStep = PointStep(destination.height, source.height);
        RunPlanOverRows(plan, destination, source, static_cast<uint64_t>(xStep >> 1), static_cast<uint64_t>(xStep),
                        static_cast<uint64_t>(yStep >> 1), static_cast<uint64_t>(yStep));
        return;
    }
    // Only images of one format get here. An axis whose size does not change has a step of exactly
    // 0x10000, or 0 for a single pixel, so it falls on whole pixels with no fraction.
    const BilinearAxisSteps x = ComputeBilinearAxisSteps(destination.width, source.width);
    const BilinearAxisSteps y = ComputeBilinearAxisSteps(destination.height, source.height);
    RunPlanOverRows(plan, destination, source, x.start, x.step, y.start, y.step);
}

bool IntersectRectInt(const RectInt& a, const RectInt& b, RectInt& out)
{
    if (!(a.x + a.width > b.x && a.y + a.height > b.y && a.x <= b.x + b.width - 1 && a.y <= b.y + b.height - 1))
        return false;
    const int32_t x = std::max(a.x, b.x);
    const int32_t y = std::max(a.y, b.y);
    // These are the inclusive last column and row, hence the + 1 when the size is formed. With a
    // covering 0 to 7 and b at -2 with width 5, x is 0, right is 2 and the width 3.
    const int32_t right = std::min(b.x + b.width, a.x + a.width) - 1;
    const int32_t bottom = std::min(b.y + b.height, a.y + a.height) - 1;
    // An empty rectangle inside the other one passes the first test: b at 3 with width 0 gives
    // right 2, below x 3. On false, out is not written.
    if (right < x || bottom < y)
        return false;
    out = {x, y, right - x + 1, bottom - y + 1};
    return true;
}

void BlitAt(const BlitterImage& destination, int32_t x, int32_t y, const BlitterImage& source)
{
    RectInt overlap;
    if (!IntersectRectInt({0, 0, destination.width, destination.height}, {x, y, source.width, source.height}, overlap))
        return;
    BlitterImage destinationView = destination;
    destinationView.width = overlap.width;
    destinationView.height = overlap.height;
    // A null pointer has to stay null, because Blit recognises a missing image by it and an added
    // offset would hide that.
    destinationView.pixels = destination.pixels == nullptr
                                 ? nullptr
                                 : destination.pixels + static_cast<ptrdiff_t>(overlap.y) * destination.pitch +
                                       static_cast<ptrdiff_t>(overlap.x) * destination.format.BytesPerVader();
    BlitterImage sourceView = source;
    sourceView.width = overlap.width;
    sourceView.height = overlap.height;
    // The source view skips what was clipped off at the left and top: with x at -2 the overlap
    // starts at 0, so the view begins at source column 2.
    sourceView.pixels = source.pixels == nullptr
                            ? nullptr
                            : source.pixels + static_cast<ptrdiff_t>(overlap.y - y) * source.pitch +
                                  static_cast<ptrdiff_t>(overlap.x - x) * source.format.BytesPerVader();
    Blit(destinationView, sourceView, kBlitFilterNone);
}

namespace
{
template <typename Unit>
void SwapRowUnits(uint8_t* top, uint8_t* bottom, size_t units)
{
    for (size_t i = 0; i < units; ++i)
    {
        Unit a, b;
        std::memcpy(&a, top + i * sizeof(Unit), sizeof(Unit));
        std::memcpy(&b, bottom + i * sizeof(Unit), sizeof(Unit));
        std::memcpy(top + i * sizeof(Unit), &b, sizeof(Unit));
        std::memcpy(bottom + i * sizeof(Unit), &a, sizeof(Unit));
    }
}
} // namespace

// Swaps rows in place from both ends, only rowBytes of each, so padding up to the pitch stays
// where it was.
void FlipImageVertically(const BlitterImage& image)
{
    if (image.IsEmpty())
        return;
    const size_t rowBytes = static_cast<size_t>(image.width) * image.format.BytesPerVader();
    void (*swapRows)(uint8_t*, uint8_t*, size_t) = nullptr;
    size_t units = 0;
    if (image.format.IsHalf())
    {
        swapRows = SwapRowUnits<uint16_t>;
        units = rowBytes / 2;
    }
    else if (image.format.IsFloat())
    {
        swapRows = SwapRowUnits<uint32_t>;
        units = rowBytes / 4;
    }
    else if (image.format.IsInteger())
    {
        switch (image.format.BytesPerVader())
        {
        case 1:
        case 3: // 3-byte pixels swap byte by byte
            swapRows = SwapRowUnits<uint8_t>;
            units = rowBytes;
            break;
        case 2:
            swapRows = SwapRowUnits<uint16_t>;
            units = image.width;
            break;
        case 4:
            swapRows = SwapRowUnits<uint32_t>;
            units = image.width;
            break;
        default:
            return;
        }
    }
    else
        return;
    // A single row has nothing to swap, and the walk below relies on a positive pitch; otherwise
    // the image is left as it is.
    if (static_cast<int64_t>(image.pitch) * (image.height - 1) < 1)
        return;
    uint8_t* top = image.pixels;
    uint8_t* bottom = image.pixels + static_cast<ptrdiff_t>(image.pitch) * (image.height - 1);
    // With 5 rows this swaps 0 with 4 and 1 with 3, then both pointers meet on row 2, which stays.
    while (top < bottom)
    {
        swapRows(top, bottom, units);
        top += image.pitch;
        bottom -= image.pitch;
    }
}
