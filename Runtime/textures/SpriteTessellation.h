// Closed 2D contours into triangles with the non-zero winding rule, so that counter-clockwise
// outer paths keep their area and clockwise holes inside them stay empty. Wraps the polygon
// tessellator library; its header stays in SpriteTessellation.cpp alone.
#pragma once

#include <vector>

#include "Runtime/core/math/Vector2.h"

// Three corners per triangle; false when the tessellator reports an error.
bool TessellateContours(const std::vector<std::vector<Vector2f>>& contours, std::vector<Vector2f>& triangleCorners);
