// Vector2f: two packed floats (screen and texture positions, 2D paths, sprite offsets).
// Plain data and its finite test; the transfer is in Runtime/serialize/SerializeVector2.h.
#pragma once

#include "Runtime/core/math/Finite.h"

struct Vector2f
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }
};

inline bool IsFinite(const Vector2f& v)
{
    return IsFinite(v.x) && IsFinite(v.y);
}
