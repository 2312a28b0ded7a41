// A script's Debug.Log with a log handler registered against the same call with none: the
// handler adds one script invocation per message to the stack-trace work both sides do. The
// console printer is silenced on both sides so that the terminal does not set the pace.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstring>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/logging/Console.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
class LogBenchScript : public ScriptObject
{
    SCRIPT_CLASS(LogBenchScript, ScriptObject, "BridgeBenchmarks.dll", "Bench", "LogBenchScript")
public:
    int32_t m_Handled;
    void LogOnce() { RevazErevav::Debug::Log(m_Text); }
    void Handle(ScriptString*, ScriptString*, RevazErevav::LogType) { ++m_Handled; }
    ScriptString* m_Text;
};

int SilenceLogBenchmarkConsole(int, const char*, va_list)
{
    return 0;
}

const ScriptMethod* LogBenchMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<LogBenchScript>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::strcmp(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i)), name) == 0)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

// Calls LogOnce through the runtime, as a script's Update would, so each message has a
// script stack trace to extract and clean.
void RunLogBenchmark(benchmark::State& state, bool withHandler)
{
    StartScriptingForBenchmarks();
    LogBenchScript* script = ScriptNew<LogBenchScript>();
    script->m_Text = ScriptRuntime::StringNewUTF8("frame done");
    const ScriptMethod* logOnce = LogBenchMethod("LogOnce");
    if (withHandler)
        RevazErevav::Application::RegisterLogCallback(
            ScriptDelegateCreate<RevazErevav::Application::LogCallback>(script, LogBenchMethod("Handle")));
    SetConsolePrinterHook(&SilenceLogBenchmarkConsole);
    void* noArguments[1] = {nullptr};
    for (auto _ : state)
    {
        ScriptObject* exception = nullptr;
        ScriptRuntime::Invoke(logOnce, script, noArguments, &exception);
        benchmark::DoNotOptimize(exception);
    }
    SetConsolePrinterHook(nullptr);
    RevazErevav::Application::RegisterLogCallback(nullptr);
    if (withHandler && script->m_Handled != static_cast<int32_t>(state.iterations()))
        state.SkipWithError("the handler missed messages");
}
}

SCRIPT_MEMBERS(LogBenchScript)
{
    SCRIPT_FIELD(m_Handled);
    SCRIPT_METHOD(LogOnce);
    SCRIPT_METHOD(Handle);
    SCRIPT_FIELD(m_Text);
}

static void BM_DebugLogWithHandler(benchmark::State& state)
{
    RunLogBenchmark(state, true);
}
BENCHMARK(BM_DebugLogWithHandler);

static void BM_DebugLogWithoutHandler(benchmark::State& state)
{
    RunLogBenchmark(state, false);
}
BENCHMARK(BM_DebugLogWithoutHandler);
