#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/EditorExtension.h"

namespace
{
void CountCall(Object*, void* userData)
{
    ++*static_cast<int64_t*>(userData);
}

// One frame's worth: 10k calls registered and run by the next pass of their mask.
void BM_DelayedCallsDuePerFrame(benchmark::State& state)
{
    StartServicesForBenchmarks();
    const int count = static_cast<int>(state.range(0));
    std::vector<Object*> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(CreateObjectOfType<EditorExtension>());
    int64_t calls = 0;
    DelayedCallManager& manager = GetDelayedCallManager();
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
            CallDelayed(&CountCall, PPtr<Object>(owners[i % owners.size()]), 0.0f, &calls, 0.0f, nullptr,
                        kRunDynamicFrameRate);
        manager.Update(kRunDynamicFrameRate);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
    for (Object* owner : owners)
        DestroySingleObject(owner);
}
BENCHMARK(BM_DelayedCallsDuePerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same 10k repeating invokes, due every pass: the pass alone, with the re-insertion.
void BM_RepeatingCallsPass(benchmark::State& state)
{
    StartServicesForBenchmarks();
    const int count = static_cast<int>(state.range(0));
    Object* owner = CreateObjectOfType<EditorExtension>();
    int64_t calls = 0;
    DelayedCallManager& manager = GetDelayedCallManager();
    // A negative rate: due again at once after every call, so held to one run per pass.
    for (int i = 0; i < count; ++i)
        CallDelayed(&CountCall, PPtr<Object>(owner), 0.0f, &calls, -1.0f, nullptr, kRunDynamicFrameRate);
    for (auto _ : state)
        manager.Update(kRunDynamicFrameRate);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
    manager.ClearAll();
    DestroySingleObject(owner);
}
BENCHMARK(BM_RepeatingCallsPass)->Arg(10000)->Unit(benchmark::kMicrosecond);
}
