// The SSE2 side of the vector-math layer (Float4.h): a float4 is one register. Include
// Float4.h, not this file.
#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace simd
{
struct float4
{
    __m128 v;
};

// The aligned load faults when p is not a multiple of 16; use LoadUnaligned for plain float
// arrays.
inline float4 Load(const float* p)
{
    return {_mm_load_ps(p)};
}
inline float4 LoadUnaligned(const float* p)
{
    return {_mm_loadu_ps(p)};
}
// Reads 8 bytes into the low half, then 4 bytes into a zeroed register whose low half becomes
// lanes 2 and 3. No byte past p[2] is read, and lane 3 is +0.
inline float4 Load3(const float* p)
{
    const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p));
    return {_mm_movelh_ps(xy, _mm_load_ss(p + 2))};
}
inline void Store(float* p, float4 a)
{
    _mm_store_ps(p, a.v);
}
inline void StoreUnaligned(float* p, float4 a)
{
    _mm_storeu_ps(p, a.v);
}
// Writes lanes 0 and 1 together, then moves lane 2 down to lane 0 for the single store. p[3] is
// not written.
inline void Store3(float* p, float4 a)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), a.v);
    _mm_store_ss(p + 2, _mm_movehl_ps(a.v, a.v));
}

inline float4 Set(float x, float y, float z, float w)
{
    return {_mm_setr_ps(x, y, z, w)};
}
inline float4 Splat(float value)
{
    return {_mm_set1_ps(value)};
}
inline float4 Zero()
{
    return {_mm_setzero_ps()};
}
// The setr form takes lane 0 first, and the cast changes only the type, not the bits.
inline float4 FromBits(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    return {_mm_castsi128_ps(_mm_setr_epi32(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z),
                                            static_cast<int>(w)))};
}
inline float GetX(float4 a)
{
    return _mm_cvtss_f32(a.v);
}

inline float4 operator+(float4 a, float4 b)
{
    return {_mm_add_ps(a.v, b.v)};
}
inline float4 operator-(float4 a, float4 b)
{
    return {_mm_sub_ps(a.v, b.v)};
}
inline float4 operator*(float4 a, float4 b)
{
    return {_mm_mul_ps(a.v, b.v)};
}
inline float4 operator/(float4 a, float4 b)
{
    return {_mm_div_ps(a.v, b.v)};
}
// The instruction returns b when either lane is NaN or both are zeros, which is what the scalar
// side's x < y ? x : y does. Swapping the operands would change those results.
inline float4 Min(float4 a, float4 b)
{
    return {_mm_min_ps(a.v, b.v)};
}
inline float4 Max(float4 a, float4 b)
{
    return {_mm_max_ps(a.v, b.v)};
}
inline float4 Sqrt(float4 a)
{
    return {_mm_sqrt_ps(a.v)};
}

inline float4 And(float4 a, float4 b)
{
    return {_mm_and_ps(a.v, b.v)};
}
// Computes ~a & b, with the complement on the first operand.
inline float4 AndNot(float4 a, float4 b)
{
    return {_mm_andnot_ps(a.v, b.v)};
}
inline float4 Or(float4 a, float4 b)
{
    return {_mm_or_ps(a.v, b.v)};
}
inline float4 Xor(float4 a, float4 b)
{
    return {_mm_xor_ps(a.v, b.v)};
}

inline float4 Less(float4 a, float4 b)
{
    return {_mm_cmplt_ps(a.v, b.v)};
}
inline float4 Greater(float4 a, float4 b)
{
    return {_mm_cmpgt_ps(a.v, b.v)};
}
inline float4 Equal(float4 a, float4 b)
{
    return {_mm_cmpeq_ps(a.v, b.v)};
}
inline int SignBits(float4 a)
{
    return _mm_movemask_ps(a.v);
}

// _MM_SHUFFLE lists the highest lane first, hence the reversed arguments: Shuffle<0, 1, 0, 1>
// passes (1, 0, 1, 0). The indices must be constants from 0 to 3.
template <int X, int Y, int Z, int W>
inline float4 Shuffle(float4 a, float4 b)
{
    return {_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(W, Z, Y, X))};
}
template <int X, int Y, int Z, int W>
inline float4 Swizzle(float4 a)
{
    return Shuffle<X, Y, Z, W>(a, a);
}
}
