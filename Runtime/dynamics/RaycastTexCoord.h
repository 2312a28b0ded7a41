// The texture coordinate at a ray hit: the collider's own at the point when it knows one (a
// terrain's), else interpolated from the hit triangle's vertex coordinates on a mesh collider;
// (0, 0) for any other collider, a missing mesh, triangle or channel.
// Uses the mesh collider and the mesh's vertex data.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"

class Collider;

// barycentric is the hit's (u, v); textureCoordinateSet 1 reads the second set when the mesh
// has it, else the first.
Vector2f CalculateRaycastTexCoord(Collider* collider, const Vector2f& barycentric, const Vector3f& point,
                                  int32_t faceIndex, int32_t textureCoordinateSet);
