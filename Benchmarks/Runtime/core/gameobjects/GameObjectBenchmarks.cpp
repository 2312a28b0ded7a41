/*
 * Times three kinds of game object work: sending a message, switching a hierarchy off and on, and
 * building and destroying one. Two small component classes are registered during static
 * initialisation, and game objects then ask for them by name. Each benchmark starts the engine
 * before it creates anything. The two hierarchy benchmarks share one builder, so they work on
 * trees of the same shape.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
// Raised by the message handler and never reset, so it adds up over all runs.
int gHandled = 0;

// Takes "OnLayersChanged"; the other components of the benchmark take nothing.
class LayerListener : public ::Component
{
    DECLARE_OBJECT_CLASS(LayerListener, ::Component, 171, false)
public:
    using ::Component::Component;
};

// Registered without a message handler, so it gives a message sent to its game object nothing to
// call.
class Silent : public ::Component
{
    DECLARE_OBJECT_CLASS(Silent, ::Component, 172, false)
public:
    using ::Component::Component;
};

// The variable exists so that its initialiser runs before main and hands over the registration
// function.
const bool gRegistered = AddBenchmarkClassRegistration([] {
    RegisterClassCallbacks(LayerListener::kClassID, &LayerListener::RegisterClass, [] {
        RegisterMessageHandler(LayerListener::kClassID, kOnLayersChanged,
                               [](Object*, int, MessageData&) { ++gHandled; }, 0);
    }, nullptr, nullptr);
    RegisterClassCallbacks(Silent::kClassID, &Silent::RegisterClass, nullptr, nullptr, nullptr);
});

// A root with 10 children, each with 10 children, each with 9 leaves: 1,000 game objects.
GameObject& BuildHierarchy()
{
    auto make = [](GameObject* parent) -> GameObject& {
        GameObject& gameObject = *CreateGameObjectWithComponents("Node", "Transform", "Silent", nullptr);
        // The root is made with a null parent and stays unattached.
        if (parent != nullptr)
            static_cast<Transform*>(gameObject.GetTransformComponent())
                ->SetParent(static_cast<Transform*>(parent->GetTransformComponent()), kLinksOnly);
        return gameObject;
    };
    // The loops make 1 root, 10 children, 100 grandchildren and 900 leaves: 1,011 objects, which
    // the item counts round to 1,000.
    GameObject& root = make(nullptr);
    for (int i = 0; i < 10; ++i)
    {
        GameObject& child = make(&root);
        for (int j = 0; j < 10; ++j)
        {
            GameObject& grandchild = make(&child);
            for (int k = 0; k < 9; ++k)
                make(&grandchild);
        }
    }
    // Toggled once the whole tree is linked, and left active, which is the state the toggle
    // benchmark starts from. The build benchmark's time includes this step.
    root.SetActive(false);
    root.SetActive(true);
    return root;
}

// Sending a message to 1,000 game objects of three components, one of which takes it.
void BM_SendMessageTo1000GameObjects(benchmark::State& state)
{
    StartEngineForBenchmarks();
    std::vector<GameObject*> gameObjects;
    for (int i = 0; i < 1000; ++i)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents("Target", "Transform", "Silent", "LayerListener", nullptr);
        gameObjects.push_back(gameObject);
    }
    MessageData data;
    for (auto _ : state)
    {
        for (GameObject* gameObject : gameObjects)
            gameObject->SendMessageAny(kOnLayersChanged, data);
    }
    // Keeps the handler's count in use, so the compiler cannot treat it as unneeded.
    benchmark::DoNotOptimize(gHandled);
    // An item is one message to one game object, not one component visited.
    state.SetItemsProcessed(state.iterations() * gameObjects.size());
    for (GameObject* gameObject : gameObjects)
        DestroyObjectImmediate(gameObject, false);
}
BENCHMARK(BM_SendMessageTo1000GameObjects);

// Deactivating and activating the root of a 1,000-object hierarchy.
void BM_ToggleActiveOf1000Hierarchy(benchmark::State& state)
{
    StartEngineForBenchmarks();
    GameObject& root = BuildHierarchy();
    for (auto _ : state)
    {
        // Each pass ends active again, so the next one has the same work to do. The two switches
        // are why 2,000 items are counted per iteration.
        root.SetActive(false);
        root.SetActive(true);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    DestroyObjectImmediate(&root, false);
}
BENCHMARK(BM_ToggleActiveOf1000Hierarchy)->Unit(benchmark::kMicrosecond);

// Building a 1,000-object hierarchy with its components and destroying it in one batch.
void BM_BuildAndDestroy1000Hierarchy(benchmark::State& state)
{
    StartEngineForBenchmarks();
    for (auto _ : state)
    {
        GameObject& root = BuildHierarchy();
        // Destroyed inside the loop, so trees do not pile up between iterations and the cost is
        // part of the result.
        DestroyObjectImmediate(&root, false);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BuildAndDestroy1000Hierarchy)->Unit(benchmark::kMillisecond);
}
