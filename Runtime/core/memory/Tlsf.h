// TLSF pool: two-level segregated fit over one caller-supplied block. Free blocks sit in
// 25 x 32 size-class lists found through two bitmaps, so allocation and release take
// constant time. The control structure lives at the start of the block; the pool never
// allocates anything itself and takes no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

using tlsf_t = void*;
using tlsf_walker = void (*)(void* pointer, size_t size, int used, void* user);

// Bytes of the control structure, and the smallest block that can hold a pool.
constexpr size_t kTlsfControlSize = 6536;
constexpr size_t kTlsfMinimumPoolSize = 6576;

// Null (after a message on standard output) when the block is too small or too large.
tlsf_t tlsf_create(void* memory, size_t bytes);
void tlsf_destroy(tlsf_t pool);
void* tlsf_allocate(tlsf_t pool, size_t size);
void tlsf_release(tlsf_t pool, void* pointer);
// Grows or shrinks in place when it can, else moves; null leaves the block unchanged.
void* tlsf_resize(tlsf_t pool, void* pointer, size_t size);
// Every block in address order, free or used.
void tlsf_walk_pool(tlsf_t pool, tlsf_walker walker, void* user);
// 0, or minus the number of failed consistency checks.
int tlsf_check_pool(tlsf_t pool);
// The class arithmetic and the used block's size word, inline: the heaps ask on every
// request and every release, and a call costs more than the answer.
namespace TlsfClasses
{
constexpr int kAlignSizeLog2 = 3;
constexpr int kSecondLevelLog2 = 5;
constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
constexpr int kFirstLevelMax = 32;
constexpr int kFirstLevelShift = kSecondLevelLog2 + kAlignSizeLog2;
constexpr int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;
constexpr size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;
// The smallest block the pool hands out, and the first size it cannot.
constexpr size_t kBlockSizeMin = 24;
constexpr size_t kBlockSizeMax = size_t(1) << kFirstLevelMax;
// A used block's size word lies just below its data; its two low bits are flags.
constexpr size_t kSizeFlagBits = 3;

// The class a free block of this size is listed in, first level * 32 + second level.
inline int InsertClass(size_t size)
{
    if (size < kSmallBlockSize)
        return static_cast<int>(size) / static_cast<int>(kSmallBlockSize / kSecondLevelCount);
    const int highest = 63 - __builtin_clzll(size);
    return (highest - (kFirstLevelShift - 1)) * kSecondLevelCount +
           (static_cast<int>(size >> (highest - kSecondLevelLog2)) ^ kSecondLevelCount);
}

// 0 for a size that cannot be served; otherwise the block size that serves it.
inline size_t AdjustRequestSize(size_t size)
{
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    const size_t aligned = (size + (size_t(1) << kAlignSizeLog2) - 1) & ~((size_t(1) << kAlignSizeLog2) - 1);
    return aligned < kBlockSizeMin ? kBlockSizeMin : aligned;
}
}

// The usable size of a block handed out by the pool.
inline size_t tlsf_block_size(const void* pointer)
{
    size_t word;
    memcpy(&word, static_cast<const char*>(pointer) - sizeof(size_t), sizeof(word));
    return word & ~TlsfClasses::kSizeFlagBits;
}
// The first-level bitmap: bit f is set while a list of level f holds a free block.
uint32_t tlsf_free_levels(tlsf_t pool);
// Size classes as one number, first level * 32 + second level. A request of this size is
// searched from this class up, and every block of the class serves it (800 or more for a
// size no pool serves). A pool whose free levels have no bit at or above class / 32
// cannot serve the request, so an owner of many pools can pass it over untouched.
inline int tlsf_search_class(size_t size)
{
    using namespace TlsfClasses;
    size_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return kFirstLevelCount * kSecondLevelCount;
    // Rounded up to the next class boundary, so that any block of the class found fits.
    if (adjusted >= kSecondLevelCount)
        adjusted += (size_t(1) << (63 - __builtin_clzll(adjusted) - kSecondLevelLog2)) - 1;
    const int sizeClass = InsertClass(adjusted);
    return sizeClass >= kFirstLevelCount * kSecondLevelCount ? kFirstLevelCount * kSecondLevelCount : sizeClass;
}
// The class a block handed out by a pool would be listed in if it were free.
inline int tlsf_block_class(const void* pointer)
{
    return TlsfClasses::InsertClass(tlsf_block_size(pointer));
}
