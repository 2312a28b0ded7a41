// AllocatorHub: the one owner of all allocators. It routes each request by its memory
// label, finds the owner of a block released under another label, gives each engine
// thread its temporary stack and reports exhausted memory. The hub and its allocators
// live in a static arena, are made on first use and are never destroyed.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

class BaseAllocator;
class IphoneNewLabelAllocator;
class StackAllocator;
struct LowLevelAllocator;
template <class LowLevel>
class DynamicHeapAllocator;
template <class Allocator>
class TLSAllocator;

// A bounded text that the memory report is written into without touching the heap.
struct ReportText
{
    char* buffer;
    size_t capacity;
    size_t length;

    // Appends one printf-style piece, cut at 10,240 bytes and at the text's capacity.
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

class AllocatorHub
{
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr uint64_t kMainThreadTempSize = 0x80000;
    static constexpr uint64_t kWorkerThreadTempSize = 0x10000;

    AllocatorHub();

    void* Allocate(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file, int line);
    void Deallocate(void* pointer, MemLabel label);
    void* Reallocate(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                     const char* file, int line);

    // The allocator of a label; a value outside 0 to 85 gets the label 0 allocator.
    BaseAllocator* GetAllocator(MemLabel label) const;
    BaseAllocator* FindOwner(const void* pointer) const;
    // A pointer that no allocator claims is reported and left alone: handing it to the
    // system heap could corrupt it.
    void FreeToOwner(void* pointer);

    // Gives the calling thread its temporary stack (0: 512 KiB on the main thread's
    // first call, which also creates the allocators; 64 KiB otherwise).
    void ThreadInitialize(uint64_t tempSize);
    // Takes the calling thread's stack away; on the main thread also tears down.
    void ThreadCleanup();
    void FrameMaintenance(bool cleanup);
    // Resizes the calling thread's temporary block; only an empty stack is resized.
    void SetTempAllocatorSize(uint64_t size);
    void AppendMemoryOverview(ReportText& text) const;
    void BeginGarbageScan() {}
    void EndGarbageScan() {}

    bool IsActive() const { return m_Active.load(std::memory_order_relaxed); }
    bool IsCreated() const { return m_Created; }
    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetRegisteredAllocator(int index) const;
    BaseAllocator* GetFallbackAllocator() const;
    BaseAllocator* GetThreadAllocator() const;
    // The calling thread's temporary stack, or null.
    StackAllocator* GetCurrentStackAllocator() const;
    // The new/delete allocator while it still serves label 2, or null.
    IphoneNewLabelAllocator* GetRoutedNewDeleteAllocator() const;

    // Puts another allocator behind a label and returns the one it replaces. For tests
    // and tools only, while no other thread uses the label.
    BaseAllocator* ReplaceAllocator(MemLabel label, BaseAllocator* allocator);

private:
    void CreateAllocators();
    void RegisterAllocator(BaseAllocator* allocator);
    void SetLabel(MemLabel label, BaseAllocator* allocator);
    void ReportUnclaimedPointer(const void* pointer) const;

    int m_AllocatorCount = 0;
    bool m_Created = false;
    std::atomic<bool> m_Active{false};
    TLSAllocator<StackAllocator>* m_ThreadAllocator = nullptr;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator = nullptr;
    IphoneNewLabelAllocator* m_NewDeleteAllocator = nullptr;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    std::atomic<BaseAllocator*> m_LabelAllocators[kMemLabelCount] = {};
};

// Made on the first call, from any entry point, even during static initialisation.
AllocatorHub& GetAllocatorHub();
// The heap requests the calling thread has made since it started: every allocation and
// reallocation not served by its temporary stack in the caller. A frame's figure is the
// difference of two readings.
uint64_t GetThreadHeapAllocationCount();

void ReportOutOfMemory(uint64_t size, uint32_t alignment, MemLabel label, int line, const char* file);
