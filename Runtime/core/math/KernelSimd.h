// Four-lane helpers shared by the SSE kernels: a matrix held as four column registers
// and point and direction transforms whose sums run in the order the scalar reference
// uses. Internal to the kernels; include only where __SSE2__ is defined.
#pragma once

#include <emmintrin.h>

struct SimdMatrix
{
    __m128 column[4];
};

inline SimdMatrix LoadSimdMatrix(const float* m)
{
    return SimdMatrix{{_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)}};
}

inline __m128 Splat(__m128 v, int lane)
{
    switch (lane)
    {
    case 0: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    case 1: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    case 2: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    default: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
    }
}

// column0 * x + column1 * y + column2 * z (lanes 0 to 2 of v; lane 3 is ignored).
inline __m128 TransformDirection(const SimdMatrix& m, __m128 v)
{
    __m128 sum = _mm_add_ps(_mm_mul_ps(m.column[0], Splat(v, 0)), _mm_mul_ps(m.column[1], Splat(v, 1)));
    return _mm_add_ps(sum, _mm_mul_ps(m.column[2], Splat(v, 2)));
}

inline __m128 TransformPoint(const SimdMatrix& m, __m128 v)
{
    return _mm_add_ps(TransformDirection(m, v), m.column[3]);
}

// a * b as full 4x4 products, column by column.
inline __m128 MultiplyColumn(const SimdMatrix& a, __m128 bColumn)
{
    return _mm_add_ps(TransformDirection(a, bColumn), _mm_mul_ps(a.column[3], Splat(bColumn, 3)));
}

inline SimdMatrix MultiplySimdMatrices(const SimdMatrix& a, const SimdMatrix& b)
{
    return SimdMatrix{{MultiplyColumn(a, b.column[0]), MultiplyColumn(a, b.column[1]),
                       MultiplyColumn(a, b.column[2]), MultiplyColumn(a, b.column[3])}};
}

inline void StoreSimdMatrix(const SimdMatrix& m, float* out)
{
    _mm_storeu_ps(out, m.column[0]);
    _mm_storeu_ps(out + 4, m.column[1]);
    _mm_storeu_ps(out + 8, m.column[2]);
    _mm_storeu_ps(out + 12, m.column[3]);
}
