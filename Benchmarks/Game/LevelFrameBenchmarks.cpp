// The level frame's hot calls: an IdEvent raised to 20 handlers against a type lookup and 20 calls
// from a plain vector; 300 objects asking the game clock for the frame's delta against the same
// frame-count checks and float reads in a plain loop; and 300 objects asking the clock and whether
// their point is on screen against the frame checks, float reads and box tests in a plain loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Time/GameTime.h"
#include "Game/World/TobbinCamera.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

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

// A rig whose reference camera is the main one, its view 32 x 18 around the origin.
Corvane::Speck::TobbinCamera* MakeCameraRig()
{
    auto* object = ScriptNew<RevazErevav::GameObject>(ScriptRuntime::StringNewUTF8("GameCamera"));
    RevazErevav::Camera* camera = object->AddComponent<RevazErevav::Camera>();
    static_cast<::GameObject*>(FindObjectInMap(object->GetInstanceID()))->SetTag(kMainCameraTag);
    auto* rig = object->AddComponent<Corvane::Speck::TobbinCamera>();
    rig->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
    (*rig->m_orthoGameplayCameras)[0] = camera;
    rig->m_halfWidth = 16.0f;
    rig->m_halfHeight = 9.0f;
    return rig;
}

// Points spread over twice the view, so half of them are on screen.
std::vector<RevazErevav::Vector3> AskedPoints()
{
    std::vector<RevazErevav::Vector3> points;
    for (int i = 0; i < kAskers; ++i)
        points.emplace_back(static_cast<float>(i % 64) - 32.0f, static_cast<float>(i % 36) - 18.0f, 0.0f);
    return points;
}

void BM_300AskTheGameClockAndCamera(benchmark::State& state)
{
    StartLevelFrame();
    Corvane::Speck::GameTime::CheckInstance();
    Corvane::Speck::TobbinCamera* rig = MakeCameraRig();
    const std::vector<RevazErevav::Vector3> points = AskedPoints();
    for (auto _ : state)
    {
        float sum = 0.0f;
        int seen = 0;
        for (const RevazErevav::Vector3& point : points)
        {
            sum += Corvane::Speck::GameTime::get_deltaTime();
            seen += rig->IsInsideCameraBounds(point) ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(seen);
    }
    RevazErevav::Object::DestroyImmediate(rig->get_gameObject());
}
BENCHMARK(BM_300AskTheGameClockAndCamera);

// The work each pair of queries does once clock and view are current this frame: two frame
// checks, a float read and the strict test of the point against a box's corners.
void BM_300PlainFrameChecksReadsAndBoxTests(benchmark::State& state)
{
    StartLevelFrame();
    int32_t clockFrame = RevazErevav::Time::get_frameCount();
    int32_t viewFrame = clockFrame;
    float delta = 0.0f;
    const float minX = -16.0f, maxX = 16.0f, minY = -9.0f, maxY = 9.0f;
    benchmark::DoNotOptimize(clockFrame);
    benchmark::DoNotOptimize(viewFrame);
    const std::vector<RevazErevav::Vector3> points = AskedPoints();
    for (auto _ : state)
    {
        float sum = 0.0f;
        int seen = 0;
        for (const RevazErevav::Vector3& point : points)
        {
            if (clockFrame < RevazErevav::Time::get_frameCount())
                clockFrame = RevazErevav::Time::get_frameCount();
            sum += delta;
            if (viewFrame != RevazErevav::Time::get_frameCount())
                viewFrame = RevazErevav::Time::get_frameCount();
            seen += minX < point.x && point.x < maxX && minY < point.y && point.y < maxY ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_300PlainFrameChecksReadsAndBoxTests);
}
}
