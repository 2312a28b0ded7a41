// Overlap tests of two boxes given as centre and extents (half sizes): the strict form
// (touching boxes do not overlap) and the inclusive form (they do).
#pragma once

#include <cmath>

inline bool IntersectAABBAABB(const float centreA[3], const float extentsA[3], const float centreB[3],
                              const float extentsB[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!(std::fabs(centreA[axis] - centreB[axis]) < extentsA[axis] + extentsB[axis]))
            return false;
    }
    return true;
}

inline bool IntersectAABBAABBInclusive(const float centreA[3], const float extentsA[3], const float centreB[3],
                                       const float extentsB[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!(std::fabs(centreA[axis] - centreB[axis]) <= extentsA[axis] + extentsB[axis]))
            return false;
    }
    return true;
}
