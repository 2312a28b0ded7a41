// Firing a script event with ten runtime listeners against the ten callbacks called one by
// one, as script code holding the delegates would call them. Both report the collected-heap
// bytes allocated per firing: the event may allocate at most the boxed float (it reuses its box).
#include <benchmark/benchmark.h>

#include <gc/gc.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/EngineAssembly.h"

namespace ScriptEventBenchmarks
{
class BenchListener : public ScriptObject
{
    SCRIPT_CLASS(BenchListener, ScriptObject, "BridgeBenchmarks.dll", "Bench", "BenchListener")
public:
    float total = 0.0f;
    void Heard(float value) { total += value; }
};

class BenchValueEvent : public RevazErevav::Events::DarevEvent<float>
{
    SCRIPT_CLASS(BenchValueEvent, RevazErevav::Events::DarevEvent<float>, "BridgeBenchmarks.dll", "Bench",
                 "BenchValueEvent")
};

constexpr int kListenerCount = 10;

RevazErevav::Events::DarevAction<float>* HeardAction(BenchListener* listener)
{
    const ScriptMethod* heard = ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<BenchListener>(), "Heard",
                                                                           {ScriptClassOf<float>()}, true);
    return ScriptDelegateCreate<RevazErevav::Events::DarevAction<float>>(listener, heard);
}

// Collected-heap bytes per iteration over the timed loop.
void ReportHeapBytes(benchmark::State& state, std::size_t before)
{
    const double bytes = static_cast<double>(GC_get_total_bytes() - before);
    state.counters["heap_bytes_per_firing"] = bytes / static_cast<double>(state.iterations());
}
}

SCRIPT_MEMBERS(ScriptEventBenchmarks::BenchListener)
{
    SCRIPT_METHOD(Heard);
}

SCRIPT_MEMBERS(ScriptEventBenchmarks::BenchValueEvent) {}

static void BM_DarevEventInvoke10Listeners(benchmark::State& state)
{
    using namespace ScriptEventBenchmarks;
    StartEngineForBenchmarks();
    auto* listener = ScriptNew<BenchListener>();
    auto* event = ScriptNew<BenchValueEvent>();
    for (int i = 0; i < kListenerCount; ++i)
        event->AddListener(HeardAction(listener));
    event->Invoke(0.0f); // resolves the (absent) persistent calls once
    const std::size_t before = GC_get_total_bytes();
    for (auto _ : state)
        event->Invoke(1.0f);
    ReportHeapBytes(state, before);
    benchmark::DoNotOptimize(listener->total);
}
BENCHMARK(BM_DarevEventInvoke10Listeners);

static void BM_DirectListenerCalls10(benchmark::State& state)
{
    using namespace ScriptEventBenchmarks;
    StartEngineForBenchmarks();
    auto* listener = ScriptNew<BenchListener>();
    auto* actions = ScriptNewArray<RevazErevav::Events::DarevAction<float>*>(kListenerCount);
    for (int i = 0; i < kListenerCount; ++i)
        (*actions)[i] = HeardAction(listener);
    const std::size_t before = GC_get_total_bytes();
    for (auto _ : state)
        for (RevazErevav::Events::DarevAction<float>* action : *actions)
            action->Invoke(1.0f);
    ReportHeapBytes(state, before);
    benchmark::DoNotOptimize(listener->total);
}
BENCHMARK(BM_DirectListenerCalls10);
