// The two hash functions the engine uses for hash tables and change detection:
// 32-bit MurmurHash2A and 64-bit MurmurHash64A, in their published forms so that
// stored hashes stay comparable. Input is read little-endian, unaligned.
#pragma once

#include <cstddef>
#include <cstdint>

// Seeds in use.
constexpr uint32_t kPropertyHashSeed = 0x9747B28C;     // property blocks, shader property names
constexpr uint32_t kScriptClassCacheSeed = 0xD00DD00D;  // script class caches

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed);
uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed);
