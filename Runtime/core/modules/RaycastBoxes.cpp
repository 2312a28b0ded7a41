/*
 * Tests corner-pair box records against centre-and-extents boxes and gathers the bounds of many
 * records; neither function needs the two corners in a particular order.
 */
#include "Runtime/core/modules/RaycastBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/core/math/AABBIntersection.h"

bool IntersectAnyAABB(const BoxRecord& record, const CentreExtentsBox* boxes, int count)
{
    CentreExtentsBox box;
    for (int axis = 0; axis < 3; ++axis)
    {
        box.centre[axis] = (record.cornerA[axis] + record.cornerB[axis]) * 0.5f;
        // The absolute difference keeps the extent non-negative whichever corner is larger:
        // corners 5 and 1 give centre 3 and extent 2.
        box.extents[axis] = std::fabs(record.cornerA[axis] - record.cornerB[axis]) * 0.5f;
    }
    for (int i = 0; i < count; ++i)
    {
        if (IntersectAABBAABBInclusive(box.centre, box.extents, boxes[i].centre, boxes[i].extents))
            return true;
    }
    return false;
}

MinMaxBox ComputeBoundsOfBoxRecords(const std::vector<BoxRecord>& records)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // Starting inside out lets the first corner replace both limits.
    MinMaxBox bounds{{infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
    for (const BoxRecord& record : records)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            bounds.minimum[axis] = std::min({bounds.minimum[axis], record.cornerA[axis], record.cornerB[axis]});
            bounds.maximum[axis] = std::max({bounds.maximum[axis], record.cornerA[axis], record.cornerB[axis]});
        }
    }
    return bounds;
}
