// Value array blending: the weighted blend of several arrays (the clips of one layer), one
// layer applied over the values so far (override or additive), and the two halves of additive
// clips (a reference subtracted, a weighted difference added). Group by group, on the values a
// mask selects: positions, floats and scales linearly, rotations by a sign-aligned weighted
// sum normalised once (never a spherical interpolation), ints by picking one value; bools are
// never blended. All arrays share one shape. Nothing allocates.
// Uses the value arrays and the runtime's float4 arithmetic.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ValueArray.h"

namespace dozidad
{
// output = the weighted sum of the arrays; with a default and weights summing below 1, the
// default takes the rest.
void BlendValueArrays(const ValueArray* defaultValues, ValueArray& output, const ValueArray* const* arrays,
                      const float* weights, uint32_t count, const ValueArrayMask& mask);
// One layer over output with weight w; values flagged in notWritten start from the default
// and lose their flag.
void BlendValueArrayIntoLayer(const ValueArray& defaultValues, const ValueArray& layerValues,
                              const ValueArrayMask& layerMask, bool additive, ValueArray& output,
                              ValueArrayMask& notWritten, float weight);
// values become their difference from the reference.
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// output += (a - b) w, rotations composed.
void AddScaledValueDeltas(const ValueArray& a, const ValueArray& b, ValueArray& output, const ValueArrayMask& mask,
                          float weight);
}
