/*
 * Turns a small point set into a convex hull or refuses it. Near-duplicates are merged, the hull
 * is wrapped, then its edges and area are measured. The caller's hull buffer is written only after
 * every check has passed, while hullCount is zeroed first and so stays 0 on a refusal.
 */
#include "Runtime/physics2d/ConvexPolygon2D.h"

#include <cmath>

namespace convex_polygon2d
{
constexpr float kWeldDistanceSquared = 0.0025f;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kEpsilonSquared = kEpsilon * kEpsilon;

float Cross(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}

Vector2f Subtract(const Vector2f& a, const Vector2f& b)
{
    return Vector2f{a.x - b.x, a.y - b.y};
}

float LengthSquared(const Vector2f& v)
{
    return v.x * v.x + v.y * v.y;
}
}

bool IsValidPolygon2D(const Vector2f* points, int count, Vector2f* hull, int& hullCount)
{
    using namespace convex_polygon2d;
    hullCount = 0;
    if (count < 3 || count > kMaxPolygon2DVertices)
        return false;

    Vector2f welded[kMaxPolygon2DVertices];
    int weldedCount = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        // A NaN distance compares false, so a NaN point after the first is dropped; a NaN first
        // point drops all the others and leaves too few.
        for (int j = 0; j < weldedCount && unique; ++j)
            unique = LengthSquared(Subtract(points[i], welded[j])) >= kWeldDistanceSquared;
        if (unique)
            welded[weldedCount++] = points[i];
    }
    if (weldedCount < 3)
        return false;

    // Gift wrapping from the point of greatest x (the lower one on ties).
    int start = 0;
    for (int i = 1; i < weldedCount; ++i)
    {
        const float x = welded[i].x;
        if (x > welded[start].x || (x == welded[start].x && welded[i].y < welded[start].y))
            start = i;
    }
    int indices[kMaxPolygon2DVertices];
    int found = 0;
    int current = start;
    for (;;)
    {
        // Ends a walk that rounding keeps from returning to start, before indices overflows.
        if (found == kMaxPolygon2DVertices)
            return false;
        indices[found++] = current;
        int next = 0;
        for (int j = 1; j < weldedCount; ++j)
        {
            // The candidate may begin as the current point itself, which gives no direction to
            // compare with.
            if (next == current)
            {
                next = j;
                continue;
            }
            const Vector2f r = Subtract(welded[next], welded[current]);
            const Vector2f v = Subtract(welded[j], welded[current]);
            const float c = Cross(r, v);
            // A negative cross product puts j clockwise of the candidate, so the hull runs
            // counter-clockwise; among collinear points the farthest wins, which leaves out those
            // between.
            if (c < 0.0f || (c == 0.0f && LengthSquared(v) > LengthSquared(r)))
                next = j;
        }
        current = next;
        if (next == start)
            break;
    }
    if (found < 3)
        return false;

    float area = 0.0f;
    for (int i = 0; i < found; ++i)
    {
        const Vector2f& a = welded[indices[i]];
        const Vector2f& b = welded[indices[(i + 1) % found]];
        if (LengthSquared(Subtract(b, a)) <= kEpsilonSquared)
            return false;
        // For the unit square from (1, 0) the terms are 0.5, 0.5, 0 and 0, so the area is 1.
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    if (!std::isfinite(area) || area <= kEpsilon)
        return false;

    for (int i = 0; i < found; ++i)
        hull[i] = welded[indices[i]];
    hullCount = found;
    return true;
}
