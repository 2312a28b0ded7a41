// ColorRGBA32: a colour of four 8-bit channels stored as bytes R, G, B, A, and its
// packed 32-bit form (R in the low byte, A in the high byte); ColorRGBAf: four float
// channels, with their finite test. Uses nothing but the float finite tests.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Finite.h"

struct ColorRGBA32
{
    uint8_t r, g, b, a;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}

    constexpr uint32_t GetPacked() const
    {
        return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
               static_cast<uint32_t>(a) << 24;
    }
    static constexpr ColorRGBA32 FromPacked(uint32_t packed)
    {
        return ColorRGBA32(static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
                           static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 24));
    }

    constexpr bool operator==(const ColorRGBA32& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

struct ColorRGBAf
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

inline bool IsFinite(const ColorRGBAf& c)
{
    return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b) && IsFinite(c.a);
}

// Each channel clamped to 0..1, times 255, to the nearest integer; a channel that is not a number
// is 0 (converting NaN to a byte is undefined).
inline ColorRGBA32 ToColorRGBA32(const ColorRGBAf& color)
{
    auto byte = [](float value) {
        const float clamped = value > 0.0f ? (value > 1.0f ? 1.0f : value) : 0.0f;
        return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
    };
    return ColorRGBA32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}
