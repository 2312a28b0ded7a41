/*
 * Times the object system: creating and destroying objects, following the two kinds of reference,
 * and looking up instance ids. The reference benchmarks share a fixture that owns the objects and
 * destroys them at the end. The lookup benchmarks fill the engine's map and a standard one with
 * the same made-up ids and probe both in the same order. Filling and shuffling happen before the
 * timed loops.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/PPtr.h"

namespace
{
void BM_CreateAndDestroy100kObjects(benchmark::State& state)
{
    StartEngineForBenchmarks();
    std::vector<Object*> objects(100000);
    for (auto _ : state)
    {
        // All 100,000 objects are alive together before the first is destroyed. One item is a
        // creation together with its destruction.
        for (Object*& object : objects)
            object = CreateObjectOfType<EditorExtension>();
        for (Object* object : objects)
            DestroySingleObject(object);
    }
    state.SetItemsProcessed(state.iterations() * objects.size());
}
BENCHMARK(BM_CreateAndDestroy100kObjects)->Unit(benchmark::kMillisecond);

// Owns the objects and holds one reference of each kind to each of them, so it must outlive the
// timed loop.
struct References
{
    std::vector<Object*> objects;
    std::vector<PPtr<EditorExtension>> persistent;
    std::vector<ImmediatePtr<EditorExtension>> immediate;

    explicit References(size_t count)
    {
        StartEngineForBenchmarks();
        for (size_t i = 0; i < count; ++i)
        {
            objects.push_back(CreateObjectOfType<EditorExtension>());
            persistent.emplace_back(static_cast<EditorExtension*>(objects.back()));
            immediate.emplace_back();
            // Set from the id alone, while the persistent reference above is built from the
            // pointer.
            immediate.back().SetInstanceID(objects.back()->GetInstanceID());
        }
        // Only the persistent references are shuffled. From here persistent[i] need not refer to
        // objects[i], while the immediate ones keep creation order.
        std::shuffle(persistent.begin(), persistent.end(), std::mt19937(7));
    }
    ~References()
    {
        for (Object* object : objects)
            DestroySingleObject(object);
    }
};

void BM_DereferencePPtr(benchmark::State& state)
{
    References references(state.range(0));
    for (auto _ : state)
    {
        for (const PPtr<EditorExtension>& reference : references.persistent)
            benchmark::DoNotOptimize(reference.Get());
    }
    state.SetItemsProcessed(state.iterations() * references.persistent.size());
}
BENCHMARK(BM_DereferencePPtr)->Arg(1000)->Arg(100000);

void BM_DereferenceImmediatePtr(benchmark::State& state)
{
    References references(state.range(0));
    for (auto _ : state)
    {
        for (ImmediatePtr<EditorExtension>& reference : references.immediate)
            benchmark::DoNotOptimize(reference.Get());
    }
    state.SetItemsProcessed(state.iterations() * references.immediate.size());
}
BENCHMARK(BM_DereferenceImmediatePtr)->Arg(1000)->Arg(100000);

// Instance ids as the engine hands them out: even, negative, dense.
std::vector<InstanceID> MakeIds(size_t count)
{
    // Counts down in steps of two: index 0 gives -12, index 1 gives -14 and index 999 gives -2010.
    std::vector<InstanceID> ids(count);
    for (size_t i = 0; i < count; ++i)
        ids[i] = -12 - 2 * static_cast<InstanceID>(i);
    return ids;
}

// A reordering of the ids, so each is probed once and every lookup finds an entry. The fixed seed
// gives both maps the same order.
std::vector<InstanceID> MakeProbes(const std::vector<InstanceID>& ids)
{
    std::vector<InstanceID> probes(ids);
    std::shuffle(probes.begin(), probes.end(), std::mt19937(11));
    return probes;
}

void BM_IdMapLookup(benchmark::State& state)
{
    const std::vector<InstanceID> ids = MakeIds(state.range(0));
    const std::vector<InstanceID> probes = MakeProbes(ids);
    ObjectMap map(kObjectMapInitialBuckets);
    // The two marker keys are set before the first insert, and no id may equal either of them.
    map.SetEmptyKey(kObjectMapEmptyKey);
    map.SetDeletedKey(kObjectMapDeletedKey);
    // The stored pointers are just numbers, such as 12 for id -12. They are never dereferenced,
    // and no object is created.
    for (InstanceID id : ids)
        map.Insert({id, reinterpret_cast<Object*>(static_cast<intptr_t>(-id))});
    for (auto _ : state)
    {
        for (InstanceID id : probes)
            benchmark::DoNotOptimize(map.Lookup(id));
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}
BENCHMARK(BM_IdMapLookup)->Arg(1000)->Arg(100000);

void BM_UnorderedMapLookup(benchmark::State& state)
{
    const std::vector<InstanceID> ids = MakeIds(state.range(0));
    const std::vector<InstanceID> probes = MakeProbes(ids);
    std::unordered_map<InstanceID, Object*> map;
    // The argument counts elements, not buckets. Growth beyond it happens while filling, outside
    // the timed loop.
    map.reserve(kObjectMapInitialBuckets / 2);
    for (InstanceID id : ids)
        map.emplace(id, reinterpret_cast<Object*>(static_cast<intptr_t>(-id)));
    for (auto _ : state)
    {
        for (InstanceID id : probes)
        {
            // find leaves the map unchanged, whereas operator[] would insert a missing id.
            auto found = map.find(id);
            benchmark::DoNotOptimize(found != map.end() ? found->second : nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}
BENCHMARK(BM_UnorderedMapLookup)->Arg(1000)->Arg(100000);
}
