// A checkout and return of one object from a pool of 1,000 records whose 500 oldest are
// leased, against a pop and push on a plain free list of the same objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/ObjectLifecycle/GenericObjectPool.h"
#include "Game/Framework/ObjectLifecycle/GenericPrototypeObjectFactory.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Game/Framework/ObjectLifecycle/PocoObjectRetainer.h"
#include "Game/Framework/ObjectLifecycle/PoolableBase.h"

namespace GameBenchmarks
{
namespace
{
using namespace Corvane::ObjectLifecycle;

constexpr int kRecords = 1000;

// What both benchmarks share. objects keeps the order of checkout, so an index below 500 is a
// record that stays leased and an index from 500 up is one that was handed back.
struct LeasedPool
{
    GenericObjectPool* pool;
    std::vector<ScriptObject*> objects;
};

// The pool with 1,000 records, all returned but the 500 oldest.
LeasedPool& Made()
{
    // A static local builds the pool on the first call only. Both benchmarks then work on the same
    // 1,000 objects, and the engine is started before anything is allocated.
    static LeasedPool made = [] {
        StartEngineForBenchmarks();
        LeasedPool result{};
        result.pool = ScriptNew<GenericObjectPool>(ScriptNew<GenericPrototypeObjectFactory>(ScriptNew<PoolableBase>()),
                                                   ScriptNew<PocoObjectRetainer>());
        for (int i = 0; i < kRecords; ++i)
            result.objects.push_back(result.pool->GetInstance());
        // Delete hands an object back through its Poolable face. Indices 500 to 999 go back, which
        // leaves 0 to 499 leased.
        for (int i = kRecords / 2; i < kRecords; ++i)
            FrameworkInterfaceOf<Poolable>(result.objects[i])->Delete();
        return result;
    }();
    return made;
}

void BM_PoolCheckoutReturn(benchmark::State& state)
{
    GenericObjectPool* pool = Made().pool;
    for (auto _ : state)
    {
        ScriptObject* leased = pool->GetInstance();
        benchmark::DoNotOptimize(leased);
        // Returned within the same iteration, so the next GetInstance again finds 500 free
        // records.
        static_cast<PoolableBase*>(leased)->Delete();
    }
    // The setup's 1,000 checkouts account for 1,000 new calls. A higher count means that the timed
    // loop built objects instead of reusing returned ones.
    if (pool->get_numNewCalls() != kRecords)
        state.SkipWithError("the pool made a new object");
}
BENCHMARK(BM_PoolCheckoutReturn);

void BM_FreeListPopPush(benchmark::State& state)
{
    // Copies the 500 pointers the pool got back. The pool itself is not touched by this loop.
    std::vector<ScriptObject*> freeList(Made().objects.begin() + kRecords / 2, Made().objects.end());
    for (auto _ : state)
    {
        ScriptObject* leased = freeList.back();
        freeList.pop_back();
        benchmark::DoNotOptimize(leased);
        freeList.push_back(leased);
    }
}
BENCHMARK(BM_FreeListPopPush);
}
}
