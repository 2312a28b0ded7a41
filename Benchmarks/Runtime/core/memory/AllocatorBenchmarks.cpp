// The labelled allocators against the system heap: the dynamic TLSF heap (label 56,
// "ALLOC_FALLBACK") on mixed sizes from 16 B to 64 KiB on one and four threads, the
// per-thread temporary stack (label 78) on short-lived buffers, and new/delete.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/DynamicHeapAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "Runtime/core/sync/CurrentThread.h"

namespace
{
// Static initialisation runs on the main thread: set the hub up as the engine's start does.
const bool gHubReady = [] {
    RecordMainThreadID();
    GetAllocatorHub().ThreadInitialize(0);
    return true;
}();

constexpr int kSlots = 1024;
constexpr int kSteps = 8192;

// Sizes spread evenly over the powers of two from 16 B to 64 KiB, so that small blocks are
// as common as in real use; a fixed seed per thread keeps runs comparable.
struct MixedWorkload
{
    explicit MixedWorkload(unsigned seed, uint32_t largest)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> exponent(4.0, __builtin_ctz(largest));
        std::uniform_int_distribution<int> slot(0, kSlots - 1);
        for (int i = 0; i < kSteps; ++i)
        {
            sizes.push_back(static_cast<uint32_t>(std::exp2(exponent(random))));
            slots.push_back(slot(random));
        }
    }
    std::vector<uint32_t> sizes;
    std::vector<int> slots;
};

template <class Allocate, class Free>
void RunMixed(benchmark::State& state, Allocate allocate, Free release)
{
    const MixedWorkload workload(1234 + static_cast<unsigned>(state.thread_index()), 65536);
    std::vector<void*> blocks(kSlots, nullptr);
    size_t step = 0;
    for (auto _ : state)
    {
        const int slot = workload.slots[step];
        release(blocks[slot]);
        char* block = static_cast<char*>(allocate(workload.sizes[step]));
        block[0] = 1;
        blocks[slot] = block;
        benchmark::DoNotOptimize(block);
        step = (step + 1) % kSteps;
    }
    for (void* block : blocks)
        release(block);
    state.SetItemsProcessed(state.iterations());
}

void BM_DynamicHeapMixed(benchmark::State& state)
{
    RunMixed(
        state, [](uint32_t size) { return AllocateWithLabel(size, 16, kMemStaticString, 0, __FILE__, __LINE__); },
        [](void* block) { FreeWithLabel(block, kMemStaticString); });
}

void BM_DefaultAllocatorMixed(benchmark::State& state)
{
    RunMixed(
        state, [](uint32_t size) { return AllocateWithLabel(size, 16, kMemDefault, 0, __FILE__, __LINE__); },
        [](void* block) { FreeWithLabel(block, kMemDefault); });
}

void BM_MallocMixed(benchmark::State& state)
{
    RunMixed(
        state, [](uint32_t size) { return malloc(size); }, [](void* block) { free(block); });
}

// Short-lived working buffers: a few taken, then given back in reverse.
template <class Allocate, class Free>
void RunTemporary(benchmark::State& state, Allocate allocate, Free release)
{
    const MixedWorkload workload(99, 4096);
    void* blocks[8];
    size_t step = 0;
    for (auto _ : state)
    {
        for (void*& block : blocks)
        {
            block = allocate(workload.sizes[step]);
            static_cast<char*>(block)[0] = 1;
            step = (step + 1) % kSteps;
        }
        benchmark::DoNotOptimize(blocks);
        for (int i = 7; i >= 0; --i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}

void BM_TempStack(benchmark::State& state)
{
    RunTemporary(
        state, [](uint32_t size) { return AllocateWithLabel(size, 16, kMemTempAlloc, 0, __FILE__, __LINE__); },
        [](void* block) { FreeWithLabel(block, kMemTempAlloc); });
}

void BM_TempMalloc(benchmark::State& state)
{
    RunTemporary(
        state, [](uint32_t size) { return malloc(size); }, [](void* block) { free(block); });
}

void BM_NewDeleteSmall(benchmark::State& state)
{
    RunMixed(
        state, [](uint32_t size) { return ::operator new(size / 64 + 8); },
        [](void* block) { ::operator delete(block); });
}

void BM_MallocSmall(benchmark::State& state)
{
    RunMixed(
        state, [](uint32_t size) { return malloc(size / 64 + 8); }, [](void* block) { free(block); });
}
}

BENCHMARK(BM_DynamicHeapMixed)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MallocMixed)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_DefaultAllocatorMixed)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_TempStack);
BENCHMARK(BM_TempMalloc);
BENCHMARK(BM_NewDeleteSmall)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MallocSmall)->Threads(1)->Threads(4)->UseRealTime();
