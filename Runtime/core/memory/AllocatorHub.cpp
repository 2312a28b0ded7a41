#include "Runtime/core/memory/AllocatorHub.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/DefaultAllocator.h"
#include "Runtime/core/memory/DynamicHeapAllocator.h"
#include "Runtime/core/memory/IphoneNewLabelAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "Runtime/core/memory/StackAllocator.h"
#include "Runtime/core/memory/TLSAllocator.h"
#include "Runtime/core/sync/CurrentThread.h"

namespace
{
using DefaultAllocator = DarevDefaultAllocator<LowLevelAllocator>;
using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
using ThreadAllocator = TLSAllocator<StackAllocator>;

constexpr uint64_t kFallbackPoolSize = 0x100000;
constexpr size_t kReportCapacity = 30720;
constexpr size_t kReportPieceSize = 10240;

// Objects are placed on cache-line steps: the heaps keep per-thread state a line apart.
constexpr size_t kArenaStep = 64;

constexpr size_t ArenaSlot(size_t size)
{
    return (size + kArenaStep - 1) & ~(kArenaStep - 1);
}

// The hub, the fallback heap, the thread allocator and the five registered allocators.
constexpr size_t kArenaSize = ArenaSlot(sizeof(AllocatorHub)) + ArenaSlot(sizeof(FallbackAllocator)) +
                              ArenaSlot(sizeof(ThreadAllocator)) + ArenaSlot(sizeof(IphoneNewLabelAllocator)) +
                              4 * ArenaSlot(sizeof(DefaultAllocator));

// Everything here is constant-initialised, so it is ready before any static initialiser
// can allocate; nothing placed in the arena is ever destroyed by the runtime.
alignas(kArenaStep) unsigned char gArena[kArenaSize];
size_t gArenaUsed = 0;
std::atomic<AllocatorHub*> gHub{nullptr};
std::atomic_flag gHubCreating = ATOMIC_FLAG_INIT;

template <class T, class... Arguments>
T* PlaceInArena(Arguments&&... arguments)
{
    static_assert(alignof(T) <= kArenaStep, "arena objects are placed at cache-line steps");
    const size_t slot = ArenaSlot(sizeof(T));
    if (gArenaUsed + slot > kArenaSize)
        abort();
    // The slot is taken before construction: the hub places the fallback heap from its
    // own constructor.
    unsigned char* place = gArena + gArenaUsed;
    gArenaUsed += slot;
    return new (place) T(std::forward<Arguments>(arguments)...);
}

AllocatorHub& CreateAllocatorHub()
{
    while (gHubCreating.test_and_set(std::memory_order_acquire))
    {
    }
    AllocatorHub* hub = gHub.load(std::memory_order_acquire);
    if (hub == nullptr)
    {
        hub = PlaceInArena<AllocatorHub>();
        gHub.store(hub, std::memory_order_release);
    }
    gHubCreating.clear(std::memory_order_release);
    return *hub;
}

bool IsValidLabel(MemLabel label)
{
    return label >= 0 && label < kMemLabelCount;
}

// Set while this thread writes a report: a failure inside the report is not reported.
thread_local bool tReportingOutOfMemory = false;
}

void ReportText::Append(const char* format, ...)
{
    char piece[kReportPieceSize];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(piece, sizeof(piece), format, arguments);
    va_end(arguments);
    if (length + 1 >= capacity)
        return;
    size_t pieceLength = strlen(piece);
    if (pieceLength > capacity - length - 1)
        pieceLength = capacity - length - 1;
    memcpy(buffer + length, piece, pieceLength);
    length += pieceLength;
    buffer[length] = '\0';
}

AllocatorHub& GetAllocatorHub()
{
    AllocatorHub* hub = gHub.load(std::memory_order_acquire);
    if (__builtin_expect(hub != nullptr, 1))
        return *hub;
    return CreateAllocatorHub();
}

AllocatorHub::AllocatorHub()
{
    m_FallbackAllocator = PlaceInArena<FallbackAllocator>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    for (MemLabel label = 0; label < kMemLabelCount; ++label)
        SetLabel(label, m_FallbackAllocator);
}

void AllocatorHub::SetLabel(MemLabel label, BaseAllocator* allocator)
{
    m_LabelAllocators[label].store(allocator, std::memory_order_relaxed);
}

void AllocatorHub::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_AllocatorCount >= kMaxAllocators)
        abort();
    m_Allocators[m_AllocatorCount++] = allocator;
}

void AllocatorHub::CreateAllocators()
{
    m_ThreadAllocator = PlaceInArena<ThreadAllocator>("ALLOC_TEMP_THREAD");

    BaseAllocator* defaultAllocator = PlaceInArena<DefaultAllocator>("ALLOC_DEFAULT");
    RegisterAllocator(defaultAllocator);
    for (MemLabel label = 0; label < kMemLabelCount; ++label)
        SetLabel(label, defaultAllocator);
    SetLabel(kMemTempAlloc, m_ThreadAllocator);
    SetLabel(kMemStaticString, m_FallbackAllocator);

    m_NewDeleteAllocator = PlaceInArena<IphoneNewLabelAllocator>("IOS new_delete");
    RegisterAllocator(m_NewDeleteAllocator);
    SetLabel(kMemNewDelete, m_NewDeleteAllocator);

    BaseAllocator* gameObjects = PlaceInArena<DefaultAllocator>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObjects);
    BaseAllocator* graphics = PlaceInArena<DefaultAllocator>("ALLOC_GFX");
    RegisterAllocator(graphics);
    BaseAllocator* profiler = PlaceInArena<DefaultAllocator>("ALLOC_PROFILER");
    RegisterAllocator(profiler);

    for (MemLabel label : {kMemTexture, kMemBatchedGeometry, kMemVertexData, kMemGeometry, kMemImmediateGeometry,
                           kMemDynamicGeometry})
        SetLabel(label, graphics);
    SetLabel(kMemBaseObject, gameObjects);
    for (MemLabel label : {kMemMemoryProfilerString, kMemMemoryProfiler, kMemProfiler})
        SetLabel(label, profiler);

    m_Created = true;
    m_Active.store(true, std::memory_order_release);
    gTemporaryStacksRouted.store(true, std::memory_order_release);
}

BaseAllocator* AllocatorHub::GetAllocator(MemLabel label) const
{
    if (!IsValidLabel(label))
        label = kMemDefault;
    return m_LabelAllocators[label].load(std::memory_order_relaxed);
}

IphoneNewLabelAllocator* AllocatorHub::GetRoutedNewDeleteAllocator() const
{
    IphoneNewLabelAllocator* allocator = m_NewDeleteAllocator;
    return allocator != nullptr && IsActive() && GetAllocator(kMemNewDelete) == allocator ? allocator : nullptr;
}

BaseAllocator* AllocatorHub::ReplaceAllocator(MemLabel label, BaseAllocator* allocator)
{
    if (!IsValidLabel(label))
        return nullptr;
    return m_LabelAllocators[label].exchange(allocator, std::memory_order_acq_rel);
}

BaseAllocator* AllocatorHub::GetRegisteredAllocator(int index) const
{
    return index >= 0 && index < m_AllocatorCount ? m_Allocators[index] : nullptr;
}

BaseAllocator* AllocatorHub::GetFallbackAllocator() const
{
    return m_FallbackAllocator;
}

BaseAllocator* AllocatorHub::GetThreadAllocator() const
{
    return m_ThreadAllocator;
}

StackAllocator* AllocatorHub::GetCurrentStackAllocator() const
{
    ThreadAllocator* threadAllocator = m_ThreadAllocator;
    return threadAllocator != nullptr ? threadAllocator->GetCurrentAllocator() : nullptr;
}

void* AllocatorHub::Allocate(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                             int line)
{
    alignment = EffectiveAlignment(alignment);
    void* block = nullptr;
    if (size < kMaxAllocationSize)
    {
        if (!IsActive())
            return m_FallbackAllocator->Allocate(size, alignment);
        if (label == kMemTempAlloc)
        {
            // The thread allocator's work done directly: the stack's own fast path first.
            if (StackAllocator* stack = GetCurrentStackAllocator())
            {
                if ((block = stack->AllocateInBlock(size, alignment)) != nullptr ||
                    (block = stack->Allocate(size, alignment)) != nullptr)
                    return block;
            }
            // The thread has no stack, or neither the stack nor its overflow could serve.
            label = kMemDefault;
        }
        // The fallback heap (static strings) is called without the dispatch.
        BaseAllocator* allocator = GetAllocator(label);
        block = allocator == m_FallbackAllocator ? m_FallbackAllocator->Allocate(size, alignment)
                                                 : allocator->Allocate(size, alignment);
        if (block != nullptr)
            return block;
    }
    if ((options & kAllocateMayFail) == 0)
        ReportOutOfMemory(size, alignment, label, line, file);
    return nullptr;
}

void AllocatorHub::Deallocate(void* pointer, MemLabel label)
{
    if (pointer == nullptr)
        return;
    if (!IsActive())
    {
        FreeToOwner(pointer);
        return;
    }
    if (label == kMemTempAlloc)
    {
        if (StackAllocator* stack = GetCurrentStackAllocator())
        {
            if (stack->ReleaseLast(pointer))
                return;
            if (stack->Contains(pointer))
            {
                stack->Deallocate(pointer);
                return;
            }
        }
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    const bool released = allocator == m_FallbackAllocator ? m_FallbackAllocator->TryDeallocate(pointer)
                                                           : allocator->TryDeallocate(pointer);
    if (!released)
        FreeToOwner(pointer);
}

void* AllocatorHub::Reallocate(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                               const char* file, int line)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    alignment = EffectiveAlignment(alignment);
    if (size >= kMaxAllocationSize)
    {
        if ((options & kAllocateMayFail) == 0)
            ReportOutOfMemory(size, alignment, label, line, file);
        return nullptr;
    }
    if (!IsActive())
    {
        // After teardown only the fallback heap still knows its blocks.
        if (!m_FallbackAllocator->Contains(pointer))
            return nullptr;
        return m_FallbackAllocator->Reallocate(pointer, size, alignment);
    }
    if (label == kMemTempAlloc)
    {
        ThreadAllocator* threadAllocator = m_ThreadAllocator;
        if (threadAllocator != nullptr)
        {
            if (void* block = threadAllocator->Reallocate(pointer, size, alignment))
                return block;
        }
        label = kMemDefault;
    }

    BaseAllocator* allocator = GetAllocator(label);
    if (allocator->Contains(pointer))
    {
        void* block = allocator->Reallocate(pointer, size, alignment);
        if (block == nullptr && (options & kAllocateMayFail) == 0)
            ReportOutOfMemory(size, alignment, label, line, file);
        return block;
    }

    BaseAllocator* owner = FindOwner(pointer);
    if (owner == nullptr)
    {
        // Without an owner the old size is unknown: nothing is copied or released.
        ReportUnclaimedPointer(pointer);
        return nullptr;
    }
    void* block = Allocate(size, alignment, label, options, file, line);
    if (block == nullptr)
        return nullptr;
    const uint64_t oldSize = owner->GetPtrSize(pointer);
    memcpy(block, pointer, oldSize < size ? oldSize : size);
    owner->Deallocate(pointer);
    return block;
}

BaseAllocator* AllocatorHub::FindOwner(const void* pointer) const
{
    for (int index = 0; index < m_AllocatorCount; ++index)
    {
        BaseAllocator* allocator = m_Allocators[index];
        if (allocator->IsAssigned() && allocator->Contains(pointer))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(pointer))
        return m_FallbackAllocator;
    ThreadAllocator* threadAllocator = m_ThreadAllocator;
    if (threadAllocator != nullptr && threadAllocator->Contains(pointer))
        return threadAllocator;
    return nullptr;
}

void AllocatorHub::FreeToOwner(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (BaseAllocator* owner = FindOwner(pointer))
    {
        owner->Deallocate(pointer);
        return;
    }
    // Before set-up and after teardown the logging itself may not be up; the block is
    // left alone either way.
    if (IsActive())
        ReportUnclaimedPointer(pointer);
}

void AllocatorHub::ReportUnclaimedPointer(const void* pointer) const
{
    LogMessage(FormatString("Releasing a pointer that no allocator owns: %p is left alone", pointer), 0, __FILE__,
               __LINE__, kLogModeError, 0, 0);
}

void AllocatorHub::ThreadInitialize(uint64_t tempSize)
{
    uint64_t defaultSize = kWorkerThreadTempSize;
    if (IsMainThread() && !m_Created)
    {
        CreateAllocators();
        defaultSize = kMainThreadTempSize;
    }
    ThreadAllocator* threadAllocator = m_ThreadAllocator;
    // Before set-up and after teardown there is no thread allocator to hand a stack to.
    if (threadAllocator == nullptr)
        return;
    // A thread asking again gets a new stack in place of the one it has. The old one is
    // released when nothing lives on it, so that it is neither lost nor counted twice in
    // the sums; with blocks still on it, it stays so that they remain valid.
    if (StackAllocator* previous = threadAllocator->GetCurrentAllocator();
        previous != nullptr && previous->GetAllocationCount() == 0)
        threadAllocator->ThreadCleanup();
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory) StackAllocator(tempSize != 0 ? tempSize : defaultSize, "ALLOC_TEMP_THREAD");
    threadAllocator->ThreadInitialize(stack);
}

void AllocatorHub::ThreadCleanup()
{
    for (int index = 0; index < m_AllocatorCount; ++index)
        m_Allocators[index]->ThreadCleanup();
    if (m_ThreadAllocator != nullptr)
        m_ThreadAllocator->ThreadCleanup();
    if (!IsMainThread() || !m_Created)
        return;

    m_ThreadAllocator = nullptr;
    m_NewDeleteAllocator = nullptr;
    gTemporaryStacksRouted.store(false, std::memory_order_release);
    m_Active.store(false, std::memory_order_release);
    // Destroyed in place: their memory stays in the arena and their blocks are not
    // released, so a later release of such a block finds no owner and does nothing.
    for (int index = m_AllocatorCount - 1; index >= 0; --index)
    {
        m_Allocators[index]->~BaseAllocator();
        m_Allocators[index] = nullptr;
    }
    m_AllocatorCount = 0;
    for (MemLabel label = 0; label < kMemLabelCount; ++label)
        SetLabel(label, m_FallbackAllocator);
}

void AllocatorHub::FrameMaintenance(bool cleanup)
{
    if (m_ThreadAllocator != nullptr)
        m_ThreadAllocator->FrameMaintenance(cleanup);
    for (int index = 0; index < m_AllocatorCount; ++index)
        m_Allocators[index]->FrameMaintenance(cleanup);
}

void AllocatorHub::SetTempAllocatorSize(uint64_t size)
{
    StackAllocator* stack = GetCurrentStackAllocator();
    if (stack == nullptr)
        return;
    if (!stack->SetBlockSize(size))
        LogMessage("The temporary allocator keeps its size: it still holds blocks or memory is short", 0, __FILE__,
                   __LINE__, kLogModeError, 0, 0);
}

void AllocatorHub::AppendMemoryOverview(ReportText& text) const
{
    text.Append("Memory overview\n\n");
    for (int index = 0; index < m_AllocatorCount; ++index)
    {
        const BaseAllocator* allocator = m_Allocators[index];
        text.Append("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                    static_cast<size_t>(allocator->GetAllocatedMemorySize()),
                    static_cast<size_t>(allocator->GetPeakAllocatedSize()),
                    static_cast<size_t>(allocator->GetReservedSize()));
    }
}

void ReportOutOfMemory(uint64_t size, uint32_t alignment, MemLabel label, int line, const char* file)
{
    if (tReportingOutOfMemory)
        return;
    tReportingOutOfMemory = true;

    AllocatorHub& hub = GetAllocatorHub();
    char shortText[1024];
    char* buffer = static_cast<char*>(
        hub.Allocate(kReportCapacity, 16, kMemTempAlloc, kAllocateMayFail, __FILE__, __LINE__));
    ReportText text{buffer != nullptr ? buffer : shortText, buffer != nullptr ? kReportCapacity : sizeof(shortText),
                    0};
    text.buffer[0] = '\0';
    text.Append("Could not allocate memory: System out of memory!\n");
    text.Append("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", static_cast<size_t>(size),
                static_cast<int>(alignment), GetMemLabelName(label));
    text.Append("Allocation happend at: Line:%d in %s\n", line, file != nullptr ? file : "");
    hub.AppendMemoryOverview(text);

    PrintConsole("%s", text.buffer);
    try
    {
        LogMessage(text.buffer, 0, __FILE__, __LINE__, kLogModeFatal, 0, 0);
    }
    catch (const std::bad_alloc&)
    {
        // The log entry needs memory too; the console already has the report.
    }
    hub.Deallocate(buffer, kMemTempAlloc);
    tReportingOutOfMemory = false;
}

// The entry points of Allocation.h, here so that the routing inlines into them; sanitizer
// builds take PlainMallocRouting.cpp instead.
#if !defined(BRAMBLETON_PLAIN_MALLOC)

namespace
{
// The routed paths, kept out of line so that the temporary fast paths in front of them
// stay a few instructions without saving registers.
__attribute__((noinline)) void* AllocateThroughHub(uint64_t size, uint32_t alignment, MemLabel label,
                                                   uint32_t options, const char* file, int line)
{
    return GetAllocatorHub().Allocate(size, alignment, label, options, file, line);
}

__attribute__((noinline)) void FreeThroughHub(void* pointer, MemLabel label)
{
    GetAllocatorHub().Deallocate(pointer, label);
}

// The new/delete allocator behind label 2, called without the virtual dispatch while the
// hub routes the label to it.
IphoneNewLabelAllocator* RoutedNewDeleteAllocator()
{
    const AllocatorHub* hub = gHub.load(std::memory_order_acquire);
    return hub != nullptr ? hub->GetRoutedNewDeleteAllocator() : nullptr;
}
}

namespace
{
thread_local uint64_t tHeapAllocations = 0;
}

uint64_t GetThreadHeapAllocationCount()
{
    return tHeapAllocations;
}

// The global operators' blocks are taken and released here directly (temporary blocks
// that fit in the stack already were, in the caller): the hub would do the same after
// its routing steps. A request these paths cannot serve goes the whole way.
void* AllocateWithLabelRouted(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                              int line)
{
    ++tHeapAllocations;
    if (label == kMemNewDelete)
    {
        if (IphoneNewLabelAllocator* newDelete = RoutedNewDeleteAllocator())
        {
            if (void* block = newDelete->IphoneNewLabelAllocator::Allocate(size, EffectiveAlignment(alignment)))
                return block;
        }
    }
    return AllocateThroughHub(size, alignment, label, options, file, line);
}

void* NewWithLabel(uint64_t size, MemLabel label, uint32_t alignment, const char* file, int line)
{
    return AllocateWithLabel(size, alignment, label, 0, file, line);
}

void* ReallocateWithLabel(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                          const char* file, int line)
{
    ++tHeapAllocations;
    return GetAllocatorHub().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeWithLabelRouted(void* pointer, MemLabel label)
{
    if (pointer == nullptr)
        return;
    if (label == kMemNewDelete)
    {
        IphoneNewLabelAllocator* newDelete = RoutedNewDeleteAllocator();
        if (newDelete != nullptr && newDelete->IphoneNewLabelAllocator::TryDeallocate(pointer))
            return;
    }
    FreeThroughHub(pointer, label);
}

void DeleteWithLabel(void* pointer, MemLabel label)
{
    FreeWithLabel(pointer, label);
}

#endif
