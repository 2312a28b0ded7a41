// What the sweeps share of their settings: a number from the environment (a seed, a share, a
// switch) and the hash that picks a sweep's share of its cases.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

// The environment variable `name` read as a number, or `fallback` where it is unset or empty.
inline uint32_t SweepEnvironmentNumber(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

// FNV-1a over the seed and the case's name, then mixed, so one seed gives the same share in
// every process. FNV's low bits depend only on the low bits of what it read, so a share taken
// from them unmixed would give every seed with the same low bits the same cases.
inline uint64_t SweepCaseHash(uint32_t seed, std::string_view name)
{
    uint64_t hash = 14695981039346656037ull ^ seed;
    for (const char c : name)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}
