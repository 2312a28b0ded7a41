// What the scripting manager adds to hot paths: the stack-trace hook every main-thread log
// entry runs (outside and inside script code), and the reverse class lookup.
#include <benchmark/benchmark.h>

#include <string>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingStackTrace.h"

namespace
{
// Runs the benchmark loop inside a script method, so the hook sees a script stack.
class ManagerBenchmarkRunner : public ScriptObject
{
    SCRIPT_CLASS(ManagerBenchmarkRunner, ScriptObject, kGameAssemblyName, "ManagerBenchmarks",
                 "ManagerBenchmarkRunner")
public:
    static void Loop();
    static inline benchmark::State* s_State = nullptr;
};

void RunHook(LogMode mode)
{
    std::string stripped;
    std::string trace;
    std::string file = "Game/Player.cs";
    int line = 12;
    ScriptingStackTraceHook("message", stripped, trace, 0, file, line, mode, 0);
    benchmark::DoNotOptimize(trace.data());
}

void ManagerBenchmarkRunner::Loop()
{
    for (auto _ : *s_State)
        RunHook(kLogModeError);
}

ScriptClassManager& StartManager()
{
    StartScriptingForBenchmarks();
    return GetScriptClassManager();
}
}

SCRIPT_MEMBERS(ManagerBenchmarkRunner)
{
    SCRIPT_METHOD(Loop);
}

static void BM_StackTraceHookOutsideScripts(benchmark::State& state)
{
    StartManager();
    for (auto _ : state)
        RunHook(kLogModeError);
}
BENCHMARK(BM_StackTraceHookOutsideScripts);

// One script frame: extraction, the location line and the clean-up through the script side.
static void BM_StackTraceHookInScript(benchmark::State& state)
{
    StartManager();
    ManagerBenchmarkRunner::s_State = &state;
    ScriptClass* klass = ScriptClassOf<ManagerBenchmarkRunner>();
    void* noArguments[1] = {nullptr};
    ScriptObject* thrown = nullptr;
    ScriptRuntime::Invoke(ScriptRuntime::ClassGetMethod(klass, 0), nullptr, noArguments, &thrown);
    ManagerBenchmarkRunner::s_State = nullptr;
}
BENCHMARK(BM_StackTraceHookInScript);

static void BM_FindClassIDOfClass(benchmark::State& state)
{
    ScriptClassManager& manager = StartManager();
    ScriptClass* transform = ScriptClassOf<RevazErevav::Transform>();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.FindClassIDOfClass(transform));
}
BENCHMARK(BM_FindClassIDOfClass);
