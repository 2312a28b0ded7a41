// Closed 2D contours into convex polygons, for colliders made of outline paths: the polygon
// tessellator of the sprite outlines triangulates them with the odd winding rule (a contour
// inside another cuts a hole), then neighbouring triangles are merged while the result stays
// convex and within the vertex limit. Wraps the tessellator; its header stays in the source file.
#pragma once

#include <vector>

#include "Runtime/core/math/Vector2.h"

using Polygon2DPath = std::vector<Vector2f>;

// Each polygon counter-clockwise, in the order the pieces were built; false when the
// tessellator fails (nothing is produced then).
bool DecomposePaths2D(const std::vector<Polygon2DPath>& contours, int maxVertices,
                      std::vector<Polygon2DPath>& polygons);
