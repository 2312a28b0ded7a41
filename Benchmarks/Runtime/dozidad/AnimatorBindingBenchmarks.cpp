// The animator's bindings against their plain counterparts: WriteTransformValues over 1,000
// bound transforms (position, rotation, scale) against storing the same values into the same
// transforms with the same normalisation and change flags, and ClipSetBindings::Build for 50
// clips of 200 bindings against inserting those bindings into a std::map in the same order.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_binding_benchmarks
{
// Each bound transform has three bindings. Each clip bone has four, which makes 50 * 4 = 200 per
// clip.
constexpr int kBoundTransforms = 1000;
constexpr int kClips = 50;
constexpr int kClipBones = 50;

// A clip of one-key streamed curves, one binding entry per "bindings" item.
AnimationClip* MakeAnimatorClip(const std::string& bindings, size_t curveCount)
{
    std::string streamed;
    // Every curve has a single key at time 0 whose value cycles from 0 to 6. Two curves give
    // {"keys": [[0,0,0,0]]},{"keys": [[0,1,0,0]]}.
    for (size_t i = 0; i < curveCount; ++i)
        streamed += (i == 0 ? "" : ",") + std::string("{\"keys\": [[0,") + std::to_string(i % 7) + ",0,0]]}";
    // The clip has to exist before its data, because the muscle clip is built with the clip's own
    // allocator.
    AnimationClip* clip = CreateObjectOfType<AnimationClip>();
    std::vector<GenericBinding> generic;
    std::string error;
    const std::string json = "{\"clip\": {\"streamed\": [" + streamed + "]}, \"bindings\": " + bindings + "}";
    dozidad::animation::ClipMuscleConstant* muscle =
        animator_data::BuildMuscleClip(json, clip->GetClipAllocator(), generic, error);
    clip->SetAnimationType(2);
    clip->GetBindingConstant().genericBindings = generic;
    clip->SetMuscleClip(muscle, 1);
    return clip;
}

// A root with 1,000 children, each bound for position, rotation and scale, and two value
// arrays to alternate between so that every store changes the transform.
struct BoundScene
{
    // The controller and allocator are members because the binding set and bound values are built
    // with them. The scene is a static that lives until the program exits.
    dozidad::ControllerConstant controller;
    dozidad::memory::DozidadAllocator allocator;
    Transform* root = nullptr;
    std::vector<Transform*> bones;
    ClipSetBindings* set = nullptr;
    AnimatorBoundValues* bound = nullptr;
    dozidad::ValueArray* values[2] = {nullptr, nullptr};

    BoundScene()
    {
        // Must come before the first object is created.
        StartEngineForBenchmarks();
        GameObject* rootObject = CreateGameObjectWithHideFlags("root", true, 0, "Transform", nullptr);
        root = static_cast<Transform*>(rootObject->GetTransformComponent());
        std::string bindings = "[";
        for (int b = 0; b < kBoundTransforms; ++b)
        {
            // The child's name doubles as the path in its bindings, which is how a binding finds
            // its transform below the root.
            const std::string name = "b" + std::to_string(b);
            GameObject* child = CreateGameObjectWithHideFlags(name.c_str(), true, 0, "Transform", nullptr);
            Transform* transform = static_cast<Transform*>(child->GetTransformComponent());
            transform->SetParent(root);
            bones.push_back(transform);
            // Only the very first entry, position of b0, goes without a leading comma.
            for (const char* channel : {"position", "rotation", "scale"})
                bindings += std::string(b == 0 && channel[0] == 'p' ? "" : ",") + "{\"path\": \"" + name +
                            "\", \"attribute\": \"" + channel + "\"}";
        }
        bindings += "]";
        // Ten curves per transform: three for position, four for rotation and three for scale. The
        // curve count has to match what the bindings consume.
        AnimationClip* clip = MakeAnimatorClip(bindings, kBoundTransforms * 10);
        // Each step needs the one before: the clip set gives the bound values, whose default value
        // array then shapes the two arrays below.
        set = ClipSetBindings::Build(&controller, &clip, 1, allocator);
        bound = AnimatorBoundValues::BuildForHierarchy(*set, *root, nullptr, controller, false, allocator);
        for (int v = 0; v < 2; ++v)
        {
            values[v] = dozidad::CreateValueArray(*bound->m_AnimatedValues, allocator);
            // The position count also bounds the rotations and scales. That holds because every
            // child is bound for all three, so the arrays are equally long.
            for (uint32_t i = 0; i < values[v]->m_PositionCount; ++i)
            {
                const float offset = static_cast<float>(v + 1);
                values[v]->m_PositionValues[i] = dozidad::float4{offset, 2.0f * offset, 0.5f, 0.0f};
                // Not of unit length: for the first array the squares sum to 0.01 + 0.04 + 0.09 +
                // 0.81 = 0.95, so normalising does real work in both benchmarks.
                values[v]->m_QuaternionValues[i] = dozidad::float4{0.1f * offset, 0.2f, 0.3f, 0.9f};
                values[v]->m_ScaleValues[i] = dozidad::float4{offset, 1.0f, 1.0f, 0.0f};
            }
        }
    }
};

// Built on first use and shared by the two transform benchmarks. Both call it before their timed
// loop, so the construction is not measured.
BoundScene& GetBoundScene()
{
    static BoundScene scene;
    return scene;
}

void BM_WriteTransformValues1000Transforms(benchmark::State& state)
{
    BoundScene& scene = GetBoundScene();
    int flip = 0;
    for (auto _ : state)
    {
        WriteTransformValues(*scene.bound, *scene.values[flip], scene.root);
        // Alternates between 0 and 1, so x positions switch between 1 and 2 and no pass stores
        // what is already there.
        flip ^= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteTransformValues1000Transforms);

void BM_DirectTransformStores1000Transforms(benchmark::State& state)
{
    BoundScene& scene = GetBoundScene();
    // The same transforms in the bound values' order (positions, rotations, scales by path).
    std::vector<Transform*> order[3];
    // Kinds 1, 2 and 3 select position, rotation and scale by index 0, 1 and 2. Any other kind
    // would index outside the array, so this relies on the scene binding nothing else. Keeping the
    // bound order within each kind lets entry i below take value i. The sorting is done once,
    // outside the timing.
    for (uint64_t i = 0; i < scene.bound->m_TransformValueCount; ++i)
        order[scene.bound->m_TransformValues[i].kind - 1].push_back(
            static_cast<Transform*>(scene.bound->m_TransformValues[i].targetObject));
    int flip = 0;
    for (auto _ : state)
    {
        const dozidad::ValueArray& values = *scene.values[flip];
        for (size_t i = 0; i < order[0].size(); ++i)
        {
            const dozidad::float4& p = values.m_PositionValues[i];
            order[0][i]->SetLocalPositionWithoutNotification(Vector3f(p.x, p.y, p.z));
        }
        for (size_t i = 0; i < order[1].size(); ++i)
        {
            // Normalised here because the direct store has to do the same work as the bound path
            // it is compared with.
            const dozidad::float4 q = dozidad::math::Store(
                dozidad::math::Normalize4(dozidad::math::Load(values.m_QuaternionValues[i])));
            order[1][i]->SetLocalRotationWithoutNotification(Quaternionf(q.x, q.y, q.z, q.w));
        }
        for (size_t i = 0; i < order[2].size(); ++i)
        {
            const dozidad::float4& s = values.m_ScaleValues[i];
            order[2][i]->SetLocalScaleWithoutNotification(Vector3f(s.x, s.y, s.z));
        }
        flip ^= 1;
        // Makes the compiler treat the stored transforms as observed, so the stores of a pass are
        // not dropped in favour of the next one.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectTransformStores1000Transforms);

// 50 clips of 200 bindings: 50 bones' position, rotation and scale and 50 script floats, each
// clip listing them from a different starting bone.
struct ClipSet
{
    // Passed to every Build call, so it lives as long as the clips do.
    dozidad::ControllerConstant controller;
    std::vector<AnimationClip*> clips;

    ClipSet()
    {
        StartEngineForBenchmarks();
        for (int c = 0; c < kClips; ++c)
        {
            std::string bindings = "[";
            for (int k = 0; k < kClipBones; ++k)
            {
                // The clip index rotates the list: clip 3 starts at bone3 and reaches bone0 at k =
                // 47. All clips therefore hold the same bindings in a different order, and merging
                // them has to match entries that do not line up.
                const std::string name = "bone" + std::to_string((k + c) % kClipBones);
                bindings += std::string(k == 0 ? "" : ",") + "{\"path\": \"" + name +
                            "\", \"attribute\": \"position\"}, {\"path\": \"" + name +
                            "\", \"attribute\": \"rotation\"}, {\"path\": \"" + name +
                            "\", \"attribute\": \"scale\"}, {\"path\": \"" + name +
                            "\", \"classID\": 114, \"attribute\": \"weight\"}";
            }
            bindings += "]";
            // Eleven curves per bone: three for position, four for rotation, three for scale and
            // one for the script float, 550 in all.
            clips.push_back(MakeAnimatorClip(bindings, kClipBones * 11));
        }
    }
};

ClipSet& GetClipSet()
{
    static ClipSet set;
    return set;
}

void BM_BuildClipSetBindings50x200(benchmark::State& state)
{
    ClipSet& set = GetClipSet();
    dozidad::memory::DozidadAllocator allocator;
    for (auto _ : state)
    {
        // The set is destroyed within the pass, so the time covers building and freeing, and the
        // allocator does not fill up over the iterations.
        ClipSetBindings* bindings = ClipSetBindings::Build(&set.controller, set.clips.data(),
                                                           static_cast<uint32_t>(set.clips.size()), allocator);
        benchmark::DoNotOptimize(bindings);
        ClipSetBindings::Destroy(bindings, allocator);
    }
}
BENCHMARK(BM_BuildClipSetBindings50x200);

void BM_MapInsertBindings50x200(benchmark::State& state)
{
    ClipSet& set = GetClipSet();
    // Orders the map by ClipSetBindingLess, since a function cannot be named directly as the map's
    // comparator type.
    struct Less
    {
        bool operator()(const GenericBinding& a, const GenericBinding& b) const { return ClipSetBindingLess(a, b); }
    };
    for (auto _ : state)
    {
        std::map<GenericBinding, int, Less> map;
        // A pass tries 50 * 200 = 10,000 insertions, yet the map ends with at most 200 entries:
        // later clips repeat the first one's bindings, and emplace leaves an existing key as it
        // is. The map's destruction is timed too, like Destroy in the benchmark above.
        for (AnimationClip* clip : set.clips)
            for (const GenericBinding& binding : clip->GetBindingConstant().genericBindings)
                map.emplace(binding, 0);
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_MapInsertBindings50x200);
}
