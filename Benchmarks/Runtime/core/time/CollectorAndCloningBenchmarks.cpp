/*
 * Times two object services: collecting unused assets among 50,000 objects, and cloning a
 * hierarchy of 1,000 game objects. Both benchmarks start the services first, build their objects
 * outside the timed loop and destroy them afterwards, since the library may call a benchmark
 * function several times. Work that only prepares or undoes a pass runs with the timer paused.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"

namespace
{
// Drops console output while the collector is measured, so that printing does not count as
// collection time. The hook is global, hence the reset to null at the end of the benchmark.
int SwallowConsole(int, const char*, va_list)
{
    return 0;
}

// 50k loaded objects: 40k protected by hide flags (kept), 10k unreferenced (deleted and
// made again, untimed, for the next pass).
void BM_CollectUnusedAssets50k(benchmark::State& state)
{
    StartServicesForBenchmarks();
    SetConsolePrinterHook(&SwallowConsole);
    std::vector<Object*> kept;
    for (int i = 0; i < 40000; ++i)
    {
        kept.push_back(CreateObjectOfType<EditorExtension>());
        kept.back()->SetHideFlags(4);
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            CreateObjectOfType<EditorExtension>();
        state.ResumeTiming();
        CollectUnusedAssets();
    }
    // Each pass starts with 40,000 kept and 10,000 new objects, so the rate is per object present,
    // not per object deleted.
    state.SetItemsProcessed(state.iterations() * 50000);
    // The collector leaves these alone, so they have to be destroyed one by one.
    for (Object* object : kept)
        DestroySingleObject(object);
    SetConsolePrinterHook(nullptr);
}
BENCHMARK(BM_CollectUnusedAssets50k)->Unit(benchmark::kMillisecond);

// A root with 9 children of 110 children each: 1,000 game objects (2,000 objects with their
// transforms), cloned and destroyed again.
void BM_Clone1000GameObjectHierarchy(benchmark::State& state)
{
    StartServicesForBenchmarks();
    GameObject* root = CreateGameObjectWithComponents("Root", "Transform", nullptr);
    auto transformOf = [](GameObject* gameObject) { return static_cast<Transform*>(gameObject->GetTransformComponent()); };
    int count = 1;
    for (int i = 0; i < 9; ++i)
    {
        GameObject* branch = CreateGameObjectWithComponents("Branch", "Transform", nullptr);
        transformOf(branch)->SetParent(transformOf(root));
        ++count;
        // The root counts 1 and each branch adds itself and 110 leaves, so the total is 1 + 9 *
        // 111 = 1,000, and the count limit is reached just as the last branch is full.
        for (int j = 0; j < 110 && count < 1000; ++j, ++count)
        {
            GameObject* leaf = CreateGameObjectWithComponents("Leaf", "Transform", nullptr);
            transformOf(leaf)->SetParent(transformOf(branch));
        }
    }
    {
        // The copy holds the whole hierarchy.
        const size_t before = gObjectMap->Size();
        Object* clone = CloneObject(*root);
        // Two objects per game object, itself and its transform, so 2,000 are expected. After
        // SkipWithError the timed loop below runs no iterations.
        if (gObjectMap->Size() - before != static_cast<size_t>(2 * count))
            state.SkipWithError("the clone does not hold the whole hierarchy");
        DestroyObjectImmediate(clone, false);
    }
    for (auto _ : state)
    {
        Object* clone = CloneObject(*root);
        // Only the cloning is timed; the copy is destroyed with the timer paused so the object map
        // does not grow from pass to pass.
        state.PauseTiming();
        DestroyObjectImmediate(clone, false);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    DestroyObjectImmediate(root, false);
}
BENCHMARK(BM_Clone1000GameObjectHierarchy)->Unit(benchmark::kMillisecond);
}
