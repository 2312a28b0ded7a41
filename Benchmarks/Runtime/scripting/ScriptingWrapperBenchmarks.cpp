// The script link's hot paths: a cached wrapper, the script-side equality of two live
// objects, a wrapper made and released with its engine object, and a string conversion.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace
{
Object* MakeObject()
{
    return CreateObjectOfClass(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
}
}

static void BM_GetScriptingWrapperCached(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    Object* object = MakeObject();
    GetScriptingWrapper(object);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetScriptingWrapper(object));
    DestroySingleObject(object);
}
BENCHMARK(BM_GetScriptingWrapperCached);

static void BM_CompareBaseObjectsLive(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    Object* first = MakeObject();
    Object* second = MakeObject();
    ScriptingObjectPtr a = GetScriptingWrapper(first);
    ScriptingObjectPtr b = GetScriptingWrapper(second);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareBaseObjects(a, b));
    DestroySingleObject(first);
    DestroySingleObject(second);
}
BENCHMARK(BM_CompareBaseObjectsLive);

// An engine object created, given its wrapper (script object, pinned handle, bind under the
// lock) and destroyed (link cleared, handle freed).
static void BM_WrapperBindAndRelease(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    for (auto _ : state)
    {
        Object* object = MakeObject();
        benchmark::DoNotOptimize(GetScriptingWrapper(object));
        DestroySingleObject(object);
    }
}
BENCHMARK(BM_WrapperBindAndRelease);

static void BM_ScriptingStringToUTF8(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    ScriptString* string = ScriptingStringNewUTF8(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptingStringToUTF8(string));
}
BENCHMARK(BM_ScriptingStringToUTF8)->Arg(16)->Arg(256);
