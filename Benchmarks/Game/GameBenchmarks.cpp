// The framework's per-frame and per-lookup costs: a frame of the global transition runner over
// 1,000 running timed transitions against a loop writing the same eased value (2t - t^2) into
// 1,000 floats; a service lookup by type against a hash-map probe for the same pointer.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/Framework/Anim/DarevUpdateTransitionRunner.h"
#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace GameBenchmarks
{
// Two framework calls are timed here, each beside plain C++ that does comparable work. The
// framework side draws on a single Framework built by the first call to Made(), which comes before
// the timed loop, so set-up stays out of the results. Its runner and locator then live for the
// rest of the program and are shared by the benchmarks that ask for them, so state changed by one
// is seen by the next. The ease loop needs none of this and builds its own arrays.
constexpr int kTransitions = 1000;

// Shows its eased value the way a fade writes its tint.
class ShownTransition : public Corvane::Anim::TimedTransitionBase
{
    SCRIPT_CLASS(ShownTransition, Corvane::Anim::TimedTransitionBase, kGameAssemblyName, "GameBenchmarks",
                 "ShownTransition")
public:
    // Keeps the value in a plain float, so a frame's cost is the runner and the easing, with one
    // store at the end as in the ease loop.
    void set_displayPctComplete(float value) override { shown = value; }
    float shown = 0.0f;
};

class LookedUpService : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LookedUpService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GameBenchmarks", "LookedUpService")
};

class LookedUpServiceRegistration : public GenericMBServiceRegistrationOf<LookedUpService>
{
    SCRIPT_CLASS(LookedUpServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "GameBenchmarks",
                 "LookedUpServiceRegistration")
};

SCRIPT_MEMBERS(ShownTransition) {}
SCRIPT_MEMBERS(LookedUpService) {}
SCRIPT_MEMBERS(LookedUpServiceRegistration) {}

struct Framework
{
    Corvane::Anim::DarevUpdateTransitionRunner* runner;
    ServiceLocator* locator;
};

// Made once: the engine, a runner holding 1,000 transitions that never end, and a locator
// with its service registered among a few others' types.
Framework& Made()
{
    // The lambda runs once, on whichever benchmark calls first; later calls return the same
    // object.
    static Framework made = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        Framework result{};
        for (int i = 0; i < kTransitions; ++i)
        {
            auto* transition = ScriptNew<ShownTransition>();
            // A duration this long keeps progress far below 1 however many frames are run, so the
            // transitions stay with the runner and the count checked after the loop holds.
            transition->WithDur(1.0e9f);
            // Start times run from 0 down to -0.999 in steps of 0.001, the same values the ease
            // loop puts in its starts array.
            static_cast<Corvane::Anim::Transition*>(transition)->StartTransition(-0.001f * static_cast<float>(i), true);
        }
        result.runner =
            dynamic_cast<Corvane::Anim::DarevUpdateTransitionRunner*>(Corvane::Anim::TransitionRunner::get_impl());
        auto* holder = ScriptNew<RevazErevav::GameObject>(::Framework::Text("Services"));
        result.locator = holder->AddComponent<ServiceLocator>();
        auto* serviceObject = ScriptNew<RevazErevav::GameObject>(::Framework::Text("Service"));
        serviceObject->AddComponent<LookedUpService>();
        // The registration sits on the same GameObject as the service it stands for, and it is the
        // registration that is handed to the locator.
        result.locator->RegisterService<LookedUpService>(serviceObject->AddComponent<LookedUpServiceRegistration>());
        return result;
    }();
    return made;
}

void BM_TransitionRunnerFrame1000(benchmark::State& state)
{
    Framework& made = Made();
    for (auto _ : state)
        made.runner->Update();
    // The test is for exactly 1,000: a transition that ended would make the frames cheaper, and an
    // extra one started on this shared runner would make them dearer.
    if (made.runner->RunningCount() != kTransitions)
        state.SkipWithError("a transition left the runner");
}
BENCHMARK(BM_TransitionRunnerFrame1000);

// Each entry's progress from its own start and duration, as the transitions compute theirs.
void BM_PlainEaseLoop1000(benchmark::State& state)
{
    std::vector<float> starts(kTransitions), durations(kTransitions, 1.0e9f), shown(kTransitions);
    for (int i = 0; i < kTransitions; ++i)
        starts[i] = -0.001f * static_cast<float>(i);
    float now = 0.0f;
    for (auto _ : state)
    {
        // now stays 0, but the compiler has to assume it may have changed, so it can't work out
        // the eased values once and reuse them.
        benchmark::DoNotOptimize(now);
        for (int i = 0; i < kTransitions; ++i)
        {
            // For entry 500 this is (0 + 0.5) / 1e9 = 5e-10, which eases to about 1e-9.
            float t = (now - starts[i]) / durations[i];
            // Neither bound is reached with these inputs; the clamp is here for its cost.
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            shown[i] = 2.0f * t - t * t;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainEaseLoop1000);

void BM_GetService(benchmark::State& state)
{
    ServiceLocator* locator = Made().locator;
    for (auto _ : state)
        benchmark::DoNotOptimize(locator->GetService<LookedUpService>());
}
BENCHMARK(BM_GetService);

void BM_HashMapProbe(benchmark::State& state)
{
    ServiceLocator* locator = Made().locator;
    std::unordered_map<const void*, void*> services;
    // The locator's own answer is stored under the class pointer, so both lookups give the same
    // service.
    services[ScriptClassOf<LookedUpService>()] = locator->GetService<LookedUpService>();
    const void* key = ScriptClassOf<LookedUpService>();
    for (auto _ : state)
    {
        // Makes the key opaque on each pass; with a known key the hash could be worked out ahead
        // of the loop.
        benchmark::DoNotOptimize(key);
        // The result of find is used without a test against end(), which holds because this key
        // was inserted above and nothing is erased.
        benchmark::DoNotOptimize(services.find(key)->second);
    }
}
BENCHMARK(BM_HashMapProbe);
}
