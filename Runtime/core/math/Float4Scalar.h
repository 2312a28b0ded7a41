// The scalar side of the vector-math layer (Float4.h): a float4 is four floats, and each
// operation does per lane what the vector instruction does, to the bit (minimum and maximum
// give the second operand when either is NaN, comparisons give all-ones or all-zero lanes).
// Include Float4.h, not this file.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace simd
{
// A plain aggregate, so the functions below can build it with double braces. Lane 0 is the lowest
// in memory and is the one GetX returns.
struct float4
{
    float lane[4];
};

// Reads element by element, so any float address works here. The SSE2 side needs p on a 16-byte
// boundary, and callers must keep to that for both builds.
inline float4 Load(const float* p)
{
    return {{p[0], p[1], p[2], p[3]}};
}
inline float4 LoadUnaligned(const float* p)
{
    return {{p[0], p[1], p[2], p[3]}};
}
// Touches only p[0] to p[2], so it can read the last vector of a tightly packed array. Lane 3
// becomes +0.
inline float4 Load3(const float* p)
{
    return {{p[0], p[1], p[2], 0.0f}};
}
inline void Store(float* p, float4 a)
{
    std::memcpy(p, a.lane, sizeof(a.lane));
}
inline void StoreUnaligned(float* p, float4 a)
{
    std::memcpy(p, a.lane, sizeof(a.lane));
}
// Copies 12 bytes and leaves p[3] as it was.
inline void Store3(float* p, float4 a)
{
    std::memcpy(p, a.lane, 3 * sizeof(float));
}

inline float4 Set(float x, float y, float z, float w)
{
    return {{x, y, z, w}};
}
inline float4 Splat(float value)
{
    return {{value, value, value, value}};
}
inline float4 Zero()
{
    return {{0.0f, 0.0f, 0.0f, 0.0f}};
}
// The words are copied as bits. A conversion would turn 0xFFFFFFFF into about 4.29e9 instead of an
// all-ones lane.
inline float4 FromBits(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    const uint32_t bits[4] = {x, y, z, w};
    float4 result;
    std::memcpy(result.lane, bits, sizeof(bits));
    return result;
}
inline float GetX(float4 a)
{
    return a.lane[0];
}

namespace scalar_detail
{
template <class Operation>
inline float4 PerLane(float4 a, float4 b, Operation operation)
{
    return {{operation(a.lane[0], b.lane[0]), operation(a.lane[1], b.lane[1]), operation(a.lane[2], b.lane[2]),
             operation(a.lane[3], b.lane[3])}};
}

// Goes through integer copies because C++ has no bitwise operators on float; memcpy keeps the
// reinterpretation well defined.
template <class Operation>
inline float4 PerLaneBits(float4 a, float4 b, Operation operation)
{
    uint32_t x[4], y[4];
    std::memcpy(x, a.lane, sizeof(x));
    std::memcpy(y, b.lane, sizeof(y));
    for (int i = 0; i < 4; ++i)
        x[i] = operation(x[i], y[i]);
    float4 result;
    std::memcpy(result.lane, x, sizeof(x));
    return result;
}

// The all-ones pattern reads as a NaN, so a mask is meant for And, AndNot, Or and SignBits, not
// for arithmetic or Equal.
inline float Mask(bool set)
{
    const uint32_t bits = set ? 0xFFFFFFFFu : 0u;
    float mask;
    std::memcpy(&mask, &bits, sizeof(mask));
    return mask;
}
}

inline float4 operator+(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return x + y; });
}
inline float4 operator-(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return x - y; });
}
inline float4 operator*(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return x * y; });
}
inline float4 operator/(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return x / y; });
}
// The comparison is false for a NaN and for equal values, so y is returned: Min(NaN, 1) is 1 but
// Min(1, NaN) is NaN. Operand order therefore matters.
inline float4 Min(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return x < y ? x : y; });
}
inline float4 Max(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return x > y ? x : y; });
}
inline float4 Sqrt(float4 a)
{
    return {{std::sqrt(a.lane[0]), std::sqrt(a.lane[1]), std::sqrt(a.lane[2]), std::sqrt(a.lane[3])}};
}

inline float4 And(float4 a, float4 b)
{
    return scalar_detail::PerLaneBits(a, b, [](uint32_t x, uint32_t y) { return x & y; });
}
// The first operand is the one complemented; Select relies on this to pass its mask first.
inline float4 AndNot(float4 a, float4 b)
{
    return scalar_detail::PerLaneBits(a, b, [](uint32_t x, uint32_t y) { return ~x & y; });
}
inline float4 Or(float4 a, float4 b)
{
    return scalar_detail::PerLaneBits(a, b, [](uint32_t x, uint32_t y) { return x | y; });
}
inline float4 Xor(float4 a, float4 b)
{
    return scalar_detail::PerLaneBits(a, b, [](uint32_t x, uint32_t y) { return x ^ y; });
}

inline float4 Less(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return scalar_detail::Mask(x < y); });
}
inline float4 Greater(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return scalar_detail::Mask(x > y); });
}
// A NaN lane equals nothing, itself included, while +0 and -0 compare equal.
inline float4 Equal(float4 a, float4 b)
{
    return scalar_detail::PerLane(a, b, [](float x, float y) { return scalar_detail::Mask(x == y); });
}
// Lane i's sign goes to bit i: lanes -1, 2, -3, 4 give 1 + 4 = 5. A comparison that holds in all
// four lanes gives 15.
inline int SignBits(float4 a)
{
    uint32_t bits[4];
    std::memcpy(bits, a.lane, sizeof(bits));
    return static_cast<int>((bits[0] >> 31) | ((bits[1] >> 31) << 1) | ((bits[2] >> 31) << 2) | ((bits[3] >> 31) << 3));
}

// Lanes 0 and 1 come from a, lanes 2 and 3 from b: Shuffle<0, 1, 0, 1> gives a0, a1, b0, b1.
template <int X, int Y, int Z, int W>
inline float4 Shuffle(float4 a, float4 b)
{
    return {{a.lane[X], a.lane[Y], b.lane[Z], b.lane[W]}};
}
template <int X, int Y, int Z, int W>
inline float4 Swizzle(float4 a)
{
    return {{a.lane[X], a.lane[Y], a.lane[Z], a.lane[W]}};
}
}
