// TLSF pool: two-level segregated fit over one caller-supplied block. Free blocks sit in
// 25 x 32 size-class lists found through two bitmaps, so allocation and release take
// constant time. The control structure lives at the start of the block; the pool never
// allocates anything itself and takes no lock.
#pragma once

#include <cstddef>
#include <cstdint>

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
// The usable size of a block handed out by the pool.
size_t tlsf_block_size(const void* pointer);
// The first-level bitmap: bit f is set while a list of level f holds a free block.
uint32_t tlsf_free_levels(tlsf_t pool);
// Size classes as one number, first level * 32 + second level. A request of this size is
// searched from this class up, and every block of the class serves it (800 or more for a
// size no pool serves). A pool whose free levels have no bit at or above class / 32
// cannot serve the request, so an owner of many pools can pass it over untouched.
int tlsf_search_class(size_t size);
// The class a block handed out by a pool would be listed in if it were free.
int tlsf_block_class(const void* pointer);
