// The per-frame call shape: a parameterless script method invoked through its cached
// handle, against a native call doing the same work through a function pointer the compiler
// cannot see through (so it can neither inline nor hoist the call).
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/scripting/ScriptInvocation.h"

namespace
{
class BenchBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BenchBehaviour, RevazErevav::ScriptBehaviour, "BridgeBenchmarks.dll", "Bench", "BenchBehaviour")
public:
    int32_t m_Count;
    void Update() { ++m_Count; }
};

struct NativeCounter
{
    int32_t count = 0;
};

__attribute__((noinline)) void IncrementNativeCounter(NativeCounter* counter)
{
    ++counter->count;
}
}

SCRIPT_MEMBERS(BenchBehaviour)
{
    SCRIPT_METHOD(Update);
}

static void BM_ScriptInvokeCachedNoArgs(benchmark::State& state)
{
    StartEngineForBenchmarks();
    BenchBehaviour* behaviour = ScriptNew<BenchBehaviour>();
    const ScriptingMethodHandle update = ScriptingFindMethod(ScriptClassOf<BenchBehaviour>(), "Update", 0, 0);
    for (auto _ : state)
    {
        ScriptingInvocationNoArgs invocation(update);
        invocation.object = behaviour;
        benchmark::DoNotOptimize(invocation.Invoke());
    }
    benchmark::DoNotOptimize(behaviour->m_Count);
}
BENCHMARK(BM_ScriptInvokeCachedNoArgs);

static void BM_IndirectCallBaseline(benchmark::State& state)
{
    NativeCounter counter;
    void (*call)(NativeCounter*) = &IncrementNativeCounter;
    NativeCounter* target = &counter;
    for (auto _ : state)
    {
        // Both are reloaded from memory the optimiser must assume changed.
        benchmark::DoNotOptimize(call);
        benchmark::DoNotOptimize(target);
        call(target);
    }
    benchmark::DoNotOptimize(counter.count);
}
BENCHMARK(BM_IndirectCallBaseline);

// The runtime's own invoke alone, to tell the bridge's share from the runtime's.
static void BM_ScriptRuntimeInvokeNoArgs(benchmark::State& state)
{
    StartEngineForBenchmarks();
    BenchBehaviour* behaviour = ScriptNew<BenchBehaviour>();
    const ScriptingMethodHandle update = ScriptingFindMethod(ScriptClassOf<BenchBehaviour>(), "Update", 0, 0);
    void* noArguments[1] = {nullptr};
    for (auto _ : state)
    {
        ScriptObject* exception = nullptr;
        benchmark::DoNotOptimize(ScriptRuntime::Invoke(update.method, behaviour, noArguments, &exception));
    }
}
BENCHMARK(BM_ScriptRuntimeInvokeNoArgs);
