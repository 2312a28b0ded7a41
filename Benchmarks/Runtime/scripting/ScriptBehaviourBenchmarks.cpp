// The per-frame cost of script components: one update walk over a thousand behaviours whose
// script has an Update (started check, bound check, active check, the no-argument invoke).
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/ScriptBehaviour.h"

namespace BehaviourBenchmarks
{
// A script with a minimal Update, so the cost of the walk and the invocation outweighs that of the
// script itself.
class BehaviourBenchmarkCounter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BehaviourBenchmarkCounter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourBenchmarks",
                 "BehaviourBenchmarkCounter")
public:
    int32_t updates;
    void Update() { ++updates; }
};
}

using BehaviourBenchmarks::BehaviourBenchmarkCounter;

SCRIPT_MEMBERS(BehaviourBenchmarkCounter)
{
    SCRIPT_FIELD(updates);
    SCRIPT_METHOD(Update);
}

static void BM_ScriptBehaviourUpdateWalk(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    // Kept only for the cleanup at the end; the walk finds the behaviours through the behaviour
    // manager.
    std::vector<GameObject*> gameObjects;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        GameObject* gameObject = CreateGameObjectWithHideFlags("Counter", true, 0, "Transform", nullptr);
        AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<BehaviourBenchmarkCounter>(), nullptr);
        gameObjects.push_back(gameObject);
    }
    for (auto _ : state)
        GetBehaviourManager().Update();
    // One item is one behaviour in one walk, so 1000 items per iteration; the items per second
    // give the cost per behaviour.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The behaviour manager is shared by the whole process, so behaviours left alive would also be
    // walked by benchmarks that run later.
    for (GameObject* gameObject : gameObjects)
        DestroyObjectImmediate(gameObject, true);
}
BENCHMARK(BM_ScriptBehaviourUpdateWalk)->Arg(1000);
