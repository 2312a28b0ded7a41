// The temporary point array a strip renderer fills before each build: on the stack for up to
// 165 points, else one block of the temporary label, freed with the scratch. Uses the allocator.
#pragma once

#include <cstddef>

#include "Runtime/core/math/Vector3.h"

class StripScratch
{
public:
    static constexpr size_t kStackBytes = 1999;

    explicit StripScratch(size_t count);
    ~StripScratch();
    StripScratch(const StripScratch&) = delete;
    StripScratch& operator=(const StripScratch&) = delete;

    Vector3f* Points() { return m_Points; }
    bool OnStack() const { return m_Points == m_Stack; }

private:
    Vector3f m_Stack[kStackBytes / sizeof(Vector3f)];
    Vector3f* m_Points;
};
