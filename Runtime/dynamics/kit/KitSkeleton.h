// A continuous-collision skeleton: the points of a closed mesh inside a shape. The kit
// uses its inner radius as the swept sphere of the body that carries the shape.
#pragma once

#include <vector>

#include "Runtime/core/math/Vector3.h"

class KitSkeleton
{
public:
    explicit KitSkeleton(std::vector<Vector3f> points);

    const std::vector<Vector3f>& GetPoints() const { return m_Points; }
    // The distance from the points' centre to the nearest point.
    float GetInnerRadius() const { return m_InnerRadius; }

private:
    std::vector<Vector3f> m_Points;
    float m_InnerRadius;
};
