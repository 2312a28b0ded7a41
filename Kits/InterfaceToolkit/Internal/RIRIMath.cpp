/*
 * Holds the toolkit's stateless arithmetic, plus the list that registers the class's members with
 * the script runtime. The small helpers feed the larger ones: the hexadecimal texts share one
 * formatter, RotateTowards measures its turn with WrapAngle, and the distance test uses
 * RepeatIndex to close its outline. Each spring first turns the frame time into whole
 * milliseconds; the vector and rotation forms then take one fraction from the scalar spring and
 * blend once with it. SpringDampen alone writes back to its caller, through the velocity
 * reference. Rectangle conversions pair up as inverses, with the vertical axis flipped on the way.
 */
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"

using RevazErevav::Mathf;
using RevazErevav::Quaternion;

namespace
{
// Upper-case and padded with zeros to the given number of digits: 0x1F with 6 digits gives
// "00001F". A 32-bit value needs at most 8 digits, so the buffer has room for the widths used
// here.
ScriptString* Hex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%0*X", digits, value);
    return ScriptRuntime::StringNewUTF8(text);
}

// Whole milliseconds, the step count of the springs. The cap bounds their loops at 1000 passes
// after a long stall. 0.0166 gives 17, and a frame under half a millisecond gives 0, which moves
// nothing.
int32_t Milliseconds(float deltaTime)
{
    if (deltaTime > 1.0f)
        deltaTime = 1.0f;
    return Mathf::RoundToInt(deltaTime * 1000.0f);
}

// The milliseconds' worth of velocity travelled while damped by d each millisecond, in closed form.
// Without damping (d of 1) that form is 0 / 0; its limit, one velocity a millisecond, holds.
float DampedTravel(float d, float total, int32_t ms)
{
    if (d == 1.0f)
        return static_cast<float>(ms);
    // The integral of d^t from 0 to ms. With d = 0.991 and 16 ms, total is about 0.865 and the
    // result about 14.9, against 16 without damping.
    return (total - 1.0f) / Mathf::Log(d);
}

// Projects the point on the segment's line and falls back to an end when the projection lies
// beyond it. For a = (0, 0), b = (10, 0) and the point (13, 4), t is 1.3, so the distance is
// measured to b and is 5.
float DistancePointToLineSegment(RIRIMath::Vector2 point, RIRIMath::Vector2 a, RIRIMath::Vector2 b)
{
    const float l2 = RevazErevav::Vector2::SqrMagnitude(b - a);
    // A segment of no length would make the division below 0 / 0; both ends are the same point
    // then.
    if (l2 == 0.0f)
        return (point - a).get_magnitude();
    const float t = RevazErevav::Vector2::Dot(point - a, b - a) / l2;
    if (t < 0.0f)
        return (point - a).get_magnitude();
    if (t > 1.0f)
        return (point - b).get_magnitude();
    return (point - (a + (b - a) * t)).get_magnitude();
}
}

float RIRIMath::Lerp(float from, float to, float factor)
{
    // Extrapolates outside 0..1: from 10 to 20 with a factor of 1.5 gives -5 + 30 = 25.
    return from * (1.0f - factor) + to * factor;
}

// max is a count, not the last index: with 4, a val of 9 gives 3. It has to be at least 1 for the
// result to be a usable index.
int32_t RIRIMath::ClampIndex(int32_t val, int32_t max)
{
    return val < 0 ? 0 : (val < max ? val : max - 1);
}

// Wraps round at both ends: with a max of 4, -1 gives 3 and 5 gives 1. It steps by max each time,
// so it suits values close to the range.
int32_t RIRIMath::RepeatIndex(int32_t val, int32_t max)
{
    // With max at 0 the loops below would never end.
    if (max < 1)
        return 0;
    while (val < 0)
        val += max;
    while (val >= max)
        val -= max;
    return val;
}

float RIRIMath::WrapAngle(float angle)
{
    // Whole turns come off at once, exactly: subtracting 360 a turn at a time rounds at every step
    // past about 2^26 and never moves past 2^33, and an infinite angle would loop for ever (it
    // gives NaN here). Below that the loops' answer is the same, halves of a turn included.
    angle = std::fmod(angle, 360.0f);
    // What fmod leaves is within one turn, so a single correction is enough: 190 becomes -170,
    // while 540 leaves 180 and stays.
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

// Floor rounds down for negatives too, so -0.25 gives -0.25 + 1 = 0.75. A whole number gives 0,
// not 1.
float RIRIMath::Wrap01(float val)
{
    return val - Mathf::Floor(val);
}

// Turns the shorter way round, by at most maxAngle. From 350 to 10 the raw difference of -340
// wraps to 20, so a limit of 5 gives 355. The sum is not wrapped again: with a limit of 30 the
// answer is 370.
float RIRIMath::RotateTowards(float from, float to, float maxAngle)
{
    float diff = WrapAngle(to - from);
    if (Mathf::Abs(diff) > maxAngle)
        diff = maxAngle * Mathf::Sign(diff);
    return from + diff;
}

// Both letter cases are accepted: 'c' and 'C' give 12.
int32_t RIRIMath::HexToDecimal(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    return 0xF;
}

// 11 gives 'B'. Only the upper end is limited, so num has to be 0 or more.
char16_t RIRIMath::DecimalToHexChar(int32_t num)
{
    if (num > 15)
        return u'F';
    if (num > 9)
        return static_cast<char16_t>(u'A' + (num - 10));
    return static_cast<char16_t>(u'0' + num);
}

// Keeps the lowest byte only: 300 (0x12C) gives "2C".
ScriptString* RIRIMath::DecimalToHex8(int32_t num)
{
    return Hex(static_cast<uint32_t>(num) & 0xFFu, 2);
}

// Drops the top byte, which in ColorToInt's packing is red.
ScriptString* RIRIMath::DecimalToHex24(int32_t num)
{
    return Hex(static_cast<uint32_t>(num) & 0xFFFFFFu, 6);
}

// The unsigned view prints a negative number as its bit pattern: -1 gives "FFFFFFFF".
ScriptString* RIRIMath::DecimalToHex32(int32_t num)
{
    return Hex(static_cast<uint32_t>(num), 8);
}

int32_t RIRIMath::ColorToInt(Color c)
{
    uint32_t result = 0;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.r * 255.0f)) << 24;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.g * 255.0f)) << 16;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.b * 255.0f)) << 8;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.a * 255.0f));
    return static_cast<int32_t>(result);
}

// Reverses ColorToInt's packing. Each byte is divided by 255, so 0x80 gives about 0.502, and
// packing the colour again restores the same bits.
RIRIMath::Color RIRIMath::IntToColor(int32_t val)
{
    const float inv = 1.0f / 255.0f;
    const uint32_t bits = static_cast<uint32_t>(val);
    return Color(static_cast<float>((bits >> 24) & 0xFFu) * inv, static_cast<float>((bits >> 16) & 0xFFu) * inv,
                 static_cast<float>((bits >> 8) & 0xFFu) * inv, static_cast<float>(bits & 0xFFu) * inv);
}

// Takes red, green, blue and alpha, so the alpha byte must be written out: 0xFF8000 alone reads as
// red 0, green 1, blue 0.5 and alpha 0.
RIRIMath::Color RIRIMath::HexToColor(uint32_t val)
{
    return IntToColor(static_cast<int32_t>(val));
}

// Writes the highest requested bit first; bits of 0 or less writes none.
ScriptString* RIRIMath::IntToBinary(int32_t val, int32_t bits)
{
    std::string text;
    for (int32_t i = bits; i > 0;)
    {
        // i is the number of digits still to come, so a space stands before each group of eight.
        // With bits of exactly 8, 16 or 24 the text begins with one: 5 in 8 bits gives "
        // 00000101".
        if (i == 8 || i == 16 || i == 24)
            text += ' ';
        // The mask keeps the shift below 32, where a larger one would be undefined; asking for
        // more than 32 bits repeats the pattern.
        text += ((static_cast<uint32_t>(val) >> (--i & 31)) & 1u) != 0 ? '1' : '0';
    }
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

// In a 256 by 128 texture, x 64..128 and y 32..64 become x 0.25..0.5 and y 0.5..0.75. A size of 0
// in either direction returns the rectangle unchanged instead of dividing by it.
RIRIMath::Rect RIRIMath::ConvertToTexCoords(Rect rect, int32_t width, int32_t height)
{
    Rect final = rect;
    if (width != 0 && height != 0)
    {
        final.set_xMin(rect.get_xMin() / static_cast<float>(width));
        final.set_xMax(rect.get_xMax() / static_cast<float>(width));
        // The flip swaps the edges: the lower row gives the new minimum. Reading from the
        // untouched rect keeps the second edge independent of the first.
        final.set_yMin(1.0f - rect.get_yMax() / static_cast<float>(height));
        final.set_yMax(1.0f - rect.get_yMin() / static_cast<float>(height));
    }
    return final;
}

// The inverse of ConvertToTexCoords. Rounding is applied to edges, not to the size, so rectangles
// that share an edge still share it afterwards.
RIRIMath::Rect RIRIMath::ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round)
{
    Rect final = rect;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (round)
    {
        final.set_xMin(Mathf::Round(rect.get_xMin() * w));
        final.set_xMax(Mathf::Round(rect.get_xMax() * w));
        final.set_yMin(Mathf::Round((1.0f - rect.get_yMax()) * h));
        final.set_yMax(Mathf::Round((1.0f - rect.get_yMin()) * h));
    }
    else
    {
        final.set_xMin(rect.get_xMin() * w);
        final.set_xMax(rect.get_xMax() * w);
        final.set_yMin((1.0f - rect.get_yMax()) * h);
        final.set_yMax((1.0f - rect.get_yMin()) * h);
    }
    return final;
}

// The size follows from the rounded edges: 10.4..20.6 becomes 10..21, 11 wide, although the width
// was 10.2.
RIRIMath::Rect RIRIMath::MakeVaderPerfect(Rect rect)
{
    rect.set_xMin(Mathf::Round(rect.get_xMin()));
    rect.set_yMin(Mathf::Round(rect.get_yMin()));
    rect.set_xMax(Mathf::Round(rect.get_xMax()));
    rect.set_yMax(Mathf::Round(rect.get_yMax()));
    return rect;
}

// Snaps texture coordinates to whole units of the texture by going there and back. Both dimensions
// must be non-zero, or the way back returns its input unconverted.
RIRIMath::Rect RIRIMath::MakeVaderPerfect(Rect rect, int32_t width, int32_t height)
{
    rect = ConvertToPixels(rect, width, height, true);
    rect = MakeVaderPerfect(rect);
    return ConvertToTexCoords(rect, width, height);
}

RIRIMath::Vector2 RIRIMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
{
    Vector2 offset = Vector2::get_zero();
    const float contentX = maxRect.x - minRect.x;
    const float contentY = maxRect.y - minRect.y;
    const float areaX = maxArea.x - minArea.x;
    const float areaY = maxArea.y - minArea.y;
    // Content of 0..120 in an area of 0..100 widens the area to -20..120, so it needs no shift.
    // Afterwards the area is at least as wide as the content, and at most one of the two tests on
    // each axis can apply.
    if (contentX > areaX)
    {
        const float diff = contentX - areaX;
        minArea.x -= diff;
        maxArea.x += diff;
    }
    if (contentY > areaY)
    {
        const float diff = contentY - areaY;
        minArea.y -= diff;
        maxArea.y += diff;
    }
    if (minRect.x < minArea.x)
        offset.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x)
        offset.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y)
        offset.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y)
        offset.y -= maxRect.y - maxArea.y;
    return offset;
}

// The fraction of the way covered in deltaTime. Each millisecond closes strength / 1000 of the
// remaining gap: strength 10 over 16 ms gives 1 - 0.99^16, about 0.149. Splitting the same
// milliseconds over several frames leaves the same gap.
float RIRIMath::SpringLerp(float strength, float deltaTime)
{
    const int32_t ms = Milliseconds(deltaTime);
    const float step = strength * 0.001f;
    float value = 0.0f;
    for (int32_t i = 0; i < ms; ++i)
        value = Mathf::Lerp(value, 1.0f, step);
    return value;
}

// Runs the same steps on the value itself; with no whole millisecond, from comes back unchanged.
float RIRIMath::SpringLerp(float from, float to, float strength, float deltaTime)
{
    const int32_t ms = Milliseconds(deltaTime);
    const float step = strength * 0.001f;
    for (int32_t i = 0; i < ms; ++i)
        from = Mathf::Lerp(from, to, step);
    return from;
}

// One fraction serves both components, so the point moves along the straight line to its target.
RIRIMath::Vector2 RIRIMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime)
{
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

RIRIMath::Vector3 RIRIMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
{
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

// Applies the fraction along the arc between the rotations.
Quaternion RIRIMath::SpringLerp(Quaternion from, Quaternion to, float strength, float deltaTime)
{
    return Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

// d is the share of velocity left after a millisecond, total the share left after all of them. At
// strength 9 over 16 ms a speed of 100 drops to about 86.5 and the returned distance is about
// 89.4. strength must stay below 1000, so that d is positive and has a logarithm.
RIRIMath::Vector3 RIRIMath::SpringDampen(Vector3& velocity, float strength, float deltaTime)
{
    const int32_t ms = Milliseconds(deltaTime);
    const float d = 1.0f - strength * 0.001f;
    const float total = Mathf::Pow(d, static_cast<float>(ms));
    // Needs the velocity from before the damping, so it has to come before the assignment.
    const Vector3 moved = velocity * DampedTravel(d, total, ms);
    velocity = velocity * total;
    return moved * 0.06f;
}

// The same formula in two dimensions; a change to one form belongs in both.
RIRIMath::Vector2 RIRIMath::SpringDampen(Vector2& velocity, float strength, float deltaTime)
{
    const int32_t ms = Milliseconds(deltaTime);
    const float d = 1.0f - strength * 0.001f;
    const float total = Mathf::Pow(d, static_cast<float>(ms));
    const Vector2 moved = velocity * DampedTravel(d, total, ms);
    velocity = velocity * total;
    return moved * 0.06f;
}

// The first four points must run round the outline in order. An even-odd crossing test finds
// whether the point is inside; the edge distances are measured only when it is not.
float RIRIMath::DistanceToRectangle(ScriptArrayOf<Vector2>* screenPoints, Vector2 mousePos)
{
    if (screenPoints == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (screenPoints->GetLength() < 4)
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Array index is out of range.");
    const ScriptArrayOf<Vector2>& points = *screenPoints;
    bool oddNodes = false;
    // Index 4 wraps to corner 0, so the first pass pairs that corner with itself and cannot cross.
    // The other four passes cover the edges 1-0, 2-1, 3-2 and 0-3.
    for (int32_t i = 0, j = 4; i < 5; j = i++)
    {
        const Vector2 v0 = points[RepeatIndex(i, 4)];
        const Vector2 v1 = points[RepeatIndex(j, 4)];
        // The first test passes only if the ends lie on different sides of the point's height, so
        // v1.y - v0.y is never 0 in the division.
        if ((v0.y > mousePos.y) != (v1.y > mousePos.y) &&
            mousePos.x < (v1.x - v0.x) * (mousePos.y - v0.y) / (v1.y - v0.y) + v0.x)
            oddNodes = !oddNodes;
    }
    if (oddNodes)
        return 0.0f;
    // A negative distance marks that no edge has been measured yet.
    float dist = -1.0f;
    for (int32_t i = 0; i < 4; ++i)
    {
        const float d = DistancePointToLineSegment(mousePos, points[i], points[RepeatIndex(i + 1, 4)]);
        if (dist < 0.0f || d < dist)
            dist = d;
    }
    return dist;
}

// Projects the first four corners through cam and drops their depth, so mousePos has to be in the
// same screen coordinates.
float RIRIMath::DistanceToRectangle(ScriptArrayOf<Vector3>* worldPoints, Vector2 mousePos, RevazErevav::Camera* cam)
{
    if (worldPoints == nullptr || cam == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (worldPoints->GetLength() < 4)
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Array index is out of range.");
    ScriptArrayOf<Vector2>* screen = ScriptNewArray<Vector2>(4);
    for (int32_t i = 0; i < 4; ++i)
        (*screen)[i] = cam->WorldToScreenPoint((*worldPoints)[i]);
    return DistanceToRectangle(screen, mousePos);
}

// The pivot as fractions of width and height, counted from the bottom left corner.
RIRIMath::Vector2 RIRIMath::GetPivotOffset(UIWidgetPivot pv)
{
    switch (pv)
    {
    case UIWidgetPivot::TopLeft: return Vector2(0.0f, 1.0f);
    case UIWidgetPivot::Top: return Vector2(0.5f, 1.0f);
    case UIWidgetPivot::TopRight: return Vector2(1.0f, 1.0f);
    case UIWidgetPivot::Left: return Vector2(0.0f, 0.5f);
    case UIWidgetPivot::Center: return Vector2(0.5f, 0.5f);
    case UIWidgetPivot::Right: return Vector2(1.0f, 0.5f);
    case UIWidgetPivot::BottomLeft: return Vector2(0.0f, 0.0f);
    case UIWidgetPivot::Bottom: return Vector2(0.5f, 0.0f);
    case UIWidgetPivot::BottomRight: return Vector2(1.0f, 0.0f);
    }
    return Vector2(0.0f, 0.0f);
}

// The inverse of GetPivotOffset for its nine results. The comparisons are exact: a fraction other
// than 0 or 1 counts as the middle, so (0.2, 1) gives Top.
UIWidgetPivot RIRIMath::GetPivot(Vector2 offset)
{
    if (offset.x == 0.0f)
        return offset.y == 0.0f ? UIWidgetPivot::BottomLeft
                                : (offset.y == 1.0f ? UIWidgetPivot::TopLeft : UIWidgetPivot::Left);
    if (offset.x == 1.0f)
        return offset.y == 0.0f ? UIWidgetPivot::BottomRight
                                : (offset.y == 1.0f ? UIWidgetPivot::TopRight : UIWidgetPivot::Right);
    return offset.y == 0.0f ? UIWidgetPivot::Bottom : (offset.y == 1.0f ? UIWidgetPivot::Top : UIWidgetPivot::Center);
}

int32_t RIRIMath::AdjustByDPI(float height)
{
    float dpi = RevazErevav::Screen::get_dpi();
    // A density of 0 means unknown and would divide by zero below, so a typical value for the
    // platform stands in.
    if (dpi == 0.0f)
    {
        const RevazErevav::RuntimePlatform platform = RevazErevav::Application::get_platform();
        dpi = platform == RevazErevav::RuntimePlatform::IPhonePlayer || platform == RevazErevav::RuntimePlatform::Android
                  ? 160.0f
                  : 96.0f;
    }
    // At 320 dots per inch a height of 100 gives 30; at 96 a height of 15 stays 15 and is then
    // raised to 16.
    int32_t h = Mathf::RoundToInt(height * (96.0f / dpi));
    if ((h & 1) == 1)
        ++h;
    return h;
}

SCRIPT_ENUM_MEMBERS(UIWidgetPivot)
{
    SCRIPT_ENUM_MEMBER(TopLeft);
    SCRIPT_ENUM_MEMBER(Top);
    SCRIPT_ENUM_MEMBER(TopRight);
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(Center);
    SCRIPT_ENUM_MEMBER(Right);
    SCRIPT_ENUM_MEMBER(BottomLeft);
    SCRIPT_ENUM_MEMBER(Bottom);
    SCRIPT_ENUM_MEMBER(BottomRight);
}

// An overloaded method is registered through a cast to its exact signature, since its bare address
// would be ambiguous. All its forms share one script name, and a changed signature has to be
// changed in the cast too.
SCRIPT_MEMBERS(RIRIMath)
{
    SCRIPT_METHOD(Lerp);
    SCRIPT_METHOD(ClampIndex);
    SCRIPT_METHOD(RepeatIndex);
    SCRIPT_METHOD(WrapAngle);
    SCRIPT_METHOD(Wrap01);
    SCRIPT_METHOD(RotateTowards);
    SCRIPT_METHOD(HexToDecimal);
    SCRIPT_METHOD(DecimalToHexChar);
    SCRIPT_METHOD(DecimalToHex8);
    SCRIPT_METHOD(DecimalToHex24);
    SCRIPT_METHOD(DecimalToHex32);
    SCRIPT_METHOD(ColorToInt);
    SCRIPT_METHOD(IntToColor);
    SCRIPT_METHOD(HexToColor);
    SCRIPT_METHOD(IntToBinary);
    SCRIPT_METHOD(ConvertToTexCoords);
    SCRIPT_METHOD(ConvertToPixels);
    builder.Method<static_cast<Rect (*)(Rect)>(&RIRIMath::MakeVaderPerfect)>("MakeVaderPerfect");
    builder.Method<static_cast<Rect (*)(Rect, int32_t, int32_t)>(&RIRIMath::MakeVaderPerfect)>("MakeVaderPerfect");
    SCRIPT_METHOD(ConstrainRect);
    builder.Method<static_cast<float (*)(float, float)>(&RIRIMath::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<float (*)(float, float, float, float)>(&RIRIMath::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<Vector2 (*)(Vector2, Vector2, float, float)>(&RIRIMath::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<Vector3 (*)(Vector3, Vector3, float, float)>(&RIRIMath::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<Quaternion (*)(Quaternion, Quaternion, float, float)>(&RIRIMath::SpringLerp)>(
        "SpringLerp");
    builder.Method<static_cast<Vector3 (*)(Vector3&, float, float)>(&RIRIMath::SpringDampen)>("SpringDampen");
    builder.Method<static_cast<Vector2 (*)(Vector2&, float, float)>(&RIRIMath::SpringDampen)>("SpringDampen");
    builder.Method<static_cast<float (*)(ScriptArrayOf<Vector2>*, Vector2)>(&RIRIMath::DistanceToRectangle)>(
        "DistanceToRectangle");
    builder.Method<static_cast<float (*)(ScriptArrayOf<Vector3>*, Vector2, RevazErevav::Camera*)>(
        &RIRIMath::DistanceToRectangle)>("DistanceToRectangle");
    SCRIPT_METHOD(GetPivotOffset);
    SCRIPT_METHOD(GetPivot);
    SCRIPT_METHOD(AdjustByDPI);
    // The members from here on are defined in RIRIMathWidgets.cpp; the class has a single list for
    // both.
    SCRIPT_METHOD(CalculateAbsoluteWidgetBounds);
    builder.Method<static_cast<RevazErevav::Bounds (*)(RevazErevav::Transform*)>(
        &RIRIMath::CalculateRelativeWidgetBounds)>("CalculateRelativeWidgetBounds");
    builder.Method<static_cast<RevazErevav::Bounds (*)(RevazErevav::Transform*, bool)>(
        &RIRIMath::CalculateRelativeWidgetBounds)>("CalculateRelativeWidgetBounds");
    builder.Method<static_cast<RevazErevav::Bounds (*)(RevazErevav::Transform*, RevazErevav::Transform*)>(
        &RIRIMath::CalculateRelativeWidgetBounds)>("CalculateRelativeWidgetBounds");
    builder.Method<static_cast<RevazErevav::Bounds (*)(RevazErevav::Transform*, RevazErevav::Transform*, bool)>(
        &RIRIMath::CalculateRelativeWidgetBounds)>("CalculateRelativeWidgetBounds");
    SCRIPT_METHOD(ScreenToPixels);
    SCRIPT_METHOD(ScreenToParentPixels);
    SCRIPT_METHOD(WorldToLocalPoint);
    builder.Method<static_cast<void (*)(RevazErevav::Transform*, Vector3, RevazErevav::Camera*, RevazErevav::Camera*)>(
        &RIRIMath::OverlayPosition)>("OverlayPosition");
    builder.Method<static_cast<void (*)(RevazErevav::Transform*, Vector3, RevazErevav::Camera*)>(
        &RIRIMath::OverlayPosition)>("OverlayPosition");
    builder.Method<static_cast<void (*)(RevazErevav::Transform*, RevazErevav::Transform*)>(
        &RIRIMath::OverlayPosition)>("OverlayPosition");
    SCRIPT_METHOD(MoveWidget);
    SCRIPT_METHOD(MoveRect);
    builder.Method<static_cast<void (*)(UIWidget*, float, float, float, float)>(&RIRIMath::AdjustWidget)>(
        "AdjustWidget");
    builder.Method<static_cast<void (*)(UIWidget*, float, float, float, float, int32_t, int32_t)>(
        &RIRIMath::AdjustWidget)>("AdjustWidget");
    builder.Method<static_cast<void (*)(UIWidget*, float, float, float, float, int32_t, int32_t, int32_t, int32_t)>(
        &RIRIMath::AdjustWidget)>("AdjustWidget");
    builder.Method<static_cast<void (*)(UIWidget*, UIWidgetPivot, float, float, int32_t, int32_t)>(
        &RIRIMath::ResizeWidget)>("ResizeWidget");
    builder.Method<static_cast<void (*)(UIWidget*, UIWidgetPivot, float, float, int32_t, int32_t, int32_t, int32_t)>(
        &RIRIMath::ResizeWidget)>("ResizeWidget");
}
