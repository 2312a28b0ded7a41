/*
 * Blends whole transforms for the pose code, in two forms: a weighted step away from identity and
 * an interpolation between two transforms.
 */
#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
using namespace math;

xform WeightXform(const xform& x, const float4& w)
{
    xform result;
    const simd::float4 weight = Load(w);
    result.t = Store(Load(x.t) * weight);
    // Scaling only the vector part makes the angle non-linear in the weight: a quarter turn at 0.5
    // becomes 2 atan(0.5), about 53 degrees, not 45.
    const simd::float4 scaled = simd::Set(x.q.x * w.z, x.q.y * w.z, x.q.z * w.z, x.q.w);
    result.q = Store(Normalize4(scaled));
    return result;
}

xform LerpXform(const xform& a, const xform& b, const float4& w)
{
    const simd::float4 weight = Load(w);
    const simd::float4 at = Load(a.t);
    const simd::float4 as = Load(a.s);
    const simd::float4 aq = Load(a.q);
    // The sign bit of the dot product flips b's rotation when it lies on the other side.
    const simd::float4 signMask = simd::Splat(-0.0f);
    // q and -q are the same rotation; unflipped, the blend could take the long way round.
    const simd::float4 signBit = simd::And(Dot4(aq, Load(b.q)), signMask);
    const simd::float4 bq = simd::Xor(Load(b.q), signBit);
    xform result;
    result.t = Store(at + weight * (Load(b.t) - at));
    result.q = Store(Normalize4(aq + weight * (bq - aq)));
    result.s = Store(as + weight * (Load(b.s) - as));
    return result;
}
}
