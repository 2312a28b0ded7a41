// Whole-vector arithmetic on float4 and xform for the animator runtime (SSE2): quaternion
// products and rotations, normalisation by a reciprocal square-root estimate refined by two
// Newton steps, and the transform composition every pose operation shares:
//   Compose(P, L): t = P.t + rotate(P.q, P.s * L.t), q = normalize(P.q L.q), s = P.s * L.s
//   Decompose(P, G): the local transform L with Compose(P, L) = G.
// Quaternions are (x, y, z, w), w the scalar part, with Hamilton products.
#pragma once

#include <emmintrin.h>

#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
namespace math
{
inline __m128 Load(const float4& v)
{
    return _mm_load_ps(&v.x);
}
inline float4 Store(__m128 v)
{
    float4 result;
    _mm_store_ps(&result.x, v);
    return result;
}

template <int X, int Y, int Z, int W>
inline __m128 Swizzle(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(W, Z, Y, X));
}

// The four-lane dot product in every lane.
inline __m128 Dot4(__m128 a, __m128 b)
{
    __m128 m = _mm_mul_ps(a, b);
    m = _mm_add_ps(m, Swizzle<1, 0, 3, 2>(m));
    return _mm_add_ps(m, Swizzle<2, 3, 0, 1>(m));
}

// Reciprocal square root: the hardware estimate and two Newton-Raphson steps, no zero test.
inline __m128 Rsqrt(__m128 v)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 threeHalves = _mm_set1_ps(1.5f);
    __m128 y = _mm_rsqrt_ps(v);
    const __m128 halfV = _mm_mul_ps(v, half);
    y = _mm_mul_ps(y, _mm_sub_ps(threeHalves, _mm_mul_ps(halfV, _mm_mul_ps(y, y))));
    y = _mm_mul_ps(y, _mm_sub_ps(threeHalves, _mm_mul_ps(halfV, _mm_mul_ps(y, y))));
    return y;
}

// Reciprocal: the estimate and two Newton-Raphson steps, every intermediate clamped to the
// finite range so a zero lane gives the largest float rather than infinity or NaN.
inline __m128 Reciprocal(__m128 v)
{
    const __m128 largest = _mm_set1_ps(3.4028235e38f);
    const __m128 lowest = _mm_set1_ps(-3.4028235e38f);
    const __m128 two = _mm_set1_ps(2.0f);
    __m128 y = _mm_max_ps(_mm_min_ps(_mm_rcp_ps(v), largest), lowest);
    y = _mm_max_ps(_mm_min_ps(_mm_mul_ps(y, _mm_sub_ps(two, _mm_mul_ps(v, y))), largest), lowest);
    y = _mm_max_ps(_mm_min_ps(_mm_mul_ps(y, _mm_sub_ps(two, _mm_mul_ps(v, y))), largest), lowest);
    return y;
}

inline __m128 Normalize4(__m128 q)
{
    return _mm_mul_ps(q, Rsqrt(Dot4(q, q)));
}

// Hamilton product a b.
inline __m128 QuatMul(__m128 a, __m128 b)
{
    const __m128 aw = Swizzle<3, 3, 3, 3>(a);
    const __m128 ax = Swizzle<0, 0, 0, 0>(a);
    const __m128 ay = Swizzle<1, 1, 1, 1>(a);
    const __m128 az = Swizzle<2, 2, 2, 2>(a);
    // x: aw bx + ax bw + ay bz - az by
    // y: aw by - ax bz + ay bw + az bx
    // z: aw bz + ax by - ay bx + az bw
    // w: aw bw - ax bx - ay by - az bz
    __m128 r = _mm_mul_ps(aw, b);
    const __m128 tx = _mm_mul_ps(ax, Swizzle<3, 2, 1, 0>(b)); // (bw, bz, by, bx)
    const __m128 ty = _mm_mul_ps(ay, Swizzle<2, 3, 0, 1>(b)); // (bz, bw, bx, by)
    const __m128 tz = _mm_mul_ps(az, Swizzle<1, 0, 3, 2>(b)); // (by, bx, bw, bz)
    const int n = static_cast<int>(0x80000000u);
    const __m128 signX = _mm_castsi128_ps(_mm_set_epi32(n, 0, n, 0));
    const __m128 signY = _mm_castsi128_ps(_mm_set_epi32(n, n, 0, 0));
    const __m128 signZ = _mm_castsi128_ps(_mm_set_epi32(n, 0, 0, n));
    r = _mm_add_ps(r, _mm_xor_ps(tx, signX));
    r = _mm_add_ps(r, _mm_xor_ps(ty, signY));
    r = _mm_add_ps(r, _mm_xor_ps(tz, signZ));
    return r;
}

// (-x, -y, -z, w).
inline __m128 QuatConjugate(__m128 q)
{
    const int n = static_cast<int>(0x80000000u);
    const __m128 sign = _mm_castsi128_ps(_mm_set_epi32(0, n, n, n));
    return _mm_xor_ps(q, sign);
}

inline __m128 Cross3(__m128 a, __m128 b)
{
    const __m128 r = _mm_sub_ps(_mm_mul_ps(a, Swizzle<1, 2, 0, 3>(b)), _mm_mul_ps(Swizzle<1, 2, 0, 3>(a), b));
    return Swizzle<1, 2, 0, 3>(r);
}

// q (v, 0) q*, through v + w t + u x t with t = 2 u x v (u the vector part of q).
inline __m128 QuatRotate(__m128 q, __m128 v)
{
    const __m128 t = _mm_add_ps(Cross3(q, v), Cross3(q, v));
    const __m128 w = Swizzle<3, 3, 3, 3>(q);
    return _mm_add_ps(_mm_add_ps(v, _mm_mul_ps(w, t)), Cross3(q, t));
}
}

inline xform Compose(const xform& parent, const xform& local)
{
    using namespace math;
    const __m128 pq = Load(parent.q);
    const __m128 ps = Load(parent.s);
    xform result;
    result.t = Store(_mm_add_ps(Load(parent.t), QuatRotate(pq, _mm_mul_ps(ps, Load(local.t)))));
    result.q = Store(Normalize4(QuatMul(pq, Load(local.q))));
    result.s = Store(_mm_mul_ps(ps, Load(local.s)));
    return result;
}

inline xform Decompose(const xform& parent, const xform& global)
{
    using namespace math;
    const __m128 inverseQ = QuatConjugate(Load(parent.q));
    const __m128 inverseS = Reciprocal(Load(parent.s));
    xform result;
    result.t = Store(_mm_mul_ps(QuatRotate(inverseQ, _mm_sub_ps(Load(global.t), Load(parent.t))), inverseS));
    result.q = Store(Normalize4(QuatMul(inverseQ, Load(global.q))));
    result.s = Store(_mm_mul_ps(Load(global.s), inverseS));
    return result;
}

// A cheap partial rotation from identity: translation scaled by w, the rotation's vector part
// scaled by w.z with its scalar kept, renormalised; unit scale. w has four equal lanes.
xform WeightXform(const xform& x, const float4& w);
// Linear blend of translation and scale; the rotation blends towards b or -b, whichever lies
// on a's side, then renormalises.
xform LerpXform(const xform& a, const xform& b, const float4& w);
}
