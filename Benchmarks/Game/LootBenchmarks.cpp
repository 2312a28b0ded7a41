// Falling coins: 100 coins moved down 0.05 units a fixed step for 100 steps above a floor of 100
// static boxes, each step running both movement guards and the coin's Update, against a loop
// casting the same floor rays through Physics.Raycast and comparing the same game times.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Game/Loot/DontFallThroughGround.h"
#include "Game/Loot/DontGoThroughCeiling.h"
#include "Game/Loot/VaderLoot.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace LootBenchmarks
{
namespace SE = RevazErevav;
using Corvane::Speck::DontFallThroughGround;
using Corvane::Speck::DontGoThroughCeiling;
using Corvane::Speck::VaderLoot;
using SE::Vector2;
using SE::Vector3;

// A scene of floor tiles and coins is built once per benchmark, and each iteration throws the
// coins back to their starts with the clock paused. The timed part then moves one coin at a time
// and does that coin's checks before going on to the next. One benchmark runs the game's own
// guards and Update; the other keeps the previous bottoms and tops itself and does the ray and
// comparisons inline. Both go through the same Move, so the cost of reading and writing a
// transform is in both results.
constexpr int kCoins = 100;
constexpr int kSteps = 100;
// Over 100 steps a coin falls 5 units, so the lowest, starting at y 8, ends at 3 with its
// underside at 2.75. A larger fall or more steps needs higher starts to stay clear of the floor.
constexpr float kFall = 0.05f;
constexpr float kRadius = 0.25f;

// The floor and the coins above it, kinematic so that only the steps move them.
class CoinScene
{
public:
    CoinScene()
    {
        // A box one unit high centred at y -0.5 has its top at 0. Tile i is centred under coin i,
        // so the downward rays have a floor beneath them, out of reach.
        for (int i = 0; i < kCoins; ++i)
            Made("Tile", static_cast<float>(i), -0.5f, 10)->AddComponent<SE::BoxCollider>()->set_size(Vector3(1.0f, 1.0f, 1.0f));
        for (int i = 0; i < kCoins; ++i)
        {
            SE::GameObject* object = Made("Coin", Start(i).x, Start(i).y, 25);
            object->AddComponent<SE::SphereCollider>()->set_radius(kRadius);
            object->AddComponent<SE::Rigidbody>();
            auto* coin = object->AddComponent<VaderLoot>();
            m_Coins.push_back(coin);
            m_Transforms.push_back(object->get_transform());
            // The guards aren't added here: the coin's fields already point to them when
            // AddComponent returns. The four vectors are filled together, so index i means the
            // same coin in each.
            m_Floors.push_back(coin->m_dontFallComponent);
            m_Ceilings.push_back(coin->m_dontGoThroughCeiling);
        }
    }
    ~CoinScene()
    {
        for (SE::GameObject* object : m_Objects)
            SE::Object::DestroyImmediate(object);
    }
    // A copy would hold the same objects, and its destructor would destroy them a second time.
    CoinScene(const CoinScene&) = delete;
    CoinScene& operator=(const CoinScene&) = delete;

    // High enough that no coin reaches the floor: every step casts and none hits.
    static Vector2 Start(int i) { return Vector2(static_cast<float>(i), 8.0f + static_cast<float>(i % 4)); }
    // Every coin thrown again from its start, its body held still.
    void Throw()
    {
        for (int i = 0; i < kCoins; ++i)
        {
            m_Transforms[i]->set_position(Vector3(Start(i).x, Start(i).y, 0.0f));
            m_Coins[i]->ReadyForTheWorld();
            // Comes after ReadyForTheWorld on each throw, so the body is kinematic when the steps
            // begin, whatever that call did to it.
            static_cast<SE::Rigidbody*>(m_Coins[i]->get_rigidbody())->set_isKinematic(true);
            // The step where the collider was seen on for the first time only remembers.
            m_Floors[i]->FixedUpdate();
            // Both guards get this first call at the start position and outside the timed part, so
            // step one already has a remembered place to compare with.
            m_Ceilings[i]->FixedUpdate();
        }
    }
    void Move(int i)
    {
        const Vector3 at = m_Transforms[i]->get_position();
        m_Transforms[i]->set_position(Vector3(at.x, at.y - kFall, 0.0f));
    }

    // The traceable allocator lets the garbage collector scan the vectors' heap storage, so the
    // script objects they point to are seen as in use.
    std::vector<VaderLoot*, traceable_allocator<VaderLoot*>> m_Coins;
    std::vector<SE::Transform*, traceable_allocator<SE::Transform*>> m_Transforms;
    std::vector<DontFallThroughGround*, traceable_allocator<DontFallThroughGround*>> m_Floors;
    std::vector<DontGoThroughCeiling*, traceable_allocator<DontGoThroughCeiling*>> m_Ceilings;

private:
    SE::GameObject* Made(const char* name, float x, float y, int32_t layer)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->set_layer(layer);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        // Recorded here so that the destructor can remove tiles and coins alike.
        m_Objects.push_back(object);
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Objects;
};

void BM_FallingCoinGuardsAndUpdate100x100(benchmark::State& state)
{
    StartGameScripts();
    // Declared before the scene, so it is destroyed after it and the managers still exist while
    // the scene's objects are taken down.
    PhysicsBenchManagers managers;
    CoinScene scene;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Throw();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < kCoins; ++i)
            {
                // The move comes first, so the guards see this step's fall and Update runs after
                // them.
                scene.Move(i);
                scene.m_Floors[i]->FixedUpdate();
                scene.m_Ceilings[i]->FixedUpdate();
                scene.m_Coins[i]->Update();
            }
    }
    for (VaderLoot* coin : scene.m_Coins)
        if (coin->get_collected())
            state.SkipWithError("a coin left the spray");
}
BENCHMARK(BM_FallingCoinGuardsAndUpdate100x100)->Unit(benchmark::kMillisecond);

void BM_PlainFloorRaysAndTimeChecks100x100(benchmark::State& state)
{
    StartGameScripts();
    PhysicsBenchManagers managers;
    CoinScene scene;
    std::vector<float> bottoms(kCoins), tops(kCoins);
    int outcomes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Throw();
        for (int i = 0; i < kCoins; ++i)
        {
            // Coin 0 starts at y 8, which gives a bottom of 7.75 and a top of 8.25. They are set
            // again per throw; values left from the last fall would be 5 units too low.
            bottoms[i] = CoinScene::Start(i).y - kRadius;
            tops[i] = CoinScene::Start(i).y + kRadius;
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < kCoins; ++i)
            {
                scene.Move(i);
                const Vector3 at = scene.m_Transforms[i]->get_position();
                const float bottom = at.y - kRadius;
                // The ray covers just the distance fallen: in coin 0's first step it starts at
                // 7.75 and is 0.05 long, down to 7.70. A coin that had not moved down would cast
                // none.
                if (bottoms[i] > bottom)
                    outcomes += SE::Physics::Raycast(Vector3(at.x, bottoms[i], 0.0f), Vector3(0.0f, -1.0f, 0.0f),
                                                     bottoms[i] - bottom, DontFallThroughGround::kDefaultLayers);
                bottoms[i] = bottom;
                // True only for a coin that rose, so it adds 0 here; the comparison is what is
                // being timed.
                outcomes += tops[i] < at.y + kRadius;
                tops[i] = at.y + kRadius;
                // Read again for each coin in each step, not once per frame, so the clock's cost
                // is counted 10,000 times an iteration.
                const float now = Corvane::Speck::GameTime::get_gameTime();
                const VaderLoot* coin = scene.m_Coins[i];
                outcomes += now >= coin->m_collectableTime;
                outcomes += now >= coin->m_deleteTime;
                outcomes += now >= coin->m_timeToDisappear;
            }
    }
    // Using the sum keeps the compiler from dropping the comparisons that feed it.
    benchmark::DoNotOptimize(outcomes);
}
BENCHMARK(BM_PlainFloorRaysAndTimeChecks100x100)->Unit(benchmark::kMillisecond);
}
