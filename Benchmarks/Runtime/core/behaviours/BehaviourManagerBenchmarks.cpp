#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/GameObject.h"

namespace
{
constexpr int kBehaviourCount = 10000;
constexpr int kTogglesPerFrame = kBehaviourCount / 100;

// Behaviours without game objects, registered straight with the manager; Update does the
// same small work as the plain loop's virtual call.
class BenchBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(BenchBehaviour, Behaviour, 207, false)
public:
    BenchBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}
    void Update() override { ++updates; }
    void AddToManager() override {}
    void RemoveFromManager() override {}

    BehaviourListNode node;
    int updates = 0;
    int order = 0;
};

struct BehaviourSet
{
    explicit BehaviourSet(int count) : storage(static_cast<BenchBehaviour*>(::operator new(sizeof(BenchBehaviour) * count)))
    {
        for (int i = 0; i < count; ++i)
            behaviours.push_back(new (storage + i) BenchBehaviour(kMemBaseObject, kCreateObjectDefault));
    }
    ~BehaviourSet()
    {
        for (BenchBehaviour* behaviour : behaviours)
            behaviour->~BenchBehaviour();
        ::operator delete(storage);
    }
    BenchBehaviour* storage;
    std::vector<BenchBehaviour*> behaviours;
};

// Picks the behaviours to switch in the timed loop: a multiply-add step, so that the picking
// costs little beside the engine work measured.
struct QuickPick
{
    int Next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state >> 33) % kBehaviourCount);
    }
    uint64_t state = 3;
};

// The argument is the number of behaviours switched off and on again per frame.
void BM_BehaviourWalk10k(benchmark::State& state)
{
    const int toggles = static_cast<int>(state.range(0));
    BehaviourSet set(kBehaviourCount);
    BehaviourManager manager;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, kBehaviourCount - 1);
    for (BenchBehaviour* behaviour : set.behaviours)
    {
        behaviour->order = pick(random) % 4 - 1;
        manager.AddBehaviour(behaviour->node, behaviour->order);
    }
    std::vector<BenchBehaviour*> disabled;
    QuickPick quickPick;

    for (auto _ : state)
    {
        // 1% go off and the ones switched off last frame come back, at the end of their bucket, so
        // the lists drift out of memory order the way they do in a running game.
        for (BenchBehaviour* behaviour : disabled)
            manager.AddBehaviour(behaviour->node, behaviour->order);
        disabled.clear();
        for (int i = 0; i < toggles; ++i)
        {
            BenchBehaviour* behaviour = set.behaviours[quickPick.Next()];
            manager.RemoveBehaviour(behaviour->node);
            disabled.push_back(behaviour);
        }
        manager.Update();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_BehaviourWalk10k)->Arg(0)->Arg(kTogglesPerFrame);

void BM_PlainVirtualLoop10k(benchmark::State& state)
{
    BehaviourSet set(kBehaviourCount);
    std::vector<Behaviour*> behaviours(set.behaviours.begin(), set.behaviours.end());
    std::shuffle(behaviours.begin(), behaviours.end(), std::mt19937(3));
    for (auto _ : state)
    {
        for (Behaviour* behaviour : behaviours)
            behaviour->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_PlainVirtualLoop10k);
}
