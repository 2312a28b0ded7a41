// Screen and texture rectangles: the minimum corner and a size, neither kept canonical (a
// width or height may be negative; the members use the fields as they are).
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Rect
{
    SCRIPT_STRUCT(Rect, kEngineAssemblyName, "RevazErevav", "Rect")
public:
    Rect() = default;
    Rect(float left, float top, float width, float height)
        : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height)
    {
    }

    static Rect MinMaxRect(float left, float top, float right, float bottom);
    void Set(float left, float top, float width, float height);

    float get_x() const { return m_XMin; }
    void set_x(float value) { m_XMin = value; }
    float get_y() const { return m_YMin; }
    void set_y(float value) { m_YMin = value; }
    float get_width() const { return m_Width; }
    void set_width(float value) { m_Width = value; }
    float get_height() const { return m_Height; }
    void set_height(float value) { m_Height = value; }
    Vector2 get_position() const { return Vector2(m_XMin, m_YMin); }
    Vector2 get_center() const { return Vector2(m_XMin + m_Width * 0.5f, m_YMin + m_Height * 0.5f); }
    Vector2 get_size() const { return Vector2(m_Width, m_Height); }

    float get_xMin() const { return m_XMin; }
    float get_yMin() const { return m_YMin; }
    float get_xMax() const { return m_Width + m_XMin; }
    float get_yMax() const { return m_Height + m_YMin; }
    // Moving a minimum edge keeps the opposite edge where it was.
    void set_xMin(float value);
    void set_yMin(float value);
    void set_xMax(float value) { m_Width = value - m_XMin; }
    void set_yMax(float value) { m_Height = value - m_YMin; }

    // The minimum edges are inside, the maximum edges outside; z is ignored.
    bool Contains(Vector2 point) const;
    bool Contains(Vector3 point) const;
    // Strict on every edge: touching rectangles do not overlap.
    bool Overlaps(Rect other) const;

    // Exact, NaN equal to NaN; false unless other is a boxed Rect.
    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    // "(x:.., y:.., width:.., height:..)" with two decimals.
    ScriptString* ToString() const;

    float m_XMin, m_YMin, m_Width, m_Height;
};

// Exact: a NaN field makes two rectangles unequal.
bool operator==(Rect lhs, Rect rhs);
bool operator!=(Rect lhs, Rect rhs);

inline bool IsFinite(Rect r)
{
    return IsFinite(r.m_XMin) && IsFinite(r.m_YMin) && IsFinite(r.m_Width) && IsFinite(r.m_Height);
}

SCRIPT_VALUE_RECORD(Rect, ScriptRecords::Rect);
}
