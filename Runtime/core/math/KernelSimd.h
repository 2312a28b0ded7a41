// Four-lane helpers shared by the vertex and skinning kernels, over the vector-math layer: a
// matrix held as four columns and point and direction transforms whose sums run in the order
// the scalar reference (ScalarKernels) uses, so both give the same bits.
#pragma once

#include "Runtime/core/math/Float4.h"

struct SimdMatrix
{
    simd::float4 column[4];
};

inline SimdMatrix LoadSimdMatrix(const float* m)
{
    return SimdMatrix{{simd::LoadUnaligned(m), simd::LoadUnaligned(m + 4), simd::LoadUnaligned(m + 8),
                       simd::LoadUnaligned(m + 12)}};
}

inline simd::float4 Splat(simd::float4 v, int lane)
{
    switch (lane)
    {
    case 0: return simd::Swizzle<0, 0, 0, 0>(v);
    case 1: return simd::Swizzle<1, 1, 1, 1>(v);
    case 2: return simd::Swizzle<2, 2, 2, 2>(v);
    default: return simd::Swizzle<3, 3, 3, 3>(v);
    }
}

// column0 * x + column1 * y + column2 * z (lanes 0 to 2 of v; lane 3 is ignored).
inline simd::float4 TransformDirection(const SimdMatrix& m, simd::float4 v)
{
    const simd::float4 sum = m.column[0] * Splat(v, 0) + m.column[1] * Splat(v, 1);
    return sum + m.column[2] * Splat(v, 2);
}

inline simd::float4 TransformPoint(const SimdMatrix& m, simd::float4 v)
{
    return TransformDirection(m, v) + m.column[3];
}

// a * b as full 4x4 products, column by column.
inline simd::float4 MultiplyColumn(const SimdMatrix& a, simd::float4 bColumn)
{
    return TransformDirection(a, bColumn) + a.column[3] * Splat(bColumn, 3);
}

inline SimdMatrix MultiplySimdMatrices(const SimdMatrix& a, const SimdMatrix& b)
{
    return SimdMatrix{{MultiplyColumn(a, b.column[0]), MultiplyColumn(a, b.column[1]),
                       MultiplyColumn(a, b.column[2]), MultiplyColumn(a, b.column[3])}};
}

inline void StoreSimdMatrix(const SimdMatrix& m, float* out)
{
    simd::StoreUnaligned(out, m.column[0]);
    simd::StoreUnaligned(out + 4, m.column[1]);
    simd::StoreUnaligned(out + 8, m.column[2]);
    simd::StoreUnaligned(out + 12, m.column[3]);
}
