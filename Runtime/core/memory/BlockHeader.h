// The header that the default allocators and the dynamic heap put in front of each
// block: a raw area of size + alignment - 1 + 4 bytes holds the user pointer at the
// first aligned address after 4 bytes, with (size << 1 | padded) just below it and the
// pad in the word below that when there is one. Alignments are powers of two.
#pragma once

#include <cstdint>

namespace BlockHeader
{
inline uint64_t RawSize(uint64_t size, uint32_t alignment)
{
    return size + alignment - 1 + 4;
}

inline uint32_t PadFor(const void* raw, uint32_t alignment)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + 4;
    const uintptr_t user = (start + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    return static_cast<uint32_t>(user - start);
}

// Sizes are below 2 GiB (checked by every caller), so the shift keeps them whole.
inline void* Write(void* raw, uint64_t size, uint32_t pad)
{
    char* user = static_cast<char*>(raw) + 4 + pad;
    reinterpret_cast<uint32_t*>(user)[-1] = (static_cast<uint32_t>(size) << 1) | (pad != 0 ? 1u : 0u);
    if (pad != 0)
        reinterpret_cast<uint32_t*>(user)[-2] = pad;
    return user;
}

inline void* Write(void* raw, uint64_t size, uint32_t alignment, uint32_t* padOut)
{
    const uint32_t pad = PadFor(raw, alignment);
    if (padOut != nullptr)
        *padOut = pad;
    return Write(raw, size, pad);
}

inline uint32_t Size(const void* user)
{
    return reinterpret_cast<const uint32_t*>(user)[-1] >> 1;
}

inline uint32_t Pad(const void* user)
{
    const uint32_t word = reinterpret_cast<const uint32_t*>(user)[-1];
    return (word & 1) != 0 ? reinterpret_cast<const uint32_t*>(user)[-2] : 0;
}

inline void* Raw(void* user)
{
    return static_cast<char*>(user) - 4 - Pad(user);
}
}
