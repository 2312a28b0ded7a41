// Whole-vector arithmetic on float4 and xform for the animator runtime, over the engine's
// vector-math layer (simd::float4): quaternion products and rotations, normalisation by an
// exact square root, and the transform composition every pose operation shares:
//   Compose(P, L): t = P.t + rotate(P.q, P.s * L.t), q = normalize(P.q L.q), s = P.s * L.s
//   Decompose(P, G): the local transform L with Compose(P, L) = G.
// Quaternions are (x, y, z, w), w the scalar part, with Hamilton products.
#pragma once

#include "Runtime/core/math/Float4.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
namespace math
{
using simd::Swizzle;

inline simd::float4 Load(const float4& v)
{
    return simd::Load(&v.x);
}
inline float4 Store(simd::float4 v)
{
    float4 result;
    simd::Store(&result.x, v);
    return result;
}

// The four-lane dot product in every lane.
inline simd::float4 Dot4(simd::float4 a, simd::float4 b)
{
    simd::float4 m = a * b;
    m = m + Swizzle<1, 0, 3, 2>(m);
    return m + Swizzle<2, 3, 0, 1>(m);
}

// 1 / sqrt(v), correctly rounded at each step; no zero test.
inline simd::float4 Rsqrt(simd::float4 v)
{
    return simd::Splat(1.0f) / simd::Sqrt(v);
}

// 1 / v, clamped to the finite range so a zero lane gives the largest float rather than
// infinity.
inline simd::float4 Reciprocal(simd::float4 v)
{
    return simd::Max(simd::Min(simd::Splat(1.0f) / v, simd::Splat(3.4028235e38f)), simd::Splat(-3.4028235e38f));
}

inline simd::float4 Normalize4(simd::float4 q)
{
    return q * Rsqrt(Dot4(q, q));
}

// Hamilton product a b.
inline simd::float4 QuatMul(simd::float4 a, simd::float4 b)
{
    const simd::float4 aw = Swizzle<3, 3, 3, 3>(a);
    const simd::float4 ax = Swizzle<0, 0, 0, 0>(a);
    const simd::float4 ay = Swizzle<1, 1, 1, 1>(a);
    const simd::float4 az = Swizzle<2, 2, 2, 2>(a);
    // x: aw bx + ax bw + ay bz - az by
    // y: aw by - ax bz + ay bw + az bx
    // z: aw bz + ax by - ay bx + az bw
    // w: aw bw - ax bx - ay by - az bz
    simd::float4 r = aw * b;
    const simd::float4 tx = ax * Swizzle<3, 2, 1, 0>(b); // (bw, bz, by, bx)
    const simd::float4 ty = ay * Swizzle<2, 3, 0, 1>(b); // (bz, bw, bx, by)
    const simd::float4 tz = az * Swizzle<1, 0, 3, 2>(b); // (by, bx, bw, bz)
    const uint32_t n = 0x80000000u;
    const simd::float4 signX = simd::FromBits(0u, n, 0u, n);
    const simd::float4 signY = simd::FromBits(0u, 0u, n, n);
    const simd::float4 signZ = simd::FromBits(n, 0u, 0u, n);
    r = r + simd::Xor(tx, signX);
    r = r + simd::Xor(ty, signY);
    r = r + simd::Xor(tz, signZ);
    return r;
}

// (-x, -y, -z, w).
inline simd::float4 QuatConjugate(simd::float4 q)
{
    const uint32_t n = 0x80000000u;
    return simd::Xor(q, simd::FromBits(n, n, n, 0u));
}

inline simd::float4 Cross3(simd::float4 a, simd::float4 b)
{
    const simd::float4 r = a * Swizzle<1, 2, 0, 3>(b) - Swizzle<1, 2, 0, 3>(a) * b;
    return Swizzle<1, 2, 0, 3>(r);
}

// q (v, 0) q*, through v + w t + u x t with t = 2 u x v (u the vector part of q).
inline simd::float4 QuatRotate(simd::float4 q, simd::float4 v)
{
    const simd::float4 t = Cross3(q, v) + Cross3(q, v);
    const simd::float4 w = Swizzle<3, 3, 3, 3>(q);
    return v + w * t + Cross3(q, t);
}
}

inline xform Compose(const xform& parent, const xform& local)
{
    using namespace math;
    const simd::float4 pq = Load(parent.q);
    const simd::float4 ps = Load(parent.s);
    xform result;
    result.t = Store(Load(parent.t) + QuatRotate(pq, ps * Load(local.t)));
    result.q = Store(Normalize4(QuatMul(pq, Load(local.q))));
    result.s = Store(ps * Load(local.s));
    return result;
}

inline xform Decompose(const xform& parent, const xform& global)
{
    using namespace math;
    const simd::float4 inverseQ = QuatConjugate(Load(parent.q));
    const simd::float4 inverseS = Reciprocal(Load(parent.s));
    xform result;
    result.t = Store(QuatRotate(inverseQ, Load(global.t) - Load(parent.t)) * inverseS);
    result.q = Store(Normalize4(QuatMul(inverseQ, Load(global.q))));
    result.s = Store(Load(global.s) * inverseS);
    return result;
}

// A cheap partial rotation from identity: translation scaled by w, the rotation's vector part
// scaled by w.z with its scalar kept, renormalised; unit scale. w has four equal lanes.
xform WeightXform(const xform& x, const float4& w);
// Linear blend of translation and scale; the rotation blends towards b or -b, whichever lies
// on a's side, then renormalises.
xform LerpXform(const xform& a, const xform& b, const float4& w);
}
