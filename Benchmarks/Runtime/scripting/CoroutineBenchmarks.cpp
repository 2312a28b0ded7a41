// The cost of coroutines: a frame's steps of a thousand coroutines that yield null (one
// delayed-call entry each, MoveNext and Current, the next entry), and starting and stopping one.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/Coroutine.h"
#include "Runtime/scripting/ScriptBehaviour.h"

namespace CoroutineBenchmarks
{
// Yields null forever.
class CoroutinesBenchmarkLoop : public ScriptObject
{
    SCRIPT_CLASS(CoroutinesBenchmarkLoop, ScriptObject, kGameAssemblyName, "CoroutineBenchmarks",
                 "CoroutinesBenchmarkLoop")
public:
    int32_t steps;
    // Returning true tells the caller that there is another step. As it never returns false, the
    // coroutine does not finish by itself and the number of live coroutines stays the same from
    // frame to frame.
    bool MoveNext()
    {
        ++steps;
        return true;
    }
    // A null Current is the plain wait for the next frame, which gives each coroutine one step per
    // frame.
    ScriptObject* get_Current() { return nullptr; }
};

// Has no members of its own; it serves only as the component that the coroutines run on.
class CoroutinesBenchmarkBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CoroutinesBenchmarkBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "CoroutineBenchmarks",
                 "CoroutinesBenchmarkBehaviour")
};
}

using namespace CoroutineBenchmarks;

SCRIPT_MEMBERS(CoroutinesBenchmarkLoop)
{
    // The C++ base is only ScriptObject, so the enumerator interface has to be declared to the
    // script runtime here.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(steps);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(CoroutinesBenchmarkBehaviour) {}

namespace
{
// Starts the services and then scripting before it creates anything. The game object goes back
// through the reference parameter because the caller has to destroy it; the returned behaviour is
// a component of that object and must not be used after that.
ScriptBehaviour& StartBehaviour(GameObject*& gameObject)
{
    StartServicesForBenchmarks();
    StartScriptingForBenchmarks();
    gameObject = CreateGameObjectWithHideFlags("Coroutines", true, 0, "Transform", nullptr);
    Component* component =
        AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<CoroutinesBenchmarkBehaviour>(), nullptr);
    return *static_cast<ScriptBehaviour*>(component);
}

void BM_CoroutineStepsPerFrame(benchmark::State& state)
{
    GameObject* gameObject = nullptr;
    ScriptBehaviour& behaviour = StartBehaviour(gameObject);
    const int64_t count = state.range(0);
    // Each coroutine gets its own enumerator, and all are created before timing starts. The method
    // handle is left empty because the enumerator is passed in ready made.
    for (int64_t i = 0; i < count; ++i)
        behaviour.CreateCoroutine(ScriptNew<CoroutinesBenchmarkLoop>(), ScriptingMethodHandle());
    for (auto _ : state)
    {
        GetTimeManager().Update(); // a new frame, so the next-frame waits are due
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
    }
    // One item is one step of one coroutine: with 1000 coroutines, 50 frames count as 50,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
    DestroyObjectImmediate(gameObject, true);
}
BENCHMARK(BM_CoroutineStepsPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Create (with the first step and its next-frame entry), then stop (cancel and free).
void BM_CoroutineStartAndStop(benchmark::State& state)
{
    GameObject* gameObject = nullptr;
    ScriptBehaviour& behaviour = StartBehaviour(gameObject);
    // One enumerator serves all iterations, which keeps its allocation out of the timing. It can
    // be reused because it never ends and its only state is the step counter.
    ScriptObject* enumerator = ScriptNew<CoroutinesBenchmarkLoop>();
    for (auto _ : state)
    {
        behaviour.CreateCoroutine(enumerator, ScriptingMethodHandle());
        // Stopping within the iteration leaves no coroutine behind; otherwise each pass would
        // start with one more than the last and the cost would drift with the iteration count.
        behaviour.StopAllCoroutines();
    }
    DestroyObjectImmediate(gameObject, true);
}
BENCHMARK(BM_CoroutineStartAndStop);
}
