// Rectangles: Rectf (float position and size, the serialized rectangle) and RectInt
// (integer position and size, for viewports, scissor rectangles and image regions), and
// Rectf's finite test. Uses nothing but the float finite tests.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Finite.h"

struct Rectf
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float GetRight() const { return x + width; }
    float GetTop() const { return y + height; }
};

inline bool IsFinite(const Rectf& r)
{
    return IsFinite(r.x) && IsFinite(r.y) && IsFinite(r.width) && IsFinite(r.height);
}

struct RectInt
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
