// One 512-frame stereo block through a script filter, called as the mixer calls it: the unit's
// input buffer callback, then its read callback in place in the script array (the behaviour's
// checks, the cached array, the invocation of OnAudioFilterRead), against invoking the same script
// method on an array prepared beforehand. The mixer's own copy of the block into the array stands
// where its copy into a buffer of its own stood (the callback used to copy in and out as well), and
// the next step reads the result where it lies.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/audio/AudioCustomFilter.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace ScriptFilterBenchmarks
{
class ScriptFilterBenchmarkGain : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScriptFilterBenchmarkGain, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ScriptFilterBenchmarks",
                 "ScriptFilterBenchmarkGain")
public:
    void OnAudioFilterRead(ScriptArrayOf<float>* data, int32_t)
    {
        for (float& sample : *data)
            sample *= 0.5f;
    }
};

constexpr unsigned int kScriptFilterBenchFrames = 512;

// The manager on SDL's dummy device and a game object whose script filters.
class ScriptFilterBenchScene
{
public:
    ScriptFilterBenchScene()
    {
        StartScriptingForBenchmarks();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->m_DSPBufferSize = kScriptFilterBenchFrames;
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
        gameObject = CreateGameObjectWithHideFlags("Filter", true, 0, "Transform", nullptr);
        behaviour = static_cast<ScriptBehaviour*>(AddComponent(*gameObject, ScriptBehaviour::kClassID,
                                                               ScriptClassOf<ScriptFilterBenchmarkGain>(), nullptr));
        unit = reinterpret_cast<SoundKit::DSP*>(behaviour->GetAudioCustomFilterDSP());
    }
    ~ScriptFilterBenchScene()
    {
        DestroyObjectImmediate(gameObject, true);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
    }

    AudioManager* manager = nullptr;
    GameObject* gameObject = nullptr;
    ScriptBehaviour* behaviour = nullptr;
    SoundKit::DSP* unit = nullptr;

private:
    Object* m_PreviousManager = nullptr;
};
}  // namespace ScriptFilterBenchmarks

using ScriptFilterBenchmarks::ScriptFilterBenchmarkGain;

SCRIPT_MEMBERS(ScriptFilterBenchmarkGain)
{
    SCRIPT_METHOD(OnAudioFilterRead);
}

static void BM_ScriptFilterBlock512(benchmark::State& state)
{
    ScriptFilterBenchmarks::ScriptFilterBenchScene scene;
    std::vector<float> input(ScriptFilterBenchmarks::kScriptFilterBenchFrames * 2, 0.25f);
    std::vector<float> output(input.size());
    // The mixer passes the user data it holds for the unit.
    void* userData = nullptr;
    scene.unit->getUserData(&userData);
    SoundKit::DspState dspState{scene.unit, userData};
    constexpr unsigned int samples = ScriptFilterBenchmarks::kScriptFilterBenchFrames * 2;
    // The first block makes the script array; from then on the block arrives in it.
    AudioCustomFilter::ReadCallback(&dspState, input.data(), output.data(),
                                    ScriptFilterBenchmarks::kScriptFilterBenchFrames, 2, 2);
    for (auto _ : state)
    {
        float* block = AudioCustomFilter::InputBufferCallback(&dspState, samples);
        float* in = block != nullptr ? block : input.data();
        float* out = block != nullptr ? block : output.data();
        AudioCustomFilter::ReadCallback(&dspState, in, out, ScriptFilterBenchmarks::kScriptFilterBenchFrames, 2, 2);
        benchmark::DoNotOptimize(out);
    }
    if (AudioCustomFilter::InputBufferCallback(&dspState, samples) == nullptr)
        state.SkipWithError("the mixer would not filter the block in place");
}
BENCHMARK(BM_ScriptFilterBlock512);

static void BM_ScriptMethodOnPreparedArray512(benchmark::State& state)
{
    ScriptFilterBenchmarks::ScriptFilterBenchScene scene;
    ScriptArray* samples = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().floatSingle, sizeof(float),
                                             ScriptFilterBenchmarks::kScriptFilterBenchFrames * 2);
    ScriptingInvocation invocation(scene.behaviour->GetMethod(kSlotOnAudioFilterRead));
    invocation.object = scene.behaviour->GetInstance();
    invocation.logException = false;
    invocation.arguments.AddArray(samples);
    invocation.arguments.AddInt(2);
    for (auto _ : state)
    {
        ScriptingObjectPtr exception = nullptr;
        invocation.InvokeChecked(&exception);
        benchmark::DoNotOptimize(exception);
    }
}
BENCHMARK(BM_ScriptMethodOnPreparedArray512);
