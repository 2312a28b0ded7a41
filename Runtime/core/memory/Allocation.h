// The allocation entry points that all engine code calls. Each request names a
// label, an alignment (raised to a multiple of 16) and its source position.
#pragma once

#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

// Options bit 0: the caller accepts a null result without the out-of-memory report.
constexpr uint32_t kAllocateMayFail = 1;

void* AllocateWithLabel(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                        int line);
void* NewWithLabel(uint64_t size, MemLabel label, uint32_t alignment, const char* file, int line);
void* ReallocateWithLabel(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                          const char* file, int line);
void FreeWithLabel(void* pointer, MemLabel label);
void DeleteWithLabel(void* pointer, MemLabel label);

void RegisterExternalAllocation(const void* key, uint64_t size, const void* owner, const char* file, int line);
void UnregisterExternalAllocation(const void* key, const char* file, int line);

#define BRAMBLETON_MALLOC(label, size) AllocateWithLabel((size), 16, (label), 0, __FILE__, __LINE__)
#define BRAMBLETON_FREE(label, pointer) FreeWithLabel((pointer), (label))
