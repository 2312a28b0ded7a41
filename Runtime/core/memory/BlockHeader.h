// The header that the default allocators and the dynamic heap put in front of each
// block: a raw area of size + alignment - 1 + 4 bytes holds the user pointer at the
// first aligned address after 4 bytes, with (size << 1 | padded) just below it and the
// pad in the word below that when there is one. Alignments are powers of two.
#pragma once

#include <cstdint>
#include <cstring>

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

// A resize in place keeps only the first newRawSize bytes of the raw area, and the bytes to keep
// lie at the old pad: a block that shrinks while its pad shrinks too (a smaller alignment) would
// lose its tail to the cut. Such bytes move down to pad 0 first, where the new raw area always
// holds them; returns the pad they lie at now.
inline uint32_t PrepareResize(void* raw, uint32_t oldPad, uint64_t keep, uint64_t newRawSize)
{
    if (4 + uint64_t(oldPad) + keep <= newRawSize)
        return oldPad;
    char* base = static_cast<char*>(raw) + 4;
    memmove(base, base + oldPad, keep);
    return 0;
}

// After a resize failed: the old block as it was, header included.
inline void UndoPrepareResize(void* raw, uint64_t size, uint32_t oldPad, uint32_t keptPad, uint64_t keep)
{
    if (keptPad == oldPad)
        return;
    char* base = static_cast<char*>(raw) + 4;
    memmove(base + oldPad, base + keptPad, keep);
    Write(raw, size, oldPad);
}

// After a resize succeeded: the kept bytes at the new area's pad.
inline void FinishResize(void* raw, uint32_t keptPad, uint32_t newPad, uint64_t keep)
{
    if (newPad != keptPad)
    {
        char* base = static_cast<char*>(raw) + 4;
        memmove(base + newPad, base + keptPad, keep);
    }
}
}
