// Cutting a part out of a clip: every curve of the source between two times becomes a curve of
// the destination starting at time 0, optionally closed by a loop key. Uses the clip's curve
// records and its segment interpolation.
#pragma once

#include <vector>

#include "Runtime/core/math/AnimationCurve.h"

class AnimationClip;

// a and b are the first and last frames divided by the source's sample rate, in either order.
void ClipRangeCopy(AnimationClip& source, AnimationClip& destination, bool addLoopFrame, float a, float b);

// The keys of the curve between lo and hi, moved to start at lo; false when the curve has fewer
// than two keys or the range, clamped to the keys, is narrower than 0.001 s.
template <class T>
bool ExtractCurveRange(const AnimationCurve<T>& curve, float lo, float hi, KeyframeArray<T>& keys);
