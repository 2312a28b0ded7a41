// The consistency clamps of the module records whose operations live with their own modules.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/particles/modules/ClampVelocityModule.h"
#include "Runtime/particles/modules/CollisionModule.h"
#include "Runtime/particles/modules/ColorModules.h"
#include "Runtime/particles/modules/RotationModules.h"
#include "Runtime/particles/modules/SizeModules.h"
#include "Runtime/particles/modules/UVModule.h"

namespace module_clamps
{
void ClampScalarAtZero(MinMaxCurve& curve)
{
    if (curve.scalar < 0.0f)
        curve.scalar = 0.0f;
    curve.BuildTwoSegmentCurves();
}

// A speed range bound that is not finite takes its default (0 below, 1 above): kept, it would
// put every particle's speed at a place in the range that is not a number, turning rotations
// NaN and sizes to nothing, and the clamps below could not widen it. An upper bound at the lowest
// float, or a lower one at the largest, moves one step inward, so that the end the clamps move has
// a float beyond it: past the float's edge it would become infinite, with the same NaN.
void FiniteSpeedRange(Vector2f& range)
{
    if (!std::isfinite(range.x))
        range.x = 0.0f;
    if (!std::isfinite(range.y))
        range.y = 1.0f;
    range.x = std::min(range.x, std::nextafter(FLT_MAX, 0.0f));
    range.y = std::max(range.y, std::nextafter(-FLT_MAX, 0.0f));
}

// Speeds of some tens of thousands and more are too coarse in a float for the 0.001 the clamps
// add or take: the end then moves by its smallest step, so that the range is never empty (its
// 1 / 0 would make the same NaN).
float Below(float value)
{
    const float moved = value - 0.001f;
    return moved < value ? moved : std::nextafter(value, -INFINITY);
}

float Above(float value)
{
    const float moved = value + 0.001f;
    return moved > value ? moved : std::nextafter(value, INFINITY);
}
}  // namespace module_clamps

void SizeBySpeedModule::CheckConsistency()
{
    module_clamps::FiniteSpeedRange(range);
    range.x = std::min(range.x, module_clamps::Below(range.y));
}

void RotationBySpeedModule::CheckConsistency()
{
    module_clamps::FiniteSpeedRange(range);
    range.y = std::max(range.y, module_clamps::Above(range.x));
}

void ColorBySpeedModule::CheckConsistency()
{
    module_clamps::FiniteSpeedRange(range);
    const float lowest = module_clamps::Below(range.y);
    if (lowest < range.x)
        range.x = lowest;
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    if (tilesX < 2)
        tilesX = 1;
    if (tilesY < 2)
        tilesY = 1;
    // A count that is not finite repeats the sheet once, as one below 2 does: kept, it would make
    // every frame value not a number.
    const float whole = std::trunc(cycles);
    cycles = std::isfinite(whole) && whole >= 2.0f ? whole : 1.0f;
    rowIndex = tilesY < 2 ? 0 : std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.scalar = std::clamp(frameOverTime.scalar, 0.0f, 1.0f);
    frameOverTime.BuildTwoSegmentCurves();
}

void ClampVelocityModule::CheckConsistency()
{
    // A dampen that is not a number limits nothing, as 0 does: kept, it would turn every limited
    // velocity into NaN.
    dampen = std::isnan(dampen) ? 0.0f : std::clamp(dampen, 0.0f, 1.0f);
    module_clamps::ClampScalarAtZero(x);
    module_clamps::ClampScalarAtZero(y);
    module_clamps::ClampScalarAtZero(z);
    module_clamps::ClampScalarAtZero(magnitude);
}

void CollisionModule::CheckConsistency()
{
    // A value that is not a number takes its lower bound: kept, it would make every collided
    // velocity NaN.
    dampen = std::isnan(dampen) ? 0.0f : std::clamp(dampen, 0.0f, 1.0f);
    bounce = std::isnan(bounce) ? 0.0f : std::clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = std::isnan(energyLossOnCollision) ? 0.0f : std::clamp(energyLossOnCollision, 0.0f, 1.0f);
    // An infinite radius takes the lower bound as well: every particle would collide with the
    // first plane and be put an infinite way along its line, at a position that is not a number.
    if (!(particleRadius >= 0.01f) || std::isinf(particleRadius))
        particleRadius = 0.01f;
}
