// The manager's frame passes (prepass and evaluate) over 1,000 generic animators of 20 bones,
// each with two layers playing a 1D blend tree of three clips, against a plain loop that samples
// the same clips at the same times, blends them with the same weights (rotations sign-aligned and
// normalised, the second layer over the first at its weight) and stores the same local
// transforms. The passes run without job workers, and with the default workers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/AnimatorManager.h"
#include "Runtime/dozidad/runtime/ClipSampling.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_manager_benchmarks
{
// The plain loop sizes its buffers from these counts and the scene builds its objects from them,
// so both sides change together. The clip count is also written into the controller text and the
// weights.
constexpr int kAnimators = 1000;
constexpr int kBones = 20;
constexpr int kClips = 3;
constexpr float kDeltaTime = 1.0f / 60.0f;
// Speed 0.25 between thresholds 0 and 0.5: the first two clips at half weight each.
constexpr float kWeights[kClips] = {0.5f, 0.5f, 0.0f};
// Has to equal the weight of the layer "Over" in the controller text, or the plain loop would
// blend something else than the animators do.
constexpr float kSecondLayerWeight = 0.5f;

// Both layers run state machine 0, so they play the same tree at the same times. The clip names c0
// to c2 are resolved by their digit when the scene is built.
const char* const kController = R"({
  "parameters": [{"name": "Speed", "type": "float", "default": 0.25}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Over", "stateMachine": 0, "weight": 0.5}],
  "stateMachines": [{"name": "Base", "defaultState": "Move",
    "states": [{"name": "Move", "loop": true, "motion": {"blend1d": {"parameter": "Speed", "children": [
      {"threshold": 0, "motion": {"clip": "c0"}}, {"threshold": 0.5, "motion": {"clip": "c1"}},
      {"threshold": 1, "motion": {"clip": "c2"}}]}}}]}]
})";

// Formats one key as four numbers, the last two always 0: Key(0, 0.5f) gives
// [0.000000,0.500000,0,0].
std::string Key(float time, float value)
{
    return "[" + std::to_string(time) + "," + std::to_string(value) + ",0,0]";
}

// Every bone's position (3 curves) and rotation (4 curves), two keys each.
AnimationClip* MakeClip(int index)
{
    std::string streamed;
    std::string bindings = "[";
    for (int b = 0; b < kBones; ++b)
    {
        const std::string path = "b" + std::to_string(b);
        bindings += std::string(b == 0 ? "" : ",") + "{\"path\": \"" + path + "\", \"attribute\": \"position\"}," +
                    "{\"path\": \"" + path + "\", \"attribute\": \"rotation\"}";
        const float p = 0.1f * static_cast<float>(b + index);
        // Start and end value of each curve, in the order position x, y, z, then rotation x, y, z,
        // w. BlendLayer reads the samples in this order. Bone and clip index shift the positions
        // so that clips differ: bone 2 of clip 1 has p = 0.3, and its x runs from 0.3 to 1.3.
        const float values[7][2] = {{p, p + 1}, {0, 0.5f}, {-p, p}, {0, 0.2f}, {0, 0.1f}, {0, 0}, {1, 0.97f}};
        for (const auto& v : values)
            streamed += std::string(streamed.empty() ? "" : ",") + "{\"keys\": [" + Key(0, v[0]) + "," +
                        Key(1, v[1]) + "]}";
    }
    bindings += "]";
    AnimationClip* clip = CreateObjectOfType<AnimationClip>();
    clip->SetName(("c" + std::to_string(index)).c_str());
    std::vector<GenericBinding> generic;
    std::string error;
    dozidad::animation::ClipMuscleConstant* muscle = animator_data::BuildMuscleClip(
        "{\"clip\": {\"streamed\": [" + streamed + "]}, \"bindings\": " + bindings + ", \"loopTime\": true}",
        clip->GetClipAllocator(), generic, error);
    clip->SetAnimationType(2);
    clip->GetBindingConstant().genericBindings = generic;
    clip->SetMuscleClip(muscle, 1);
    return clip;
}

// The scene shared by all three benchmarks. The animators drive the same transforms that the plain
// loop reaches through bones, indexed by animator and then by bone number.
struct Characters
{
    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;
    std::vector<Animator*> animators;
    std::vector<std::vector<Transform*>> bones;

    Characters()
    {
        StartEngineForBenchmarks();
        for (int c = 0; c < kClips; ++c)
            clips.push_back(MakeClip(c));
        controller = CreateObjectOfType<AnimatorController>();
        std::vector<std::string> names;
        std::string error;
        animator_data::BuildControllerConstant(kController, controller->GetConstantOwner(), names, error);
        // The controller refers to clips by position in this list, so they are added in the order
        // of the names it returned. The digit after the "c" picks the clip, "c2" giving clips[2],
        // which works for single-digit indices only.
        for (const std::string& name : names)
            controller->GetClipList().push_back(PPtr<AnimationClip>(clips[static_cast<size_t>(name[1] - '0')]));
        // Called once the constant and the clip list are both complete.
        controller->AwakeFromLoad(kAwakeDefault);
        for (int a = 0; a < kAnimators; ++a)
        {
            GameObject* root = CreateGameObjectWithHideFlags("character", true, 0, "Transform", nullptr);
            std::vector<Transform*> own;
            for (int b = 0; b < kBones; ++b)
            {
                GameObject* bone =
                    CreateGameObjectWithHideFlags(("b" + std::to_string(b)).c_str(), true, 0, "Transform", nullptr);
                Transform* transform = static_cast<Transform*>(bone->GetTransformComponent());
                // The bones are parented before the animator is added and prepared, so the paths
                // b0 to b19 already name children of its game object.
                transform->SetParent(static_cast<Transform*>(root->GetTransformComponent()));
                own.push_back(transform);
            }
            bones.push_back(own);
            auto* animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, nullptr, &error));
            animator->SetRuntimeAnimatorController(controller);
            // Done here so that the first timed pass does not include the animator's setup.
            animator->PrepareForUpdate();
            animators.push_back(animator);
        }
    }
};

Characters& Scene()
{
    static Characters characters;
    return characters;
}

// One frame is two passes over all animators with the same time step. The flag pair selects the
// stage, and the prepass has to be complete for every animator before evaluation starts.
void RunPasses(Characters& scene)
{
    AnimatorManager::UpdatePass(scene.animators.data(), kAnimators, true, false, kDeltaTime, kDeltaTime);
    AnimatorManager::UpdatePass(scene.animators.data(), kAnimators, false, true, kDeltaTime, kDeltaTime);
}

// Runs a benchmark with or without the job scheduler's workers, and leaves the scheduler as it
// found it (the engine starts without one; the graphics start makes it).
class ScopedWorkers
{
public:
    // The state is recorded before the body changes it. If the scheduler is already as wanted,
    // neither branch runs and the destructor has nothing to undo.
    explicit ScopedWorkers(bool withWorkers) : m_HadScheduler(GetJobScheduler() != nullptr)
    {
        if (withWorkers && !m_HadScheduler)
            CreateJobScheduler();
        else if (!withWorkers && m_HadScheduler)
            DestroyJobScheduler();
    }
    ~ScopedWorkers()
    {
        // Asks again rather than relying on what the constructor did, so the outcome depends only
        // on the state now and the state found. With a scheduler at the start and no workers
        // wanted, the constructor destroys it and this creates one again.
        const bool hasScheduler = GetJobScheduler() != nullptr;
        if (hasScheduler && !m_HadScheduler)
            DestroyJobScheduler();
        else if (!hasScheduler && m_HadScheduler)
            CreateJobScheduler();
    }
    // A copy would restore the scheduler a second time, at the end of its own scope.
    ScopedWorkers(const ScopedWorkers&) = delete;
    ScopedWorkers& operator=(const ScopedWorkers&) = delete;

private:
    bool m_HadScheduler;
};

void BM_AnimatorFramePasses1000(benchmark::State& state)
{
    // Fetched before ScopedWorkers, because the first call starts the engine, and the scheduler's
    // state should be recorded after that.
    Characters& scene = Scene();
    // No workers: every job runs on the calling thread.
    ScopedWorkers workers(false);
    for (auto _ : state)
        RunPasses(scene);
}
BENCHMARK(BM_AnimatorFramePasses1000);

void BM_AnimatorFramePasses1000DefaultWorkers(benchmark::State& state)
{
    Characters& scene = Scene();
    ScopedWorkers workers(true);
    for (auto _ : state)
        RunPasses(scene);
}
BENCHMARK(BM_AnimatorFramePasses1000DefaultWorkers);

// One layer's blend of the three clips' samples into positions and rotations.
void BlendLayer(const std::vector<std::vector<float>>& samples, dozidad::float4* positions, dozidad::float4* rotations)
{
    for (int b = 0; b < kBones; ++b)
    {
        dozidad::float4 p{0, 0, 0, 0};
        dozidad::float4 q{0, 0, 0, 0};
        for (int c = 0; c < kClips; ++c)
        {
            // Seven floats per bone: bone 2 starts at index 14, with position at 14 to 16 and
            // rotation at 17 to 20.
            const float* curve = samples[static_cast<size_t>(c)].data() + b * 7;
            const float w = kWeights[c];
            p.x += curve[0] * w;
            p.y += curve[1] * w;
            p.z += curve[2] * w;
            // A quaternion and its negative are the same rotation, so a sample pointing away from
            // the sum so far is added negated; otherwise the two would partly cancel. For the
            // first clip the sum is zero, the dot product is 0 and the weight stays positive.
            const float sign = q.x * curve[3] + q.y * curve[4] + q.z * curve[5] + q.w * curve[6] < 0.0f ? -w : w;
            q.x += curve[3] * sign;
            q.y += curve[4] * sign;
            q.z += curve[5] * sign;
            q.w += curve[6] * sign;
        }
        // The weighted sum of differing unit quaternions is shorter than one, so it is scaled back
        // to unit length. Positions need no such step, as the weights add up to 1.
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        positions[b] = p;
        rotations[b] = dozidad::float4{q.x / length, q.y / length, q.z / length, q.w / length};
    }
}

void BM_PlainBlendLoop1000(benchmark::State& state)
{
    Characters& scene = Scene();
    // One sampling memory per animator, layer and clip, as the animators keep them.
    dozidad::memory::DozidadAllocator allocator;
    std::vector<dozidad::animation::ClipMemory*> memories;
    // Makes 3 * 1,000 * 2 = 6,000 memories, with the clip index varying fastest. The lookup in the
    // loop follows this layout: animator 5, layer 1, clip 2 is (5 * 2 + 1) * 3 + 2 = 35, and 35 %
    // 3 is again clip 2. A memory must only be used with the clip it was created for.
    for (int m = 0; m < kClips * kAnimators * 2; ++m)
    {
        const dozidad::animation::Clip& clip = *scene.clips[static_cast<size_t>(m % kClips)]->GetMuscleClip()->m_Clip;
        memories.push_back(dozidad::animation::CreateClipMemory(clip, dozidad::animation::GetClipCurveCount(clip), allocator));
    }
    std::vector<std::vector<float>> samples(kClips, std::vector<float>(kBones * 7));
    // Index 0 holds the layer's positions and index 1 its rotations.
    dozidad::float4 base[2][kBones];
    dozidad::float4 over[2][kBones];
    float time = 0.0f;
    for (auto _ : state)
    {
        // Wraps at one second, where the clips have their last key, so the loop plays them round
        // as the looping state does.
        time = std::fmod(time + kDeltaTime, 1.0f);
        for (int a = 0; a < kAnimators; ++a)
        {
            for (int layer = 0; layer < 2; ++layer)
            {
                for (int c = 0; c < kClips; ++c)
                {
                    const dozidad::animation::ClipMuscleConstant* muscle = scene.clips[static_cast<size_t>(c)]->GetMuscleClip();
                    dozidad::animation::SampleClip(*muscle->m_Clip, time,
                                                   *memories[static_cast<size_t>((a * 2 + layer) * kClips + c)],
                                                   samples[static_cast<size_t>(c)].data());
                }
                // Has to run before the next layer, which overwrites the same sample buffers.
                BlendLayer(samples, layer == 0 ? base[0] : over[0], layer == 0 ? base[1] : over[1]);
            }
            std::vector<Transform*>& bones = scene.bones[static_cast<size_t>(a)];
            for (int b = 0; b < kBones; ++b)
            {
                const float w = kSecondLayerWeight;
                const dozidad::float4& p0 = base[0][b];
                const dozidad::float4& p1 = over[0][b];
                dozidad::float4 q0 = base[1][b];
                dozidad::float4 q1 = over[1][b];
                // Aligns the second layer's rotation with the first, for the same reason as
                // between clips.
                const float sign = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w < 0.0f ? -1.0f : 1.0f;
                // Moves from the first layer towards the second by the layer weight; at 0.5 that
                // is the midpoint of each component, normalised below.
                dozidad::float4 q{q0.x + (q1.x * sign - q0.x) * w, q0.y + (q1.y * sign - q0.y) * w,
                                  q0.z + (q1.z * sign - q0.z) * w, q0.w + (q1.w * sign - q0.w) * w};
                const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                bones[static_cast<size_t>(b)]->SetLocalPositionWithoutNotification(
                    Vector3f(p0.x + (p1.x - p0.x) * w, p0.y + (p1.y - p0.y) * w, p0.z + (p1.z - p0.z) * w));
                bones[static_cast<size_t>(b)]->SetLocalRotationWithoutNotification(
                    Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length));
            }
        }
        benchmark::DoNotOptimize(time);
    }
    // The memories go back to the allocator that made them, which is a local declared before them
    // and still alive here.
    for (dozidad::animation::ClipMemory* memory : memories)
        dozidad::animation::DestroyClipMemory(memory, allocator);
}
BENCHMARK(BM_PlainBlendLoop1000);
}
