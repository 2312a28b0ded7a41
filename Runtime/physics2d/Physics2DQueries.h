// The 2D world's queries as the engine offers them: ray casts in the plane, segment casts, the
// intersections of a 3D ray with the 2D colliders (depth is the collider transform's z), and
// point overlaps. Each finds every collider once (its nearest hit), filtered by trigger setting,
// layer mask and depth range, nearest first (point overlaps by ascending depth). They are
// members of the 2D physics manager (Physics2DManager.h); missing world or manager find nothing.
#pragma once

#include <vector>

#include "Runtime/core/math/Vector2.h"

class Collider2D;

// The hit record, laid out as the script side's RaycastHit2D (whose collider is the script object).
struct RaycastHit2D
{
    Vector2f m_Centroid; // where the library's ray met the fixture
    Vector2f m_Point;
    Vector2f m_Normal;
    float m_Distance; // from the ray's start
    float m_Fraction; // along the ray as a fraction of its length (the distance for an unbounded ray)
    Collider2D* m_Collider;
};

using RaycastHit2DList = std::vector<RaycastHit2D>;
using Collider2DList = std::vector<Collider2D*>;

// A cast of unbounded distance reaches this far; its fractions are then scaled to distances.
constexpr float kPhysics2DUnboundedRayLength = 100000.0f;
