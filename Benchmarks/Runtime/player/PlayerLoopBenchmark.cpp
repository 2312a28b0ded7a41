// The frame's fixed cost around the script updates: a whole PlayerLoop over ten thousand script
// components with an Update, against a loop invoking the same Update methods through their
// cached handles and nothing else.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"

namespace PlayerLoopBenchmarks
{
// Counts its own updates. The body is a single increment, so in the benchmarks below the time goes
// to reaching and invoking Update, and the sum of the counters shows whether a frame reached the
// scripts.
class PlayerLoopBenchmarkCounter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlayerLoopBenchmarkCounter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PlayerLoopBenchmarks",
                 "PlayerLoopBenchmarkCounter")
public:
    int32_t updates;
    void Update() { ++updates; }
};

constexpr int kScriptComponentCount = 10000;

// Ten thousand game objects, each with one counting script component; destroyed with the scope.
class CounterScene
{
public:
    CounterScene()
    {
        // Comes before the loop, because ScriptClassOf and AddComponent below work with script
        // classes that the scripting start has to set up first.
        StartScriptingForBenchmarks();
        for (int i = 0; i < kScriptComponentCount; ++i)
        {
            GameObject* gameObject = CreateGameObjectWithHideFlags("Counter", true, 0, "Transform", nullptr);
            Component* component = AddComponent(*gameObject, ScriptBehaviour::kClassID,
                                                ScriptClassOf<PlayerLoopBenchmarkCounter>(), nullptr);
            m_GameObjects.push_back(gameObject);
            // Two objects are involved: the engine's ScriptBehaviour component, and the script
            // object that GetInstance returns for it. Only the latter is a
            // PlayerLoopBenchmarkCounter, so the cast to the counter is made after GetInstance,
            // not on the component.
            m_Counters.push_back(static_cast<PlayerLoopBenchmarkCounter*>(
                static_cast<ScriptBehaviour*>(component)->GetInstance()));
        }
    }
    ~CounterScene()
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject, true);
    }
    // Two copies would hold the same game object pointers, and each destructor would destroy them.
    CounterScene(const CounterScene&) = delete;
    CounterScene& operator=(const CounterScene&) = delete;

    // Sums in 64 bits because the counters together outgrow 32: at 10,000 updates a frame the
    // total passes 2,147,483,647 after 214,748 frames, while each counter then stands only at
    // 214,748.
    int64_t TotalUpdates() const
    {
        int64_t total = 0;
        for (const PlayerLoopBenchmarkCounter* counter : m_Counters)
            total += counter->updates;
        return total;
    }

    const std::vector<PlayerLoopBenchmarkCounter*>& Counters() const { return m_Counters; }

private:
    std::vector<GameObject*> m_GameObjects;
    std::vector<PlayerLoopBenchmarkCounter*> m_Counters;
};
}

using PlayerLoopBenchmarks::CounterScene;
using PlayerLoopBenchmarks::PlayerLoopBenchmarkCounter;

SCRIPT_MEMBERS(PlayerLoopBenchmarkCounter)
{
    SCRIPT_FIELD(updates);
    SCRIPT_METHOD(Update);
}

static void BM_PlayerLoop10kScriptUpdates(benchmark::State& state)
{
    CounterScene scene;
    for (auto _ : state)
        PlayerLoop();
    // Each call of this function builds a fresh scene, so the total starts at zero and belongs to
    // this run alone. After 3 iterations it has to be at least 30,000; a higher total is accepted,
    // a lower one turns the run into an error.
    if (scene.TotalUpdates() < static_cast<int64_t>(state.iterations()) * PlayerLoopBenchmarks::kScriptComponentCount)
        state.SkipWithError("the frame did not update every script");
    state.SetItemsProcessed(state.iterations() * PlayerLoopBenchmarks::kScriptComponentCount);
}
BENCHMARK(BM_PlayerLoop10kScriptUpdates);

static void BM_CachedHandleUpdates10k(benchmark::State& state)
{
    CounterScene scene;
    // Looked up once, outside the timed loop, so that the search by name stays out of the figures.
    const ScriptingMethodHandle update =
        ScriptingFindMethod(ScriptClassOf<PlayerLoopBenchmarkCounter>(), "Update", 0, 0);
    for (auto _ : state)
    {
        for (PlayerLoopBenchmarkCounter* counter : scene.Counters())
        {
            // A new invocation is set up for each call, so its construction is part of the
            // measured cost, as is setting the target object.
            ScriptingInvocationNoArgs invocation(update);
            invocation.object = counter;
            benchmark::DoNotOptimize(invocation.Invoke());
        }
    }
    state.SetItemsProcessed(state.iterations() * PlayerLoopBenchmarks::kScriptComponentCount);
}
BENCHMARK(BM_CachedHandleUpdates10k);

// The update walk alone over the same scene: what the frame costs beyond its script updates is
// the difference to BM_PlayerLoop10kScriptUpdates.
static void BM_UpdateWalkOnly10k(benchmark::State& state)
{
    CounterScene scene;
    for (auto _ : state)
        GetBehaviourManager().Update();
    // Counts the same 10,000 items per iteration as the other two benchmarks, so their items per
    // second can be compared directly.
    state.SetItemsProcessed(state.iterations() * PlayerLoopBenchmarks::kScriptComponentCount);
}
BENCHMARK(BM_UpdateWalkOnly10k);
