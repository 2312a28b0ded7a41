#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
using namespace math;

xform WeightXform(const xform& x, const float4& w)
{
    xform result;
    const __m128 weight = Load(w);
    result.t = Store(_mm_mul_ps(Load(x.t), weight));
    const __m128 scaled = _mm_set_ps(x.q.w, x.q.z * w.z, x.q.y * w.z, x.q.x * w.z);
    result.q = Store(Normalize4(scaled));
    return result;
}

xform LerpXform(const xform& a, const xform& b, const float4& w)
{
    const __m128 weight = Load(w);
    const __m128 at = Load(a.t);
    const __m128 as = Load(a.s);
    const __m128 aq = Load(a.q);
    // The sign bit of the dot product flips b's rotation when it lies on the other side.
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u)));
    const __m128 signBit = _mm_and_ps(Dot4(aq, Load(b.q)), signMask);
    const __m128 bq = _mm_xor_ps(Load(b.q), signBit);
    xform result;
    result.t = Store(_mm_add_ps(at, _mm_mul_ps(weight, _mm_sub_ps(Load(b.t), at))));
    result.q = Store(Normalize4(_mm_add_ps(aq, _mm_mul_ps(weight, _mm_sub_ps(bq, aq)))));
    result.s = Store(_mm_add_ps(as, _mm_mul_ps(weight, _mm_sub_ps(Load(b.s), as))));
    return result;
}
}
