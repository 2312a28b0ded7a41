// The check every polygon passes before the physics library sees it: 3 to 8 points, welded
// within 0.05, whose gift-wrapped hull has at least 3 points, edges longer than the float
// epsilon and an area above it. The hull comes out in the library's order (counter-clockwise),
// so the shape the library builds from it is exactly the checked one.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"

constexpr int kMaxPolygon2DVertices = 8;

// hull (room for 8 points) receives the hull and hullCount its size when the points pass.
bool IsValidPolygon2D(const Vector2f* points, int count, Vector2f* hull, int& hullCount);
