// Rectangles: Rectf (float position and size, the serialized rectangle) and RectInt
// (integer position and size, for viewports, scissor rectangles and image regions).
// Uses nothing else.
#pragma once

#include <cstdint>

struct Rectf
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float GetRight() const { return x + width; }
    float GetTop() const { return y + height; }
};

struct RectInt
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
