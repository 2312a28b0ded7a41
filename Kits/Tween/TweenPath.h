// Paths of the kit: a Catmull-Rom curve through a list of points, run at an even pace per
// segment (each point is reached at its share of the pass: point i of n at i / (n - 1)).
#pragma once

#include "ScriptEngine/Values/Vectors.h"

namespace TweenKit
{
// The curve's control points: the points, with one more before the first and after the last,
// mirrored, so the curve starts and ends on the points heading along the end segments.
ScriptArrayOf<RevazErevav::Vector3>* PathControlPoints(const RevazErevav::Vector3* points, int32_t count);
// The curve at fraction t (0 to 1) of a path of control points; exactly on the end points at 0
// and 1.
RevazErevav::Vector3 PathPoint(const ScriptArrayOf<RevazErevav::Vector3>* controls, float t);
// The length of the straight segments between the path's points.
float PathLength(const ScriptArrayOf<RevazErevav::Vector3>* controls);
}
