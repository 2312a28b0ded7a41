// A bone-animated character through the animation hook against a plain loop that evaluates the
// same curves and stores the transforms: 40 bones with position, rotation and scale curves, two
// cross-fading states and an additive one; then 50 such characters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
constexpr int kBones = 40;
constexpr double kFrame = 1.0 / 60.0;
double gBenchClock = 0.0;

AnimationCurve<float> BenchCurve(float base, float amplitude)
{
    AnimationCurve<float> curve;
    for (int k = 0; k <= 8; ++k)
    {
        const float t = static_cast<float>(k) * 0.25f;
        Keyframe<float> key(t, base + amplitude * std::sin(t * 3.0f));
        key.inSlope = key.outSlope = amplitude * 3.0f * std::cos(t * 3.0f);
        curve.AddKey(key);
    }
    return curve;
}

std::string BonePath(int bone)
{
    return "bone" + std::to_string(bone);
}

AnimationClip* MakeBenchClip(const char* name, float phase)
{
    AnimationClip* clip = CreateObjectOfType<AnimationClip>();
    clip->SetName(name);
    clip->SetWrapMode(kWrapModeLoop);
    for (int bone = 0; bone < kBones; ++bone)
    {
        const std::string path = BonePath(bone);
        const float b = static_cast<float>(bone) * 0.1f + phase;
        const char* attributes[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localRotation.x",
                                    "localRotation.y", "localRotation.z", "localRotation.w", "localScale.x",
                                    "localScale.y",    "localScale.z"};
        const float bases[] = {b, 0.5f, 0.0f, 0.0f, 0.1f, 0.0f, 0.99f, 1.0f, 1.0f, 1.0f};
        for (int k = 0; k < 10; ++k)
        {
            const AnimationCurve<float> curve = BenchCurve(bases[k], 0.05f);
            clip->SetCurve(path, 4, 0, attributes[k], &curve);
        }
    }
    return clip;
}

// The clips the characters share, and a time manager on a clock the benchmark moves.
struct AnimationBenchWorld
{
    AnimationBenchWorld()
    {
        StartEngineForBenchmarks();
        previousTime = GetManagerFromContext(kTimeManagerSlot);
        gBenchClock = 10.0;
        SetTimeSinceStartupFunction([] { return gBenchClock; });
        time = CreateObjectOfType<TimeManager>(kMemManager);
        SetManagerInContext(kTimeManagerSlot, time);
        time->Update();
        time->Update();
        walk = MakeBenchClip("walk", 0.0f);
        run = MakeBenchClip("run", 0.5f);
        lean = MakeBenchClip("lean", 1.0f);
    }
    ~AnimationBenchWorld()
    {
        for (GameObject* root : roots)
            DestroyObjectImmediate(root, true);
        for (AnimationClip* clip : {walk, run, lean})
            DestroySingleObject(clip);
        SetManagerInContext(kTimeManagerSlot, previousTime);
        DestroySingleObject(time);
        SetTimeSinceStartupFunction(nullptr);
    }

    void AddCharacter()
    {
        GameObject* root = CreateGameObjectWithHideFlags("character", true, 0, "Transform", nullptr);
        roots.push_back(root);
        Transform* rootTransform = static_cast<Transform*>(root->GetTransformComponent());
        for (int bone = 0; bone < kBones; ++bone)
        {
            GameObject* child = CreateGameObjectWithHideFlags(BonePath(bone).c_str(), true, 0, "Transform", nullptr);
            static_cast<Transform*>(child->GetTransformComponent())->SetParent(rootTransform);
        }
        std::string error;
        Animation& animation = *static_cast<Animation*>(AddComponent(*root, Animation::kClassID, nullptr, &error));
        animation.AddClip(walk, "walk");
        animation.AddClip(run, "run");
        animation.AddClip(lean, "lean");
        animation.Play("walk", 0);
        animation.CrossFade("run", 1000.0f, kPlayModeStopSameLayer);
        AnimationState* additive = animation.GetState("lean");
        additive->SetBlendMode(kAnimationBlendModeAdditive);
        additive->SetLayer(1);
        animation.Blend("lean", 0.5f, 0.0f);
    }

    void Frame()
    {
        gBenchClock += kFrame;
        time->Update();
        UpdateAnimationComponents();
    }

    Object* previousTime = nullptr;
    TimeManager* time = nullptr;
    AnimationClip* walk = nullptr;
    AnimationClip* run = nullptr;
    AnimationClip* lean = nullptr;
    std::vector<GameObject*> roots;
};

void RunEnginePath(benchmark::State& state, int characters)
{
    AnimationBenchWorld world;
    for (int i = 0; i < characters; ++i)
        world.AddCharacter();
    world.Frame();
    for (auto _ : state)
        world.Frame();
}

// The same curves, each evaluated once per state at the state's time, the results stored.
void RunPlainPath(benchmark::State& state, int characters)
{
    AnimationBenchWorld world;
    struct Pose
    {
        std::vector<Vector3f> positions = std::vector<Vector3f>(kBones);
        std::vector<Quaternionf> rotations = std::vector<Quaternionf>(kBones);
        std::vector<Vector3f> scales = std::vector<Vector3f>(kBones);
    };
    std::vector<Pose> poses(static_cast<size_t>(characters));
    AnimationClip* clips[] = {world.walk, world.run, world.lean};
    float t = 0.0f;
    for (auto _ : state)
    {
        t = std::fmod(t + static_cast<float>(kFrame), 2.0f);
        for (Pose& pose : poses)
        {
            for (AnimationClip* clip : clips)
            {
                auto& rotations = clip->GetRotationCurves();
                auto& positions = clip->GetPositionCurves();
                auto& scales = clip->GetScaleCurves();
                for (int bone = 0; bone < kBones; ++bone)
                {
                    pose.rotations[bone] = rotations[bone].curve.EvaluateClamp(t);
                    pose.positions[bone] = positions[bone].curve.EvaluateClamp(t);
                    pose.scales[bone] = scales[bone].curve.EvaluateClamp(t);
                }
            }
        }
        benchmark::DoNotOptimize(poses.data());
    }
}

void BM_AnimationCharacter40Bones(benchmark::State& state)
{
    RunEnginePath(state, 1);
}

void BM_PlainCurves40Bones(benchmark::State& state)
{
    RunPlainPath(state, 1);
}

void BM_AnimationCharacters50x40Bones(benchmark::State& state)
{
    RunEnginePath(state, 50);
}

void BM_PlainCurves50x40Bones(benchmark::State& state)
{
    RunPlainPath(state, 50);
}
}

BENCHMARK(BM_AnimationCharacter40Bones);
BENCHMARK(BM_PlainCurves40Bones);
BENCHMARK(BM_AnimationCharacters50x40Bones);
BENCHMARK(BM_PlainCurves50x40Bones);
