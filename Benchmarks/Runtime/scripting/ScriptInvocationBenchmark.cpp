// The per-frame call shape: a parameterless script method invoked through its cached
// handle, against a plain virtual call doing the same work.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Platform/ScriptRuntime/EngineAssembly.h"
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

struct NativeBehaviour
{
    virtual ~NativeBehaviour() = default;
    virtual void Update() { ++count; }
    int32_t count = 0;
};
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

static void BM_NativeVirtualCall(benchmark::State& state)
{
    NativeBehaviour native;
    NativeBehaviour* target = &native;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(target);
        target->Update();
    }
    benchmark::DoNotOptimize(native.count);
}
BENCHMARK(BM_NativeVirtualCall);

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
