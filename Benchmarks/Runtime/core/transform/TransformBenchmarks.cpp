/*
 * Measures what moving a root costs when transforms below it are read back, for a wide tree and
 * for a deep chain. TransformSet owns the transforms and hands them out in creation order, parents
 * first. Each pass gives the root a new position and then computes world matrices, so no pass can
 * reuse the result of the one before.
 */
#include <benchmark/benchmark.h>

#include <new>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
// Transforms without game objects: the hierarchy, notification and matrix code run unchanged,
// no message is sent.
struct TransformSet
{
    // Allocates raw memory for exactly count transforms; Add constructs them in place. Adding more
    // than count would write past the block, as nothing grows it.
    explicit TransformSet(int count) : storage(static_cast<Transform*>(::operator new(sizeof(Transform) * count)))
    {
        transforms.reserve(count);
    }
    ~TransformSet()
    {
        // Runs in reverse order of creation, so children are destroyed before their parents.
        // Placement new requires the explicit destructor calls before the memory is released.
        for (auto it = transforms.rbegin(); it != transforms.rend(); ++it)
            (*it)->~Transform();
        ::operator delete(storage);
    }
    Transform& Add(Transform* parent)
    {
        // The number of transforms so far is also the index of the next free slot.
        Transform* transform = new (storage + transforms.size()) Transform(kMemBaseObject, kCreateObjectDefault);
        transform->Reset();
        transform->SetLocalPosition(Vector3f(0.5f, 0.1f, 0));
        transform->SetLocalEulerAngles(Vector3f(0, 10, 0));
        if (parent != nullptr)
            transform->SetParent(parent, kLocalPositionStays);
        transforms.push_back(transform);
        return *transform;
    }
    Transform* storage;
    std::vector<Transform*> transforms;
};

// A root, 10 children, 100 grandchildren and 889 leaves below them.
void BM_MoveRootOf1000TreeAndReadLeafMatrices(benchmark::State& state)
{
    TransformSet set(1000);
    Transform& root = set.Add(nullptr);
    std::vector<Transform*> level1, level2, leaves;
    for (int i = 0; i < 10; ++i)
        level1.push_back(&set.Add(&root));
    for (int i = 0; i < 100; ++i)
        level2.push_back(&set.Add(level1[i % 10]));
    // The modulo deals the leaves out evenly: 889 over 100 parents gives the first 89 parents nine
    // leaves and the rest eight.
    for (int i = 0; i < 889; ++i)
        leaves.push_back(&set.Add(level2[i % 100]));

    float x = 0;
    Matrix4x4f matrix;
    for (auto _ : state)
    {
        x += 0.01f;
        root.SetLocalPosition(Vector3f(x, 0, 0));
        for (Transform* leaf : leaves)
        {
            leaf->CalculateTransformMatrix(matrix);
            benchmark::DoNotOptimize(matrix);
        }
    }
    // Items are leaf matrices, 889 a pass, not transforms in the tree.
    state.SetItemsProcessed(state.iterations() * leaves.size());
}
BENCHMARK(BM_MoveRootOf1000TreeAndReadLeafMatrices);

void BM_MoveRootOf40DeepChain(benchmark::State& state)
{
    TransformSet set(40);
    Transform* parent = nullptr;
    // Each new transform becomes the parent of the next, so the front of the list is the root and
    // the back lies 39 levels below it.
    for (int i = 0; i < 40; ++i)
        parent = &set.Add(parent);
    Transform& root = *set.transforms.front();
    Transform& deepest = *set.transforms.back();

    float x = 0;
    Matrix4x4f matrix;
    for (auto _ : state)
    {
        x += 0.01f;
        root.SetLocalPosition(Vector3f(x, 0, 0));
        deepest.CalculateTransformMatrix(matrix);
        benchmark::DoNotOptimize(matrix);
        benchmark::DoNotOptimize(deepest.GetPosition());
    }
}
BENCHMARK(BM_MoveRootOf40DeepChain);
}
