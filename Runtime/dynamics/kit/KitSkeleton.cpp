/*
 * Averages the points into a centre and keeps the distance from it to the nearest point.
 */
#include "Runtime/dynamics/kit/KitSkeleton.h"

#include <algorithm>
#include <limits>

KitSkeleton::KitSkeleton(std::vector<Vector3f> points) : m_Points(std::move(points)), m_InnerRadius(0.0f)
{
    // No points leave the radius at 0 and avoid dividing by zero.
    if (m_Points.empty())
        return;
    Vector3f centre;
    for (const Vector3f& point : m_Points)
        centre += point;
    centre /= static_cast<float>(m_Points.size());
    float nearest = std::numeric_limits<float>::max();
    for (const Vector3f& point : m_Points)
        nearest = std::min(nearest, Magnitude(point - centre));
    m_InnerRadius = nearest;
}
