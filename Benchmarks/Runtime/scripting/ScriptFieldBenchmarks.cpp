// Script field transfers of a twenty-field script (ints, floats, bools, vectors, a colour, a
// quaternion, strings and an enum): binary write and read per object through the cached
// command lists, and the build of the four command lists of the class.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptFieldCommands.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace FieldsBenchmarks
{
// SCRIPT_ENUM below ties this type to its script-side name, so it has to be complete before that
// line, which in turn comes before the class with a field of it.
enum class FieldsBenchEnum : int32_t
{
    One,
    Two,
};
}
SCRIPT_ENUM(FieldsBenchmarks::FieldsBenchEnum, kGameAssemblyName, "FieldsBenchmarks", "FieldsBenchEnum");

namespace FieldsBenchmarks
{
// The twenty fields are 5 ints, 5 floats, 2 bools, 3 vectors, 1 colour, 1 quaternion, 2 strings
// and 1 enum. A field added or dropped here needs the same change in the SCRIPT_MEMBERS block, and
// the 20 in the benchmark names follows that count.
class FieldsTwentyBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldsTwentyBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FieldsBenchmarks",
                 "FieldsTwentyBehaviour")
public:
    int32_t i0, i1, i2, i3, i4;
    float f0, f1, f2, f3, f4;
    bool b0, b1;
    RevazErevav::Vector3 v0, v1, v2;
    RevazErevav::Color c0;
    RevazErevav::Quaternion q0;
    ScriptString* s0;
    ScriptString* s1;
    FieldsBenchEnum e0;
};

namespace
{
// Sets eight of the twenty fields, covering each kind except the colour. The two strings differ in
// length, 6 and 24 characters, so the written data holds a short and a longer one.
FieldsTwentyBehaviour* MakeBehaviour()
{
    FieldsTwentyBehaviour* behaviour = ScriptNew<FieldsTwentyBehaviour>();
    behaviour->i0 = 1;
    behaviour->f3 = 2.5f;
    behaviour->b1 = true;
    behaviour->v1 = {1.0f, 2.0f, 3.0f};
    behaviour->q0 = {0.0f, 0.0f, 0.0f, 1.0f};
    behaviour->s0 = ScriptRuntime::StringNewUTF8("player");
    behaviour->s1 = ScriptRuntime::StringNewUTF8("a longer name of a level");
    behaviour->e0 = FieldsBenchEnum::Two;
    return behaviour;
}

// Makes a new cache on each call, and the caller deletes it. The hash is computed from the same
// key string that is passed beside it, so the two agree.
ScriptAssetCache* MakeCache()
{
    ScriptClass* klass = ScriptClassOf<FieldsTwentyBehaviour>();
    const std::string key = GetScriptCacheKey(klass);
    return new ScriptAssetCache(klass, key, ComputeScriptCacheKeyHash(key));
}

// Writes one object into data, replacing what an earlier call left there. The order matters:
// InitWrite ties the writer to the cacher before any field is transferred, and Finish ends the
// write while the cacher is still alive.
void Write(FieldsTwentyBehaviour* behaviour, ScriptAssetCache* cache, DynamicArray<uint8_t>& data)
{
    data.resize_uninitialized(0);
    MemoryCacheWriter cacher(data);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(cacher);
    TransferScriptFields(transfer, behaviour, ScriptClassOf<FieldsTwentyBehaviour>(), cache);
    transfer.GetCachedWriter().Finish();
}
}
}

using namespace FieldsBenchmarks;

SCRIPT_MEMBERS(FieldsTwentyBehaviour)
{
    SCRIPT_FIELD(i0);
    SCRIPT_FIELD(i1);
    SCRIPT_FIELD(i2);
    SCRIPT_FIELD(i3);
    SCRIPT_FIELD(i4);
    SCRIPT_FIELD(f0);
    SCRIPT_FIELD(f1);
    SCRIPT_FIELD(f2);
    SCRIPT_FIELD(f3);
    SCRIPT_FIELD(f4);
    SCRIPT_FIELD(b0);
    SCRIPT_FIELD(b1);
    SCRIPT_FIELD(v0);
    SCRIPT_FIELD(v1);
    SCRIPT_FIELD(v2);
    SCRIPT_FIELD(c0);
    SCRIPT_FIELD(q0);
    SCRIPT_FIELD(s0);
    SCRIPT_FIELD(s1);
    SCRIPT_FIELD(e0);
}

// One object, cache and buffer serve the whole loop, so repeated passes find the command lists in
// the cache. No write comes before the loop, so the first pass is also the first transfer through
// this cache.
static void BM_ScriptFieldsWrite20(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    FieldsTwentyBehaviour* behaviour = MakeBehaviour();
    ScriptAssetCache* cache = MakeCache();
    DynamicArray<uint8_t> data;
    for (auto _ : state)
    {
        Write(behaviour, cache, data);
        benchmark::DoNotOptimize(data.data());
    }
    delete cache;
}
BENCHMARK(BM_ScriptFieldsWrite20);

static void BM_ScriptFieldsRead20(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    FieldsTwentyBehaviour* behaviour = MakeBehaviour();
    ScriptAssetCache* cache = MakeCache();
    DynamicArray<uint8_t> data;
    // This untimed write produces the bytes that each pass below reads back.
    Write(behaviour, cache, data);
    // A second object receives the values, so the one that was written stays as it was. Each pass
    // reads into this same target.
    FieldsTwentyBehaviour* target = ScriptNew<FieldsTwentyBehaviour>();
    for (auto _ : state)
    {
        // A fresh reader starts each pass at offset 0 and covers the full data.size() bytes; data
        // is not changed during the loop.
        MemoryCacheReader cacher(data);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cacher, 0, data.size());
        TransferScriptFields(transfer, target, ScriptClassOf<FieldsTwentyBehaviour>(), cache);
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(target->i0);
    }
    delete cache;
}
BENCHMARK(BM_ScriptFieldsRead20);

// The first transfer of a class: its four command lists built and published.
static void BM_ScriptFieldsBuildCommandLists20(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    const ScriptTransferKey key = ScriptTransferKeyOf<BinaryReadTransfer>::kKey;
    for (auto _ : state)
    {
        // The cache has to be new in each pass, because a kept one would already hold its lists.
        // Making the key, hashing it and deleting the cache are therefore part of the measured
        // time.
        ScriptAssetCache* cache = MakeCache();
        benchmark::DoNotOptimize(GetScriptCommandList(cache, key));
        delete cache;
    }
}
BENCHMARK(BM_ScriptFieldsBuildCommandLists20);
