// Colours: four float channels, and the packed form of one byte per channel. The engine reads
// them in place as its ColorRGBA and 32-bit colour.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
// Channels are nominally 0..1 but never clamped, except by the conversion to Color32.
struct Color
{
    SCRIPT_STRUCT(Color, kEngineAssemblyName, "RevazErevav", "Color")
public:
    Color() = default;
    Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    Color(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}

    static Color get_red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static Color get_green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static Color get_blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static Color get_white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static Color get_black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    // 235/255 and 4/255.
    static Color get_yellow() { return Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f); }
    static Color get_cyan() { return Color(0.0f, 1.0f, 1.0f, 1.0f); }
    static Color get_magenta() { return Color(1.0f, 0.0f, 1.0f, 1.0f); }
    static Color get_gray() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static Color get_grey() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static Color get_clear() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }

    // t clamped to 0..1 (NaN gives 0); alpha interpolated too.
    static Color Lerp(Color from, Color to, float t);

    operator Vector4() const { return Vector4(r, g, b, a); }

    // Exact, NaN equal to NaN; false unless other is a boxed Color.
    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    // "RGBA(r, g, b, a)" with three decimals.
    ScriptString* ToString() const;

    float r, g, b, a;
};

// Channelwise; alpha included.
Color operator*(Color lhs, Color rhs);
Color operator*(Color lhs, float b);
// Unequal unless the squared difference is below 9.99999944e-11; colours have no ==.
bool operator!=(Color lhs, Color rhs);

struct Color32
{
    SCRIPT_STRUCT(Color32, kEngineAssemblyName, "RevazErevav", "Color32")
public:
    Color32() = default;
    Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}

    // Per channel: 0 below 0 or NaN, 255 above 1, else channel*255 truncated toward zero.
    Color32(Color c);
    // Each byte divided by 255.
    operator Color() const;

    // "RGBA(r, g, b, a)" with plain decimal bytes.
    ScriptString* ToString() const;

    uint8_t r, g, b, a;
};

inline bool IsFinite(Color c)
{
    return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b) && IsFinite(c.a);
}

SCRIPT_VALUE_RECORD(Color, ScriptRecords::Color);
SCRIPT_VALUE_RECORD(Color32, ScriptRecords::Color32);
}
