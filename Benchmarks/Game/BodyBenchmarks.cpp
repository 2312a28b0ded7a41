// The box controller's move over a floor of 2,000 static boxes: 40 bodies walking at (4, -5) for
// 1,000 fixed steps of 0.02 s through SkinnedRigidBox::Move, against a loop casting the same ray
// fans through Physics.Raycast (the ground check, the sideways and downward sweeps of ten rays, the
// skin's three ground rays) and writing the same positions. The move reports the collected-heap
// bytes it allocates per move after its warm-up, which must be none.
#include <benchmark/benchmark.h>

#include <gc/gc.h>

#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "ScriptEngine/TypedLookups.h"

namespace BodyBenchmarks
{
namespace SE = RevazErevav;
using Corvane::Speck::RigidbodySkinnedBoxController;
using SE::Vector2;
using SE::Vector3;

// The tiles cover x from -0.5 to 1999.5. The last body starts at 10 + 45 * 39 = 1765 and walks 80
// units to 1845, so it stays on the floor.
constexpr int kFloorBoxes = 2000;
constexpr int kBodies = 40;
constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr int32_t kMask = RigidbodySkinnedBoxController::kDefaultCollisionLayers;
// One step of 0.02 s moves a body by (0.08, -0.1). The floor stops the downward part, and 1,000
// steps add up to 80 units along x.
const Vector2 kVelocity(4.0f, -5.0f);

// The floor (unit boxes on layer 10, tops at y 0) and the bodies standing on it a skin above.
class BodyScene
{
public:
    BodyScene()
    {
        for (int i = 0; i < kFloorBoxes; ++i)
        {
            // A unit box centred at y -0.5 has its top at 0, and tile i spans x from i - 0.5 to i
            // + 0.5, so neighbours meet without a gap.
            SE::GameObject* tile = Made("Tile", static_cast<float>(i), -0.5f, 10);
            tile->AddComponent<SE::BoxCollider>()->set_size(Vector3(1.0f, 1.0f, 1.0f));
        }
        for (int i = 0; i < kBodies; ++i)
        {
            SE::GameObject* body = Made("Body", Start(i).x, Start(i).y, 20);
            body->AddComponent<SE::BoxCollider>()->set_size(Vector3(1.0f, 2.0f, 1.0f));
            auto* rigidbody = body->AddComponent<SE::Rigidbody>();
            rigidbody->set_useGravity(false);
            // Kinematic and without gravity, the body changes place only when the benchmark moves
            // it.
            rigidbody->set_isKinematic(true);
            m_Bodies.push_back(body->AddComponent<RigidbodySkinnedBoxController>());
            m_Transforms.push_back(body->get_transform());
        }
    }
    // The library may call a benchmark function several times with different iteration counts.
    // Destroying the objects here keeps one run's floor and bodies out of the next run's queries.
    ~BodyScene()
    {
        for (SE::GameObject* object : m_Objects)
            SE::Object::DestroyImmediate(object);
    }
    BodyScene(const BodyScene&) = delete;
    BodyScene& operator=(const BodyScene&) = delete;

    // The box is 2 high, so a centre at 1.001 puts its underside 0.001 above the floor.
    static Vector2 Start(int i) { return Vector2(10.0f + 45.0f * static_cast<float>(i), 1.001f); }
    void Reset()
    {
        for (int i = 0; i < kBodies; ++i)
            m_Transforms[i]->set_position(Vector3(Start(i).x, Start(i).y, 0.0f));
    }

    // The collector doesn't scan ordinary heap memory. The traceable allocator makes the vector's
    // storage visible to it, so the pointers held here keep their objects alive.
    std::vector<RigidbodySkinnedBoxController*, traceable_allocator<RigidbodySkinnedBoxController*>> m_Bodies;
    std::vector<SE::Transform*, traceable_allocator<SE::Transform*>> m_Transforms;

private:
    SE::GameObject* Made(const char* name, float x, float y, int32_t layer)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->set_layer(layer);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        m_Objects.push_back(object);
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Objects;
};

void Walk(BodyScene& scene)
{
    const Vector2 displacement = kVelocity * kStep;
    for (int step = 0; step < kSteps; ++step)
    {
        for (RigidbodySkinnedBoxController* body : scene.m_Bodies)
            body->get_rigidBox()->Move(displacement);
    }
}

void BM_SkinnedRigidBoxMove40x1000(benchmark::State& state)
{
    StartGameScripts();
    // Declared before the scene and so destroyed after it: the managers still exist while the
    // scene's destructor removes its colliders.
    PhysicsBenchManagers managers;
    BodyScene scene;
    scene.Reset();
    // The untimed warm-up walk lets first-use allocations happen before the counting starts.
    Walk(scene);
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        scene.Reset();
        // This total only grows, even across collections, so the difference is what was allocated
        // in between. It is read after Reset to leave the repositioning out.
        const std::size_t before = GC_get_total_bytes();
        Walk(scene);
        bytes += GC_get_total_bytes() - before;
    }
    // One iteration is 40 * 1,000 = 40,000 moves.
    const double moves = static_cast<double>(state.iterations()) * kBodies * kSteps;
    state.counters["heap_bytes_per_move"] = static_cast<double>(bytes) / moves;
    if (bytes != 0)
        state.SkipWithError("a move allocated on the collected heap");
    // Reset starts every iteration, so this distance comes from the last walk alone: 1,000 * 0.08
    // = 80, with 0.1 either way for rounding. A body held up on the way would fall short and fail
    // the run.
    const float walked = scene.m_Bodies[0]->get_position().x - BodyScene::Start(0).x;
    if (walked < 79.9f || walked > 80.1f)
        state.SkipWithError("the bodies did not walk their 80 units");
}
BENCHMARK(BM_SkinnedRigidBoxMove40x1000)->Unit(benchmark::kMillisecond);

bool Ray(Vector2 origin, Vector2 direction, float length)
{
    return SE::Physics::Raycast(Vector3(origin.x, origin.y, 0.0f), Vector3(direction.x, direction.y, 0.0f), length,
                                kMask);
}

void BM_PlainRayFans40x1000(benchmark::State& state)
{
    StartGameScripts();
    PhysicsBenchManagers managers;
    BodyScene scene;
    const Vector2 displacement = kVelocity * kStep;
    int hits = 0;
    for (auto _ : state)
    {
        scene.Reset();
        // Each body casts 1 + 10 + 10 + 3 = 24 rays per step, which makes 960,000 casts in one
        // iteration.
        for (int step = 0; step < kSteps; ++step)
        {
            for (SE::Transform* transform : scene.m_Transforms)
            {
                const Vector3 at = transform->get_position();
                // From a centre at y 1.001 the ground ray of 1.025 ends at -0.024, just inside the
                // floor.
                const Vector2 p(at.x, at.y);
                // The ground check's first ray, then the sideways sweep of ten perimeter rays.
                hits += Ray(p - Vector2(0.5f, 0.0f), Vector2(0.0f, -1.0f), 1.025f);
                // The four corners, two points at the thirds of each side, and the middles of the
                // top and bottom edges.
                const Vector2 corners[10] = {
                    p + Vector2(0.5f, 1.0f),          p + Vector2(-0.5f, 1.0f),         p + Vector2(0.5f, 1.0f / 3.0f),
                    p + Vector2(-0.5f, 1.0f / 3.0f),  p + Vector2(0.5f, -1.0f / 3.0f),  p + Vector2(-0.5f, -1.0f / 3.0f),
                    p + Vector2(0.5f, -1.0f),         p + Vector2(-0.5f, -1.0f),        p + Vector2(0.0f, 1.0f),
                    p + Vector2(0.0f, -1.0f)};
                for (const Vector2& corner : corners)
                    hits += Ray(corner, Vector2(1.0f, 0.0f), displacement.x + 0.001f);
                const Vector2 moved = p + Vector2(displacement.x, 0.0f);
                // Only x advances, and the hits don't alter the move. The height stays at 1.001,
                // so every step casts from the same level.
                transform->set_position(Vector3(moved.x, moved.y, 0.0f));
                // The downward sweep from the moved box, then the skin's three ground rays.
                for (const Vector2& corner : corners)
                    hits += Ray(corner + Vector2(displacement.x, 0.0f), Vector2(0.0f, -1.0f), 0.101f);
                for (float x : {-0.5f, 0.0f, 0.5f})
                    hits += Ray(moved + Vector2(x, 0.0f), Vector2(0.0f, -1.0f), 1.001f);
            }
        }
    }
    // Using the hit count keeps the compiler from treating the casts' results as unneeded.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PlainRayFans40x1000)->Unit(benchmark::kMillisecond);
}
