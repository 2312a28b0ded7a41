// Transform.position read and written through the script side (the script member, its internal
// call and the binding) against Transform::GetPosition and SetPosition called directly, on a
// transform three levels deep, so both sides recompute the world position through two parents.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"

namespace TransformBindingBenchmarks
{
// Root, child, grandchild: each turned and scaled a little, so no level is the identity.
Transform& MakeThreeLevels(GameObject*& root)
{
    Transform* parent = nullptr;
    Transform* leaf = nullptr;
    for (int level = 0; level < 3; ++level)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("level");
        Transform& transform = *gameObject->QueryComponent<Transform>();
        transform.SetParent(parent);
        transform.SetLocalPosition(Vector3f(1.0f, 0.5f, 0.0f));
        transform.SetLocalRotation(NormalizeSafe(Quaternionf(0.0f, 0.2f, 0.1f, 1.0f)));
        transform.SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
        if (parent == nullptr)
            root = gameObject;
        parent = &transform;
        leaf = &transform;
    }
    return *leaf;
}

// Two world positions taken in turn: every write changes the transform.
constexpr float kPositionsX[2] = {3.0f, 4.0f};
}

static void BM_ScriptTransformPosition3Deep(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject* root = nullptr;
    Transform& leaf = TransformBindingBenchmarks::MakeThreeLevels(root);
    auto* script = static_cast<RevazErevav::Transform*>(GetScriptingWrapper(&leaf));
    int turn = 0;
    for (auto _ : state)
    {
        RevazErevav::Vector3 position = script->get_position();
        position.x = TransformBindingBenchmarks::kPositionsX[turn ^= 1];
        script->set_position(position);
        benchmark::DoNotOptimize(position);
    }
    DestroyObjectImmediate(root, true);
}
BENCHMARK(BM_ScriptTransformPosition3Deep);

static void BM_EngineTransformPosition3Deep(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject* root = nullptr;
    Transform& leaf = TransformBindingBenchmarks::MakeThreeLevels(root);
    int turn = 0;
    for (auto _ : state)
    {
        Vector3f position = leaf.GetPosition();
        position.x = TransformBindingBenchmarks::kPositionsX[turn ^= 1];
        leaf.SetPosition(position);
        benchmark::DoNotOptimize(position);
    }
    DestroyObjectImmediate(root, true);
}
BENCHMARK(BM_EngineTransformPosition3Deep);
