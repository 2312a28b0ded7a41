// The collected heap over Boehm GC: object memory, boxes, collector handles, collection,
// and the attachment of threads (a thread holding script pointers must be registered so
// the collector scans its stack).
#include <gc/gc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#endif
// gcc announces the address checker with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SCRIPT_COLLECTOR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRIPT_COLLECTOR_LEAK_CHECKED 1
#endif
#endif
#if defined(SCRIPT_COLLECTOR_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"

struct ScriptThread
{
    pthread_t id;
    // Whether attaching registered the thread with the collector (and detaching must
    // unregister it); the thread that started the collector is known to it already.
    bool registeredByAttach;
};

namespace
{
std::once_flag s_CollectorStarted;

// Handle slots live in fixed chunks so a slot's address never changes: normal handles
// register that address with the collector, which clears it when the target dies.
constexpr uint32_t kHandleChunkSize = 1024;
constexpr uint32_t kMaxHandleChunks = 4096;

struct HandleTable
{
    std::mutex mutex;
    // Pinned targets are stored plainly in memory the collector scans but never frees.
    void** pinnedChunks[kMaxHandleChunks] = {};
    // Normal targets are stored hidden in memory the collector does not scan.
    GC_hidden_pointer* normalChunks[kMaxHandleChunks] = {};
    uint32_t used[2] = {0, 0};
    std::vector<uint32_t> freeSlots[2];
    // Whether each slot is held by a handle: freeing a free slot again must not put it
    // on the free list twice (two live handles would then share it).
    std::vector<bool> inUse[2];
};

HandleTable& Handles()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

// Handle value: (slot + 1) * 2, plus 1 for a normal handle; never 0.
ScriptGCHandle MakeHandle(uint32_t slot, bool pinned)
{
    return ((slot + 1) << 1) | (pinned ? 0u : 1u);
}

bool DecodeHandle(ScriptGCHandle handle, uint32_t& slot, bool& pinned)
{
    if (handle == 0)
        return false;
    pinned = (handle & 1u) == 0;
    slot = (handle >> 1) - 1;
    return slot / kHandleChunkSize < kMaxHandleChunks;
}

thread_local ScriptThread* t_CurrentThread = nullptr;

void CallFinalizer(void* object, void* finalizer)
{
    reinterpret_cast<ScriptRuntime::ScriptFinalizer>(finalizer)(static_cast<ScriptObject*>(object));
}

void* RevealNormalTarget(void* slot)
{
    GC_hidden_pointer hidden = *static_cast<GC_hidden_pointer*>(slot);
    return hidden != 0 ? GC_REVEAL_POINTER(hidden) : nullptr;
}
}

namespace ScriptRuntimeInternal
{
namespace
{
constexpr unsigned kCollectorMarkThreads = 2;
constexpr std::size_t kInitialScriptHeapBytes = std::size_t{64} << 20;
constexpr std::uintptr_t kLargePageBytes = std::uintptr_t{2} << 20;

LargePageRange s_LargePageRange;

// The collector hands out the whole of the initial heap before its first collection, and again
// between any two: every page of it is written once a cycle, by allocations that are mostly
// large and pointer-free (mesh and pixel arrays) and that no cache holds by then. Backed by
// large pages, those writes and the collector's passes over the heap do not also wait on a page
// walk every 4 KiB. The heap's address is not published, so one block spanning nearly all of
// the fresh reservation shows where it lies; it is freed again at once. Nothing is asked of a
// heap that had to grow for that block (the block is then not in the reservation).
void AdviseLargePages(std::size_t reservedBytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::size_t heapBefore = GC_get_heap_size();
    void* probe = GC_MALLOC_ATOMIC(reservedBytes - kLargePageBytes);
    if (probe == nullptr)
        return;
    if (GC_get_heap_size() == heapBefore)
    {
        const auto start = reinterpret_cast<std::uintptr_t>(probe);
        const std::uintptr_t first = (start + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
        const std::uintptr_t end = (start + GC_size(probe)) & ~(kLargePageBytes - 1);
        if (first < end && madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0)
            s_LargePageRange = {first, end};
    }
    GC_FREE(probe);
#else
    (void)reservedBytes;
#endif
}
}

LargePageRange GetLargePageRange()
{
    return s_LargePageRange;
}

void EnsureCollectorStarted()
{
    std::call_once(s_CollectorStarted, [] {
        // Finalizers wait for RunPendingFinalizers instead of running inside allocations.
        GC_set_finalize_on_demand(1);
        // Two mark threads, as the phones the game targets have cores: on a script heap of this
        // size more only wait for each other at every collection.
        GC_set_markers_count(kCollectorMarkThreads);
        GC_INIT();
        // Room for a level's script objects from the start, so that loading and the first frames
        // do not collect every few megabytes of allocation.
        if (GC_expand_hp(kInitialScriptHeapBytes) != 0)
            AdviseLargePages(kInitialScriptHeapBytes);
        GC_allow_register_threads();
    });
}

void* AllocateCollected(std::size_t size, bool mayHoldReferences)
{
    EnsureCollectorStarted();
    if (mayHoldReferences)
        return GC_MALLOC(size);
    void* memory = GC_MALLOC_ATOMIC(size);
    if (memory != nullptr)
        std::memset(memory, 0, size);
    return memory;
}

void* AllocateCollectedUncleared(std::size_t size, std::size_t clearedBytes)
{
    EnsureCollectorStarted();
    void* memory = GC_MALLOC_ATOMIC(size);
    if (memory != nullptr)
        std::memset(memory, 0, std::min(clearedBytes, size));
    return memory;
}

void FatalOutOfMemory(std::size_t size)
{
    std::fprintf(stderr, "Script heap exhausted allocating %zu bytes\n", size);
    std::abort();
}
}

namespace ScriptRuntimeDetail
{
void* AllocateObjectMemory(ScriptClass* klass)
{
    std::size_t size = static_cast<std::size_t>(klass->instanceSize);
    void* memory = ScriptRuntimeInternal::AllocateCollected(size, true);
    if (memory == nullptr)
        ScriptRuntimeInternal::FatalOutOfMemory(size);
    return memory;
}

ScriptObject* BoxValue(ScriptClass* klass, const void* value)
{
    if (klass == nullptr)
        return nullptr;
    ScriptObject* box = ScriptRuntime::ObjectNew(klass);
    if (box != nullptr && value != nullptr && ScriptRuntime::ClassIsValueType(klass))
        std::memcpy(ScriptRuntime::ObjectUnbox(box), value, static_cast<std::size_t>(klass->valueSize));
    return box;
}
}

namespace ScriptRuntime
{
ScriptGCHandle GCHandleNew(ScriptObject* object, bool pinned)
{
    ScriptRuntimeInternal::EnsureCollectorStarted();
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    int kind = pinned ? 0 : 1;
    uint32_t slot;
    if (!table.freeSlots[kind].empty())
    {
        slot = table.freeSlots[kind].back();
        table.freeSlots[kind].pop_back();
    }
    else
    {
        slot = table.used[kind];
        uint32_t chunk = slot / kHandleChunkSize;
        if (chunk >= kMaxHandleChunks)
        {
            LogRuntimeError("Too many script handles");
            return 0;
        }
        if (pinned && table.pinnedChunks[chunk] == nullptr)
            table.pinnedChunks[chunk] = static_cast<void**>(GC_MALLOC_UNCOLLECTABLE(kHandleChunkSize * sizeof(void*)));
        if (!pinned && table.normalChunks[chunk] == nullptr)
            table.normalChunks[chunk] =
                static_cast<GC_hidden_pointer*>(std::calloc(kHandleChunkSize, sizeof(GC_hidden_pointer)));
        ++table.used[kind];
        table.inUse[kind].push_back(false);
    }
    table.inUse[kind][slot] = true;
    uint32_t chunk = slot / kHandleChunkSize;
    uint32_t index = slot % kHandleChunkSize;
    if (pinned)
        table.pinnedChunks[chunk][index] = object;
    else
    {
        GC_hidden_pointer* link = &table.normalChunks[chunk][index];
        *link = object != nullptr ? GC_HIDE_POINTER(object) : 0;
        if (object != nullptr)
            GC_general_register_disappearing_link(reinterpret_cast<void**>(link), object);
    }
    return MakeHandle(slot, pinned);
}

ScriptObject* GCHandleGetTarget(ScriptGCHandle handle)
{
    uint32_t slot;
    bool pinned;
    if (!DecodeHandle(handle, slot, pinned))
        return nullptr;
    HandleTable& table = Handles();
    uint32_t chunk = slot / kHandleChunkSize;
    uint32_t index = slot % kHandleChunkSize;
    if (pinned)
    {
        void** slots = table.pinnedChunks[chunk];
        return slots != nullptr ? static_cast<ScriptObject*>(slots[index]) : nullptr;
    }
    GC_hidden_pointer* slots = table.normalChunks[chunk];
    if (slots == nullptr)
        return nullptr;
    // Read under the collector's lock so a collection cannot clear the slot halfway.
    return static_cast<ScriptObject*>(GC_call_with_alloc_lock(&RevealNormalTarget, &slots[index]));
}

void GCHandleFree(ScriptGCHandle handle)
{
    uint32_t slot;
    bool pinned;
    if (!DecodeHandle(handle, slot, pinned))
        return;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    uint32_t chunk = slot / kHandleChunkSize;
    uint32_t index = slot % kHandleChunkSize;
    int kind = pinned ? 0 : 1;
    if (slot >= table.used[kind] || !table.inUse[kind][slot])
        return;
    table.inUse[kind][slot] = false;
    if (pinned)
        table.pinnedChunks[chunk][index] = nullptr;
    else
    {
        GC_hidden_pointer* link = &table.normalChunks[chunk][index];
        if (*link != 0)
            GC_unregister_disappearing_link(reinterpret_cast<void**>(link));
        *link = 0;
    }
    table.freeSlots[kind].push_back(slot);
}

void CollectGarbage()
{
    ScriptRuntimeInternal::EnsureCollectorStarted();
    GC_gcollect();
}

void RegisterFinalizer(ScriptObject* object, ScriptFinalizer finalizer)
{
    if (object == nullptr)
        return;
    ScriptRuntimeInternal::EnsureCollectorStarted();
    GC_register_finalizer_no_order(object, finalizer != nullptr ? &CallFinalizer : nullptr,
                                   reinterpret_cast<void*>(finalizer), nullptr, nullptr);
}

void MarkOwnedByCollectedObject(const void* block)
{
#if defined(SCRIPT_COLLECTOR_LEAK_CHECKED)
    if (block != nullptr)
        __lsan_ignore_object(block);
#else
    (void)block;
#endif
}

int RunPendingFinalizers()
{
    ScriptRuntimeInternal::EnsureCollectorStarted();
    return GC_invoke_finalizers();
}

void StartCollector()
{
    ScriptRuntimeInternal::EnsureCollectorStarted();
}

std::size_t GetHeapSize()
{
    return GC_get_heap_size();
}

ScriptThread* ThreadAttach()
{
    if (t_CurrentThread != nullptr)
        return t_CurrentThread;
    ScriptRuntimeInternal::EnsureCollectorStarted();
    auto* thread = new ScriptThread{pthread_self(), false};
    if (!GC_thread_is_registered())
    {
        GC_stack_base base;
        if (GC_get_stack_base(&base) != GC_SUCCESS)
        {
            LogRuntimeError("Could not find the stack of a thread attaching to the script runtime");
            delete thread;
            return nullptr;
        }
        GC_register_my_thread(&base);
        thread->registeredByAttach = true;
    }
    t_CurrentThread = thread;
    return thread;
}

ScriptThread* ThreadCurrent()
{
    return t_CurrentThread;
}

void ThreadDetach(ScriptThread* thread)
{
    if (thread == nullptr)
        return;
    if (thread != t_CurrentThread)
    {
        // The collector only lets a thread unregister itself.
        LogRuntimeError("A script thread can only detach itself");
        return;
    }
    if (thread->registeredByAttach)
        GC_unregister_my_thread();
    t_CurrentThread = nullptr;
    delete thread;
}
}
