// Vector4f: four packed floats, for values that travel as one vector (lightmap scale and
// offset, shader vectors). Plain data and its finite test; the transfer is in
// Runtime/serialize/SerializeVector4.h.
#pragma once

#include "Runtime/core/math/Finite.h"

struct Vector4f
{
    float x, y, z, w;

    constexpr Vector4f() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4f& v) const { return !(*this == v); }
};

inline bool IsFinite(const Vector4f& v)
{
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z) && IsFinite(v.w);
}
