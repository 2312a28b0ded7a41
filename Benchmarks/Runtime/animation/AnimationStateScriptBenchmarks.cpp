// AnimationState.time as scripts reach it (the internal call, its handle check and the state's
// SetTime) against the engine calls behind it: 1,000 sets and reads of one state's time.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "ScriptEngine/AnimationTypes.h"

namespace
{
constexpr int kStateTimeCalls = 1000;

// One Animation playing one looping two-second clip; the script state is held by a pinned
// handle, out of the collector's reach otherwise.
class StateTimeScene
{
public:
    StateTimeScene()
    {
        m_Clip = CreateObjectOfType<AnimationClip>();
        m_Clip->SetName("walk");
        m_Clip->SetWrapMode(kWrapModeLoop);
        AnimationCurve<float> curve;
        curve.AddKey(Keyframe<float>(0.0f, 0.0f));
        curve.AddKey(Keyframe<float>(2.0f, 1.0f));
        m_Clip->SetCurve("", 4, 0, "localPosition.x", &curve);
        m_GameObject = CreateGameObjectWithTransform("Walker");
        std::string error;
        auto* animation = static_cast<Animation*>(ProduceComponent(*m_GameObject, Animation::kClassID, nullptr, error));
        animation->AddClip(m_Clip, "walk");
        m_State = animation->GetState("walk");
        m_ScriptState = static_cast<RevazErevav::AnimationState*>(m_State->GetOrCreateScriptingObject());
        m_Handle = ScriptRuntime::GCHandleNew(m_ScriptState, true);
    }
    ~StateTimeScene()
    {
        ScriptRuntime::GCHandleFree(m_Handle);
        DestroyGameObjectHierarchy(*m_GameObject);
        DestroySingleObject(m_Clip);
    }
    AnimationState& Engine() { return *m_State; }
    RevazErevav::AnimationState& Script() { return *m_ScriptState; }

private:
    bool m_Started = (StartScriptingForBenchmarks(), true);
    AnimationClip* m_Clip = nullptr;
    GameObject* m_GameObject = nullptr;
    AnimationState* m_State = nullptr;
    RevazErevav::AnimationState* m_ScriptState = nullptr;
    ScriptGCHandle m_Handle = 0;
};

void BM_ScriptAnimationStateTime(benchmark::State& state)
{
    StateTimeScene scene;
    RevazErevav::AnimationState& script = scene.Script();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kStateTimeCalls; ++i)
        {
            script.set_time(static_cast<float>(i) * 0.01f);
            sum += script.get_time();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScriptAnimationStateTime);

void BM_EngineAnimationStateTime(benchmark::State& state)
{
    StateTimeScene scene;
    AnimationState& engine = scene.Engine();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kStateTimeCalls; ++i)
        {
            engine.SetTime(static_cast<float>(i) * 0.01f);
            sum += engine.GetTime();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EngineAnimationStateTime);
}
