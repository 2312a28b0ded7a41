// Component queries by script type: the first component of an engine class on one game object,
// and every component of a class through a hierarchy into a new script array and into a
// reused list (wrappers already made, so the walk and the matching dominate).
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace
{
// Goes from the class name to the class, then to its type, then to the System.Type object that the
// component queries take. The name is looked up in the engine's script namespace, and scripting
// must have been started before.
ScriptingObjectPtr TypeNamed(const char* name)
{
    ScriptingClassPtr klass = GetScriptingManager().FindClass("RevazErevav", name);
    return ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass));
}

// A root with `width` children, each with `width` leaves.
GameObject& MakeTree(int width)
{
    // Builds 1 + width + width * width objects: 21 for a width of 4, and 273 for 16. Everything
    // hangs below the returned root, so the callers destroy the root alone.
    GameObject* root = CreateGameObjectWithTransform("root");
    Transform* rootTransform = root->QueryComponent<Transform>();
    for (int i = 0; i < width; ++i)
    {
        GameObject* child = CreateGameObjectWithTransform("child");
        Transform* childTransform = child->QueryComponent<Transform>();
        childTransform->SetParent(rootTransform);
        for (int j = 0; j < width; ++j)
            CreateGameObjectWithTransform("leaf")->QueryComponent<Transform>()->SetParent(childTransform);
    }
    return *root;
}
}

static void BM_GetComponentOfTypeEngineClass(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject* gameObject = CreateGameObjectWithTransform("single");
    ScriptingObjectPtr transformType = TypeNamed("Transform");
    // An untimed first call, so that the Transform's wrapper exists and the loop measures the
    // lookup rather than the making of the wrapper.
    GetComponentOfType(*gameObject, transformType);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetComponentOfType(*gameObject, transformType));
    DestroyObjectImmediate(gameObject, true);
}
BENCHMARK(BM_GetComponentOfTypeEngineClass);

static void BM_GetComponentsInChildrenArray(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject& root = MakeTree(static_cast<int>(state.range(0)));
    ScriptingObjectPtr transformType = TypeNamed("Transform");
    // Makes the wrappers of the whole tree before timing starts. The arguments have to match those
    // of the timed call, or some wrappers could still be made inside the loop.
    GetComponentsArray(root, transformType, true, true, false, false);
    // Each call returns its own result array, so the array's allocation is part of the time here;
    // the reused-list benchmark below is the counterpart.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetComponentsArray(root, transformType, true, true, false, false));
    // One Transform per object, so the items are the size of the tree: with an argument of 4 that
    // is 1 + 4 + 16 = 21 per iteration.
    state.SetItemsProcessed(state.iterations() * (1 + state.range(0) + state.range(0) * state.range(0)));
    DestroyObjectImmediate(&root, true);
}
BENCHMARK(BM_GetComponentsInChildrenArray)->Arg(4)->Arg(16);

static void BM_GetComponentsInChildrenReusedList(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject& root = MakeTree(static_cast<int>(state.range(0)));
    ScriptingObjectPtr transformType = TypeNamed("Transform");
    // The list holds Component elements while the query looks for Transform, so the two types are
    // passed separately.
    ScriptingObjectPtr componentType = TypeNamed("Component");
    auto* list = ScriptNew<System::Collections::Generic::List<RevazErevav::Component*>>();
    // Besides making the wrappers, this first call fills the list once, so the timed calls work on
    // a list that has already held a full result.
    GetComponentsIntoList(root, transformType, componentType, true, false, false, list);
    for (auto _ : state)
        GetComponentsIntoList(root, transformType, componentType, true, false, false, list);
    state.SetItemsProcessed(state.iterations() * (1 + state.range(0) + state.range(0) * state.range(0)));
    DestroyObjectImmediate(&root, true);
}
BENCHMARK(BM_GetComponentsInChildrenReusedList)->Arg(4)->Arg(16);
