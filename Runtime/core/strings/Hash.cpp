/*
 * Hashes a byte buffer in fixed-size blocks, then folds in the leftover bytes and scrambles the
 * result. Both functions keep no state between calls and depend only on the bytes, the length and
 * the seed. The 32-bit one mixes the length in near the end, while the 64-bit one puts it into the
 * starting value.
 */
#include "Runtime/core/strings/Hash.h"

#include <cstring>

namespace
{
constexpr uint32_t kMurmur2Multiplier = 0x5bd1e995;
constexpr int kMurmur2Shift = 24;
constexpr uint64_t kMurmur64Multiplier = 0xc6a4a7935bd1e995ULL;
constexpr int kMurmur64Shift = 47;

inline void Mix2A(uint32_t& hash, uint32_t block)
{
    block *= kMurmur2Multiplier;
    block ^= block >> kMurmur2Shift;
    block *= kMurmur2Multiplier;
    hash *= kMurmur2Multiplier;
    hash ^= block;
}
}

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t hash = seed;
    size_t remaining = length;
    for (; remaining >= 4; remaining -= 4, bytes += 4)
    {
        uint32_t block;
        // memcpy allows any alignment of the input; the block takes the host's byte order.
        memcpy(&block, bytes, 4);
        Mix2A(hash, block);
    }

    // The incremental form: the tail and then the length are mixed in like blocks.
    uint32_t tail = 0;
    switch (remaining)
    {
    case 3:
        tail ^= uint32_t(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        tail ^= uint32_t(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        tail ^= bytes[0];
        break;
    default:
        break;
    }
    // Runs even without leftover bytes, then with a tail of 0. The length mixed in next separates
    // inputs that differ only in trailing zeros: bytes 61 and 61 00 both give tail 0x61, but
    // lengths 1 and 2.
    Mix2A(hash, tail);
    Mix2A(hash, static_cast<uint32_t>(length));

    hash ^= hash >> 13;
    hash *= kMurmur2Multiplier;
    hash ^= hash >> 15;
    return hash;
}

uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint64_t hash = seed ^ (length * kMurmur64Multiplier);
    size_t remaining = length;
    for (; remaining >= 8; remaining -= 8, bytes += 8)
    {
        uint64_t block;
        memcpy(&block, bytes, 8);
        block *= kMurmur64Multiplier;
        block ^= block >> kMurmur64Shift;
        block *= kMurmur64Multiplier;
        hash ^= block;
        hash *= kMurmur64Multiplier;
    }

    if (remaining > 0)
    {
        // With 11 bytes, one block is consumed and three bytes remain: bytes[2] is shifted by 16,
        // bytes[1] by 8 and bytes[0] by 0.
        for (size_t i = remaining; i > 0; --i)
            hash ^= uint64_t(bytes[i - 1]) << (8 * (i - 1));
        hash *= kMurmur64Multiplier;
    }

    hash ^= hash >> kMurmur64Shift;
    hash *= kMurmur64Multiplier;
    hash ^= hash >> kMurmur64Shift;
    return hash;
}
