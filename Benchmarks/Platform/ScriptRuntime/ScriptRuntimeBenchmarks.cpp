// Invocation through an invoker against a direct virtual call, and allocation of small
// script objects in the collected heap against malloc.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/player/ScriptingStartup.h"

// Outside an anonymous namespace and with an override, so the direct call stays a real
// virtual call rather than an inlined increment.
namespace ScriptBenchmarks
{
class Ticker : public ScriptObject
{
    SCRIPT_CLASS(Ticker, ScriptObject, kGameAssemblyName, "Benchmarks", "Ticker")
public:
    int32_t m_Ticks;
    __attribute__((noinline)) virtual void Update() { benchmark::DoNotOptimize(++m_Ticks); }
};

class FastTicker : public Ticker
{
    SCRIPT_CLASS(FastTicker, Ticker, kGameAssemblyName, "Benchmarks", "FastTicker")
public:
    __attribute__((noinline)) void Update() override { benchmark::DoNotOptimize(m_Ticks += 2); }
};
}

namespace
{
using ScriptBenchmarks::Ticker;

class Small : public ScriptObject
{
    SCRIPT_CLASS(Small, ScriptObject, kGameAssemblyName, "Benchmarks", "Small")
public:
    int32_t m_Value;
    Small* m_Next;
};

void StartRuntime()
{
    ScriptRuntime::Start(kScriptingRootDomainName);
}

void BM_InvokeNoArguments(benchmark::State& state)
{
    StartRuntime();
    Ticker* ticker = ScriptNew<Ticker>();
    ScriptMethod* update = ScriptRuntime::ClassGetMethod(ScriptClassOf<Ticker>(), 0);
    ScriptObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptRuntime::Invoke(update, ticker, nullptr, &exception));
}
BENCHMARK(BM_InvokeNoArguments);

void BM_DirectVirtualCall(benchmark::State& state)
{
    StartRuntime();
    ScriptObject* object = ScriptNew<Ticker>();
    benchmark::DoNotOptimize(object);
    for (auto _ : state)
    {
        static_cast<Ticker*>(object)->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectVirtualCall);

constexpr int kObjectCount = 1000000;

void BM_Allocate1MScriptObjects(benchmark::State& state)
{
    StartRuntime();
    for (auto _ : state)
    {
        Small* previous = nullptr;
        for (int i = 0; i < kObjectCount; ++i)
        {
            Small* object = ScriptNew<Small>();
            object->m_Next = previous;
            previous = object;
        }
        benchmark::DoNotOptimize(previous);
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
// Warmed up so that first-touch page faults of a fresh heap are not what is measured.
BENCHMARK(BM_Allocate1MScriptObjects)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);

void BM_Allocate1MMallocBlocks(benchmark::State& state)
{
    std::vector<void*> blocks(kObjectCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kObjectCount; ++i)
        {
            blocks[i] = std::calloc(1, sizeof(Small));
            benchmark::DoNotOptimize(blocks[i]);
        }
        for (void* block : blocks)
            std::free(block);
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_Allocate1MMallocBlocks)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);
}

SCRIPT_MEMBERS(ScriptBenchmarks::FastTicker)
{
    SCRIPT_METHOD(Update).Virtual();
}

SCRIPT_MEMBERS(ScriptBenchmarks::Ticker)
{
    SCRIPT_FIELD(m_Ticks);
    SCRIPT_METHOD(Update).Virtual();
}

SCRIPT_MEMBERS(Small)
{
    SCRIPT_FIELD(m_Value);
    SCRIPT_FIELD(m_Next);
}
