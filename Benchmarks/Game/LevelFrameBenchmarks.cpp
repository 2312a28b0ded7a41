// The level frame's hot calls: an IdEvent raised to 20 handlers against a type lookup and 20 calls
// from a plain vector, and 300 objects asking the game clock for the frame's delta against the same
// frame-count checks and float reads in a plain loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/Events/EventRecords.h"
#include "Game/Time/GameTime.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/Time.h"

namespace GameBenchmarks
{
namespace
{
constexpr int kHandlers = 20;
constexpr int kAskers = 300;

int g_Calls = 0;

// The engine with the game's scripts awake and a time manager, once for the program.
void StartLevelFrame()
{
    StartEngineForBenchmarks();
    static const bool started = [] {
        ScriptClassManager& scripting = GetScriptClassManager();
        if (scripting.GetAssemblyNames().size() < 2)
        {
            scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
            scripting.AwakeFromLoad(kAwakeDefault);
        }
        if (GetManagerFromContext(kTimeManagerSlot) == nullptr)
            SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        return true;
    }();
    (void)started;
}

void Count(ScriptObject*, ScriptObject*)
{
    ++g_Calls;
}

void BM_IdEventTo20Handlers(benchmark::State& state)
{
    StartLevelFrame();
    EventBus* bus = EventBus::get_instance();
    std::vector<EventBusHandler*> handlers;
    for (int i = 0; i < kHandlers; ++i)
    {
        // Each handler its own target, as each listener is its own object.
        handlers.push_back(EventBusHandler::Make(&Count, ScriptNew<QuitToMapEvent>()));
        bus->AddListener<IdEvent>(handlers.back());
    }
    IdEvent* record = ScriptNew<IdEvent>(ScriptRuntime::StringNewUTF8("open"));
    g_Calls = 0;
    for (auto _ : state)
        bus->Raise(record);
    for (EventBusHandler* handler : handlers)
        bus->RemoveListener<IdEvent>(handler);
    if (g_Calls != kHandlers * static_cast<int>(state.iterations()))
        state.SkipWithError("a handler was missed");
}
BENCHMARK(BM_IdEventTo20Handlers);

void BM_TypeLookupAnd20PlainCalls(benchmark::State& state)
{
    StartLevelFrame();
    struct Entry
    {
        const ScriptClass* type;
        std::vector<void (*)(ScriptObject*, ScriptObject*)> calls;
    };
    std::vector<Entry> table{{ScriptClassOf<PauseEvent>(), {}}, {ScriptClassOf<RoomChangeEvent>(), {}},
                             {ScriptClassOf<IdEvent>(), std::vector<void (*)(ScriptObject*, ScriptObject*)>(kHandlers, &Count)}};
    IdEvent* record = ScriptNew<IdEvent>(ScriptRuntime::StringNewUTF8("open"));
    for (auto _ : state)
    {
        const ScriptClass* type = record->GetScriptClass();
        for (const Entry& entry : table)
            if (entry.type == type)
                for (auto call : entry.calls)
                    call(nullptr, record);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TypeLookupAnd20PlainCalls);

void BM_300AskTheGameClock(benchmark::State& state)
{
    StartLevelFrame();
    Corvane::Speck::GameTime::CheckInstance();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kAskers; ++i)
            sum += Corvane::Speck::GameTime::get_deltaTime();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_300AskTheGameClock);

// The work each query does once the clock has moved this frame: the frame check and a float read.
void BM_300PlainFrameChecksAndReads(benchmark::State& state)
{
    StartLevelFrame();
    int32_t lastFrame = RevazErevav::Time::get_frameCount();
    float delta = 0.0f;
    benchmark::DoNotOptimize(lastFrame);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kAskers; ++i)
        {
            if (lastFrame < RevazErevav::Time::get_frameCount())
                lastFrame = RevazErevav::Time::get_frameCount();
            sum += delta;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_300PlainFrameChecksAndReads);
}
}
