// Vector2f: two packed floats (screen and texture positions, 2D paths, sprite offsets).
// Plain data; the transfer is in Runtime/serialize/SerializeVector2.h.
#pragma once

struct Vector2f
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }
};
