// The engine's vector-math layer: simd::float4, four floats the kernels and the animation
// runtime compute on as one value, and the operations they use. The SSE2 side (Float4Sse.h)
// is the one place the engine uses vector instructions; the scalar side (Float4Scalar.h) gives
// the same bits lane by lane and serves every other target (the arm64 device among them) and
// builds configured with -DBRAMBLETON_SIMD=OFF, which CI compiles and tests as well. Every
// operation is IEEE-exact (no estimates, no fused products), so results never depend on
// which side or which processor ran them.
#pragma once

#ifndef BRAMBLETON_SIMD
#define BRAMBLETON_SIMD 1
#endif

#if BRAMBLETON_SIMD && defined(__SSE2__)
#include "Runtime/core/math/Float4Sse.h"
#else
#include "Runtime/core/math/Float4Scalar.h"
#endif

namespace simd
{
// Lanes of ifSet where mask is all ones, of otherwise where it is zero.
inline float4 Select(float4 mask, float4 ifSet, float4 otherwise)
{
    return Or(And(mask, ifSet), AndNot(mask, otherwise));
}

// Lanes 0 to 2 kept, lane 3 cleared.
inline float4 XyzMask()
{
    return FromBits(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u);
}

// The four vectors as the columns of a 4x4 matrix, transposed in place.
inline void Transpose(float4& a, float4& b, float4& c, float4& d)
{
    const float4 ab01 = Shuffle<0, 1, 0, 1>(a, b);
    const float4 ab23 = Shuffle<2, 3, 2, 3>(a, b);
    const float4 cd01 = Shuffle<0, 1, 0, 1>(c, d);
    const float4 cd23 = Shuffle<2, 3, 2, 3>(c, d);
    a = Shuffle<0, 2, 0, 2>(ab01, cd01);
    b = Shuffle<1, 3, 1, 3>(ab01, cd01);
    c = Shuffle<0, 2, 0, 2>(ab23, cd23);
    d = Shuffle<1, 3, 1, 3>(ab23, cd23);
}
}
