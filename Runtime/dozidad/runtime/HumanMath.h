// Small float4 helpers the humanoid code shares, over the whole-vector arithmetic of PoseMath:
// quaternion products and conjugates, rotations, normalisation, three-lane dot and cross products,
// and the shortest arc between two directions.
#pragma once

#include <cmath>

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
namespace hmath
{
inline float4 Mul(const float4& a, const float4& b)
{
    return math::Store(math::QuatMul(math::Load(a), math::Load(b)));
}
inline float4 Conjugate(const float4& q)
{
    return math::Store(math::QuatConjugate(math::Load(q)));
}
inline float4 Normalize(const float4& q)
{
    return math::Store(math::Normalize4(math::Load(q)));
}
// q (v, 0) q* for a unit q; the w lane of the result is 0.
inline float4 Rotate(const float4& q, const float4& v)
{
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    return math::Store(_mm_and_ps(math::QuatRotate(math::Load(q), _mm_and_ps(math::Load(v), xyz)), xyz));
}
inline float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The results are written whole: a float4 written lane by lane and then loaded whole by the
// vector code would wait for the stores.
inline float4 Cross(const float4& a, const float4& b)
{
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    return math::Store(_mm_and_ps(math::Cross3(math::Load(a), math::Load(b)), xyz));
}
inline float4 Add(const float4& a, const float4& b)
{
    return math::Store(_mm_add_ps(math::Load(a), math::Load(b)));
}
inline float4 Sub(const float4& a, const float4& b)
{
    return math::Store(_mm_sub_ps(math::Load(a), math::Load(b)));
}
inline float4 Scale(const float4& a, float s)
{
    return math::Store(_mm_mul_ps(math::Load(a), _mm_set1_ps(s)));
}
inline float Length3(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}
// The unnormalised shortest arc from a to b: (a x b, a.b + sqrt(|a|^2 |b|^2)), the root 0 when its
// argument is. Zero when a and b are opposite or either is zero.
inline float4 Arc(const float4& a, const float4& b)
{
    const float product = Dot3(a, a) * Dot3(b, b);
    const float w = Dot3(a, b) + (product > 0.0f ? std::sqrt(product) : 0.0f);
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 axis = _mm_and_ps(math::Cross3(math::Load(a), math::Load(b)), xyz);
    return math::Store(_mm_or_ps(axis, _mm_set_ps(w, 0.0f, 0.0f, 0.0f)));
}
// 1 / value by the runtime's refined estimate, clamped finite (0 gives the largest float).
inline float ReciprocalEstimate(float value)
{
    return math::Store(math::Reciprocal(_mm_set1_ps(value))).x;
}
// The sign of the four-lane dot product as +1 or -1 (-1 exactly when its sign bit is set).
inline float SignOfDot(const float4& a, const float4& b)
{
    return std::signbit(Dot4(a, b)) ? -1.0f : 1.0f;
}
}
}
