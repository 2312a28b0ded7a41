// Input.GetKey from script code (the script member, its internal call, the key-code check and
// the manager's query) against the input manager's bit test called directly, over a run of
// key codes, some held.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/InputManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace input_binding_benchmark
{
constexpr int kFirstKey = 32;
constexpr int kKeyCount = 64;

// An input manager of the benchmark's own in the manager slot, with every third key held; the
// slot's previous occupant comes back.
class ScopedBenchmarkInput
{
public:
    ScopedBenchmarkInput() : m_Saved(GetManagerContext().m_Managers[kInputManagerSlot])
    {
        m_Input = CreateObjectOfType<InputManager>();
        GetManagerContext().m_Managers[kInputManagerSlot] = m_Input;
        for (int key = kFirstKey; key < kFirstKey + kKeyCount; key += 3)
            m_Input->SetKeyState(key, true);
    }
    ~ScopedBenchmarkInput()
    {
        GetManagerContext().m_Managers[kInputManagerSlot] = m_Saved;
        DestroySingleObject(m_Input);
    }
    InputManager& Input() { return *m_Input; }

private:
    Object* m_Saved;
    InputManager* m_Input = nullptr;
};
}

static void BM_ScriptInputGetKey(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    input_binding_benchmark::ScopedBenchmarkInput input;
    int key = 0;
    for (auto _ : state)
    {
        const auto code = static_cast<RevazErevav::KeyCode>(input_binding_benchmark::kFirstKey + key);
        benchmark::DoNotOptimize(RevazErevav::Input::GetKey(code));
        key = (key + 1) % input_binding_benchmark::kKeyCount;
    }
}
BENCHMARK(BM_ScriptInputGetKey);

static void BM_InputManagerKeyBitTest(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    input_binding_benchmark::ScopedBenchmarkInput input;
    const InputManager& manager = input.Input();
    int key = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager.GetKey(input_binding_benchmark::kFirstKey + key));
        key = (key + 1) % input_binding_benchmark::kKeyCount;
    }
}
BENCHMARK(BM_InputManagerKeyBitTest);
