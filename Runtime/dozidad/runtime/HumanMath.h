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
    const simd::float4 xyz = simd::XyzMask();
    return math::Store(simd::And(math::QuatRotate(math::Load(q), simd::And(math::Load(v), xyz)), xyz));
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
    const simd::float4 xyz = simd::XyzMask();
    return math::Store(simd::And(math::Cross3(math::Load(a), math::Load(b)), xyz));
}
inline float4 Add(const float4& a, const float4& b)
{
    return math::Store(math::Load(a) + math::Load(b));
}
inline float4 Sub(const float4& a, const float4& b)
{
    return math::Store(math::Load(a) - math::Load(b));
}
inline float4 Scale(const float4& a, float s)
{
    return math::Store(math::Load(a) * simd::Splat(s));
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
    const simd::float4 xyz = simd::XyzMask();
    const simd::float4 axis = simd::And(math::Cross3(math::Load(a), math::Load(b)), xyz);
    return math::Store(simd::Or(axis, simd::Set(0.0f, 0.0f, 0.0f, w)));
}
// 1 / value clamped finite (0 gives the largest float).
inline float ClampedReciprocal(float value)
{
    return math::Store(math::Reciprocal(simd::Splat(value))).x;
}
// The sign of the four-lane dot product as +1 or -1 (-1 exactly when its sign bit is set).
inline float SignOfDot(const float4& a, const float4& b)
{
    return std::signbit(Dot4(a, b)) ? -1.0f : 1.0f;
}
}
}
