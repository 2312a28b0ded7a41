// Members of Rect.
#include "ScriptEngine/Values/Rect.h"

#include "ScriptEngine/DarevString.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Rect) == sizeof(ScriptRecords::Rect),
              "value records keep the engine's layouts");

// Takes edges, stores a corner and a size: MinMaxRect(10, 20, 30, 25) has width 20 and height 5.
// Swapped edges are not reordered; they give a negative size.
Rect Rect::MinMaxRect(float left, float top, float right, float bottom)
{
    return Rect(left, top, right - left, bottom - top);
}

void Rect::Set(float left, float top, float width, float height)
{
    m_XMin = left;
    m_YMin = top;
    m_Width = width;
    m_Height = height;
}

void Rect::set_xMin(float value)
{
    // The sum is the old right edge, so the width has to be computed before m_XMin is overwritten.
    // With m_XMin 2 and width 10, a value of 5 gives width 7 and the right edge stays at 12.
    m_Width = (m_Width + m_XMin) - value;
    m_XMin = value;
}

void Rect::set_yMin(float value)
{
    // Same order as set_xMin: the old bottom edge is read before m_YMin changes.
    m_Height = (m_Height + m_YMin) - value;
    m_YMin = value;
}

// A zero or negative width or height leaves no coordinate that passes both tests, so such a
// rectangle contains nothing. A NaN coordinate is outside too.
bool Rect::Contains(Vector2 point) const
{
    return point.x >= get_xMin() && point.x < get_xMax() && point.y >= get_yMin() && point.y < get_yMax();
}

bool Rect::Contains(Vector3 point) const
{
    return point.x >= get_xMin() && point.x < get_xMax() && point.y >= get_yMin() && point.y < get_yMax();
}

// A zero-sized rectangle strictly inside another still counts as overlapping, although it contains
// no point itself.
bool Rect::Overlaps(Rect other) const
{
    return other.get_xMax() > get_xMin() && get_xMax() > other.get_xMin() && other.get_yMax() > get_yMin() &&
           get_yMax() > other.get_yMin();
}

bool operator==(Rect lhs, Rect rhs)
{
    return lhs.m_XMin == rhs.m_XMin && lhs.m_YMin == rhs.m_YMin && lhs.m_Width == rhs.m_Width &&
           lhs.m_Height == rhs.m_Height;
}

bool operator!=(Rect lhs, Rect rhs)
{
    return !(lhs == rhs);
}

bool Rect::Equals(ScriptObject* other) const
{
    // The class is checked before unboxing because the cast below reads the contents as a Rect
    // without any check of its own.
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<Rect>())
        return false;
    const Rect& rhs = *static_cast<const Rect*>(ScriptRuntime::ObjectUnbox(other));
    return ScriptFloatEquals(m_XMin, rhs.m_XMin) && ScriptFloatEquals(m_YMin, rhs.m_YMin) &&
           ScriptFloatEquals(m_Width, rhs.m_Width) && ScriptFloatEquals(m_Height, rhs.m_Height);
}

int32_t Rect::GetHashCode() const
{
    // The fields are shifted by different amounts so that equal or swapped values do not simply
    // cancel out in the XOR.
    return ScriptFloatHash(m_XMin) ^ (ScriptFloatHash(m_Width) << 2) ^ (ScriptFloatHash(m_YMin) >> 2) ^
           (ScriptFloatHash(m_Height) >> 1);
}

ScriptString* Rect::ToString() const
{
    return DarevString::FormatValues("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", m_XMin, m_YMin, m_Width,
                                     m_Height);
}

SCRIPT_MEMBERS(Rect)
{
    SCRIPT_FIELD(m_XMin).Private();
    SCRIPT_FIELD(m_YMin).Private();
    SCRIPT_FIELD(m_Width).Private();
    SCRIPT_FIELD(m_Height).Private();
    SCRIPT_METHOD(ToString);
}
}
