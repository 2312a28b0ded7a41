// Members of Color, Color32.
#include "ScriptEngine/Values/Color.h"

#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/Mathf.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Color) == sizeof(ScriptRecords::Color) &&
              sizeof(Color32) == sizeof(ScriptRecords::Color32),
              "value records keep the engine's layouts");

namespace
{
// The test is written so that NaN fails it; a channel above 1 never reaches the conversion.
uint8_t ColorChannelToByte(float channel)
{
    if (!(channel >= 0.0f))
        return 0;
    if (channel > 1.0f)
        return 255;
    // The cast drops the fraction: 0.5 gives 127.5 and so 127, while exactly 1 gives 255.
    return static_cast<uint8_t>(static_cast<int32_t>(channel * 255.0f));
}
}

Color operator*(Color lhs, Color rhs)
{
    return Color(lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a);
}

Color operator*(Color lhs, float b)
{
    return Color(lhs.r * b, lhs.g * b, lhs.b * b, lhs.a * b);
}

bool operator!=(Color lhs, Color rhs)
{
    // The squared differences of all four channels are summed. One channel off by about 0.00001
    // gives 1e-10 and counts as unequal; off by 0.000005 it gives 2.5e-11 and doesn't. Negating
    // the less-than test makes a NaN channel unequal, even to itself.
    return !(Vector4::SqrMagnitude(Vector4(lhs) - Vector4(rhs)) < 9.99999944e-11f);
}

Color Color::Lerp(Color from, Color to, float t)
{
    t = Mathf::Clamp01(t);
    // Going from 0.2 to 0.6 with t at 0.5 gives 0.4. At t = 1 the sum can miss the target by a
    // rounding error, as it is computed and not copied.
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

bool Color::Equals(ScriptObject* other) const
{
    // The class must match exactly, so a boxed Color32 is unequal even when its channels stand for
    // the same colour.
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<Color>())
        return false;
    const Color& rhs = *static_cast<const Color*>(ScriptRuntime::ObjectUnbox(other));
    return ScriptFloatEquals(r, rhs.r) && ScriptFloatEquals(g, rhs.g) && ScriptFloatEquals(b, rhs.b) &&
           ScriptFloatEquals(a, rhs.a);
}

int32_t Color::GetHashCode() const
{
    // Hashes by way of Vector4, so a colour and the vector made from it share a hash.
    return Vector4(*this).GetHashCode();
}

ScriptString* Color::ToString() const
{
    return DarevString::FormatValues("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a);
}

Color32::Color32(Color c)
    : r(ColorChannelToByte(c.r)), g(ColorChannelToByte(c.g)), b(ColorChannelToByte(c.b)), a(ColorChannelToByte(c.a))
{
}

Color32::operator Color() const
{
    // Maps 0 to 0, 51 to about 0.2 and 255 to exactly 1, so the result lies within 0..1.
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

ScriptString* Color32::ToString() const
{
    return DarevString::FormatValues("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

SCRIPT_MEMBERS(Color)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(Color32)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
    SCRIPT_METHOD(ToString);
}
}
