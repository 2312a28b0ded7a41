// The clip's stored form and the binding registry's writes against their plain counterparts:
// reading a clip of 100 Vector3 curves of 200 keys through the binary reader against copying
// its bytes, and WriteBoundFloat over 1,000 bound float fields against storing through the
// same pointers.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"

namespace
{
constexpr int kCurves = 100;
constexpr int kKeys = 200;
constexpr int kBoundFields = 1000;

struct StoredClip
{
    AnimationClip* clip = nullptr;
    DynamicArray<uint8_t> bytes{kMemTempAlloc};
};

StoredClip& GetStoredClip()
{
    static StoredClip stored = [] {
        StartEngineForBenchmarks();
        StoredClip result;
        AnimationClip* source = CreateObjectOfType<AnimationClip>();
        source->SetName("bench");
        for (int c = 0; c < kCurves; ++c)
        {
            Vector3Curve record;
            record.path = "bone" + std::to_string(c);
            for (int k = 0; k < kKeys; ++k)
            {
                Keyframe<Vector3f> key(static_cast<float>(k) / 30.0f, Vector3f(static_cast<float>(c), 0.5f, -1.0f));
                record.curve.m_Curve.push_back(key);
            }
            source->AddPositionCurve(record);
        }
        WriteObjectToMemory(*source, result.bytes, 0);
        result.clip = CreateObjectOfType<AnimationClip>();
        return result;
    }();
    return stored;
}

void BM_ReadClip100Vector3Curves(benchmark::State& state)
{
    StoredClip& stored = GetStoredClip();
    for (auto _ : state)
    {
        ReadObjectFromMemory(*stored.clip, stored.bytes, 0);
        benchmark::DoNotOptimize(stored.clip->GetPositionCurves().data());
    }
}
BENCHMARK(BM_ReadClip100Vector3Curves);

void BM_CopyClipBytes100Vector3Curves(benchmark::State& state)
{
    StoredClip& stored = GetStoredClip();
    std::vector<uint8_t> destination(stored.bytes.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), stored.bytes.data(), stored.bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyClipBytes100Vector3Curves);

struct BoundFields
{
    std::vector<float> storage = std::vector<float>(kBoundFields * 4, 0.0f);
    std::vector<BoundValue> bound;
    BoundFields()
    {
        // Spread like fields of separate objects.
        for (int i = 0; i < kBoundFields; ++i)
        {
            BoundValue value;
            value.kind = kBoundFloatField;
            value.targetPtr = &storage[static_cast<size_t>(i) * 4];
            bound.push_back(value);
        }
    }
};

void BM_WriteBoundFloat1000Fields(benchmark::State& state)
{
    BoundFields fields;
    float value = 0.0f;
    for (auto _ : state)
    {
        value += 1.0f;
        int changed = 0;
        for (const BoundValue& bound : fields.bound)
            changed += WriteBoundFloat(bound, value) ? 1 : 0;
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteBoundFloat1000Fields);

void BM_DirectFloatStores1000Fields(benchmark::State& state)
{
    BoundFields fields;
    float value = 0.0f;
    for (auto _ : state)
    {
        value += 1.0f;
        int changed = 0;
        for (const BoundValue& bound : fields.bound)
        {
            float* field = static_cast<float*>(bound.targetPtr);
            changed += *field != value ? 1 : 0;
            *field = value;
        }
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectFloatStores1000Fields);
}
