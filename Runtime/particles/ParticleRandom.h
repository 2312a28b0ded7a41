// ParticleRandom: the xorshift128 generator behind every random value of the particle system, and
// the process-wide counter that seeds systems stored without a seed. A per-particle value keeps
// no state: a generator is seeded with the particle's seed plus a constant of that use and its
// first outputs are taken. Uses nothing else.
#pragma once

#include <cstdint>

// The float nearest 1 / 8388607: 23 random bits map onto [0, 1] with both ends reachable.
constexpr float kParticleRandomFloatScale = 1.0f / 8388607.0f;

// What NextFloat and NextByte make of one output; the start values share one output that way.
inline float ParticleRandomFloatOf(uint32_t output)
{
    return static_cast<float>(output & 0x7FFFFFu) * kParticleRandomFloatScale;
}
inline uint8_t ParticleRandomByteOf(uint32_t output)
{
    return static_cast<uint8_t>((output >> 15) & 0xFFu);
}

struct ParticleRandom
{
    uint32_t x = 0;
    uint32_t y = 1;
    uint32_t z = 0x6C078966u;
    uint32_t w = 0x714ACB3Fu;

    void Seed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    // Shifts 11, 8 and 19.
    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    float NextFloat() { return ParticleRandomFloatOf(Next()); }
    uint8_t NextByte() { return ParticleRandomByteOf(Next()); }
};

// The first output of a generator seeded with seed + constant (modulo 2^32), as a float in [0, 1].
inline float ParticleRandomValue(uint32_t seed, uint32_t constant)
{
    ParticleRandom random;
    random.Seed(seed + constant);
    return random.NextFloat();
}

// The next value of the process-wide seed counter (4919 at start, so the first call gives 4920).
// Plain and unsynchronised: systems draw seeds on the main thread when they start.
uint32_t NextGlobalRandomSeed();
